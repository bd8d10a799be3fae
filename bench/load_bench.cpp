// Loading a data file of 1000, 10000 and 100000 values: the bytes of the file
// in memory (the floor every reader pays), the reading and checking of every
// field, the statistics, the class table, and File, Open as the window runs it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "app/main_window_controls.h"
#include "app/orva_app.h"
#include "bench_data.h"
#include "core/data_file.h"
#include "core/descriptive.h"
#include "core/frequency.h"

namespace {

// A file of n measurements near 25.4 with four decimals, written once.
const std::string& measurements(int n) {
    static std::map<int, std::string> paths;
    auto it = paths.find(n);
    if (it == paths.end())
        it = paths.emplace(n, orva::bench::writeMeasurements("orva-bench-" + std::to_string(n) + ".txt", n, 1)).first;
    return it->second;
}

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000); }

// The floor: the file's bytes read into memory, nothing looked at.
void BM_FileBytes(benchmark::State& state) {
    const std::string& path = measurements(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        ::fstat(fd, &st);
        const auto size = static_cast<std::size_t>(st.st_size);
        const std::unique_ptr<char[]> bytes(new char[size + 1]);
        std::size_t used = 0;
        for (ssize_t n; used <= size && (n = ::read(fd, bytes.get() + used, size + 1 - used)) > 0;)
            used += static_cast<std::size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(bytes[used / 2]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileBytes)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// The floor of reading numbers: the file's bytes, already in memory, parsed
// line by line by the standard library's conversion, nothing checked.
void BM_FromCharsFloor(benchmark::State& state) {
    const std::string& path = measurements(static_cast<int>(state.range(0)));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        values.clear();
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p < end) {
            double v = 0;
            p = std::from_chars(p, end, v).ptr + 1;  // past the line feed
            values.push_back(static_cast<float>(v));
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FromCharsFloor)->Apply(sizes)->Unit(benchmark::kMicrosecond);

void BM_ReadDataFile(benchmark::State& state) {
    const std::string& path = measurements(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(orva::readDataFile(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadDataFile)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// The reading of the bytes already in memory, in one piece and in 2, 4 or 8
// pieces read side by side: where a second thread pays for its start.
void BM_ReadDataTextPieces(benchmark::State& state) {
    const orva::FileBytes file = orva::readFileBytes(measurements(static_cast<int>(state.range(0))));
    const auto pieces = static_cast<unsigned>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(orva::readDataText(file.bytes, "m.txt", orva::DecimalComma::Refuse, pieces));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadDataTextPieces)
    ->ArgsProduct({{1000, 10000, 20000, 100000}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The same measurements under a header line, each followed by its unit: every
// field is split at its blanks and its tokens are weighed.
void BM_ReadDataFileWithUnits(benchmark::State& state) {
    static const std::string path =
        orva::bench::writeMeasurements("orva-bench-100000-mm.txt", 99999, 1, 25.4, 0.01, "Diametro albero (mm)", " mm");
    for (auto _ : state) benchmark::DoNotOptimize(orva::readDataFile(path));
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ReadDataFileWithUnits)->Unit(benchmark::kMillisecond);

void BM_Media(benchmark::State& state) {
    const orva::DataFileResult r = orva::readDataFile(measurements(100000));
    for (auto _ : state) benchmark::DoNotOptimize(orva::computeDescriptive(r.values.data(), r.count()));
}
BENCHMARK(BM_Media)->Unit(benchmark::kMicrosecond);

// One call, with the number of classes of the data's size; the report calls
// it once for the chi-square test, twice for the SB and SL fits, once for
// the SU fit and once for the chart of the limits.
void BM_Frequenze(benchmark::State& state) {
    orva::OrvaApp app;
    app.Open_Click(measurements(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        orva::Frequenze(app.state());
        benchmark::DoNotOptimize(app.state().Freq(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frequenze)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// File, Open as the window runs it: read and check, describe, the data list
// (its lines made when they are read), reset the panels.
void BM_OpenClick(benchmark::State& state) {
    const std::string& path = measurements(static_cast<int>(state.range(0)));
    orva::OrvaApp app;
    for (auto _ : state) {
        app.Open_Click(path);
        benchmark::DoNotOptimize(app.forms().lines(orva::mainwin::kDataList).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenClick)->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
