#include "tables/su_tables.h"

#include <stdexcept>

#include "johnson/su_solver.h"

namespace orva {

namespace {

// Rows and columns in tenths, so that no step accumulates rounding.
struct Run {
    int from, to, step;
};

std::vector<double> tenths(std::initializer_list<Run> runs) {
    std::vector<double> v;
    for (const Run& r : runs)
        for (int k = r.from; k <= r.to; k += r.step) v.push_back(k / 10.0);
    return v;
}

}  // namespace

SuTablePage suTablePage(int number) {
    if (number < 1 || number > 8) throw std::out_of_range("SU table page " + std::to_string(number));
    SuTablePage page;
    page.number = number;
    page.eta = number >= 5;
    page.first = page.eta ? 5 : 1;
    const int within = number - page.first;  // 0..3
    page.radiciBeta1 = within < 2 ? tenths({{0, 10, 1}}) : tenths({{11, 20, 1}});
    const std::vector<double> rows = within % 2 == 0 ? tenths({{31, 60, 1}, {62, 90, 2}})
                                                     : tenths({{95, 150, 5}, {160, 300, 10}, {325, 500, 25},
                                                               {550, 1000, 50}});
    for (const double b2 : rows) {
        std::vector<std::optional<double>> cells;
        bool any = false;
        for (const double rb1 : page.radiciBeta1) {
            const SoluzioneSU s = RisolviSU(rb1, b2);
            if (s.esito == EsitoSU::Risolto) {
                cells.emplace_back(page.eta ? s.eta : s.gam);
                any = true;
            } else {
                cells.emplace_back();
            }
        }
        if (!any) continue;
        page.beta2.push_back(b2);
        page.values.push_back(std::move(cells));
    }
    return page;
}

}  // namespace orva
