// Progress and cancellation of long work.
//
// An analysis that may run longer than a frame takes a Progress&: it says how
// far it has come with advance() and, between steps that take more than a few
// milliseconds, asks checkCancelled(), which ends the work with Cancelled when
// the user pressed "Annulla". The analysis runs on a worker thread while the
// window reads the progress from its own; the headless report passes
// Progress::none().
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>

namespace orva {

class Progress {
public:
    virtual ~Progress() = default;
    // The share of the work done, from 0 to 1; called from the worker.
    virtual void advance(double /*fraction*/) {}
    // Whether the user asked to stop.
    virtual bool cancelled() const { return false; }

    // For work that nobody watches (the report, the tests).
    static Progress& none();
};

// The user stopped the work: not a fault, nothing is shown but that it was
// stopped, and nothing computed before changes.
struct Cancelled : std::exception {
    const char* what() const noexcept override { return "calcolo annullato"; }
};

inline void checkCancelled(const Progress& p) {
    if (p.cancelled()) throw Cancelled{};
}

// The progress a window watches: written by the worker, read by the window's
// thread, either side at any time.
class SharedProgress final : public Progress {
public:
    void advance(double fraction) override { done_.store(std::clamp(fraction, 0.0, 1.0), std::memory_order_relaxed); }
    bool cancelled() const override { return cancel_.load(std::memory_order_relaxed); }
    void cancel() { cancel_.store(true, std::memory_order_relaxed); }
    double done() const { return done_.load(std::memory_order_relaxed); }

private:
    std::atomic<double> done_{0};
    std::atomic<bool> cancel_{false};
};

// A stretch [from, to] of another progress: for work done in several stages.
class ProgressStage final : public Progress {
public:
    ProgressStage(Progress& whole, double from, double to) : whole_(whole), from_(from), to_(to) {}
    void advance(double fraction) override { whole_.advance(from_ + (to_ - from_) * fraction); }
    bool cancelled() const override { return whole_.cancelled(); }

private:
    Progress& whole_;
    double from_, to_;
};

// For a loop over many small items (the rows of a table), at its item
// `item`: every 4096th item says how far the loop has come, `done` of
// `total` (items, or bytes of a text walked), and stops it with Cancelled
// when the user asked to; cheap enough to call on every item.
inline void loopProgress(Progress& p, std::uint64_t done, std::uint64_t total, std::uint64_t item) {
    if (item % 4096 != 0) return;
    checkCancelled(p);
    if (total > 0) p.advance(static_cast<double>(done) / static_cast<double>(total));
}

inline Progress& Progress::none() {
    static Progress nobody;
    return nobody;
}

}  // namespace orva
