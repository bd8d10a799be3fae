// The whole `orva report FILE` process on a 100000-value file: start-up,
// loading, listing, describing and printing, as a user or a script runs it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

#include "bench_data.h"
namespace {

// Runs `orva report FILE options…` once per iteration, its output discarded.
void runReportProcess(benchmark::State& state, std::vector<std::string> options) {
    const int n = static_cast<int>(state.range(0));
    const std::string file = orva::bench::writeMeasurements("orva-bench-report-" + std::to_string(n) + ".txt", n, 2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string bin = ORVA_BINARY, report = "report", path = file;
    std::vector<char*> argv = {bin.data(), report.data(), path.data()};
    for (std::string& o : options) argv.push_back(o.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start orva");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("orva report failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_ReportProcess(benchmark::State& state) { runReportProcess(state, {}); }
BENCHMARK(BM_ReportProcess)->Arg(150)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the capability study: limits 3 standard deviations either side, a target.
void BM_ReportProcessCapability(benchmark::State& state) {
    runReportProcess(state, {"--lsl", "25.37", "--usl", "25.43", "--target", "25.4", "--capability"});
}
BENCHMARK(BM_ReportProcessCapability)->Arg(150)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
