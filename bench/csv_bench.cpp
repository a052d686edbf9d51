// The request table as CSV: a full table of 900 rows imported (at most 20 ms) and exported (at most
// 10 ms), with quoted fields in every row as a spreadsheet would give them. The same table as a
// workbook: its export and import within 5 times those of CSV.
#include "bench_project.h"

#include "format/snmp_csv.h"
#include "format/snmp_workbook.h"
#include "workspace/ui_text_table.h"

#include <benchmark/benchmark.h>

namespace {

SNMP_Request_Table Csv_Table()
{
    SNMP_Request_Table table = Full_Table();
    // Fields that must be quoted: a separator, a quote and a line break.
    for (size_t r = 0; r < table.rows.size(); ++r)
        table.rows[r][SNMP_Field::Mnemonic] = QStringLiteral("pump %1, \"north\"\nline 2").arg(r);
    return table;
}

void BM_Import_Csv_900_Rows(benchmark::State& state)
{
    const QByteArray csv = SNMP_Table_Csv(Csv_Table());
    const UI_Text_Table texts;
    for (auto _ : state) {
        const Result<Imported_Table> result = Import_SNMP_Table_Csv(csv, texts);
        if (!result || result->rows_read != SNMP_Table_Rows) {
            state.SkipWithError(result ? "not every row was read" : Error_Line(result.error()).toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(result->table.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * csv.size());
}

void BM_Export_Csv_900_Rows(benchmark::State& state)
{
    const SNMP_Request_Table table = Csv_Table();
    for (auto _ : state) {
        const QByteArray csv = SNMP_Table_Csv(table);
        benchmark::DoNotOptimize(csv.constData());
    }
}

void BM_Import_Workbook_900_Rows(benchmark::State& state)
{
    const UI_Text_Table texts;
    const Result<QByteArray> workbook = SNMP_Table_Workbook(Csv_Table(), texts);
    if (!workbook) {
        state.SkipWithError(workbook.error().Text().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const Result<Imported_Table> result = Import_SNMP_Table_Workbook(*workbook, texts);
        if (!result || result->rows_read != SNMP_Table_Rows) {
            state.SkipWithError(result ? "not every row was read" : Error_Line(result.error()).toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(result->table.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * workbook->size());
}

// The writer only writes files: this includes its temporary folder and reading the file back.
void BM_Export_Workbook_900_Rows(benchmark::State& state)
{
    const SNMP_Request_Table table = Csv_Table();
    const UI_Text_Table texts;
    for (auto _ : state) {
        const Result<QByteArray> workbook = SNMP_Table_Workbook(table, texts);
        if (!workbook) {
            state.SkipWithError(workbook.error().Text().toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(workbook->constData());
    }
}

} // namespace

BENCHMARK(BM_Import_Csv_900_Rows)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Export_Csv_900_Rows)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Import_Workbook_900_Rows)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Export_Workbook_900_Rows)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
