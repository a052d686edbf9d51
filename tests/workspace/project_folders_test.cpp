#include "workspace/project_folders.h"

#include "support/qstring_printer.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Project_Folders_Test : ::testing::Test {
    QTemporaryDir dir;
    QString projects = dir.filePath(QStringLiteral("PROJECTS"));

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(projects)); }
    QString In_Projects(const QString& name) const { return projects + QLatin1Char('/') + name; }
};

// Whether the file system under `folder` finds an entry by another spelling of its name.
bool Ignores_Case(const QString& folder)
{
    Write_Test_File(folder + QStringLiteral("/case_probe"), "x");
    const bool ignores = QFile::exists(folder + QStringLiteral("/CASE_PROBE"));
    QFile::remove(folder + QStringLiteral("/case_probe"));
    return ignores;
}

} // namespace

TEST_F(Project_Folders_Test, creates_the_folder_with_an_empty_bin_folder)
{
    ASSERT_EQ(Create_Project_Folder(projects, QStringLiteral(" Plant 1 ")), New_Project_Result::Created);
    EXPECT_TRUE(QDir(In_Projects(QStringLiteral(" Plant 1 /bin"))).exists());
    EXPECT_TRUE(QDir(In_Projects(QStringLiteral(" Plant 1 /bin"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(Project_Folders_Test, an_existing_name_is_taken_in_other_letter_case_only_where_the_file_system_ignores_case)
{
    ASSERT_EQ(Create_Project_Folder(projects, QStringLiteral("Plant")), New_Project_Result::Created);
    EXPECT_EQ(Create_Project_Folder(projects, QStringLiteral("Plant")), New_Project_Result::Already_Exists);
    const auto expected = Ignores_Case(projects) ? New_Project_Result::Already_Exists : New_Project_Result::Created;
    EXPECT_EQ(Create_Project_Folder(projects, QStringLiteral("PLANT")), expected);
    // A file of that name blocks the folder as well.
    Write_Test_File(In_Projects(QStringLiteral("notes")), "x");
    EXPECT_EQ(Create_Project_Folder(projects, QStringLiteral("notes")), New_Project_Result::Already_Exists);
}

TEST_F(Project_Folders_Test, a_missing_projects_folder_makes_every_name_not_creatable)
{
    ASSERT_TRUE(QDir(projects).removeRecursively());
    EXPECT_EQ(Create_Project_Folder(projects, QStringLiteral("Plant")), New_Project_Result::Not_Creatable);
    EXPECT_FALSE(QDir(projects).exists());
}

TEST_F(Project_Folders_Test, lists_visible_folders_sorted_ignoring_case)
{
    for (const char* name : {"beta", "Alpha", "gamma", "Delta", ".hidden", "alpha"})
        ASSERT_TRUE(QDir(projects).mkdir(QString::fromLatin1(name))) << name;
    Write_Test_File(In_Projects(QStringLiteral("zeta.txt")), "not a folder");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), In_Projects(QStringLiteral("Linked"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), In_Projects(QStringLiteral("Broken"))));

    EXPECT_EQ(List_Project_Folders(projects),
              (QStringList{"Alpha", "alpha", "beta", "Delta", "gamma", "Linked"}));
}

TEST_F(Project_Folders_Test, an_unreadable_projects_folder_gives_an_empty_list)
{
    EXPECT_TRUE(List_Project_Folders(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
