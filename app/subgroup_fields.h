// The fields that say how the values form subgroups and how σ within is
// estimated, shared by the windows that need them ("Capacità di processo",
// "Carte di controllo"): the subgroup size, the method of σ within (a choice,
// "automatica" taking the usual one for the size) and whether S̄ and the
// pooled standard deviation take their unbiasing constant; reading them into
// a Subgrouping, the Italian sentences of the typed refusals of
// control/subgroups.h, the note on the subgroups and on the degrees of
// freedom, and the report options that type the fields (--subgroup, --sigma,
// --unbiased).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/analysis_controller.h"
#include "control/subgroups.h"

namespace orva {

class Forms;

// The three input controls of a window: "Form9.Sottogruppo(0)" the size,
// (1) the method, (2) the unbiasing constant.
enum SubgroupField { kSubgroupSize, kSigmaMethod, kUnbiased, kSubgroupFields };
std::string subgroupField(const std::string& window, int index);

// The choices of the method field, the first "automatica"; and of the
// unbiasing constant ("sì", "no").
const std::vector<std::string>& sigmaMethodChoices();
const std::vector<std::string>& unbiasedChoices();

// Declares the three controls into the window, after the controls declared
// so far: size 1, method "automatica", constant "sì".
void declareSubgroupFields(Forms& forms, const std::string& window);

// The grouping the fields give for N values, or none with the sentence that
// says why in `problem` (a size that is not a whole number, a choice that is
// not one of the list, a grouping that does not fit the values).
std::optional<Subgrouping> readSubgrouping(const Forms& forms, const std::string& window, long values,
                                           std::string& problem);

// One Italian sentence for a typed refusal.
std::string subgroupRefusalSentence(const SubgroupRefusal& r);

// The method's key in the report's options and values ("rbar", "sbar",
// "pooled", "mr", "mrmedian", "mssd"), and its formula as the window writes
// it ("S̄/c4(5)", "S̄ senza costante", "MR̄/d2(2)").
std::string sigmaMethodKey(SigmaMethod m);
std::string sigmaMethodFormula(const WithinSigma& w);

// How σ within was estimated: the formula, the estimate, the subgroups and
// the values left out ("R̄/d2(5) = 0.0099917 da 25 sottogruppi di 5 valori;
// 2 valori dopo l'ultimo sottogruppo completo esclusi.").
std::string withinSentence(const WithinSigma& w);
// The degrees of freedom of the intervals of Cp and Cpk, and why
// ("d = Σ(nᵢ − 1) = 100 gradi di libertà.").
std::string degreesOfFreedomSentence(const WithinSigma& w);

// --subgroup N, --sigma rbar|sbar|pooled|mr|mrmedian|mssd, --unbiased yes|no.
std::vector<ReportOption> subgroupReportOptions();
// Types the options given into the window's fields (a field whose option is
// not given keeps its default).
void typeSubgroupOptions(ReportActions& run, const std::string& window);

}  // namespace orva
