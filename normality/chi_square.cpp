#include "normality/chi_square.h"

#include <algorithm>
#include <vector>

#include "core/numeric.h"
#include "core/parallel.h"
#include "normality/normal_density.h"

namespace orva {

namespace {

// Upper 5% points of chi-square for 1..30 degrees of freedom, to three
// significant figures (Abramowitz & Stegun, table 26.8; 7.82 at df = 3 as the
// panel lists it), with the panel's value 1.3 at df = 0.
constexpr double kLimiteChi2[31] = {
    1.3,                                                      // 0
    3.84, 5.99, 7.82, 9.49, 11.1, 12.6, 14.1, 15.5, 16.9, 18.3,  // 1..10
    19.7, 21, 22.4, 23.7, 25, 26.3, 27.6, 28.9, 30.1, 31.4,      // 11..20
    32.7, 33.9, 35.2, 36.4, 37.7, 38.9, 40.1, 41.3, 42.6, 43.8,  // 21..30
};

constexpr const char* kConsultaTabella = "* Per verificare l'esito del Test consultare la tabella *";
constexpr const char* kPocheClassi =
    "* Con meno di 3 classi il test non è applicabile: aumentare il numero delle classi. *";
constexpr const char* kNormale =
    "* Il valore del CHI2 del campione corrisponde a quello che, con una probabilità del 95%, ha un campione "
    "della stessa numerosità proviente da una distribuzione Normale.";
constexpr const char* kNonNormale =
    "* Il valore del CHI2 del campione NON corrisponde a quello che, con una probabilità del 95%, ha un campione "
    "della stessa numerosità proviente da una distribuzione Normale.";

}  // namespace

const char* const kAvvisoChi2Parte1 =
    "  Si fa presente che per un numero di dati inferiore a 100 e/o numero di dati per classe inferiore a 5, i "
    "risultati di questo test vanno ";
const char* const kAvvisoChi2Parte2 =
    "presi con la dovuta cautela. Si consiglia di fare un'ulteriore analisi con il test W o D'.";

double LimiteChi2(std::int16_t df) { return df >= 0 && df <= 30 ? kLimiteChi2[df] : 0.0; }

std::int16_t GradiLiberta(const AnalysisState& s) {
    FaultScope scope("GradiLiberta");
    return i16(static_cast<double>(s.NumClassi) - 2);
}

void LimitiClassi(AnalysisState& s) {
    FaultScope scope("LimitiClassi");
    const int k = s.NumClassi;
    for (int j = 1; j <= k; ++j)
        s.LimClasse(j) = f32(divide(s.Ampiezza, k) * j + s.ValMin);
}

namespace {

// The walk's abscissae and their densities, worked out ahead of it and
// shared between the cores: the densities are independent of one another,
// the abscissae each the one before plus h, rounded as the walk rounds them.
// Empty where the walk would not end on its own (h too small to move x) or
// would meet a fault: the walk then takes every point itself, in order, and
// meets the fault where it always did, with the panel's fields as they stood.
struct WalkAhead {
    std::vector<double> x, y;
};

WalkAhead walkAhead(const DensitaNormale& densita, double from, double to, double h) {
    // Ten standard deviations in steps of a two-thousandth of one: about
    // 20001 points; four times as many is a walk that does not advance.
    constexpr std::size_t kMostPoints = 80000;
    WalkAhead w;
    try {
        for (double x = from; x <= to; x = f64(x + h)) {
            if (w.x.size() == kMostPoints) return {};
            f32(x);  // an abscissa beyond the 32-bit range faults in the walk
            w.x.push_back(x);
        }
        w.y.resize(w.x.size());
        // In slices of this many points, a few a core; below it a thread
        // costs more than the points it takes.
        constexpr std::size_t kPointsPerSlice = 2500;
        const std::size_t slices = (w.x.size() + kPointsPerSlice - 1) / kPointsPerSlice;
        shareTasks(slices, [&](std::size_t slice) {
            const FaultScope scope("ProbabilitaClassi");
            const std::size_t end = std::min(w.x.size(), (slice + 1) * kPointsPerSlice);
            for (std::size_t i = slice * kPointsPerSlice; i < end; ++i) w.y[i] = densita(w.x[i]);
        });
    } catch (const std::exception&) {
        return {};
    }
    return w;
}

}  // namespace

double ProbabilitaClassi(AnalysisState& s) {
    FaultScope scope("ProbabilitaClassi");
    const int k = s.NumClassi;
    s.Passo = f32(s.DevStd * 10.0 / 20000.0);
    const double h = s.Passo;
    const double from = static_cast<double>(s.ValMedio) - 5.0 * s.DevStd;
    const double to = static_cast<double>(s.ValMedio) + 5.0 * s.DevStd;
    int j = 1;
    double classSum = 0.0;
    double total = 0.0;
    const DensitaNormale densita(s);
    const WalkAhead ahead = walkAhead(densita, from, to, h);
    std::size_t i = 0;
    for (s.X = from; s.X <= to; s.X = f64(s.X + h), ++i) {
        s.Y = i < ahead.y.size() ? ahead.y[i] : densita(s.X);
        classSum = f64(classSum + h * s.Y);
        // The class limit is looked up before the class count is compared,
        // so that a table without class 1 faults here.
        const float limit = s.LimClasse(j);
        if (f32(s.X) < limit && j < k) {
            s.ProbClasse(j) = f32(classSum);
            if (!(f32(s.X + h) < limit)) {
                classSum = 0.0;
                ++j;
            }
        }
        if (j == k) s.ProbClasse(k) = f32(classSum);
        total = f64(total + h * s.Y);
    }
    return total;
}

double StatisticaChi2(AnalysisState& s, double totale) {
    FaultScope scope("StatisticaChi2");
    const int k = s.NumClassi;
    for (int j = 1; j <= k; ++j)
        if (s.ProbClasse(j) == 0.0f) s.ProbClasse(j) = f32(1e-8);
    double chi2 = 0.0;
    for (int j = 1; j <= k; ++j) {
        s.ProbClasse(j) = f32(divide(s.ProbClasse(j), totale));
        const double expected = static_cast<double>(s.ProbClasse(j)) * s.NumDati;
        const double deviation = static_cast<double>(s.Freq(j)) - expected;
        chi2 = f64(chi2 + divide(deviation * deviation, expected));
    }
    return chi2;
}

std::optional<double> CriticoChi2(std::int16_t df) {
    if (df < 1 || df > 30) return std::nullopt;
    return LimiteChi2(df);
}

std::optional<bool> NormaleChi2(double chi2, std::int16_t df) {
    const std::optional<double> critico = CriticoChi2(df);
    if (!critico) return std::nullopt;
    return chi2 <= *critico;
}

std::string VerdettoChi2(double chi2, std::int16_t df) {
    if (df > 30) return kConsultaTabella;
    if (df < 1) return kPocheClassi;
    return *NormaleChi2(chi2, df) ? kNormale : kNonNormale;
}

bool AvvisoPochiDati(const AnalysisState& s) { return s.NumDati < 100; }

}  // namespace orva
