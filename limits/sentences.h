// The sentences of the confidence-limit panel (Text9(14)): the results, built
// from the texts of the panel's fields exactly as they stand (a level typed as
// "95.0" is quoted as "95.0"), and the refusals of a run that cannot be made.
#pragma once

#include <string>
#include <string_view>

namespace orva {

// "Con un livello di confidenza del C% almeno il P% della popolazione cade
// entro il limite inf. I e sup. S. "
std::string FraseLimitiPopolazione(std::string_view livello, std::string_view quota, std::string_view inf,
                                   std::string_view sup);

// "Con un livello di confidenza del C% non più del I% della popolazione cade
// fuori il limite Inf. di specifica e non più del S% cade fuori il limite Sup.
// di specifica."
std::string FraseFuoriSpecifica(std::string_view livello, std::string_view inf, std::string_view sup);

// A percentage the panel accepts as a confidence level or as a population
// share: strictly between 0 and 100. At 100 or beyond no tail is left to cut
// (the quantiles are infinite and the limits' walks never stop), at 0 or below
// the tail is the whole distribution or more.
bool PercentualeAmmessa(double percentuale);

// The refusals, each written alone into Text9(14) with nothing else changed.
extern const char* const kLivelloNonAmmesso;  // C outside (0, 100)
extern const char* const kQuotaNonAmmessa;    // P outside (0, 100)
extern const char* const kLivelloTroppoAlto;  // C so near 100 that DevStdMax does not exist (DevStdMaxEsiste)
extern const char* const kSBNonCalcolata;     // SB chosen, but no SB fit that succeeded

}  // namespace orva
