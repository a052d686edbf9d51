// The request editor validates and saves on OK and loads on every showing: a full project of 900
// enabled version 3 rows must validate within 1 ms, and load and save well within the dialog's budget.
#include "bench_project.h"
#include "format/snmp_validation.h"
#include "format/storage_warnings.h"
#include "workspace/ui_text_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_Controllo_dati_Full_Table(benchmark::State& state)
{
    const SNMP_Request_Table table = Full_Table();
    const UI_Text_Table texts;
    if (const auto first = Controllo_dati(table, texts); !first) {
        state.SkipWithError(qPrintable(first.error().Text()));
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Controllo_dati(table, texts));
}
BENCHMARK(BM_Controllo_dati_Full_Table)->Unit(benchmark::kMicrosecond);

// The editor looks for Get rows sharing a Position after every edit: it must cost a small part of
// the validation above.
void BM_Shared_Position_Rows_Full_Table(benchmark::State& state)
{
    const SNMP_Request_Table table = Full_Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(Shared_Position_Rows(table));
}
BENCHMARK(BM_Shared_Position_Rows_Full_Table)->Unit(benchmark::kMicrosecond);

void BM_Save_SNMP_Table_Full(benchmark::State& state)
{
    const SNMP_Request_Table table = Full_Table();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    for (auto _ : state) {
        if (const Result<void> saved = Save_SNMP_Table(table, path); !saved) {
            state.SkipWithError(qPrintable(Error_Line(saved.error())));
            return;
        }
    }
}
BENCHMARK(BM_Save_SNMP_Table_Full)->Unit(benchmark::kMillisecond);

void BM_Load_SNMP_Table_Full(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    if (const Result<void> saved = Save_SNMP_Table(Full_Table(), path); !saved) {
        state.SkipWithError(qPrintable(Error_Line(saved.error())));
        return;
    }
    SNMP_Request_Table table;
    for (auto _ : state) {
        if (const Result<SNMP_Table_File> loaded = Load_SNMP_Table(table, path); !loaded) {
            state.SkipWithError(qPrintable(Error_Line(loaded.error())));
            return;
        }
    }
    if (table.Leading_Run() != SNMP_Table_Rows)
        state.SkipWithError("the file did not load whole");
}
BENCHMARK(BM_Load_SNMP_Table_Full)->Unit(benchmark::kMillisecond);

// What OK costs in the editor: validate, then save.
void BM_Validate_And_Save_Full(benchmark::State& state)
{
    const SNMP_Request_Table table = Full_Table();
    const UI_Text_Table texts;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    for (auto _ : state) {
        if (!Controllo_dati(table, texts) || !Save_SNMP_Table(table, path)) {
            state.SkipWithError("validation or save failed");
            return;
        }
    }
}
BENCHMARK(BM_Validate_And_Save_Full)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
