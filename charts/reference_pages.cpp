#include "charts/reference_pages.h"

#include <stdexcept>

namespace orva {

const ChartSurface& ReferencePages::page(const std::string& form, int number, float width, float height) {
    const auto key = std::make_pair(form, number);
    if (const auto it = pages_.find(key); it != pages_.end()) return it->second;
    ChartSurface s;
    if (form == "Form8") DisegnaPaginaSU(s, number, width, height);
    else if (number != 1) throw std::out_of_range(form + " has one page");
    else if (form == "Form3") DisegnaPaginaClassi(s, width, height);
    else if (form == "Form4") DisegnaPaginaChi2(s, width, height);
    else if (form == "Form5") DisegnaPaginaDPrimo(s, width, height);
    else if (form == "Form6") DisegnaPaginaFamiglie(s, width, height);
    else if (form == "Form7") DisegnaPaginaGamma(s, width, height);
    else throw std::out_of_range(form + " is not a reference window");
    return pages_.emplace(key, std::move(s)).first->second;
}

}  // namespace orva
