#include "summary/summary.h"

#include <filesystem>
#include <unordered_map>

#include "core/data_set.h"
#include "core/parallel.h"

namespace orva {

std::optional<double> recommendedPpk(const CapabilityStudy& s) {
    // The capability window's rule: normality not rejected at 5% (p ≥ 0.05).
    const bool normal = !s.ad || s.ad->p >= 0.05;
    if (normal) return s.indices.overall.centred;
    if (s.johnson) return s.johnson->capability.ppk;
    return std::nullopt;
}

std::optional<CapabilityStatus> capabilityStatus(const CapabilityStudy& s, const SummaryThresholds& t) {
    if (!s.limits.lsl || !s.limits.usl) return std::nullopt;
    const std::optional<double> ppk = recommendedPpk(s);
    if (!ppk) return std::nullopt;
    if (*ppk >= t.capable) return CapabilityStatus::Capable;
    if (*ppk >= t.marginal) return CapabilityStatus::Marginal;
    return CapabilityStatus::NotCapable;
}

std::vector<std::string> characteristicNames(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    names.reserve(paths.size());
    std::unordered_map<std::string, int> uses;
    for (const std::string& p : paths) {
        names.push_back(std::filesystem::path(p).stem().string());
        ++uses[names.back()];
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (uses[names[i]] > 1) names[i] = paths[i];
    return names;
}

SummaryRow summarizeOne(const SummaryItem& item, const SummarySettings& settings) {
    SummaryRow row;
    row.item = item;
    LoadedDataSet data = loadDataSet(item.path);
    row.fileRead = data.file.ok;
    if (!row.fileRead) {
        row.fileError = std::move(data.file.error);
        return row;
    }
    if (item.limits.outcome != LimitsLookup::Outcome::Found) return row;

    CapabilityInput in;
    in.values = std::move(data.file.exact);
    in.limits = item.limits.limits;
    in.confidencePercent = settings.confidencePercent;
    row.refusal = checkCapabilityInput(in);
    if (row.refusal != CapabilityRefusal::None) return row;
    try {
        row.study = runCapabilityStudy(in);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        row.failure = std::current_exception();
        return row;
    }
    row.ppk = recommendedPpk(*row.study);
    row.status = capabilityStatus(*row.study, settings.thresholds);
    return row;
}

void summarize(const std::vector<SummaryItem>& items, const SummarySettings& settings, unsigned jobs,
               const std::function<void(std::size_t, SummaryRow&&)>& take, Progress& progress) {
    const double n = static_cast<double>(items.size());
    parallelInOrder(
        items.size(),
        [&](std::size_t i) {
            checkCancelled(progress);
            return summarizeOne(items[i], settings);
        },
        [&](std::size_t i, SummaryRow&& row) {
            take(i, std::move(row));
            progress.advance(static_cast<double>(i + 1) / n);
        },
        jobs);
}

}  // namespace orva
