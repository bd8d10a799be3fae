// The capability summary of many characteristics: for each data file, its
// capability study (capability/study.h) against its own limits, and a
// status from the Ppk the study recommends. Each file is read with the same
// all-or-nothing checks as File, Open (core/data_set.h) and studied on the
// values as read, in 64-bit, exactly as the capability window studies a
// file loaded alone; nothing of the panels runs.
//
// The rows are independent of one another: they are made on all cores and
// handed out in the input order, each as soon as it and every row before it
// are made. Only the rows waiting to be handed out are held, never the data
// sets, so the memory does not grow with the number of files.
//
// The status reads Ppk against two thresholds the user may change: 1.33 by
// default from "capable" up, the minimum that Montgomery, D.C. (2009),
// "Introduction to Statistical Quality Control", 6th ed., Wiley, §8.3.1,
// Table 8.2, recommends for an existing process with two-sided limits, and
// 1.00 by default below which a process is "not capable" (the nearer limit
// lies within 3σ of the mean); between the two it is "to be
// improved". The Ppk read is the one the capability window recommends: the
// normal Ppk when the Anderson–Darling test does not reject normality at 5%
// (or cannot run, below 8 values), otherwise the Ppk of the automatic
// Johnson fit by the percentile method (ISO 22514-2).
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capability/study.h"
#include "core/progress.h"
#include "summary/limits_table.h"

namespace orva {

struct SummaryThresholds {
    double capable = 1.33;   // Ppk from here up: capable
    double marginal = 1.00;  // Ppk from here up to capable: to be improved; below: not capable
};

enum class CapabilityStatus { Capable, Marginal, NotCapable };

// The Ppk the study recommends (see above), or none when that one does not
// exist (non-normal data without a Johnson fit).
std::optional<double> recommendedPpk(const CapabilityStudy& study);

// The status of a study, or none: without both limits, or without the
// recommended Ppk.
std::optional<CapabilityStatus> capabilityStatus(const CapabilityStudy& study, const SummaryThresholds& thresholds);

// The names of the characteristics of these files: each file's name without
// its folder and extension, or, for files that share such a name with
// another file of the list, the path as given.
std::vector<std::string> characteristicNames(const std::vector<std::string>& paths);

struct SummaryItem {
    std::string name;
    std::string path;
    LimitsLookup limits;  // the limits found for it (or given for all), or why there are none
};

struct SummarySettings {
    double confidencePercent = 95;
    SummaryThresholds thresholds;
};

struct SummaryRow {
    SummaryItem item;
    bool fileRead = false;
    std::string fileError;  // the file's refusal as File, Open words it, when !fileRead
    CapabilityRefusal refusal = CapabilityRefusal::None;  // of the study's input
    std::optional<CapabilityStudy> study;                 // when the file was read, its limits found and accepted
    // What the study threw (a fault, a library's error): that row has no
    // study, and the others go on.
    std::exception_ptr failure;
    std::optional<double> ppk;                            // the recommended Ppk
    std::optional<CapabilityStatus> status;
};

// One row: reads the file and runs its study. Thread-safe.
SummaryRow summarizeOne(const SummaryItem& item, const SummarySettings& settings);

// Every row, made by `jobs` workers and handed to take(index, row) on the
// calling thread in the items' order. `progress` hears the share of rows
// handed out; a cancel stops the work before the next file (Cancelled).
// What take throws stops the work too and is thrown again here.
void summarize(const std::vector<SummaryItem>& items, const SummarySettings& settings, unsigned jobs,
               const std::function<void(std::size_t, SummaryRow&&)>& take, Progress& progress);

}  // namespace orva
