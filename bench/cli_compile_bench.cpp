// `sw51820-cli compile` of the largest project as a whole process: target at most 50 ms median.
#include "bench_project.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

void BM_Cli_Compile(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!Write_Full_Project(dir.path())) {
        state.SkipWithError("cannot write the project");
        return;
    }
    const std::string exe = SW_BIN_DIR "/sw51820-cli";
    const std::string folder = dir.path().toStdString();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("compile"),
                        const_cast<char*>(folder.c_str()), nullptr};
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid
            || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("sw51820-cli compile failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

} // namespace

BENCHMARK(BM_Cli_Compile)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK_MAIN();
