#include "app/capability_report.h"

#include <nlohmann/json.hpp>

namespace orva {

namespace {

using Json = nlohmann::ordered_json;

Json number(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

Json interval(const std::optional<Interval>& i) { return i ? Json::array({i->lower, i->upper}) : Json(nullptr); }

Json ppm(const Ppm& p) { return Json{{"below", number(p.below)}, {"above", number(p.above)}, {"total", p.total}}; }

Json johnson(const std::optional<JohnsonColumn>& c) {
    if (!c) return nullptr;
    return Json{{"family", johnsonFamilyName(c->params.family)},
                {"eps", c->params.eps},
                {"lam", c->params.lam},
                {"gam", c->params.gam},
                {"eta", c->params.eta},
                {"z", number(c->z)},
                {"ad_p", c->ad ? Json(c->ad->p) : Json(nullptr)},
                {"ppm_expected", ppm(c->capability.expected)},
                {"Pp", number(c->capability.pp)},
                {"Ppk", number(c->capability.ppk)}};
}

}  // namespace

std::string capabilityValuesJson(const OrvaApp& app) {
    const std::optional<CapabilityStudy>& s = app.capabilityStudy();
    if (!s) return "null";
    const IndexPair& w = s->indices.within;
    const IndexPair& o = s->indices.overall;
    Json v{{"N", s->n},
           {"mean", s->sigmas.mean},
           {"sigma_overall", s->sigmas.overall},
           {"sigma_within", s->sigmas.within},
           {"Cp", number(w.spread)},
           {"Cpk", number(w.centred)},
           {"Pp", number(o.spread)},
           {"Ppk", number(o.centred)},
           {"Cpm", number(s->indices.cpm)},
           // The one-sided indices, which a one-sided study has instead of Cp and Pp.
           {"CPL", number(w.lower)},
           {"CPU", number(w.upper)},
           {"PPL", number(o.lower)},
           {"PPU", number(o.upper)},
           {"Cp_ci", interval(w.spreadInterval)},
           {"Cpk_ci", interval(w.centredInterval)},
           {"Pp_ci", interval(o.spreadInterval)},
           {"Ppk_ci", interval(o.centredInterval)},
           {"ppm_observed", ppm(s->observed)},
           {"ppm_expected_overall", ppm(s->expectedOverall)},
           {"ppm_expected_within", ppm(s->expectedWithin)},
           {"ad", s->ad ? Json{{"A2", s->ad->A2}, {"A2_adjusted", s->ad->A2adjusted}, {"p", s->ad->p}} : Json(nullptr)},
           {"johnson", johnson(s->johnson)},
           {"johnson_panel", johnson(s->panel)}};
    return v.dump();
}

}  // namespace orva
