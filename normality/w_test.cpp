#include "normality/w_test.h"

#include <iterator>
#include <vector>

#include "core/numeric.h"
#include "normality/sorted_copy.h"

namespace orva {

namespace {
constexpr const char* kPremessaW =
    "Con il Livello di Probabilità fissato il valore del W di un campione DERIVANTE da una Distribuzione Normale "
    "risulta >= a quello Limite:";
constexpr const char* kNormaleW = " in questo caso la Distribuzione risulta Normale";
constexpr const char* kNonNormaleW = " in questo caso la distribuzione risulta NON Normale";
}  // namespace

const char* const kCampioniW = "Questo Test si può fare solamente se il numero di capioni >=3 e <=50.";
const char* const kLivelloWNonInTabella =
    "Il Livello di Probabilità (%) deve essere uno di quelli della tabella: 99, 98, 95, 90 o 50.";

bool CampioneAdattoW(const AnalysisState& s) { return !(s.NumDati < 3 || s.NumDati > 50); }

RisultatoW StatisticaW(const AnalysisState& s, DatiTestW& tabelle) {
    FaultScope scope("StatisticaW");
    const std::int16_t n = i16(s.NumDati);
    const std::vector<float> z = copiaOrdinata(s, n);
    tabelle.CaricaDatiW(s.NumDati);
    RisultatoW r;
    for (int i = 1; i <= n / 2; ++i) {
        const float difference = f32(static_cast<double>(z[static_cast<std::size_t>(n + 1 - i)]) -
                                     z[static_cast<std::size_t>(i)]);
        const float product = f32(static_cast<double>(tabelle.CoeffW[static_cast<std::size_t>(i)]) * difference);
        r.b = f32(static_cast<double>(r.b) + product);
    }
    r.W = divide(static_cast<double>(r.b) * r.b, s.SommaQuad);
    return r;
}

std::optional<float> LimiteW(const DatiTestW& tabelle, double livello) {
    const float limits[] = {tabelle.LimW99, tabelle.LimW98, tabelle.LimW95, tabelle.LimW90, tabelle.LimW50};
    static_assert(std::size(kLivelliW) == std::size(limits));
    for (std::size_t i = 0; i < std::size(kLivelliW); ++i)
        if (livello == kLivelliW[i]) return limits[i];
    return std::nullopt;
}

bool NormaleW(double w, float limite) { return w >= static_cast<double>(limite); }

std::string VerdettoW(double w, float limite) {
    return std::string(kPremessaW) + (NormaleW(w, limite) ? kNormaleW : kNonNormaleW);
}

}  // namespace orva
