// What the GUI thread spends on the hint of an OID cell it has not shown before: asking for it
// (the translation runs off the GUI thread), beside the synchronous translation it used to wait for.
#include "editors/oid_hints.h"
#include "snmp/mib_translator.h"
#include "workspace/app_context.h"

#include <QCoreApplication>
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
        Translate_OID(Numeric, {Mibs});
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
