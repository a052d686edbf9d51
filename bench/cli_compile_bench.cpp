// `sw51820-cli compile` of the largest project as a whole process, beside `sw51820-cli --help`, the
// cost of merely starting the program: the compile should take at most 1.5 times as long.
// Time is the wall time of a run; the counter cpu_ms is the processor time the run's process used
// (user and system), which the benchmark's own CPU column cannot see. BM_Cli_Compile_Beside_Help
// runs the two in turn and gives the ratio of their processor times, which the machine's drift
// between two separate benchmarks cannot bend.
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

// The program with its arguments, its output going to a file of the benchmark's own, never into the
// machine's devices.
class Cli_Run {
public:
    explicit Cli_Run(std::vector<std::string> arguments) : arguments_(std::move(arguments))
    {
        argv_.push_back(exe_.data());
        for (std::string& a : arguments_)
            argv_.push_back(a.data());
        argv_.push_back(nullptr);
        output_ = output_folder_.filePath(QStringLiteral("output.txt")).toStdString();
        posix_spawn_file_actions_init(&quiet_);
        posix_spawn_file_actions_addopen(&quiet_, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&quiet_, 1, 2);
    }
    ~Cli_Run() { posix_spawn_file_actions_destroy(&quiet_); }
    Cli_Run(const Cli_Run&) = delete;
    Cli_Run& operator=(const Cli_Run&) = delete;

    // One run to its end, its processor time added to `cpu_ms`; false when it fails.
    bool Once(double& cpu_ms)
    {
        pid_t pid = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawn(&pid, exe_.c_str(), &quiet_, nullptr, argv_.data(), environ) != 0
            || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return false;
        cpu_ms += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        return true;
    }

private:
    std::string exe_ = SW_BIN_DIR "/sw51820-cli";
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    QTemporaryDir output_folder_;
    std::string output_;
    posix_spawn_file_actions_t quiet_;
};

// Runs the program with these arguments until the state ends; false when a run fails.
bool Run_Cli(benchmark::State& state, std::vector<std::string> arguments)
{
    Cli_Run run(std::move(arguments));
    double cpu_ms = 0;
    for (auto _ : state) {
        if (!run.Once(cpu_ms))
            return false;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
    return true;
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

// A compile and a --help in each iteration: the target's ratio, from the same moments of the machine.
void BM_Cli_Compile_Beside_Help(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!Write_Full_Project(dir.path())) {
        state.SkipWithError("cannot write the project");
        return;
    }
    Cli_Run compile({"compile", dir.path().toStdString()});
    Cli_Run no_check({"compile", "--no-check", dir.path().toStdString()});
    Cli_Run help({"--help"});
    double compile_ms = 0;
    double no_check_ms = 0;
    double help_ms = 0;
    for (auto _ : state) {
        if (!compile.Once(compile_ms) || !help.Once(help_ms) || !no_check.Once(no_check_ms) || !help.Once(help_ms)) {
            state.SkipWithError("a run of sw51820-cli failed");
            return;
        }
    }
    help_ms /= 2;
    state.counters["compile_ms"] = benchmark::Counter(compile_ms, benchmark::Counter::kAvgIterations);
    state.counters["no_check_ms"] = benchmark::Counter(no_check_ms, benchmark::Counter::kAvgIterations);
    state.counters["help_ms"] = benchmark::Counter(help_ms, benchmark::Counter::kAvgIterations);
    state.counters["compile_per_help"] = help_ms > 0 ? compile_ms / help_ms : 0;
    state.counters["no_check_per_help"] = help_ms > 0 ? no_check_ms / help_ms : 0;
}

} // namespace

BENCHMARK(BM_Cli_Compile)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_Cli_Compile_No_Check)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_Cli_Help)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_Cli_Compile_Beside_Help)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK_MAIN();
