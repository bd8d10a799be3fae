// Data files for the benchmarks: n measurements near 25.4 mm with standard
// deviation 0.01 (or the mean and deviation given), four decimals, one per
// line, in the temporary folder; with `header` and `unit` given, as a gauge
// may export them: a header line, and the unit after each value
// ("25.4012 mm").
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace orva::bench {

inline std::string writeMeasurements(const std::string& name, int n, unsigned seed, double mean = 25.4,
                                     double sd = 0.01, const char* header = nullptr, const char* unit = "") {
    const auto p = std::filesystem::temp_directory_path() / name;
    std::ofstream out(p);
    if (header) out << header << "\n";
    std::mt19937 rng(seed);
    std::normal_distribution<double> d(mean, sd);
    char buf[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%.4f%s\n", d(rng), unit);
        out << buf;
    }
    return p.string();
}

// A table of n measurements near 25.4 with four decimals, their lot and
// their number, as an Italian spreadsheet exports them: a header, ";"
// between the columns, decimal commas.
inline std::string measurementTable(int n) {
    std::string t = "Pezzo;Lotto;Diametro\n";
    for (int i = 0; i < n; ++i) {
        const int tenThousandths = 254000 + (i * 7919) % 200 - 100;
        t += std::to_string(i + 1) + ";L" + std::to_string(i / 1000) + ";" + std::to_string(tenThousandths / 10000) +
             "," + std::to_string(tenThousandths % 10000 + 10000).substr(1) + "\n";
    }
    return t;
}

// n values drawn by draw(rng), five decimals, one per line, in the
// temporary folder.
template <class Draw>
std::string writeDrawn(const std::string& name, int n, unsigned seed, Draw draw) {
    const auto p = std::filesystem::temp_directory_path() / name;
    std::ofstream out(p);
    std::mt19937 rng(seed);
    char buf[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%.5f\n", draw(rng));
        out << buf;
    }
    return p.string();
}

}  // namespace orva::bench
