// The pages of the six reference windows, which the program draws itself on
// a recording surface (charts/chart_surface.h) at the size of the window's
// drawing area, in twips, from the tables it computes (tables/): the windows
// only replay them. Each page has a title, says how its values were obtained
// and shows the values a user looks up.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "charts/chart_surface.h"

namespace orva {

// "N_of_cells" (Form3): recommended numbers of classes by number of observations.
void DisegnaPaginaClassi(ChartSurface& s, float width, float height);
// "CHI2 Values" (Form4): chi-square points, a sketch of the density, an example.
void DisegnaPaginaChi2(ChartSurface& s, float width, float height);
// "D' Values" (Form5): percentage points of D', on two facing pages.
void DisegnaPaginaDPrimo(ChartSurface& s, float width, float height);
// "Piano delle Distribuzioni" (Form6): two charts of the β1–β2 plane.
void DisegnaPaginaFamiglie(ChartSurface& s, float width, float height);
// "Tabella Gamma1 e 2" (Form7): percentage points of γ1 and γ2.
void DisegnaPaginaGamma(ChartSurface& s, float width, float height);
// "Johnson_SU" (Form8): page `number` (1..8) of the SU tables.
void DisegnaPaginaSU(ChartSurface& s, int number, float width, float height);

// The pages, each drawn at its first request and kept for the rest of the
// run, whatever happens to the windows that show them.
class ReferencePages {
public:
    // Page `number` of window `form` ("Form3".."Form8"; only Form8 has more
    // than page 1), drawn at width × height twips the first time.
    const ChartSurface& page(const std::string& form, int number, float width, float height);
    // Whether the page has been drawn already.
    bool drawn(const std::string& form, int number) const { return pages_.count({form, number}) != 0; }

private:
    std::map<std::pair<std::string, int>, ChartSurface> pages_;
};

}  // namespace orva
