// Walking a local snmpd's whole tree (some 9,000 objects) through Walk_And_Wait, beside snmpbulkwalk
// of the same tree with the same max-repetitions, measured in the same run: within 1.5 times.
#include "../tests/snmp/local_agent.h"

#include "snmp/agent_walker.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

namespace Setup = Local_Agent_Setup;

constexpr int Repetitions = 25;

struct Bench_Agent {
    Bench_Agent()
    {
        static char name[] = "walk_bench";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        app = std::make_unique<QCoreApplication>(argc, argv);
        QString why;
        if (!agent.Start(&why))
            error = why.toStdString();
    }
    std::unique_ptr<QCoreApplication> app;
    Local_Agent agent;
    std::string error;
};

Bench_Agent& Agent()
{
    static Bench_Agent bench;
    return bench;
}

// `folders`: none leaves the objects unnamed when no module loads (Debian's default); the test
// modules give net-snmp's own modules the root they need, so many objects get a name.
void Walk_Tree(benchmark::State& state, const QStringList& folders)
{
    if (!Agent().error.empty()) {
        state.SkipWithError(Agent().error.c_str());
        return;
    }
    Walk_Request request;
    request.agent = Local_Agent::Request();
    request.start = QStringLiteral("1");
    request.port = Agent().agent.Port();
    request.max_repetitions = Repetitions;
    request.mib_folders = folders;
    size_t objects = 0;
    size_t named = 0;
    for (auto _ : state) {
        const Walk_Result walk = Walk_And_Wait(request);
        if (walk.end != Walk_End::Done)
            state.SkipWithError("the walk did not reach the end");
        objects = walk.objects.size();
        named = static_cast<size_t>(std::count_if(walk.objects.begin(), walk.objects.end(),
                                                  [](const SNMP_Object& o) { return !o.name.isEmpty(); }));
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["named"] = static_cast<double>(named);
}

void BM_Walk_Whole_Tree(benchmark::State& state)
{
    Walk_Tree(state, {});
}

void BM_Walk_Whole_Tree_Named(benchmark::State& state)
{
    Walk_Tree(state, {QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs")});
}

// net-snmp's own tool, printing numeric OIDs (-On) into a pipe this process reads.
void BM_Snmpbulkwalk_Whole_Tree(benchmark::State& state)
{
    if (!Agent().error.empty()) {
        state.SkipWithError(Agent().error.c_str());
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIBS"), QString());
    const QStringList arguments = {QStringLiteral("-v2c"), QStringLiteral("-c"), QString::fromLatin1(Setup::Read_Community),
                                   QStringLiteral("-On"), QStringLiteral("-Cr%1").arg(Repetitions),
                                   QStringLiteral("127.0.0.1:%1").arg(Agent().agent.Port()), QStringLiteral("1")};
    qsizetype lines = 0;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("snmpbulkwalk"), arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            state.SkipWithError("snmpbulkwalk failed");
        lines = process.readAllStandardOutput().count('\n');
    }
    state.counters["lines"] = static_cast<double>(lines);
}

} // namespace

BENCHMARK(BM_Walk_Whole_Tree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_Walk_Whole_Tree_Named)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_Snmpbulkwalk_Whole_Tree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);

BENCHMARK_MAIN();
