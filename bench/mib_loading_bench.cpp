// Loading MIB modules as a whole process: `sw51820-cli validate --mib-dir DIR` beside
// `snmptranslate -M <the same folders> -m ALL -Tp`, each iteration running both on the same folder
// of 1, 50 or 500 vendor-style modules (40 objects each, importing the base modules). Target:
// within 2x of snmptranslate in time and peak memory, and growth no faster than the objects.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int Objects_Per_Module = 40;

// A module as a vendor writes one: a MODULE-IDENTITY and scalars of the common syntaxes.
QByteArray Module(int m)
{
    const QByteArray n = QByteArray::number(m);
    QByteArray mib = "SW-GEN" + n + "-MIB DEFINITIONS ::= BEGIN\n"
                     "IMPORTS MODULE-IDENTITY, OBJECT-TYPE, Integer32, Counter32, Gauge32, enterprises FROM SNMPv2-SMI\n"
                     "        DisplayString FROM SNMPv2-TC;\n"
                     "swGen" + n + " MODULE-IDENTITY LAST-UPDATED \"202601010000Z\" ORGANIZATION \"bench\" CONTACT-INFO \"none\""
                     " DESCRIPTION \"A generated module.\" ::= { enterprises " + QByteArray::number(60000 + m) + " }\n";
    const char* const syntaxes[] = {"Integer32 (0..100)", "Counter32", "Gauge32", "DisplayString (SIZE (0..32))"};
    for (int k = 1; k <= Objects_Per_Module; ++k)
        mib += "swGen" + n + "Obj" + QByteArray::number(k) + " OBJECT-TYPE SYNTAX " + syntaxes[k % 4]
               + " MAX-ACCESS read-only STATUS current DESCRIPTION \"Object " + QByteArray::number(k)
               + " of a generated module.\" ::= { swGen" + n + " " + QByteArray::number(k) + " }\n";
    return mib + "END\n";
}

struct Run {
    double seconds = 0;
    long peak_kb = 0;
    int status = -1;
};

// Runs the command with its output in files of `work`, never a device of the machine. GNU time
// runs it and says its peak memory: a process started from this one would count this one's memory
// as its own until it execs.
Run Spawn(const std::vector<std::string>& command, const QString& work)
{
    const std::string report = (work + QStringLiteral("/peak.txt")).toStdString();
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", report};
    timed.insert(timed.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (const std::string& a : timed)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const QByteArray out = QFile::encodeName(work + QStringLiteral("/out.txt"));
    const QByteArray err = QFile::encodeName(work + QStringLiteral("/err.txt"));
    posix_spawn_file_actions_addopen(&files, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid)
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&files);
    QFile peak(QString::fromStdString(report));
    if (peak.open(QIODevice::ReadOnly))
        run.peak_kb = peak.readAll().trimmed().split('\n').last().toLong();
    return run;
}

struct Bench_Folder {
    QTemporaryDir dir;
    QString mibs, project, data, work;
    std::string path; // the folders as the program reads them, the later one winning

    explicit Bench_Folder(int modules)
    {
        mibs = dir.filePath(QStringLiteral("mibs"));
        project = dir.filePath(QStringLiteral("project"));
        data = dir.filePath(QStringLiteral("data"));
        work = dir.filePath(QStringLiteral("work"));
        for (const QString& f : {mibs, project, data, work})
            QDir().mkpath(f);
        for (int m = 1; m <= modules; ++m) {
            QFile f(mibs + QStringLiteral("/SW-GEN%1-MIB.txt").arg(m));
            if (f.open(QIODevice::WriteOnly))
                f.write(Module(m));
        }
        QFile rows(project + QStringLiteral("/SNMP_Agent.xml"));
        if (rows.open(QIODevice::WriteOnly))
            rows.write("<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"127.0.0.1\" Version=\"2\" Community_String=\"public\""
                       " OID=\"1.3.6.1.4.1.60001.1.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\""
                       " Time=\"1000\" Position=\"0\" Number_Bytes=\"4\" ConvertFrom=\"None\" Cancel=\"N\" User=\"\" Auth_Pass=\"\""
                       " Priv_Pass=\"\" Security_Level=\"\" Auth_Mode=\"\" Priv_Mode=\"\" Mnemonic=\"\"/></SNMP_Agent_Access>");
        QStringList folders{QStringLiteral(SW_BIN_DIR "/mibs")};
        for (const QString& f : {QDir::homePath() + QStringLiteral("/.snmp/mibs"), QStringLiteral("/usr/share/snmp/mibs"),
                                 QStringLiteral("/usr/share/snmp/mibs/iana"), QStringLiteral("/usr/share/snmp/mibs/ietf")})
            if (QFileInfo(f).isDir())
                folders << f;
        folders << mibs;
        path = folders.join(u':').toStdString();
    }
};

void BM_MIB_Loading_Beside_Snmptranslate(benchmark::State& state)
{
    const Bench_Folder folder(static_cast<int>(state.range(0)));
    // The program's data folder is the benchmark's own.
    setenv("SW51820_HOME", QFile::encodeName(folder.data).constData(), 1);
    const std::vector<std::string> ours{SW_BIN_DIR "/sw51820-cli", "validate", folder.project.toStdString(), "--mib-dir",
                                        folder.mibs.toStdString()};
    const std::vector<std::string> peer{"snmptranslate", "-M", folder.path, "-m", "ALL", "-Tp"};
    double our_seconds = 0, peer_seconds = 0;
    long our_kb = 0, peer_kb = 0;
    for (auto _ : state) {
        const Run a = Spawn(ours, folder.work);
        const Run b = Spawn(peer, folder.work);
        if (a.status != 0 || b.status != 0) {
            state.SkipWithError("a command failed");
            return;
        }
        our_seconds += a.seconds;
        peer_seconds += b.seconds;
        our_kb = std::max(our_kb, a.peak_kb);
        peer_kb = std::max(peer_kb, b.peak_kb);
        state.SetIterationTime(a.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000 * our_seconds / n;
    state.counters["snmptranslate_ms"] = 1000 * peer_seconds / n;
    state.counters["time_ratio"] = our_seconds / peer_seconds;
    state.counters["ours_peak_MB"] = static_cast<double>(our_kb) / 1024;
    state.counters["snmptranslate_peak_MB"] = static_cast<double>(peer_kb) / 1024;
    state.counters["memory_ratio"] = static_cast<double>(our_kb) / static_cast<double>(peer_kb);
    state.counters["objects"] = static_cast<double>(state.range(0) * Objects_Per_Module);
}
BENCHMARK(BM_MIB_Loading_Beside_Snmptranslate)->Arg(1)->Arg(50)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same command without a MIB folder: what any run of the program costs before a module is read.
void BM_Validate_Without_MIB_Folder(benchmark::State& state)
{
    const Bench_Folder folder(0);
    setenv("SW51820_HOME", QFile::encodeName(folder.data).constData(), 1);
    const std::vector<std::string> ours{SW_BIN_DIR "/sw51820-cli", "validate", folder.project.toStdString()};
    long kb = 0;
    for (auto _ : state) {
        const Run a = Spawn(ours, folder.work);
        kb = std::max(kb, a.peak_kb);
        state.SetIterationTime(a.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(kb) / 1024;
}
BENCHMARK(BM_Validate_Without_MIB_Folder)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
