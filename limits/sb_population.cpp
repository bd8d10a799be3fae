#include "limits/sb_population.h"

#include "core/numeric.h"
#include "limits/normal_population.h"

namespace orva {

void LimitiPopolazioneSB(AnalysisState& s, const JohnsonParams& fit, double quota) {
    FaultScope scope("LimitiPopolazioneSB");
    if (fit.family != JohnsonFamily::SB || !johnsonValid(fit))
        raise(FaultKind::InvalidOperation, "parametri che non descrivono una distribuzione SB");
    const DeviateCode z = DeviateDelleCode(quota);
    s.LimConfInfBil = f32(johnsonX(fit, z.bilaterale));
    s.LimConfInfUnil = f32(johnsonX(fit, z.unilaterale));
    s.LimConfSupBil = f32(johnsonX(fit, -z.bilaterale));
    s.LimConfSupUnil = f32(johnsonX(fit, -z.unilaterale));
}

}  // namespace orva
