#include "support/fake_update_program.h"
#include "support/test_context.h"
#include "update/process_launcher.h"
#include "update/updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct System_Launcher_Test : ::testing::Test {
    // The program's event loop is what learns that a child has ended and reaps it.
    static void SetUpTestSuite() { app = new QCoreApplication(argc, argv); }
    static void TearDownTestSuite() { delete app; }
    static inline int argc = 1;
    static inline char name[] = "test_update";
    static inline char* argv[] = {name, nullptr};
    static inline QCoreApplication* app = nullptr;

    QTemporaryDir folder;
    std::unique_ptr<Process_Launcher> launcher = Make_System_Launcher();

    QString Program() const { return folder.filePath(QLatin1String(Update_Program_Name)); }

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
        const QString line = QString::fromLatin1(stat.readAll());
        // pid (name) state ppid ...
        const QStringList rest = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (rest.size() > 1 && rest[0] == QLatin1String("Z") && rest[1] == me)
            ++zombies;
    }
    return zombies;
}

} // namespace

TEST_F(System_Launcher_Test, passes_every_argument_as_it_is_without_a_shell)
{
    Write_Fake_Update_Program(folder.path());
    const QStringList arguments = {u"127.0.0.1"_s, u"2007"_s, u"FW"_s, u"/a folder/with blanks/sim51820.sim"_s, u"$HOME"_s, u"*"_s, u"a;b"_s};
    const Result<Launch_End> r = launcher->Run(Program(), arguments, false, 10000);
    ASSERT_TRUE(r) << Error_Line(r.error()).toStdString();
    EXPECT_EQ(*r, Launch_End::Ended);
    EXPECT_EQ(Recorded_Arguments(folder.path()), arguments);
}

TEST_F(System_Launcher_Test, stops_waiting_at_the_limit_and_leaves_the_program_running)
{
    Write_Fake_Update_Program(folder.path(), QStringLiteral("sleep 1"));
    QElapsedTimer t;
    t.start();
    const Result<Launch_End> r = launcher->Run(Program(), {}, false, 100);
    ASSERT_TRUE(r) << Error_Line(r.error()).toStdString();
    EXPECT_EQ(*r, Launch_End::Still_Running);
    EXPECT_LT(t.elapsed(), 900);
    EXPECT_TRUE(Wait_For_Finish()) << "the program was ended";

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
    EXPECT_EQ(launcher->Run(Program(), {}, false, 50).value_or(Launch_End::Ended), Launch_End::Still_Running);
    launcher.reset();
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
        const Result<Launch_End> r = launcher->Run(c.program, {}, false, 1000);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().file, c.program) << c.name;
        EXPECT_FALSE(r.error().text.isEmpty()) << c.name;
    }
}

TEST_F(System_Launcher_Test, starts_in_the_current_folder)
{
    Write_Fake_Update_Program(folder.path(), QStringLiteral("pwd -P > \"$here/folder.txt\""));
    ASSERT_EQ(launcher->Run(Program(), {}, false, 10000).value_or(Launch_End::Still_Running), Launch_End::Ended);
    EXPECT_EQ(QString::fromLocal8Bit(Read_Test_File(folder.filePath(QStringLiteral("folder.txt")))).trimmed(),
              QDir::currentPath());
}
