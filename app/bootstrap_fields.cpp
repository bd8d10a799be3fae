#include "app/bootstrap_fields.h"

#include <charconv>

namespace orva {

namespace {

// A whole number of digits only (blanks around it allowed) that fits in 64 bits.
bool readWhole(const std::string& text, std::uint64_t& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto r = std::from_chars(begin, end, value);
    return r.ec == std::errc() && r.ptr == end;
}

const std::string kResamplesSentence = "Il numero di ricampionamenti B deve essere un intero da " +
                                       std::to_string(kMinResamples) + " a " + std::to_string(kMaxResamples) + ".";
const std::string kSeedSentence = "Il seme deve essere un intero non negativo (al più 18446744073709551615).";

std::string resamplesCheck(const std::string& text) {
    std::uint64_t b = 0;
    return readWhole(text, b) && b >= kMinResamples && b <= kMaxResamples ? "" : kResamplesSentence;
}

std::string seedCheck(const std::string& text) {
    std::uint64_t s = 0;
    return readWhole(text, s) ? "" : kSeedSentence;
}

}  // namespace

std::string defaultResamplesText() { return std::to_string(kDefaultResamples); }
std::string defaultSeedText() { return std::to_string(kDefaultSeed); }

std::string readBootstrapPlan(const std::string& resamples, const std::string& seed, BootstrapPlan& plan) {
    std::uint64_t b = 0, s = 0;
    if (!readWhole(resamples, b) || b < kMinResamples || b > kMaxResamples) return kResamplesSentence;
    if (!readWhole(seed, s)) return kSeedSentence;
    plan.resamples = static_cast<int>(b);
    plan.seed = s;
    return {};
}

std::vector<ReportOption> bootstrapReportOptions() {
    return {{"--bootstrap", "B",
             "ricampionamenti del bootstrap (" + std::to_string(kMinResamples) + "-" + std::to_string(kMaxResamples) +
                 "): intervalli bootstrap della capacità, stabilità della scelta di Johnson",
             resamplesCheck},
            {"--seed", "S", "seme del bootstrap (" + defaultSeedText() + " se omesso)", seedCheck}};
}

void typeBootstrapOptions(ReportActions& run, const std::string& resamplesField, const std::string& seedField) {
    if (const std::string* b = run.option("--bootstrap")) run.type(resamplesField, *b);
    if (const std::string* s = run.option("--seed")) run.type(seedField, *s);
}

}  // namespace orva
