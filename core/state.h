// The analysis state: the one record of the main window that every analysis
// reads and writes. Field names are the system's own; their types follow the
// number conventions (core/numeric.h): a 32-bit field is `float`, a 16-bit
// field `std::int16_t`, a 64-bit field `double`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orva {

constexpr int kMaxDati = 100000;

// What a panel writes into its own result field when the data set's values
// are all equal (AnalysisState::valoriUguali), in place of running.
extern const char* const kValoriUguali;
// What a panel that computes shares outside the specification limits says,
// with those share fields left empty, when the limits are not ordered
// (AnalysisState::limitiOrdinati).
extern const char* const kLimitiInvertiti;  // Dati holds indexes 0..100000; index 0 is never used

// A resizable array with the index range 0..upper, whose out-of-range access
// is a run-time fault (IndexOutOfRange) rather than undefined behaviour.
class FloatArray {
public:
    // Resizes to indexes 0..upper with all elements 0; upper < 0 faults.
    void redim(int upper);
    int upper() const { return static_cast<int>(v_.size()) - 1; }
    bool empty() const { return v_.empty(); }
    float& operator()(int i);
    float operator()(int i) const;
    const std::vector<float>& values() const { return v_; }

private:
    std::vector<float> v_;
};

// A fit of the Johnson panel that ran to its end: the family ("SB", "SU" or
// "SL") and the parameters it stored. For SL, Lam is not part of the fit.
struct FitJohnson {
    std::string Famiglia;
    double Eps = 0, Lam = 0, Gam = 0, Eta = 0;
};

struct AnalysisState {
    AnalysisState();

    // Data set (loading) and descriptive statistics.
    std::vector<float> Dati;  // indexes 0..100000; the data at 1..NumDati
    float NumDati = 0;
    float Somma = 0;
    float ValMedio = 0;
    float SommaQuad = 0;
    float DevStd = 0;
    float ValMin = 0;
    float ValMax = 0;
    float Ampiezza = 0;

    // Class table.
    std::int16_t NumClassi = 0;
    FloatArray Freq;      // 0..NumClassi of the last Frequenze
    FloatArray FreqPerc;  // 0..NumClassi of the last Frequenze

    // What the last Frequenze that ran to its end counted from (the values,
    // their count, the number of classes, the minimum and the range) and the
    // table it wrote: the chi-square panel and the Johnson fits each ask for
    // the table of the same values and classes, and a call on inputs
    // identical to the bit takes it from here (core/frequency.cpp).
    struct TabellaClassi {
        bool valida = false;
        std::int16_t numClassi = 0;
        float numDati = 0, valMin = 0, ampiezza = 0;
        std::vector<float> dati;  // Dati(1..NumDati)
        FloatArray freq, freqPerc;
    };
    TabellaClassi UltimaTabella;

    // Specification limits.
    float LimInfSpec = 0;
    float LimSupSpec = 0;

    float PiGreco = 0;  // 4·arctan(1) as a 32-bit float, set at start-up

    // Chart and curve fields.
    std::int16_t MargineClassi = 0;
    float ScalaX = 0;
    float MargineX = 0;
    float AreaIstogramma = 0;
    double X = 0;
    double Y = 0;
    float Passo = 0;

    // Results of single analyses.
    std::int16_t AsimmetriaFatta = 0;
    float Gamma1 = 0, Gamma2 = 0, Beta1 = 0, Beta2 = 0;

    std::string JohnsonScelta;
    double Eps = 0, Lam = 0, Eta = 0, Gam = 0;
    float ScartoEstremi = 0;
    // The last fit of the Johnson panel that succeeded. A fit that fails or is
    // refused, a new file, or a field of a fit typed over drops it; the
    // confidence limits and the capability window use nothing else, so that
    // parameters a failed fit left half-written are never walked.
    std::optional<FitJohnson> UltimoFit;

    float NumPassi = 0;
    float ValMedioInf = 0, ValMedioSup = 0, DevStdMax = 0;
    float LimConfInfBil = 0, LimConfSupBil = 0, LimConfInfUnil = 0, LimConfSupUnil = 0;
    float AreaCum = 0;

    FloatArray LimClasse;   // chi-square test, 0..NumClassi
    FloatArray ProbClasse;  // chi-square test, 0..NumClassi

    // Data value i (1..NumDati), with the bounds check of the array.
    float dato(long i) const;

    // Whether the data set's values are all equal (no spread: every panel that
    // divides by the standard deviation or the range refuses to run).
    bool valoriUguali() const { return NumDati > 0 && ValMin == ValMax; }
    // Whether the specification limits can hold a population: LimInfSpec
    // below LimSupSpec. Shares outside limits that do not are not shown.
    bool limitiOrdinati() const { return LimInfSpec < LimSupSpec; }

    // The start values of the main window's load handler.
    void formLoad();
};

}  // namespace orva
