// What the tables of simulated percentage points share (tables/d_prime_table.h,
// tables/moment_points.h): how the simulation was run, and the check that the
// generated rows follow the sample sizes the table declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace orva {

struct SimulationInfo {
    long samplesPerSize = 0;
    std::uint64_t seed = 0;
};

// Whether rows[i].n == sizes[i] for every row, and there is one row a size.
template <class Rows, class Sizes>
constexpr bool rowsFollowSizes(const Rows& rows, const Sizes& sizes) {
    if (std::size(rows) != std::size(sizes)) return false;
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        if (rows[i].n != sizes[i]) return false;
    return true;
}

}  // namespace orva
