/*
 * Checks where the program keeps its data: beside itself, in the user's data folder, or where an
 * environment variable points. Each test gets its own temporary tree from the fixture, which also
 * redirects the environment before the test and puts it back afterwards. Inside that tree a test
 * can add shipped language files, which turn the portable program into an installed one. It then
 * calls Locate_Workspace for the data folder alone, or Prepare_Workspace where the folders have to
 * exist, and compares the resulting paths.
 */
#include "support/qstring_printer.h"
#include "support/read_only_folder.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "workspace/workspace.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// A program in <root>/usr/bin, XDG_DATA_HOME in <root>/xdg and SW51820_HOME unset, as the test
// found them afterwards.
struct Workspace_Test : ::testing::Test {
    // QTemporaryDir deletes the whole tree when the fixture is destroyed, along with whatever the
    // test wrote in it.
    QTemporaryDir root;
    QString program_folder;
    QString user_data;
    // These initialisers run when the fixture is constructed, before SetUp changes the variables,
    // so they hold the values from outside.
    QByteArray saved_xdg = qgetenv("XDG_DATA_HOME");
    QByteArray saved_home = qgetenv(Data_Folder_Variable);
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
    // whether it was set is kept apart.
    bool had_xdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    bool had_home = qEnvironmentVariableIsSet(Data_Folder_Variable);

    // Creates the program folder but not the user's data folder; user_data is only the path
    // expected when XDG_DATA_HOME is followed.
    void SetUp() override
    {
        program_folder = root.filePath(QStringLiteral("usr/bin"));
        ASSERT_TRUE(QDir().mkpath(program_folder));
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("xdg")).toLocal8Bit());
        // A value set on the developer's machine would otherwise win over the folders under test.
        qunsetenv(Data_Folder_Variable);
        user_data = root.filePath(QStringLiteral("xdg/sw51820"));
    }
    // The environment belongs to the process, so without this a later test would see paths in a
    // deleted tree. GoogleTest calls it after a failed assertion or a skip too.
    void TearDown() override
    {
        had_xdg ? qputenv("XDG_DATA_HOME", saved_xdg) : qunsetenv("XDG_DATA_HOME");
        had_home ? qputenv(Data_Folder_Variable, saved_home) : qunsetenv(Data_Folder_Variable);
    }
    // One language file in usr/share, next to usr/bin, is what makes the program count as
    // installed in these tests.
    void Install_Shipped_Languages() const
    {
        Write_Test_File(root.filePath(QStringLiteral("usr/share/sw51820/LANGUAGE/English.lng")), "STR0 = x");
    }
};

} // namespace

// Runs the order of precedence through a table: the variable first, then the program folder if it
// can be written and nothing is installed, then the user's data folder.
TEST_F(Workspace_Test, the_data_folder_follows_the_variable_then_the_program_folder_then_the_users_data)
{
    struct Case {
        const char* name;
        bool read_only_program_folder;
        bool installed;
        bool variable_set;
        const char* expected; // "program", "user" or "variable"
    };
    const Case cases[] = {
        {"a writable build folder stays portable", false, false, false, "program"},
        {"a program folder that cannot be written", true, false, false, "user"},
        {"an installed program, even where it could write (root)", false, true, false, "user"},
        {"the variable wins over a portable folder", false, false, true, "variable"},
        {"the variable wins over an installed program", true, true, true, "variable"},
    };
    // The blank in the name shows that the variable's value is taken whole.
    const QString chosen = root.filePath(QStringLiteral("shared drive/team"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    for (const Case& c : cases) {
        // The cases share one tree, so the languages installed for one case have to go before the
        // next.
        QDir(root.filePath(QStringLiteral("usr/share"))).removeRecursively();
        if (c.installed)
            Install_Shipped_Languages();
        c.variable_set ? qputenv(Data_Folder_Variable, chosen.toLocal8Bit()) : qunsetenv(Data_Folder_Variable);
        // Destroyed at the end of each iteration, so the read-only state is not meant to outlast
        // its case.
        std::optional<Read_Only_Folder> read_only;
        if (c.read_only_program_folder) {
            read_only.emplace(program_folder);
            // Some users, root among them, can write whatever the permissions say. The skip ends
            // the whole test, not just this case.
            if (!read_only->Blocks_Writing())
                GTEST_SKIP() << "cannot make a folder read-only here";
        }
        const QString expected = QString::fromLatin1(c.expected) == QLatin1String("program") ? program_folder
            : QString::fromLatin1(c.expected) == QLatin1String("user")                      ? user_data
                                                                                             : chosen;
        const Result<Workspace> w = Locate_Workspace(program_folder);
        ASSERT_TRUE(Succeeded(w)) << c.name;
        EXPECT_EQ(w->data_folder, expected) << c.name;
        // Hidden entries are listed as well, so a probe file whose name begins with a dot would be
        // found.
        EXPECT_TRUE(QDir(program_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
            << c.name << ": the probe left a file behind";
    }
}

// With shipped languages present, the folders and file paths have to lie under user_data, and the
// program folder has to stay empty.
TEST_F(Workspace_Test, an_installed_program_keeps_every_writable_file_in_the_users_data_folder)
{
    Install_Shipped_Languages();
    const Result<Workspace> prepared = Prepare_Workspace(program_folder);
    ASSERT_TRUE(Succeeded(prepared));
    const Workspace& w = *prepared;

    for (const char* name : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QDir(user_data + QLatin1Char('/') + QLatin1String(name)).exists()) << name;
    EXPECT_EQ(w.projects_folder, user_data + QStringLiteral("/PROJECTS"));
    EXPECT_EQ(w.master_folder, user_data + QStringLiteral("/MASTER"));
    EXPECT_EQ(w.settings_file, user_data + QStringLiteral("/Corbalt.xml"));
    EXPECT_EQ(w.compiler_settings_file, user_data + QStringLiteral("/Compiler.xml"));
    EXPECT_EQ(w.community_names_file, user_data + QStringLiteral("/Community_Names.xml"));
    // The lists are compared in order: the user's own folder comes before the shipped one.
    EXPECT_EQ(w.Language_Folders(),
              (QStringList{user_data + QStringLiteral("/LANGUAGE"), root.filePath(QStringLiteral("usr/share/sw51820/LANGUAGE"))}));
    EXPECT_TRUE(QDir(program_folder).isEmpty());
}

// Here the data folder and the program folder are the same, and the list must not name another
// folder or the same one twice.
TEST_F(Workspace_Test, a_portable_program_has_one_language_folder_beside_it)
{
    const Result<Workspace> prepared = Prepare_Workspace(program_folder);
    ASSERT_TRUE(Succeeded(prepared));
    const Workspace& w = *prepared;
    EXPECT_EQ(w.Language_Folders(), QStringList{program_folder + QStringLiteral("/LANGUAGE")});
}

// Adds the update program first to the data folder, then beside the executable. Both files exist
// at the last check, so it shows which one wins.
TEST_F(Workspace_Test, the_update_program_is_looked_for_beside_the_executable_then_in_the_data_folder)
{
    Install_Shipped_Languages();
    const Result<Workspace> prepared = Prepare_Workspace(program_folder);
    ASSERT_TRUE(Succeeded(prepared));
    const Workspace& w = *prepared;
    const QString beside = program_folder + QLatin1Char('/') + QLatin1String(Update_Program_Name);
    const QString in_data = user_data + QLatin1Char('/') + QLatin1String(Update_Program_Name);

    EXPECT_EQ(w.Update_Program(), in_data) << "in neither: where the user can put it";
    Write_Test_File(in_data, "#!/bin/sh\n");
    EXPECT_EQ(w.Update_Program(), in_data);
    Write_Test_File(beside, "#!/bin/sh\n");
    EXPECT_EQ(w.Update_Program(), beside);
}

// An unusable variable or home has to give an error instead of quietly choosing another folder,
// because the user's files would then seem to be gone. The one thing passed over is a relative
// XDG_DATA_HOME, for which the home folder is used if there is one.
TEST_F(Workspace_Test, a_data_folder_that_is_not_one_is_an_error_never_a_fallback)
{
    Install_Shipped_Languages();
    // The fixture puts back only the other two variables, so HOME is kept here and restored after
    // the loop.
    const QByteArray saved_home_folder = qgetenv("HOME");
    const QString file = root.filePath(QStringLiteral("a file"));
    Write_Test_File(file, "x");
    const QString fifo = root.filePath(QStringLiteral("a fifo"));
    // A FIFO exists, yet is neither a folder nor a plain file, so a check for mere existence would
    // let it through.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* name;
        QString variable; // SW51820_HOME, unset when null
        const char* home; // HOME, unset when null
        const char* xdg;  // XDG_DATA_HOME, unset when null
        QString expected; // the data folder, or empty for an error
    };
    const QString home = root.filePath(QStringLiteral("home"));
    // The cases hold bare pointers into these byte arrays, so the arrays have to live as long as
    // the table.
    const QByteArray home_bytes = home.toLocal8Bit();
    const QString xdg = root.filePath(QStringLiteral("xdg"));
    const QByteArray xdg_bytes = xdg.toLocal8Bit();
    const Case cases[] = {
        {"the variable names a file", file, home_bytes.constData(), nullptr, QString()},
        {"the variable names a FIFO", fifo, home_bytes.constData(), nullptr, QString()},
        {"the variable names no folder", root.filePath(QStringLiteral("gone")), home_bytes.constData(), nullptr, QString()},
        {"the variable names a folder", root.path(), nullptr, nullptr, root.path()},
        {"no home and no XDG_DATA_HOME", QString(), nullptr, nullptr, QString()},
        {"an empty home", QString(), "", nullptr, QString()},
        {"a relative XDG_DATA_HOME is ignored", QString(), home_bytes.constData(), "relative/data",
         home + QStringLiteral("/.local/share/sw51820")},
        {"a relative XDG_DATA_HOME without a home", QString(), nullptr, "relative/data", QString()},
        {"an absolute XDG_DATA_HOME needs no home", QString(), nullptr, xdg_bytes.constData(), xdg + QStringLiteral("/sw51820")},
    };
    for (const Case& c : cases) {
        c.variable.isNull() ? qunsetenv(Data_Folder_Variable) : qputenv(Data_Folder_Variable, c.variable.toLocal8Bit());
        // An empty string is not a null pointer: "" sets HOME to nothing, while nullptr removes
        // it.
        c.home ? qputenv("HOME", c.home) : qunsetenv("HOME");
        c.xdg ? qputenv("XDG_DATA_HOME", c.xdg) : qunsetenv("XDG_DATA_HOME");
        const Result<Workspace> w = Locate_Workspace(program_folder);
        if (c.expected.isEmpty()) {
            // GoogleTest evaluates the message only when the check fails, which is when w does
            // hold a workspace.
            EXPECT_FALSE(w) << c.name << ": " << w->data_folder.toStdString();
        } else {
            ASSERT_TRUE(Succeeded(w)) << c.name;
            EXPECT_EQ(w->data_folder, c.expected) << c.name;
        }
    }
    qputenv("HOME", saved_home_folder);
    // The refused lookups must leave no trace: the file is still a file, and neither the missing
    // folder nor the relative one, which would lie in the current folder, was created.
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("gone"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative")));
}
