#include "capability/sort.h"

#include <array>
#include <bit>
#include <cstdint>

namespace orva {

namespace {

// The bits of a double turned into an unsigned key in the same order: a
// negative value has all its bits flipped, a positive one its sign bit set.
std::uint64_t key(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return bits & 0x8000000000000000ULL ? ~bits : bits | 0x8000000000000000ULL;
}

constexpr int kDigitBits = 11;
constexpr int kPasses = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

}  // namespace

void sortValues(std::vector<double>& values) {
    const std::size_t n = values.size();
    std::vector<std::uint64_t> keys(n), spare(n);
    std::vector<std::array<std::uint32_t, kBuckets>> counts(kPasses);
    for (auto& c : counts) c.fill(0);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = key(values[i]);
        for (int p = 0; p < kPasses; ++p) ++counts[p][(keys[i] >> (p * kDigitBits)) & (kBuckets - 1)];
    }
    for (int p = 0; p < kPasses; ++p) {
        auto& c = counts[p];
        if (c[(keys.empty() ? 0 : keys[0] >> (p * kDigitBits)) & (kBuckets - 1)] == n) continue;  // one digit for all
        std::uint32_t start = 0;
        for (auto& slot : c) {
            const std::uint32_t count = slot;
            slot = start;
            start += count;
        }
        for (const std::uint64_t k : keys) spare[c[(k >> (p * kDigitBits)) & (kBuckets - 1)]++] = k;
        keys.swap(spare);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t k = keys[i];
        values[i] = std::bit_cast<double>(k & 0x8000000000000000ULL ? k & ~0x8000000000000000ULL : ~k);
    }
}

}  // namespace orva
