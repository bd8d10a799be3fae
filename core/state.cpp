#include "core/state.h"

#include <cmath>

#include "core/numeric.h"

namespace orva {

const char* const kValoriUguali = "* Tutti i valori sono uguali: il test non è applicabile. *";
const char* const kLimitiInvertiti = "Il limite inferiore di specifica deve essere minore del superiore.";

void FloatArray::redim(int upper) {
    if (upper < 0) raise(FaultKind::IndexOutOfRange, "dimensione negativa");
    v_.assign(static_cast<std::size_t>(upper) + 1, 0.0f);
}

float& FloatArray::operator()(int i) {
    if (i < 0 || i > upper()) raise(FaultKind::IndexOutOfRange);
    return v_[static_cast<std::size_t>(i)];
}

float FloatArray::operator()(int i) const {
    if (i < 0 || i > upper()) raise(FaultKind::IndexOutOfRange);
    return v_[static_cast<std::size_t>(i)];
}

AnalysisState::AnalysisState() : Dati(kMaxDati + 1, 0.0f) {}

float AnalysisState::dato(long i) const {
    if (i < 0 || i > kMaxDati) raise(FaultKind::IndexOutOfRange);
    return Dati[static_cast<std::size_t>(i)];
}

void AnalysisState::formLoad() {
    AsimmetriaFatta = 0;
    NumPassi = 1000;
    PiGreco = f32(4.0 * std::atan(1.0));
}

}  // namespace orva
