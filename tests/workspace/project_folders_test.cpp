/*
 * Checks which names may become project folders, what creating one leaves on disk, and which
 * folders are listed afterwards. Each test gets its own PROJECTS folder inside a temporary one, so
 * the outer folder can hold things that lie outside it. Creation reports one of three results:
 * created, already taken, or not creatable. The tests look at the disk as well as at the result,
 * since a refused name must leave nothing behind.
 */
#include "workspace/project_folders.h"

#include "support/qstring_printer.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Project_Folders_Test : ::testing::Test {
    // Must stay above projects: members are initialised in the order they are declared, and the
    // path below is built from this folder.
    QTemporaryDir dir;
    QString projects = dir.filePath(QStringLiteral("PROJECTS"));

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(projects)); }
    QString In_Projects(const QString& name) const { return projects + QLatin1Char('/') + name; }
};

} // namespace

TEST_F(Project_Folders_Test, creates_the_folder_with_an_empty_bin_folder)
{
    // The leading blank is part of the name and must not be trimmed, so the folder is looked up
    // with the blank in place.
    ASSERT_EQ(Create_Project_Folder(projects, QStringLiteral(" Plant 1")), New_Project_Result::Created);
    EXPECT_TRUE(QDir(In_Projects(QStringLiteral(" Plant 1/bin"))).exists());
    // Hidden is added because QDir::isEmpty() does not count hidden entries by default, and a
    // leftover dot file would go unnoticed.
    EXPECT_TRUE(QDir(In_Projects(QStringLiteral(" Plant 1/bin"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(Project_Folders_Test, an_existing_name_is_taken_in_any_letter_case)
{
    ASSERT_EQ(Create_Project_Folder(projects, QStringLiteral("Plant")), New_Project_Result::Created);
    // A plain file takes up a name just as a folder does, so "NOTES" is refused because of
    // "notes". Letter case is ignored even where the file system itself would allow both.
    Write_Test_File(In_Projects(QStringLiteral("notes")), "x");
    for (const char* name : {"Plant", "PLANT", "plant", "NOTES"})
        EXPECT_EQ(Create_Project_Folder(projects, QString::fromLatin1(name)), New_Project_Result::Already_Exists) << name;
    EXPECT_EQ(List_Project_Folders(projects), QStringList{QStringLiteral("Plant")});
}

// The rules are the same on each platform, so that a project folder can be copied to another.
// Windows drops a trailing dot or blank and reserves device names whatever extension follows; "con
// .x" is still CON once the blank before the dot is gone.
TEST_F(Project_Folders_Test, refuses_names_that_cannot_be_a_folder_on_every_system)
{
    // The directional characters are refused because they change how a name looks: after the
    // override, "gpj.exe" is shown reversed and the name reads as "plantexe.jpg". The DEL literal
    // is split in two because b is a hex digit and would otherwise become part of the escape.
    const struct {
        const char* what;
        QString name;
    } refused[] = {
        {"newline", QStringLiteral("a\nb")},
        {"carriage return", QStringLiteral("a\rb")},
        {"tab", QStringLiteral("a\tb")},
        {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"DEL", QStringLiteral("a\x7f" "b")},
        {"C1 control", QStringLiteral("a") + QChar(0x85) + QStringLiteral("b")},
        {"<", QStringLiteral("a<b")}, {">", QStringLiteral("a>b")}, {":", QStringLiteral("C:x")},
        {"quote", QStringLiteral("a\"b")}, {"slash", QStringLiteral("a/b")}, {"backslash", QStringLiteral("a\\b")},
        {"bar", QStringLiteral("a|b")}, {"question mark", QStringLiteral("a?")}, {"star", QStringLiteral("*")},
        {"trailing dot", QStringLiteral("Plant.")},
        {"trailing blank", QStringLiteral("Plant ")},
        {"blanks only", QStringLiteral("   ")},
        {"leading dot (hidden)", QStringLiteral(".plant")},
        {"dot", QStringLiteral(".")}, {"dot dot", QStringLiteral("..")},
        {"CON", QStringLiteral("CON")}, {"prn", QStringLiteral("prn")}, {"aux with extension", QStringLiteral("aux.txt")},
        {"Nul with extensions", QStringLiteral("Nul.tar.gz")}, {"device name, blank, extension", QStringLiteral("con .x")},
        {"COM1", QStringLiteral("COM1")}, {"com9", QStringLiteral("com9")}, {"LPT5.log", QStringLiteral("LPT5.log")},
        {"COM superscript 1", QStringLiteral("COM") + QChar(0x00B9)},
        {"right-to-left override", QStringLiteral("plant") + QChar(0x202E) + QStringLiteral("gpj.exe")},
        {"left-to-right embedding", QChar(0x202A) + QStringLiteral("x")},
        {"first isolate", QStringLiteral("x") + QChar(0x2068)},
        {"pop directional isolate", QStringLiteral("x") + QChar(0x2069)},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(Is_Safe_Project_Name(c.name)) << c.what;
        // Creation is tried for each name as well, to show that it applies the name check itself
        // and does not rely on its caller.
        EXPECT_EQ(Create_Project_Folder(projects, c.name), New_Project_Result::Not_Creatable) << c.what;
    }
    EXPECT_TRUE(QDir(projects).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));

    // Near misses that every system takes.
    for (const char* name : {"COM10", "LPT0", "auxiliary", "con-plant", "Plant.v2", " Plant", "Plant 1", "a.b.c", "nul_"})
        EXPECT_EQ(Create_Project_Folder(projects, QString::fromLatin1(name)), New_Project_Result::Created) << name;
    // Stands apart from the loop because € is not in Latin-1 and could not pass through
    // fromLatin1().
    EXPECT_EQ(Create_Project_Folder(projects, QStringLiteral("Impianto àèì €")), New_Project_Result::Created);
}

TEST_F(Project_Folders_Test, a_missing_projects_folder_makes_every_name_not_creatable)
{
    ASSERT_TRUE(QDir(projects).removeRecursively());
    // The parent folder is not made on the way: a missing PROJECTS stays missing, and the answer
    // is the same as for a bad name.
    EXPECT_EQ(Create_Project_Folder(projects, QStringLiteral("Plant")), New_Project_Result::Not_Creatable);
    EXPECT_FALSE(QDir(projects).exists());
}

TEST_F(Project_Folders_Test, lists_visible_folders_sorted_ignoring_case)
{
    // Uses QDir directly because Create_Project_Folder would refuse ".hidden", and "alpha" beside
    // "Alpha". Making both needs a file system that tells upper from lower case; elsewhere the
    // second mkdir() fails.
    for (const char* name : {"beta", "Alpha", "gamma", "Delta", ".hidden", "alpha"})
        ASSERT_TRUE(QDir(projects).mkdir(QString::fromLatin1(name))) << name;
    Write_Test_File(In_Projects(QStringLiteral("zeta.txt")), "not a folder");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), In_Projects(QStringLiteral("Linked"))));
    // The target was never made. A link is listed only if it leads to a folder, so this one is
    // left out while "Linked" appears.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), In_Projects(QStringLiteral("Broken"))));

    // "Alpha" and "alpha" are equal when case is ignored, so their fixed order here also requires
    // a steady rule for ties.
    EXPECT_EQ(List_Project_Folders(projects),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("beta"),
                           QStringLiteral("Delta"), QStringLiteral("gamma"), QStringLiteral("Linked")}));
}

TEST_F(Project_Folders_Test, an_unreadable_projects_folder_gives_an_empty_list)
{
    // The caller gets no error to tell a missing folder from one without projects.
    EXPECT_TRUE(List_Project_Folders(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
