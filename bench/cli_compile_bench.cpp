// `sw51820-cli compile` of the largest project as a whole process, beside `sw51820-cli --help`, the
// cost of merely starting the program: the compile should take at most 1.5 times as long.
// Time is the wall time of a run; the counter cpu_ms is the processor time the run's process used
// (user and system), which the benchmark's own CPU column cannot see.
#include "bench_project.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Children_Cpu_Ms()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Runs the program with these arguments until the state ends; false when a run fails.
bool Run_Cli(benchmark::State& state, std::vector<std::string> arguments)
{
    const std::string exe = SW_BIN_DIR "/sw51820-cli";
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The output goes to a file of the benchmark's own, never into the machine's devices.
    QTemporaryDir output_folder;
    const std::string output = output_folder.filePath(QStringLiteral("output.txt")).toStdString();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    bool ok = true;
    const double cpu_before = Children_Cpu_Ms();
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv.data(), environ) != 0
            || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    state.counters["cpu_ms"] = benchmark::Counter(Children_Cpu_Ms() - cpu_before, benchmark::Counter::kAvgIterations);
    return ok;
}

void BM_Cli_Compile(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!Write_Full_Project(dir.path())) {
        state.SkipWithError("cannot write the project");
        return;
    }
    if (!Run_Cli(state, {"compile", dir.path().toStdString()}))
        state.SkipWithError("sw51820-cli compile failed");
}

// The image without the editors' checks: what reading and compiling alone cost.
void BM_Cli_Compile_No_Check(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!Write_Full_Project(dir.path())) {
        state.SkipWithError("cannot write the project");
        return;
    }
    if (!Run_Cli(state, {"compile", "--no-check", dir.path().toStdString()}))
        state.SkipWithError("sw51820-cli compile --no-check failed");
}

void BM_Cli_Help(benchmark::State& state)
{
    if (!Run_Cli(state, {"--help"}))
        state.SkipWithError("sw51820-cli --help failed");
}

} // namespace

BENCHMARK(BM_Cli_Compile)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_Cli_Compile_No_Check)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_Cli_Help)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK_MAIN();
