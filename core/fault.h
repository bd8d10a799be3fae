// The one fault type of the program.
//
// A run-time fault (division by zero, overflow of a 32-bit float or a 16-bit
// integer, an invalid operation such as the logarithm of a negative number, an
// array index out of range, a failed file operation) stops the handler that
// raised it. The event boundary (the window, or a step of the headless report)
// catches it, shows one message naming the fault and where it happened, and
// the program goes on with its state as the fault left it. Nothing below the
// event boundary catches a Fault. An exception that a library raises (an
// overflow in Boost.Math, a failed allocation) reaches the same boundary and
// is shown the same way (faultOf).
#pragma once

#include <stdexcept>
#include <string>

namespace orva {

enum class FaultKind {
    DivisionByZero,
    Overflow,
    InvalidOperation,
    IndexOutOfRange,
    FileError,
    OutOfMemory,
};

// Italian name of a fault kind, as the message box shows it.
const char* faultKindText(FaultKind kind);

class Fault : public std::runtime_error {
public:
    // `routine` is the routine that met the fault (for example "Media");
    // when empty, the innermost FaultScope's name is used.
    Fault(FaultKind kind, std::string routine = {}, std::string detail = {});

    FaultKind kind() const { return kind_; }
    const std::string& routine() const { return routine_; }
    const std::string& detail() const { return detail_; }

    // The message for a fault met while handling `context`, for example
    // "Divisione per zero nel test del CHI2 (DistrNorm)".
    std::string message(const std::string& context) const;

private:
    FaultKind kind_;
    std::string routine_;
    std::string detail_;
};

// Names the routine that is running, so that a fault thrown by the number
// conventions (which know nothing of their caller) says where it happened.
// Scopes nest; the innermost one names the fault.
class FaultScope {
public:
    explicit FaultScope(const char* routine);
    ~FaultScope();
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;

    static const char* current();

private:
    const char* previous_;
};

[[noreturn]] void raise(FaultKind kind, std::string detail = {});

// The program's fault for an exception that is not one: an overflow or range
// error is an Overflow, a failed allocation OutOfMemory, an index or length
// beyond its bounds IndexOutOfRange, anything else (a domain error, an
// evaluation that did not converge) an InvalidOperation. The routine is the
// innermost FaultScope still open where it is called (none at the event
// boundary).
Fault faultOf(const std::exception& e);

}  // namespace orva
