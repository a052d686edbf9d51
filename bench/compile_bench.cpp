// Compiling the largest project in-process: target at most 3 ms median.
#include "bench_project.h"

#include "compiler/compiler.h"
#include "workspace/ui_text_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_Compile_Configuration(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!Write_Full_Project(dir.path())) {
        state.SkipWithError("cannot write the project");
        return;
    }
    const UI_Text_Table texts;
    const Compiler_Settings settings = Factory_Compiler_Settings();
    for (auto _ : state) {
        Compile_Result r = Compile_Configuration(dir.filePath("ParGen.xml"), dir.filePath("SNMP_Agent.xml"), settings, texts);
        if (!r.ok()) {
            state.SkipWithError(r.error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(r.image.data());
    }
}

// What "Update Device" does before its dialog: compile and write bank.bin.
void BM_Compile_And_Write_Image(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!Write_Full_Project(dir.path())) {
        state.SkipWithError("cannot write the project");
        return;
    }
    const UI_Text_Table texts;
    const Compiler_Settings settings = Factory_Compiler_Settings();
    for (auto _ : state) {
        const Compile_Result r =
            Compile_Configuration(dir.filePath("ParGen.xml"), dir.filePath("SNMP_Agent.xml"), settings, texts);
        QString error;
        if (!r.ok() || !Write_Image(r.image, dir.filePath("bin/bank.bin"), dir.path(), &error)) {
            state.SkipWithError((r.error + error).toStdString().c_str());
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_Compile_Configuration)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Compile_And_Write_Image)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
