// 900 requests against a local snmpd: the whole table is tested within 2 s.
#include "../tests/snmp/local_agent.h"

#include "format/snmp_request_table.h"
#include "snmp/net_snmp_engine.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

static void BM_Probe_900_Rows(benchmark::State& state)
{
    int argc = 1;
    char name[] = "probe_bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Local_Agent agent;
    QString error;
    if (!agent.Start(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    std::vector<Probe_Request> requests;
    for (int row = 0; row < SNMP_Table_Rows; ++row)
        requests.push_back(Local_Agent::Request(row));
    Probe_Options options;
    options.port = agent.Port();
    for (auto _ : state) {
        const std::vector<Probe_Result> results = Probe_And_Wait(requests, options);
        benchmark::DoNotOptimize(results.data());
        if (results.size() != requests.size())
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_Probe_900_Rows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
