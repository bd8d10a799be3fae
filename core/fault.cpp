#include "core/fault.h"

#include <new>

namespace orva {

namespace {
thread_local const char* currentRoutine = nullptr;

std::string composeWhat(FaultKind kind, const std::string& routine, const std::string& detail) {
    std::string s = faultKindText(kind);
    if (!routine.empty()) s += " in " + routine;
    if (!detail.empty()) s += ": " + detail;
    return s;
}
}  // namespace

const char* faultKindText(FaultKind kind) {
    switch (kind) {
        case FaultKind::DivisionByZero: return "Divisione per zero";
        case FaultKind::Overflow: return "Overflow";
        case FaultKind::InvalidOperation: return "Operazione non valida";
        case FaultKind::IndexOutOfRange: return "Indice fuori dai limiti";
        case FaultKind::FileError: return "Errore di file";
        case FaultKind::OutOfMemory: return "Memoria insufficiente";
    }
    return "Errore";
}

Fault::Fault(FaultKind kind, std::string routine, std::string detail)
    : std::runtime_error(composeWhat(kind,
                                     routine.empty() && FaultScope::current() ? FaultScope::current() : routine,
                                     detail)),
      kind_(kind),
      routine_(routine.empty() && FaultScope::current() ? FaultScope::current() : std::move(routine)),
      detail_(std::move(detail)) {}

std::string Fault::message(const std::string& context) const {
    std::string s = faultKindText(kind_);
    if (!context.empty()) s += " " + context;
    if (!routine_.empty()) s += " (" + routine_ + ")";
    if (!detail_.empty()) s += ": " + detail_;
    return s;
}

FaultScope::FaultScope(const char* routine) : previous_(currentRoutine) { currentRoutine = routine; }
FaultScope::~FaultScope() { currentRoutine = previous_; }
const char* FaultScope::current() { return currentRoutine; }

void raise(FaultKind kind, std::string detail) { throw Fault(kind, {}, std::move(detail)); }

Fault faultOf(const std::exception& e) {
    if (const auto* f = dynamic_cast<const Fault*>(&e)) return *f;
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
        return Fault(FaultKind::OutOfMemory);
    if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::range_error*>(&e))
        return Fault(FaultKind::Overflow, {}, "errore della libreria di calcolo");
    if (dynamic_cast<const std::out_of_range*>(&e)) return Fault(FaultKind::IndexOutOfRange);
    return Fault(FaultKind::InvalidOperation, {}, "errore della libreria di calcolo");
}

}  // namespace orva
