/*
 * Fills the capability window's nonparametric column from a study already computed: prepare
 * returns a work that ignores its input and progress and calls of, which builds six texts in the
 * order of rows(), a note on the percentile definition, and the column's values.
 */
#include "app/nonparametric_column.h"

#include "app/capability_values.h"
#include "capability/figure_text.h"

namespace orva {

namespace {

// Percentile points keep 7 significant digits, the indices 3 decimals, parts per million 2.
std::string pointText(double v) { return significantText(v, 7); }
std::string indexText(double v) { return fixedText(v, 3); }
std::string ppmText(double v) { return fixedText(v, 2); }

}  // namespace

std::vector<std::string> NonparametricColumn::rows() const {
    return {"percentile 0.135%:", "percentile 50% (mediana):", "percentile 99.865%:", "Pp:", "Ppk:",
            "PPM osservati totali:"};
}

std::optional<CapabilityColumnWork> NonparametricColumn::prepare(const CapabilityInput&) {
    return [](const CapabilityInput&, const CapabilityStudy& study, Progress&) { return of(study); };
}

CapabilityColumnResult NonparametricColumn::of(const CapabilityStudy& s) {
    const NonparametricCapability& c = s.nonparametric;
    CapabilityColumnResult r;
    // Each text matches the label at the same place in rows(); the observed total is formatted
    // directly, without orDash.
    r.texts = {orDash(c.p00135, pointText), orDash(c.p50, pointText), orDash(c.p99865, pointText),
               orDash(c.pp, indexText),     orDash(c.ppk, indexText), ppmText(c.observed.total)};
    r.note = "Percentili di tipo 6 di Hyndman e Fan, alla posizione (N + 1)·p, come negli strumenti usuali di "
             "qualità (il tipo predefinito di R è il 7); Pp e Ppk col metodo dei percentili.";
    // Below the minimum count the note adds N and the largest N for which the extreme points
    // cannot be estimated.
    if (s.n < kMinValuesNonparametric)
        r.note += " Con " + std::to_string(s.n) + " valori i punti 0.135% e 99.865% non si stimano: (N + 1)·0.00135 è "
                  "minore di 1 fino a N = " + std::to_string(kMinValuesNonparametric - 1) +
                  "; mancano quindi anche Pp e Ppk.";
    r.values = nonparametricValues(c);
    return r;
}

}  // namespace orva
