// Walking 100,000 objects with `sw51820-cli walk`, text and --json, beside snmpbulkwalk of the same
// agent with the same max-repetitions, measured in the same run: the peak RSS of each whole process
// (within 2 times snmpbulkwalk's) and its time (within 1.5 times). Both name the objects through the
// same MIB modules, or both print numbers only (--numeric against -On). The agent is one of our own in
// this process, so both clients meet exactly the same answers; the output goes to a file.
#include "../tests/support/fake_snmp_agent.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr uint32_t Objects = 100000;
constexpr int Repetitions = 25;
const Fake_SNMP::OID Root{1, 3, 6, 1, 4, 1, 59991, 9};

// Root.1 to Root.100000, each an OCTET STRING that names it, then the end of the view.
std::vector<Fake_SNMP::Answer> Tree(const Fake_SNMP::Request& r)
{
    uint32_t n = 1;
    if (!r.names.empty() && r.names[0].size() > Root.size())
        n = r.names[0][Root.size()] + 1;
    Fake_SNMP::Answer a{r.request_id, 0, 0, {}};
    const int count = r.pdu == Fake_SNMP::Get_Bulk ? std::max(1, r.max_repetitions) : 1;
    for (int k = 0; k < count; ++k, ++n) {
        Fake_SNMP::OID name = Root;
        if (n > Objects) {
            a.varbinds.push_back(Fake_SNMP::Exception(r.names.empty() ? Root : r.names[0], Fake_SNMP::End_Of_Mib_View));
            break;
        }
        name.push_back(n);
        a.varbinds.push_back(Fake_SNMP::Text(name, "object " + std::to_string(n)));
    }
    return {a};
}

Fake_SNMP::Agent& Agent()
{
    static Fake_SNMP::Agent agent(Tree);
    return agent;
}

struct Run_Figures {
    bool ok = false;
    double seconds = 0;
    double peak_rss_mb = 0;
};

// Runs the command with its output in a file of our own, and reads its peak RSS from the kernel.
Run_Figures Run(const std::vector<std::string>& command, const std::string& output)
{
    Run_Figures figures;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return figures;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return figures;
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    figures.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return figures;
}

std::string Port()
{
    return std::to_string(Agent().Port());
}

void Measure(benchmark::State& state, const std::vector<std::string>& command)
{
    QTemporaryDir folder;
    const std::string output = folder.filePath(QStringLiteral("walk.out")).toStdString();
    double peak = 0;
    for (auto _ : state) {
        const Run_Figures figures = Run(command, output);
        if (!figures.ok) {
            state.SkipWithError("the walk failed");
            return;
        }
        state.SetIterationTime(figures.seconds);
        peak = std::max(peak, figures.peak_rss_mb);
    }
    state.counters["peak_rss_mb"] = peak;
}

std::vector<std::string> Ours(bool json, bool numeric = false)
{
    std::vector<std::string> command{SW_BIN_DIR "/sw51820-cli", "walk", "127.0.0.1", "--port", Port(), "--community",
                                     "public", "1.3.6.1.4.1.59991.9"};
    if (json)
        command.push_back("--json");
    if (numeric)
        command.push_back("--numeric");
    return command;
}

void BM_Walk_100k_Text(benchmark::State& state)
{
    Measure(state, Ours(false));
}

void BM_Walk_100k_Json(benchmark::State& state)
{
    Measure(state, Ours(true));
}

// Numbers only on both sides, so neither reads a MIB module: the walk itself.
void BM_Walk_100k_Numeric(benchmark::State& state)
{
    Measure(state, Ours(false, true));
}

void BM_Walk_100k_Numeric_Json(benchmark::State& state)
{
    Measure(state, Ours(true, true));
}

// Names on both sides: snmpbulkwalk reads the same modules the walk reads (the shipped ones and the system's).
void BM_Snmpbulkwalk_100k_Named(benchmark::State& state)
{
    Measure(state, {"snmpbulkwalk", "-v2c", "-c", "public", "-M", SW_BIN_DIR "/mibs:/usr/share/snmp/mibs", "-m", "ALL",
                    "-Cr" + std::to_string(Repetitions), "127.0.0.1:" + Port(), ".1.3.6.1.4.1.59991.9"});
}

void BM_Snmpbulkwalk_100k(benchmark::State& state)
{
    setenv("MIBS", "", 1);
    Measure(state, {"snmpbulkwalk", "-v2c", "-c", "public", "-On", "-Cr" + std::to_string(Repetitions),
                    "127.0.0.1:" + Port(), ".1.3.6.1.4.1.59991.9"});
}

} // namespace

BENCHMARK(BM_Walk_100k_Text)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Walk_100k_Json)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Snmpbulkwalk_100k_Named)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Walk_100k_Numeric)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Walk_100k_Numeric_Json)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Snmpbulkwalk_100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);

BENCHMARK_MAIN();
