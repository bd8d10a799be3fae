#include "shape/skewness_kurtosis.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"

namespace orva {

namespace {

constexpr const char* kPremessaSimmetria =
    "In un campione derivante da una distribuzione Simmetrica vi è una probabilità del 99% che il valore calcolato "
    "di Gamma1 sia <= del valore limite tabellato. ";
constexpr const char* kRigettaSimmetria =
    "In questo caso il valore calcolato per Gamma1 è > di quello limite e pertanto si deve RIGETTARE l'ipotesi di "
    "Simmetria della distribuzione.";
constexpr const char* kAccettaSimmetria =
    "In questo caso il valore calcolato per Gamma1 è proprio <= di quello limite e pertanto si ACCETTA l'ipotesi di "
    "Simmetria della distribuzione.";
constexpr const char* kPremessaCurtosi =
    "In un campione derivante da una distribuzione con Curtosi nulla vi è una probabilità del 99% che il valore "
    "calcolato di Gamma2 sia <= del valore limite tabellato. ";
constexpr const char* kRigettaCurtosi =
    "In questo caso il valore calcolato per Gamma2 è > di quello limite e pertanto si deve RIGETTARE l'ipotesi di "
    "Curtosi nulla della distribuzione.";
constexpr const char* kAccettaCurtosi =
    "In questo caso il valore calcolato per Gamma2 è proprio <= di quello limite e pertanto si ACCETTA l'ipotesi di "
    "Curtosi nulla della distribuzione.";
constexpr const char* kNotaTabelle =
    " Per MAGGIORE SICUREZZA si consultino anche le tabelle GAMMA1 e GAMMA2 che danno i valori limite anche per "
    "livello di conf. = 95%.";

// The row key for n: the largest key not above n.
std::int16_t chiaveRiga(float n) {
    std::int16_t chiave = kChiaviGamma.front();
    for (const std::int16_t k : kChiaviGamma)
        if (k <= n) chiave = k;
    return chiave;
}

float interpola(const std::array<float, 3>& v, const GammaValues& t, float n) {
    return f32(v[1] + (static_cast<double>(v[2]) - v[1]) / t.PassoN * (static_cast<double>(n) - t.NTabella));
}

}  // namespace

Momenti MomentiCentrali(const AnalysisState& s) {
    const long n = static_cast<long>(s.NumDati);
    if (n > kMaxDati) raise(FaultKind::IndexOutOfRange);
    const double nd = s.NumDati;
    const double media = s.ValMedio;
    const float* dati = s.Dati.data();
    Momenti m;
    // The terms of a block are formed first, where the divisions can run side
    // by side, and then added in data order.
    constexpr long kBlocco = 512;
    double t2[kBlocco], t3[kBlocco], t4[kBlocco];
    for (long da = 1; da <= n; da += kBlocco) {
        const long k = std::min(kBlocco, n - da + 1);
        for (long j = 0; j < k; ++j) {
            const double d = static_cast<double>(dati[da + j]) - media;
            const double d2 = d * d;
            t2[j] = d2 / nd;
            t3[j] = d2 * d / nd;
            t4[j] = d2 * d2 / nd;
        }
        for (long j = 0; j < k; ++j) {
            m.m2 += t2[j];
            m.m3 += t3[j];
            m.m4 += t4[j];
        }
    }
    return m;
}

void StatisticheForma(AnalysisState& s, const Momenti& m) {
    const float gamma1 = f32(divide(m.m3, m.m2 * std::sqrt(m.m2)));
    const float gamma2 = f32(divide(m.m4, m.m2 * m.m2) - 3.0);
    s.Gamma1 = gamma1;
    s.Gamma2 = gamma2;
}

void StatisticheBeta(AnalysisState& s, const Momenti& m) {
    s.Beta1 = f32(divide(m.m3 * m.m3, m.m2 * m.m2 * m.m2));
    s.Beta2 = f32(static_cast<double>(s.Gamma2) + 3.0);
}

std::optional<LimitiGamma> LimitiAl99(float numDati, GammaValues& tabella) {
    if (!(numDati > 25 && numDati <= 1000)) return std::nullopt;
    tabella.CaricaGamma(chiaveRiga(numDati));
    LimitiGamma l;
    l.Lim1 = interpola(tabella.LimGamma1, tabella, numDati);
    l.LimInf2 = interpola(tabella.LimInfGamma2, tabella, numDati);
    l.LimSup2 = interpola(tabella.LimSupGamma2, tabella, numDati);
    return l;
}

bool SimmetriaAccettata(float gamma1, float lim1) { return !(std::fabs(gamma1) > lim1); }

bool CurtosiAccettata(float gamma2, double lim2) { return !(std::fabs(static_cast<double>(gamma2)) > std::fabs(lim2)); }

std::string VerdettoSimmetria(float gamma1, float lim1) {
    return std::string(kPremessaSimmetria) + (SimmetriaAccettata(gamma1, lim1) ? kAccettaSimmetria : kRigettaSimmetria);
}

std::string VerdettoCurtosi(float gamma2, double lim2) {
    return std::string(kPremessaCurtosi) + (CurtosiAccettata(gamma2, lim2) ? kAccettaCurtosi : kRigettaCurtosi) +
           kNotaTabelle;
}

}  // namespace orva
