// `sw51820-cli compile --all` over 1,000 projects of a data folder, beside the same 1,000 compiles
// as one process each, one after the other and through `xargs -P` with as many processes as workers.
// The targets: at most 1/8 of the one-by-one time, and within 1.5 times of xargs.
#include "bench_project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int Projects = 1000;

// The data folder, written once: every project the full 900-row one.
struct Data_Folder {
    QTemporaryDir dir;
    QString list; // the project folders, one per line, for xargs
    bool ok = true;

    Data_Folder()
    {
        const QByteArray par_gen = Full_Par_Gen_File();
        const QByteArray snmp_agent = Full_Snmp_Agent_File();
        for (int i = 0; i < Projects && ok; ++i) {
            const QString folder = dir.filePath(QStringLiteral("PROJECTS/P%1").arg(i, 4, 10, QLatin1Char('0')));
            ok = QDir().mkpath(folder + QStringLiteral("/bin"));
            QFile a(folder + QStringLiteral("/ParGen.xml"));
            QFile b(folder + QStringLiteral("/SNMP_Agent.xml"));
            ok = ok && a.open(QIODevice::WriteOnly) && a.write(par_gen) == par_gen.size() && b.open(QIODevice::WriteOnly)
                 && b.write(snmp_agent) == snmp_agent.size();
            list += folder + QLatin1Char('\n');
        }
        qputenv("SW51820_HOME", dir.path().toLocal8Bit());
    }
    QString Output() const { return dir.filePath(QStringLiteral("output.txt")); }
};

Data_Folder& Data()
{
    static Data_Folder data;
    return data;
}

// Runs the command to its end with its output in a file of the data folder; false when it fails.
bool Run(std::vector<std::string> argv_text)
{
    std::vector<char*> argv;
    for (std::string& a : argv_text)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string output = Data().Output().toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int status = 0;
    const bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) == pid
                    && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}

const std::string Exe = SW_BIN_DIR "/sw51820-cli";

std::string Workers()
{
    return std::to_string(QThread::idealThreadCount());
}

void BM_Compile_All_In_One_Process(benchmark::State& state)
{
    if (!Data().ok)
        return state.SkipWithError("cannot write the projects");
    for (auto _ : state)
        if (!Run({Exe, "compile", "--all", "-j", Workers()}))
            return state.SkipWithError("compile --all failed");
    state.counters["projects"] = Projects;
}

void BM_Compile_One_Process_Each(benchmark::State& state)
{
    if (!Data().ok)
        return state.SkipWithError("cannot write the projects");
    const QStringList folders = Data().list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto _ : state)
        for (const QString& folder : folders)
            if (!Run({Exe, "compile", folder.toStdString()}))
                return state.SkipWithError("compile failed");
}

void BM_Compile_Xargs_Parallel(benchmark::State& state)
{
    if (!Data().ok)
        return state.SkipWithError("cannot write the projects");
    const QString list = Data().dir.filePath(QStringLiteral("projects.txt"));
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly) || file.write(Data().list.toLocal8Bit()) < 0)
        return state.SkipWithError("cannot write the list");
    file.close();
    for (auto _ : state)
        if (!Run({"xargs", "-a", list.toStdString(), "-d", "\n", "-P", Workers(), "-n", "1", Exe, "compile"}))
            return state.SkipWithError("xargs failed");
}

} // namespace

BENCHMARK(BM_Compile_All_In_One_Process)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_Compile_One_Process_Each)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_Compile_Xargs_Parallel)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK_MAIN();
