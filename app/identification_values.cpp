#include "app/identification_values.h"

#include "app/capability_values.h"

namespace orva {

Json fitParametersValues(const DistributionFit& fit) {
    Json parameters = Json::object();
    if (fit.form == DistributionForm::Johnson) parameters["family"] = johnsonFamilyName(fit.johnson.family);
    for (const NamedParameter& p : shownParameters(fit)) parameters[std::string(p.key)] = p.value;
    return parameters;
}

Json bestFitValues(const FitRow* best) {
    if (!best || !best->fit) return nullptr;
    return Json{{"distribution", distributionKey(best->distribution)}, {"parameters", fitParametersValues(*best->fit)}};
}

Json fittedCapabilityValues(Distribution distribution, const FitCapability& c) {
    const FittedCapability& f = c.capability;
    Json values{{"distribution", distributionKey(distribution)},
                {"ppm_expected", ppmValues(f.expected)},
                {"Pp", optionalValue(f.pp)},
                {"Ppk", optionalValue(f.ppk)}};
    if (c.boxCox) {
        const BoxCoxCapability& b = *c.boxCox;
        values["box_cox"] = Json{{"lambda_rounded", b.lambda},
                                 {"lsl", optionalValue(b.limits.lsl)},
                                 {"usl", optionalValue(b.limits.usl)},
                                 {"Cp", optionalValue(b.indices.within.spread)},
                                 {"Cpk", optionalValue(b.indices.within.centred)},
                                 {"Pp", optionalValue(b.indices.overall.spread)},
                                 {"Ppk", optionalValue(b.indices.overall.centred)}};
    }
    return values;
}

}  // namespace orva
