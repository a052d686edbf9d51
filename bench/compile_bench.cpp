// Compiling the largest project in-process: target at most 2 ms median for a repeated compile.
// The stage benchmarks split that time into reading the files, building the image and writing it.
#include "bench_project.h"

#include "compiler/compiler.h"
#include "compiler/read_parameters.h"
#include "compiler/read_requests.h"
#include "workspace/ui_text_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each benchmark makes one of these before its timed loop. The members are initialised in the
// order they stand: the folder has to exist before the project is written into it and the paths
// are formed. The folder is deleted with the struct, so the paths are good only as long as it
// lives.
struct Bench_Project {
    QTemporaryDir dir;
    // False when the files could not be written; the benchmarks test it and report an error
    // instead of a time.
    bool ok = Write_Full_Project(dir.path());
    QString par_gen = dir.filePath(QStringLiteral("ParGen.xml"));
    QString snmp_agent = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    QString bank_bin = dir.filePath(QStringLiteral("bin/bank.bin"));
    UI_Text_Table texts;
    Compiler_Settings settings = Factory_Compiler_Settings();
};

// As "Update Device" compiles again and again in one program run: one compiler, its buffers kept.
void BM_Compile_Configuration(benchmark::State& state)
{
    Bench_Project p;
    if (!p.ok) {
        state.SkipWithError("cannot write the project");
        return;
    }
    // Stays outside the loop: made inside, it would start each compile without the buffers of the
    // one before.
    Configuration_Compiler compiler;
    for (auto _ : state) {
        Result<QByteArray> r = compiler.Compile(p.par_gen, p.snmp_agent, p.settings, p.texts);
        if (!r) {
            // A failed compile ends the benchmark with the error's text, so that no time is
            // reported for a compile that gave no image.
            state.SkipWithError(Error_Line(r.error()).toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(r->data());
    }
}

// A compile with buffers of its own, as the command-line tool's single compile.
void BM_Compile_With_Fresh_Buffers(benchmark::State& state)
{
    Bench_Project p;
    if (!p.ok) {
        state.SkipWithError("cannot write the project");
        return;
    }
    for (auto _ : state) {
        // The free function takes no compiler object, so nothing is handed from one iteration to
        // the next. The difference from the benchmark above is what keeping the buffers saves.
        Result<QByteArray> r = Compile_Configuration(p.par_gen, p.snmp_agent, p.settings, p.texts);
        if (!r) {
            state.SkipWithError(Error_Line(r.error()).toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(r->data());
    }
}

// Stage 1: both readers, file reading and XML parsing included.
void BM_Stage_Read_Files(benchmark::State& state)
{
    Bench_Project p;
    if (!p.ok) {
        state.SkipWithError("cannot write the project");
        return;
    }
    const auto requests = std::make_unique<Work_Requests>();
    String_Pool pool;
    for (auto _ : state) {
        // Every pass starts from the same state: a new block with its defaults, cleared requests
        // and an empty pool. This resetting is part of the measured time; only the memory of the
        // requests is allocated once, before the loop.
        Parameter_Block block;
        Set_Image_Defaults(block);
        Clear_Requests(*requests);
        pool = String_Pool();
        // The parameters come first because the request reader is given the block they fill. If
        // they can't be read, the requests are not tried and an error naming ParGen.xml takes the
        // place of their result.
        const Result<Read_Requests_Status> read = Read_Parameters_For_Image(p.par_gen, block)
                                                      ? Read_Requests_For_Image(p.snmp_agent, p.settings, block, *requests, pool)
                                                      : Result<Read_Requests_Status>(Error{p.par_gen, 0, 0, {}});
        // Two ways to fail: an error, or a reading that ended with a status other than Done.
        if (!read || *read != Read_Requests_Status::Done) {
            state.SkipWithError("cannot read the project");
            return;
        }
        benchmark::DoNotOptimize(pool.bytes);
    }
}

// Stage 2: the image from what the readers gave, into a buffer that is kept.
void BM_Stage_Build_Image(benchmark::State& state)
{
    Bench_Project p;
    const auto requests = std::make_unique<Work_Requests>();
    String_Pool pool;
    Parameter_Block block;
    Set_Image_Defaults(block);
    // An error is turned into Too_Many_Requests, which is simply a status other than Done, so one
    // comparison covers errors and incomplete readings alike.
    const bool read = p.ok && Read_Parameters_For_Image(p.par_gen, block)
                      && Read_Requests_For_Image(p.snmp_agent, p.settings, block, *requests, pool)
                             .value_or(Read_Requests_Status::Too_Many_Requests) == Read_Requests_Status::Done;
    if (!read) {
        state.SkipWithError("cannot read the project");
        return;
    }
    // The bytes are undefined at first; from the second pass on, the buffer holds the image of the
    // pass before.
    QByteArray image(Image_Size, Qt::Uninitialized);
    for (auto _ : state) {
        // The request area is built first, since the offset it returns is where the parameter
        // block is told to go.
        const int offset = Build_Request_Area(image, block.first_request_address, 0, *requests, pool);
        benchmark::DoNotOptimize(Build_Parameter_Block(image, offset, block));
    }
}

// Stage 3: bank.bin replaced whole.
void BM_Stage_Write_Image(benchmark::State& state)
{
    Bench_Project p;
    const Result<QByteArray> r = Compile_Configuration(p.par_gen, p.snmp_agent, p.settings, p.texts);
    // Both are tested after the compile: if the project could not be written, the result is not
    // used.
    if (!p.ok || !r) {
        state.SkipWithError("cannot compile the project");
        return;
    }
    // The same image goes to the same path each time, so passes after the first replace a file
    // that is already there.
    for (auto _ : state) {
        if (const Result<void> written = Write_Image(*r, p.bank_bin, p.dir.path()); !written) {
            state.SkipWithError(Error_Line(written.error()).toStdString().c_str());
            return;
        }
    }
}

// What "Update Device" does before its dialog: compile and write bank.bin.
void BM_Compile_And_Write_Image(benchmark::State& state)
{
    Bench_Project p;
    if (!p.ok) {
        state.SkipWithError("cannot write the project");
        return;
    }
    // One compiler for all passes, as in the first benchmark, so this time can be set against the
    // kept-buffer compile plus the writing stage.
    Configuration_Compiler compiler;
    for (auto _ : state) {
        const Result<QByteArray> r = compiler.Compile(p.par_gen, p.snmp_agent, p.settings, p.texts);
        if (!r) {
            state.SkipWithError(Error_Line(r.error()).toStdString().c_str());
            return;
        }
        if (const Result<void> written = Write_Image(*r, p.bank_bin, p.dir.path()); !written) {
            state.SkipWithError(Error_Line(written.error()).toStdString().c_str());
            return;
        }
    }
}

} // namespace

// The ten repetitions are what gives a median to hold against the target; only the aggregates are
// printed, not the single repetitions.
BENCHMARK(BM_Compile_Configuration)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Compile_With_Fresh_Buffers)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stage_Read_Files)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stage_Build_Image)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
// Without UseRealTime the library chooses the number of iterations by processor time. Waiting for
// the disk shows in the Time column but not in the CPU column.
BENCHMARK(BM_Stage_Write_Image)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Compile_And_Write_Image)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
