#include "app/step_values.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "normality/chi_square.h"
#include "normality/w_test.h"

namespace orva {

namespace {

// A 32-bit field as the shortest decimal that reads back to the same float
// (25.001, not the double 25.000999450683594 that the float holds), given to
// the JSON writer as the double nearest that decimal.
Json float32(float v) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

Json count(float v) { return static_cast<std::int64_t>(v); }

template <class T>
Json number(const std::optional<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, float>) return float32(*v);
    else return *v;
}

// A JSON object from a figure record that the last run may have left; {}
// without one (the panel refused the run).
template <class Figures, class F>
Json fromRecord(const std::optional<Figures>& figures, F values) {
    return figures ? values(*figures) : Json::object();
}

Json openValues(const OrvaApp& app) {
    const AnalysisState& s = app.state();
    return {{"N", count(s.NumDati)},   {"mean", float32(s.ValMedio)}, {"sd", float32(s.DevStd)},
            {"min", float32(s.ValMin)}, {"max", float32(s.ValMax)},    {"range", float32(s.Ampiezza)},
            {"classes", s.NumClassi}};
}

Json chiSquareValues(const OrvaApp& app) {
    const OrvaApp::BesideFigures& beside = app.besideFigures();
    return fromRecord(app.panelFigures().chiSquare, [&beside](const ChiSquareFigures& f) {
        const std::optional<double> critical = f.df ? CriticoChi2(*f.df) : std::nullopt;
        const std::optional<bool> verdict = f.df && f.statistic ? NormaleChi2(*f.statistic, *f.df) : std::nullopt;
        return Json{{"statistic", number(f.statistic)},
                    {"df", number(f.df)},
                    {"critical", number(critical)},
                    {"verdict", number(verdict)},
                    {"p", number(beside.chi2P)}};
    });
}

Json wValues(const OrvaApp& app) {
    const float n = app.state().NumDati;
    const OrvaApp::BesideFigures& beside = app.besideFigures();
    return fromRecord(app.panelFigures().w, [n, &beside](const WFigures& f) {
        const Json verdict = f.statistic && f.critical ? Json(NormaleW(*f.statistic, *f.critical)) : Json(nullptr);
        return Json{{"statistic", number(f.statistic)}, {"N", count(n)}, {"critical", number(f.critical)},
                    {"verdict", verdict}, {"p", number(beside.wP)}};
    });
}

Json dPrimeValues(const OrvaApp& app) {
    const float n = app.state().NumDati;
    const std::optional<DPrimeRange>& range = app.besideFigures().dPrime;
    return fromRecord(app.panelFigures().dPrime, [n, &range](const DPrimeFigures& f) {
        // The panel gives no verdict of its own: the line beside it reads D'
        // against the simulated points, two-sided at 5%.
        return Json{{"statistic", number(f.statistic)},
                    {"N", count(n)},
                    {"p_range", range ? Json::array({range->low, range->high}) : Json(nullptr)},
                    {"verdict", range ? Json(range->normal) : Json(nullptr)}};
    });
}

Json skewnessValues(const OrvaApp& app) {
    const OrvaApp::BesideFigures& beside = app.besideFigures();
    return fromRecord(app.panelFigures().shape, [&beside](const ShapeFigures& f) {
        const auto limit = [&f](float LimitiGamma::*which) {
            return f.limits ? float32((*f.limits).*which) : Json(nullptr);
        };
        return Json{{"gamma1", number(f.gamma1)},
                    {"gamma2", number(f.gamma2)},
                    {"beta1", number(f.beta1)},
                    {"beta2", number(f.beta2)},
                    {"gamma1_limit", limit(&LimitiGamma::Lim1)},
                    {"gamma2_limit_lower", limit(&LimitiGamma::LimInf2)},
                    {"gamma2_limit_upper", limit(&LimitiGamma::LimSup2)},
                    {"gamma1_verdict", number(f.symmetric)},
                    {"gamma2_verdict", number(f.noExcessKurtosis)},
                    {"p_gamma1", number(beside.gamma1P)},
                    {"p_gamma2", number(beside.gamma2P)}};
    });
}

Json johnsonValues(const OrvaApp& app) {
    return fromRecord(app.panelFigures().johnson, [](const JohnsonFigures& f) {
        // The choice may end in a message instead of a family: no family then.
        const bool family = f.family && (*f.family == "SB" || *f.family == "SU" || *f.family == "SL");
        return Json{{"family", family ? Json(*f.family) : Json(nullptr)},
                    {"beta1", number(f.beta1)},
                    {"beta2", number(f.beta2)}};
    });
}

Json fitValues(const OrvaApp& app) {
    return fromRecord(app.panelFigures().fit, [](const FitFigures& f) {
        return Json{{"eps", number(f.eps)},
                    {"lam", number(f.lam)},
                    {"gam", number(f.gam)},
                    {"eta", number(f.eta)},
                    {"share_below", number(f.shareBelow)},
                    {"share_above", number(f.shareAbove)}};
    });
}

Json limitsValues(const OrvaApp& app) {
    return fromRecord(app.panelFigures().limits, [](const LimitsFigures& f) {
        using Mean = LimitsFigures::Mean;
        using Population = LimitsFigures::Population;
        const auto mean = [&f](float Mean::*which) { return f.mean ? float32((*f.mean).*which) : Json(nullptr); };
        const auto population = [&f](float Population::*which) {
            return f.population ? float32((*f.population).*which) : Json(nullptr);
        };
        // The shares as the panel shows them: per cent.
        const auto share = [&f](double QuoteFuori::*which) {
            return f.outside ? Json(100.0 * ((*f.outside).*which)) : Json(nullptr);
        };
        return Json{{"mean_lower", mean(&Mean::lower)},
                    {"mean_upper", mean(&Mean::upper)},
                    {"sd_max", mean(&Mean::sdMax)},
                    {"two_sided_lower", population(&Population::twoSidedLower)},
                    {"two_sided_upper", population(&Population::twoSidedUpper)},
                    {"one_sided_lower", population(&Population::oneSidedLower)},
                    {"one_sided_upper", population(&Population::oneSidedUpper)},
                    {"share_below", share(&QuoteFuori::inf)},
                    {"share_above", share(&QuoteFuori::sup)}};
    });
}

}  // namespace

std::optional<Json> stepValues(const std::string& step, const OrvaApp& app) {
    static const struct {
        const char* step;
        Json (*values)(const OrvaApp&);
    } kSteps[] = {{"open", openValues},         {"chi2", chiSquareValues},     {"w", wValues},
                  {"dprime", dPrimeValues},     {"skewness", skewnessValues},  {"johnson", johnsonValues},
                  {"johnson_fit", fitValues},   {"limits_normal", limitsValues}, {"limits_johnson", limitsValues}};
    for (const auto& s : kSteps)
        if (step == s.step) return s.values(app);
    return std::nullopt;
}

}  // namespace orva
