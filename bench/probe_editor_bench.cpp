// F5 on 900 rows in the request editor against a local snmpd, beside `sw51820-cli probe` of the same
// project in the same run: the editor must keep up with the command line (within 1.5x), take input
// throughout (the longest pause of its event loop is reported) and give its memory back after each
// test (resident size after the first and after the last of 20 tests).
#include "../tests/snmp/local_agent.h"
#include "../tests/support/fake_prompt.h"
#include "../tests/support/find_child.h"

#include "cli/cli_commands.h"
#include "editors/grid_table_view.h"
#include "editors/tf_snmp_manager_access.h"
#include "snmp/widgets/probe_results_pane.h"
#include "workspace/app_context.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

constexpr int Rows = 900;

// 900 enabled v2c rows, each a GET of sysDescr.0 from the agent at 127.0.0.1.
QByteArray Local_Agent_Table()
{
    QByteArray xml = "<SNMP_Agent_Access>";
    for (int i = 0; i < Rows; ++i)
        xml += "<row Enable=\"Y\" IP_Address=\"127.0.0.1\" Version=\"2\" Community_String=\""
            + QByteArray(Local_Agent_Setup::Read_Community)
            + "\" OID=\"1.3.6.1.2.1.1.1.0\" Type=\"String\" Mode=\"Get\" On_Change=\"Y\" On_Command=\"N\" On_Timer=\"Y\""
              " Time=\"1000\" Position=\""
            + QByteArray::number(i * 32)
            + "\" Number_Bytes=\"64\" ConvertFrom=\"None\" Cancel=\"N\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\""
              " Security_Level=\"NoAuth NoPriv\" Auth_Mode=\"MD5\" Priv_Mode=\"DES\" Mnemonic=\"row "
            + QByteArray::number(i) + "\"/>";
    return xml + "</SNMP_Agent_Access><!--SW_VERSION = 1.103-->";
}

double Resident_MB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// One program folder with the project, the agent, and the editor on it with the real prober.
struct Probe_Fixture {
    QTemporaryDir dir;
    Local_Agent agent;
    Fake_Prompt prompt;
    std::unique_ptr<SNMP_Prober> prober = Make_Net_SNMP_Prober();
    std::unique_ptr<App_Context> context;
    std::unique_ptr<TFSNMPManagerAccess> dialog;
    QString project;
    QString error;

    bool Set_Up()
    {
        if (!agent.Start(&error))
            return false;
        Services services;
        services.prompt = &prompt;
        services.prober = prober.get();
        context = std::make_unique<App_Context>(dir.path(), services);
        Start_Up(*context);
        context->settings.probe_port = agent.Port();
        project = context->Project_Folder_Of(QStringLiteral("Local"));
        QDir().mkpath(project);
        context->Set_Open_Project(QStringLiteral("Local"), project);
        QFile file(project + QStringLiteral("/SNMP_Agent.xml"));
        if (!file.open(QIODevice::WriteOnly) || file.write(Local_Agent_Table()) <= 0) {
            error = QStringLiteral("cannot write the project");
            return false;
        }
        file.close();
        dialog = std::make_unique<TFSNMPManagerAccess>(*context);
        if (!dialog->FormShow()) {
            error = prompt.Last();
            return false;
        }
        dialog->show();
        QApplication::processEvents();
        return true;
    }

    // F5 with one cell selected: every row. Returns when the pane has shown the last result; the
    // longest time the event loop did not turn goes into *stall_ms.
    bool Test_All(double* stall_ms)
    {
        QEventLoop loop;
        const QMetaObject::Connection done =
            QObject::connect(prober.get(), &SNMP_Prober::Finished, &loop, &QEventLoop::quit);
        QElapsedTimer since_tick;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(since_tick.nsecsElapsed()) / 1e6);
            since_tick.restart();
        });
        since_tick.start();
        ticker.start();
        Child<Grid_Table_View>(*dialog, "ACG_SNMP")
            ->setCurrentIndex(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->model()->index(0, 0));
        Child<QAction>(*dialog, "Act_Test")->trigger();
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(done);
        QApplication::processEvents(); // the last batch painted
        *stall_ms = std::max(longest, static_cast<double>(since_tick.nsecsElapsed()) / 1e6);
        return Child<Probe_Results_Pane>(*dialog, "P_Results")->Model()->rowCount() == Rows && !prober->Running();
    }
};

Probe_Fixture* fixture = nullptr;

void CLI_Probe_900_Rows(benchmark::State& state)
{
    const QStringList args{QStringLiteral("probe"), fixture->project, QStringLiteral("--port"),
                           QString::number(fixture->agent.Port())};
    for (auto _ : state) {
        QString out_text;
        QString err_text;
        QTextStream out(&out_text);
        QTextStream err(&err_text);
        const int code = Run_Cli(args, fixture->dir.path(), out, err);
        out.flush();
        if (code != 0 || out_text.count(QLatin1Char('\n')) != Rows)
            state.SkipWithError(qPrintable(QStringLiteral("probe failed: ") + err_text));
    }
}
BENCHMARK(CLI_Probe_900_Rows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

void Editor_F5_900_Rows(benchmark::State& state)
{
    double longest_stall = 0;
    for (auto _ : state) {
        double stall = 0;
        if (!fixture->Test_All(&stall))
            state.SkipWithError("not every row reached the pane");
        longest_stall = std::max(longest_stall, stall);
    }
    state.counters["longest_stall_ms"] = longest_stall;
}
BENCHMARK(Editor_F5_900_Rows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

// 20 tests of the whole table in a row: what the first one takes is the working set, what the
// next 19 add is kept for nothing.
void Editor_F5_Memory_20_Runs(benchmark::State& state)
{
    for (auto _ : state) {
        double stall = 0;
        double first = 0;
        for (int run = 0; run < 20; ++run) {
            if (!fixture->Test_All(&stall))
                state.SkipWithError("not every row reached the pane");
            if (run == 0)
                first = Resident_MB();
        }
        const double last = Resident_MB();
        state.counters["rss_first_MB"] = first;
        state.counters["rss_last_MB"] = last;
        state.counters["rss_growth_MB"] = last - first;
    }
}
BENCHMARK(Editor_F5_Memory_20_Runs)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Probe_Fixture f;
    if (!f.Set_Up()) {
        std::fprintf(stderr, "probe_editor_bench: %s\n", qPrintable(f.error));
        return 1;
    }
    fixture = &f;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
