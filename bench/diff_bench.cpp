// Comparing two images of 900 requests in-process: target under 10 ms. Beside it the decoding of
// the same two images that dump does, which the comparison includes; and the recovery of a project
// from an image beside the compile it runs to prove the files.
#include "bench_project.h"

#include "compiler/compiler.h"
#include "compiler/image_comparison.h"
#include "compiler/image_dump.h"
#include "compiler/image_unpack.h"
#include "workspace/ui_text_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The full project, and the same with one row inserted at the top (the last one dropped) and one
// position edited: what a reviewer compares after a day's work.
struct Image_Pair {
    QByteArray old_image;
    QByteArray new_image;
    bool ok = false;

    Image_Pair()
    {
        QTemporaryDir a;
        QTemporaryDir b;
        QByteArray edited = Full_Snmp_Agent_File();
        const qsizetype first = edited.indexOf("<row ");
        const qsizetype last = edited.lastIndexOf("<row ");
        edited.remove(last, edited.indexOf("/>", last) + 2 - last);
        edited.insert(first, QByteArray(edited.mid(first, edited.indexOf("/>", first) + 2 - first)).replace("9999.", "9998."));
        edited.replace("Position=\"10\"", "Position=\"11\"");
        if (!Write_Full_Project(a.path()) || !Write_Full_Project(b.path()))
            return;
        QFile file(b.filePath(QStringLiteral("SNMP_Agent.xml")));
        if (!file.open(QIODevice::WriteOnly) || file.write(edited) != edited.size())
            return;
        file.close();
        const UI_Text_Table texts;
        const auto compile = [&](const QTemporaryDir& d) {
            return Compile_Configuration(d.filePath(QStringLiteral("ParGen.xml")), d.filePath(QStringLiteral("SNMP_Agent.xml")),
                                         Factory_Compiler_Settings(), texts);
        };
        const Result<QByteArray> x = compile(a);
        const Result<QByteArray> y = compile(b);
        if (!x || !y)
            return;
        old_image = *x;
        new_image = *y;
        ok = true;
    }
};

void BM_Compare_Images(benchmark::State& state)
{
    const Image_Pair p;
    if (!p.ok) {
        state.SkipWithError("cannot compile the images");
        return;
    }
    for (auto _ : state) {
        const Result<Image_Comparison> c = Compare_Images(p.old_image, p.new_image);
        if (!c || c->Added() != 1 || c->Removed() != 1 || c->Changed() != 1) {
            state.SkipWithError("not the expected comparison");
            return;
        }
        benchmark::DoNotOptimize(c->requests.data());
    }
}

// With the whole report as text, as sw51820-cli diff prints it.
void BM_Compare_And_Report(benchmark::State& state)
{
    const Image_Pair p;
    const UI_Text_Table texts;
    for (auto _ : state) {
        const Result<Image_Comparison> c = Compare_Images(p.old_image, p.new_image);
        QString report = c ? Comparison_Report(*c, texts) : QString();
        benchmark::DoNotOptimize(report.data());
    }
}

// The peer: dump's decoding of both images.
void BM_Decode_Both_Images(benchmark::State& state)
{
    const Image_Pair p;
    for (auto _ : state) {
        const Image_Dump a = Decode_Image(p.old_image);
        const Image_Dump b = Decode_Image(p.new_image);
        benchmark::DoNotOptimize(a.requests.data());
        benchmark::DoNotOptimize(b.requests.data());
    }
}

// Two equal images: both decoded, then the bytes compared whole.
void BM_Compare_Identical_Images(benchmark::State& state)
{
    const Image_Pair p;
    for (auto _ : state) {
        const Result<Image_Comparison> c = Compare_Images(p.old_image, p.old_image);
        benchmark::DoNotOptimize(c.has_value());
    }
}

// Recovering the project from the full image: the files, and the compile that proves them.
void BM_Unpack_Image(benchmark::State& state)
{
    const Image_Pair p;
    const UI_Text_Table texts;
    for (auto _ : state) {
        const Result<Unpacked_Project> u = Unpack_Image(p.old_image, texts);
        if (!u) {
            state.SkipWithError(Error_Line(u.error()).toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(u->snmp_agent.data());
    }
}

// Its peer: one compile of the full project from its files.
void BM_Compile_Full_Project(benchmark::State& state)
{
    QTemporaryDir d;
    Write_Full_Project(d.path());
    const UI_Text_Table texts;
    for (auto _ : state) {
        const Result<QByteArray> r = Compile_Configuration(d.filePath(QStringLiteral("ParGen.xml")),
                                                           d.filePath(QStringLiteral("SNMP_Agent.xml")),
                                                           Factory_Compiler_Settings(), texts);
        benchmark::DoNotOptimize(r.has_value());
    }
}

} // namespace

BENCHMARK(BM_Compare_Images)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare_And_Report)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_Both_Images)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare_Identical_Images)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpack_Image)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile_Full_Project)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
