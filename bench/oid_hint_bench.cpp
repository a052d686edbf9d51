// What the GUI thread spends on the hint of an OID cell it has not shown before: asking for it
// (the translation runs off the GUI thread), beside the synchronous translation it used to wait for.
#include "editors/oid_hints.h"
#include "snmp/mib_translator.h"
#include "workspace/app_context.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

namespace {

const QString Mibs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
const QString Numeric = QStringLiteral("1.3.6.1.4.1.59991.1.1.0");

struct Hint_Fixture {
    QTemporaryDir dir;
    App_Context context{dir.path(), Services{}};
    Hint_Fixture()
    {
        context.settings.mib_folder = Mibs;
        // The modules are read once before measuring, as the editor's row checks do at its showing.
        (void)Translate_OID(Numeric, {Mibs});
    }
};

void BM_Hint_Asked_On_The_GUI_Thread(benchmark::State& state)
{
    Hint_Fixture f;
    OID_Hints hints(f.context);
    for (auto _ : state) {
        hints.Clear();
        benchmark::DoNotOptimize(hints.Hint(Numeric));
    }
    // The answers still on their way must not outlive the hints.
    QThreadPool::globalInstance()->waitForDone();
}
BENCHMARK(BM_Hint_Asked_On_The_GUI_Thread)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_Translation_The_GUI_Thread_Waited_For(benchmark::State& state)
{
    Hint_Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(Translate_OID(Numeric, {Mibs}));
}
BENCHMARK(BM_Translation_The_GUI_Thread_Waited_For)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Two folders of the same module: each switch makes net-snmp read the modules again, as the first
// hint after the options changed the MIB folder does.
struct Two_Folders {
    QTemporaryDir a, b;
    Two_Folders()
    {
        for (QTemporaryDir* d : {&a, &b})
            for (const QString& name : {QStringLiteral("SW-TEST-MIB.txt"), QStringLiteral("SW-TEST-SMI.txt")})
                QFile::copy(Mibs + u'/' + name, d->filePath(name));
    }
    QString Next(int64_t i) const { return (i % 2 ? a : b).path(); }
};

void BM_Hint_Asked_After_A_Folder_Change(benchmark::State& state)
{
    Hint_Fixture f;
    const Two_Folders folders;
    OID_Hints hints(f.context);
    int64_t i = 0;
    for (auto _ : state) {
        f.context.settings.mib_folder = folders.Next(i++);
        hints.Clear();
        benchmark::DoNotOptimize(hints.Hint(Numeric));
    }
    QThreadPool::globalInstance()->waitForDone();
}
BENCHMARK(BM_Hint_Asked_After_A_Folder_Change)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_Translation_Waited_For_After_A_Folder_Change(benchmark::State& state)
{
    Hint_Fixture f;
    const Two_Folders folders;
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Translate_OID(Numeric, {folders.Next(i++)}));
}
BENCHMARK(BM_Translation_Waited_For_After_A_Folder_Change)->Iterations(50)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
