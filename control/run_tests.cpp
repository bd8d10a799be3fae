#include "control/run_tests.h"

#include <cmath>

namespace orva {

RunTests RunTests::standard() {
    RunTests t;
    for (int test : {1, 2, 5, 6}) t.set(test);
    return t;
}

RunTests RunTests::all() {
    RunTests t;
    for (int test = 1; test <= kRunTestCount; ++test) t.set(test);
    return t;
}

RunTests& RunTests::set(int test, bool on) {
    if (test >= 1 && test <= kRunTestCount) on_[static_cast<std::size_t>(test - 1)] = on;
    return *this;
}

namespace {

// Where a point lies: its side of the centre line (−1, 0, +1), how many
// whole σ it is strictly beyond it (0, 1 or 2), and whether it is strictly
// within 1σ (a point exactly 1σ away is neither within nor beyond).
struct Zone {
    int side = 0;
    int beyond = 0;
    bool within = false;
};

Zone zoneOf(double x, const ChartLines& l) {
    Zone z;
    z.side = x > l.centre ? 1 : x < l.centre ? -1 : 0;
    for (int k = 1; k <= 2; ++k) {
        if (x > l.centre + k * l.sigma || x < l.centre - k * l.sigma) z.beyond = k;
    }
    z.within = x > l.centre - l.sigma && x < l.centre + l.sigma;
    return z;
}

// The zones of the last four points before the current one, the latest
// first; a point that does not exist (before the first, or across a point
// that is not a number) is on no side.
class RecentZones {
public:
    void clear() { zones_ = {}; }
    void push(Zone z) {
        for (std::size_t k = zones_.size() - 1; k > 0; --k) zones_[k] = zones_[k - 1];
        zones_[0] = z;
    }
    // How many of the last `count` points lie beyond k σ on `side`.
    int beyond(int count, int k, int side) const {
        int found = 0;
        for (std::size_t back = 0; back < static_cast<std::size_t>(count); ++back)
            found += zones_[back].side == side && zones_[back].beyond >= k;
        return found;
    }
    const Zone& last() const { return zones_[0]; }

private:
    std::array<Zone, 4> zones_{};
};

}  // namespace

std::vector<PointFailure> runTests(std::span<const double> x, const ChartLines& l, RunTests tests) {
    std::vector<PointFailure> failures;
    if (!(tests.on(2) || tests.on(3) || tests.on(4) || tests.on(5) || tests.on(6) || tests.on(7) || tests.on(8))) {
        // Test 1 alone (the spread chart's): no runs to follow.
        if (tests.on(1)) {
            for (std::size_t i = 0; i < x.size(); ++i)
                if (x[i] > l.ucl || x[i] < l.lcl) failures.push_back({static_cast<long>(i) + 1, 1});
        }
        return failures;
    }
    RecentZones recent;
    bool continues = false;  // a point before this one, with no gap between
    long sameSide = 0, rising = 0, falling = 0, alternating = 0, within = 0, outside = 0;
    int lastStep = 0;  // sign of x[i − 1] − x[i − 2]
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::isnan(x[i])) {
            recent.clear();
            continues = false;
            sameSide = rising = falling = alternating = within = outside = 0;
            lastStep = 0;
            continue;
        }
        const Zone z = zoneOf(x[i], l);

        sameSide = z.side != 0 && recent.last().side == z.side ? sameSide + 1 : (z.side != 0 ? 1 : 0);
        const int step = continues ? (x[i] > x[i - 1]) - (x[i] < x[i - 1]) : 0;
        rising = step > 0 ? rising + 1 : 0;
        falling = step < 0 ? falling + 1 : 0;
        alternating = step != 0 && step == -lastStep ? alternating + 1 : (step != 0 ? 1 : 0);
        lastStep = step;
        within = z.within ? within + 1 : 0;
        outside = z.beyond >= 1 ? outside + 1 : 0;

        const long point = static_cast<long>(i) + 1;
        auto fail = [&](int test, bool pattern) {
            if (pattern && tests.on(test)) failures.push_back({point, test});
        };
        fail(1, x[i] > l.ucl || x[i] < l.lcl);
        fail(2, sameSide >= 9);
        fail(3, rising >= 5 || falling >= 5);
        fail(4, alternating >= 13);
        fail(5, z.beyond >= 2 && recent.beyond(2, 2, z.side) >= 1);
        fail(6, z.beyond >= 1 && recent.beyond(4, 1, z.side) >= 3);
        fail(7, within >= 15);
        fail(8, outside >= 8);
        recent.push(z);
        continues = true;
    }
    return failures;
}

}  // namespace orva
