/*
 * Runs the launcher that Make_System_Launcher gives against real child processes: scripts written
 * into a temporary folder play the update program, and others, put first on the PATH, play wine
 * and winepath. Start returns a shared handle, Wait_End turns the Qt event loop until that handle
 * reports its end, and the tests then read what the scripts wrote beside themselves. One
 * QCoreApplication serves the suite, because the end of a child is learned through its event loop.
 * PATH belongs to the whole process, so a test that changes it puts the old value back.
 */
#include "support/fake_update_program.h"
#include "support/test_context.h"
#include "update/process_launcher.h"
#include "update/updater.h"
#include "workspace/text_ids.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct System_Launcher_Test : ::testing::Test {
    // The program's event loop is what learns that a child has ended and reaps it.
    static void SetUpTestSuite() { app = new QCoreApplication(argc, argv); }
    static void TearDownTestSuite() { delete app; }
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are static and outlive it instead of being locals of SetUpTestSuite.
    static inline int argc = 1;
    static inline char name[] = "test_update";
    static inline char* argv[] = {name, nullptr};
    static inline QCoreApplication* app = nullptr;

    QTemporaryDir folder;
    std::unique_ptr<Process_Launcher> launcher = Make_System_Launcher();

    QString Program() const { return folder.filePath(QLatin1String(Update_Program_Name)); }

    // A failed start is recorded as a test failure and comes back as null, so the tests assert the
    // handle before they use it.
    std::shared_ptr<Started_Program> Start(const QString& program, const QStringList& arguments = {},
                                           const QList<int>& paths = {})
    {
        Result<std::shared_ptr<Started_Program>> r = launcher->Start({program, arguments, false, paths});
        EXPECT_TRUE(r) << Error_Line(r ? Error() : r.error()).toStdString();
        return r ? *r : nullptr;
    }

    // Runs the event loop until the program ends; nullopt when it is still running at the limit.
    static std::optional<Program_End> Wait_End(Started_Program& program, int limit_ms = 10000)
    {
        // A program that has already ended may not signal again, and the loop would then sit out
        // the whole limit.
        if (!program.Has_Ended()) {
            QEventLoop loop;
            QObject::connect(&program, &Started_Program::Ended, &loop, &QEventLoop::quit);
            QTimer::singleShot(limit_ms, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // The signal and the timer quit the loop alike, so the handle is asked which of the two it
        // was.
        return program.Has_Ended() ? std::optional<Program_End>(program.End()) : std::nullopt;
    }

    bool Wait_For_Finish(int limit_ms = 10000) const
    {
        QElapsedTimer t;
        t.start();
        while (!Fake_Update_Program_Finished(folder.path()) && t.elapsed() < limit_ms)
            QThread::msleep(10);
        return Fake_Update_Program_Finished(folder.path());
    }
};

// Children of this process that ended but were never reaped.
int Zombie_Children()
{
    int zombies = 0;
    const QString me = QString::number(getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The name may itself hold blanks and brackets, so the fields are counted from the last
        // ')': "42 (a) b) Z 7" leaves "Z" and "7", the state and the parent.
        const QString line = QString::fromLatin1(stat.readAll());
        // pid (name) state ppid ...
        const QStringList rest = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (rest.size() > 1 && rest[0] == QLatin1String("Z") && rest[1] == me)
            ++zombies;
    }
    return zombies;
}

// Stand-ins for wine and winepath in a folder put first on the PATH; each writes its arguments,
// one a line, to <name>_arguments.txt beside itself. winepath turns /a/b into Z:\a\b; wine exits
// with `wine_exit`.
struct Wine_Stand_In {
    QTemporaryDir bin;
    QByteArray saved_path = qgetenv("PATH");

    explicit Wine_Stand_In(int wine_exit = 0, bool winepath_fails = false)
    {
        // The arguments are recorded before the body runs, so a script that fails has still left
        // them. The body is appended after arg(), which keeps its own percent signs out of the
        // replacement.
        const auto write = [this](const char* name, const QString& body) {
            const QString path = bin.filePath(QString::fromLatin1(name));
            Write_Test_File(path, (QStringLiteral("#!/bin/sh\nhere=$(dirname \"$0\")\n"
                                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/%1_arguments.txt\"\n")
                                       .arg(QLatin1String(name))
                                   + body)
                                      .toUtf8());
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        };
        write("wine", QStringLiteral("exit %1\n").arg(wine_exit));
        // The working one drops its first argument, the -w, and prints a line for each path after
        // it; the failing one gives its reason on the error output and exits with 1.
        write("winepath", winepath_fails ? QStringLiteral("echo 'no wine prefix' >&2\nexit 1\n")
                                         : QStringLiteral("shift\nfor a in \"$@\"; do printf 'Z:%s\\n' \"$(printf '%s' \"$a\" | tr / '\\\\')\"; done\n"));
        // The old folders stay behind the new one because the scripts still need dirname and tr
        // from them.
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + saved_path);
    }
    ~Wine_Stand_In() { qputenv("PATH", saved_path); }

    QStringList Arguments(const char* name) const
    {
        QStringList lines = QString::fromUtf8(Read_Test_File(bin.filePath(QString::fromLatin1(name) + QStringLiteral("_arguments.txt"))))
                                .split(u'\n');
        // Each argument ends in a line feed, so the split leaves one empty piece: "-w\n/a\n" gives
        // "-w", "/a" and "". Just that one is dropped, which keeps an empty last argument visible
        // and turns an empty text into an empty list.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

} // namespace

TEST_F(System_Launcher_Test, passes_every_argument_as_it_is_without_a_shell)
{
    Write_Fake_Update_Program(folder.path());
    // A shell would expand $HOME and *, and cut the text at the blanks and the semicolon; equal
    // lists at the end show that none stood in between.
    const QStringList arguments = {u"127.0.0.1"_s, u"2007"_s, u"FW"_s, u"/a folder/with blanks/sim51820.sim"_s, u"$HOME"_s, u"*"_s, u"a;b"_s};
    const auto program = Start(Program(), arguments);
    ASSERT_TRUE(program);
    const std::optional<Program_End> end = Wait_End(*program);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->kind, Program_End::Exited);
    EXPECT_EQ(Recorded_Arguments(folder.path()), arguments);
}

TEST_F(System_Launcher_Test, tells_how_the_program_ended)
{
    struct Case { const char* name; const char* then; Program_End::Kind kind; int code; };
    const Case cases[] = {
        {"success", "exit 0", Program_End::Exited, 0},
        {"its own code", "exit 3", Program_End::Exited, 3},
        {"killed", "kill -9 $$", Program_End::Crashed, 0},
    };
    for (const Case& c : cases) {
        Write_Fake_Update_Program(folder.path(), QString::fromLatin1(c.then));
        const auto program = Start(Program());
        ASSERT_TRUE(program) << c.name;
        const std::optional<Program_End> end = Wait_End(*program);
        ASSERT_TRUE(end) << c.name;
        EXPECT_EQ(end->kind, c.kind) << c.name;
        if (c.kind == Program_End::Exited)
            EXPECT_EQ(end->exit_code, c.code) << c.name;
        else
            EXPECT_FALSE(end->error.Text().isEmpty()) << c.name;
    }
}

TEST_F(System_Launcher_Test, a_handle_let_go_leaves_the_program_running_and_it_is_reaped)
{
    Write_Fake_Update_Program(folder.path(), QStringLiteral("sleep 1"));
    auto program = Start(Program());
    ASSERT_TRUE(program);
    // The script sleeps for a second, so a wait of 100 ms must run out; this makes sure that the
    // handle is let go while the program runs.
    EXPECT_FALSE(Wait_End(*program, 100)) << "a program of one second ended at once";
    program.reset();
    // Objects released with deleteLater are deleted here, as no event loop is running that would
    // do it; otherwise the program might outlive the handle just because the deletion is still
    // pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QElapsedTimer t;
    t.start();
    while (!Fake_Update_Program_Finished(folder.path()) && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_TRUE(Fake_Update_Program_Finished(folder.path())) << "the program was ended";

    // Once it has ended it is reaped, not left behind as a zombie.
    QElapsedTimer reap;
    reap.start();
    while (Zombie_Children() > 0 && reap.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(Zombie_Children(), 0);
}

TEST_F(System_Launcher_Test, a_program_still_running_outlives_the_launcher)
{
    Write_Fake_Update_Program(folder.path(), QStringLiteral("sleep 1"));
    auto program = Start(Program());
    ASSERT_TRUE(program);
    // The launcher goes before the handle, and no events are handled afterwards: the wait below
    // just polls the folder.
    launcher.reset();
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wait_For_Finish()) << "the program was ended with the launcher";
}

TEST_F(System_Launcher_Test, reports_a_program_that_cannot_start)
{
    Write_Test_File(folder.filePath(QStringLiteral("not_executable")), "#!/bin/sh\n");
    struct Case { const char* name; QString program; };
    const Case cases[] = {
        {"missing", Program()},
        {"not executable", folder.filePath(QStringLiteral("not_executable"))},
    };
    for (const Case& c : cases) {
        const auto r = launcher->Start({c.program, {}, false, {}});
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().file, c.program) << c.name;
        EXPECT_FALSE(r.error().Text().isEmpty()) << c.name;
    }
}

TEST_F(System_Launcher_Test, starts_in_the_current_folder)
{
    Write_Fake_Update_Program(folder.path(), QStringLiteral("pwd -P > \"$here/folder.txt\""));
    const auto program = Start(Program());
    ASSERT_TRUE(program);
    ASSERT_TRUE(Wait_End(*program));
    EXPECT_EQ(QString::fromLocal8Bit(Read_Test_File(folder.filePath(QStringLiteral("folder.txt")))).trimmed(),
              QDir::currentPath());
}

TEST_F(System_Launcher_Test, a_windows_program_goes_through_wine_with_windows_paths)
{
    Wine_Stand_In wine(3);
    // The letters MZ open a Windows executable, and the tests below show that these two suffice to
    // send the start through wine. The length is given because the last byte is zero, which would
    // end a C string.
    Write_Test_File(Program(), QByteArray("MZ\x90\x00", 4));
    const QStringList arguments{u"127.0.0.1"_s, u"2007"_s, u"FW"_s, u"NO"_s, u"PW"_s, u"NO"_s,
                                u"/opt/sw tools/MASTER/sim51820.sim"_s, u"/home/a b/bin/bank.bin"_s};
    const auto program = Start(Program(), arguments, Updater_Path_Arguments);
    ASSERT_TRUE(program);
    const std::optional<Program_End> end = Wait_End(*program);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->kind, Program_End::Exited);
    EXPECT_EQ(end->exit_code, 3) << "wine gives the program's own code";
    EXPECT_EQ(wine.Arguments("winepath"), (QStringList{u"-w"_s, arguments[6], arguments[7]}));
    // wine gets the program as its first argument, which moves the rest up by one: the paths at 6
    // and 7 of `arguments` stand at 7 and 8 here.
    QStringList expected = QStringList{Program()} + arguments;
    expected[7] = u"Z:\\opt\\sw tools\\MASTER\\sim51820.sim"_s;
    expected[8] = u"Z:\\home\\a b\\bin\\bank.bin"_s;
    EXPECT_EQ(wine.Arguments("wine"), expected);
}

TEST_F(System_Launcher_Test, a_windows_program_without_wine_is_refused_naming_the_package)
{
    Write_Test_File(Program(), "MZ");
    QTemporaryDir empty;
    const QByteArray saved_path = qgetenv("PATH");
    // An empty folder as the whole PATH hides a wine that is installed on the machine.
    qputenv("PATH", empty.path().toLocal8Bit());
    const auto r = launcher->Start({Program(), {}, false, Updater_Path_Arguments});
    // Put back before the assertions, since a failing ASSERT leaves the test at once.
    qputenv("PATH", saved_path);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().file, Program());
    EXPECT_EQ(r.error().Text_Index(), Text_Wine_Missing);
    EXPECT_TRUE(r.error().Text().contains(QStringLiteral("apt install wine"))) << r.error().Text().toStdString();
}

TEST_F(System_Launcher_Test, a_failed_winepath_ends_the_start_with_its_reason)
{
    Wine_Stand_In wine(0, true);
    Write_Test_File(Program(), "MZ");
    const auto program = Start(Program(), {u"a"_s, u"/x/y"_s}, {1});
    // The start itself succeeds: the failure of winepath arrives later, as an end of the kind
    // Not_Started that carries its error output.
    ASSERT_TRUE(program);
    const std::optional<Program_End> end = Wait_End(*program);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->kind, Program_End::Not_Started);
    EXPECT_EQ(end->error.Text_Index(), Text_Winepath_Failed);
    EXPECT_TRUE(end->error.Text().contains(QStringLiteral("no wine prefix"))) << end->error.Text().toStdString();
    EXPECT_TRUE(wine.Arguments("wine").isEmpty()) << "wine ran without the Windows paths";
}
