// Start-up: from an application object to the main window shown with every dialog created.
#include "app/tf_corbalte_firmware.h"
#include "workspace/prompt.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times complete starts of the program: each iteration builds an application, a context and a main
// window with its dialogs, shows it and handles the pending events. The prompt answers No or
// nothing, so no message can hold up the run.
class Silent_Prompt : public Prompt {
public:
    void Error(const QString&) override {}
    void Warning(const QString&) override {}
    bool Question(const QString&) override { return false; }
    void Information(const QString&) override {}
    QString Open_File(const QString&, const QString&) override { return {}; }
    QString Save_File(const QString&, const QString&, const QString&) override { return {}; }
};

void Start_Up(benchmark::State& state)
{
    QTemporaryDir dir;
    Silent_Prompt prompt;
    Services services;
    services.prompt = &prompt;
    for (auto _ : state) {
        // QApplication keeps a reference to argc and may change both, so they are made anew for
        // each iteration and declared before it, to outlive it.
        int argc = 1;
        char name[] = "sw51820";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        App_Context context(dir.path(), services);
        TFCorbalteFirmWare window(context);
        window.Create_Dialogs();
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
        // The window, context and application are then destroyed in that order, within the timed
        // iteration; Qt allows one application object at a time.
        window.hide();
    }
}
BENCHMARK(Start_Up)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
