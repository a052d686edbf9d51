/*
 * Checks the dialog that lists the project folders and keeps the chosen one in Name_Conf. Tests
 * lay out folders and, where it matters, set the open project in the context, then call FormShow,
 * which fills the list and picks the starting entry. The outcome is read from the list box and
 * from Name_Conf, which have to agree whenever the list has entries.
 */
#include "support/find_child.h"
#include "support/qstring_printer.h"
#include "support/test_context.h"

#include "app/tf_open_conf.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Open_Conf_Test : ::testing::Test {
    Test_Context t;
    TFOpenConf dlg{*t.ctx};

    void Make_Projects(std::initializer_list<const char*> names)
    {
        // A failed ASSERT leaves this helper but not the calling test. QDir::mkdir also fails for
        // a folder that exists, so names must not repeat within a test.
        for (const char* name : names)
            ASSERT_TRUE(QDir(t.ctx->workspace.projects_folder).mkdir(QString::fromLatin1(name))) << name;
    }
    QStringList Shown() const
    {
        QStringList names;
        for (int i = 0; i < Child<QListWidget>(dlg, "ListBox1")->count(); ++i)
            names << Child<QListWidget>(dlg, "ListBox1")->item(i)->text();
        return names;
    }
    QString Selected() const
    {
        return Child<QListWidget>(dlg, "ListBox1")->currentItem()
            ? Child<QListWidget>(dlg, "ListBox1")->currentItem()->text()
            : QString();
    }
};

} // namespace

TEST_F(Open_Conf_Test, lists_visible_folders_ignoring_case_and_skips_files)
{
    Make_Projects({"beta", "Alpha", ".hidden", "Gamma"});
    // This name would sort ahead of "Alpha", so a listed file would appear at the top.
    Write_Test_File(t.ctx->workspace.projects_folder + QStringLiteral("/aaa.txt"), "a file");
    dlg.FormShow();
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Gamma")}));
}

TEST_F(Open_Conf_Test, preselects_the_open_project_in_any_letter_case)
{
    Make_Projects({"Alpha", "beta", "Gamma"});
    t.ctx->Set_Open_Project(QStringLiteral("BETA"), t.ctx->Project_Folder_Of(QStringLiteral("BETA")));
    dlg.FormShow();
    EXPECT_EQ(Selected(), QStringLiteral("beta"));
    // The chosen name takes the folder's spelling, not the "BETA" held by the context.
    EXPECT_EQ(dlg.Name_Conf, QStringLiteral("beta"));
}

TEST_F(Open_Conf_Test, preselects_the_exact_name_before_another_spelling)
{
    // Made behind the program's back, on a file system that tells letter case apart.
    Make_Projects({"DEMO", "Demo", "demo"});
    // A search that ignored case and took the first hit would pick the same entry in each round,
    // and so fail two of the three.
    for (const char* name : {"Demo", "demo", "DEMO"}) {
        const QString open = QString::fromLatin1(name);
        t.ctx->Set_Open_Project(open, t.ctx->Project_Folder_Of(open));
        dlg.FormShow();
        EXPECT_EQ(Selected(), open);
        EXPECT_EQ(dlg.Name_Conf, open);
    }
}

TEST_F(Open_Conf_Test, with_none_open_preselects_the_first_entry_and_a_click_chooses)
{
    Make_Projects({"Gamma", "beta"});
    dlg.Name_Conf = QStringLiteral("Old");
    dlg.FormShow();
    EXPECT_EQ(Selected(), QStringLiteral("beta"));
    EXPECT_EQ(dlg.Name_Conf, QStringLiteral("beta"));
    // Row 1 is "Gamma", since "beta" sorts ahead of it.
    Child<QListWidget>(dlg, "ListBox1")->setCurrentRow(1);
    EXPECT_EQ(dlg.Name_Conf, QStringLiteral("Gamma"));
}

TEST_F(Open_Conf_Test, an_empty_list_leaves_the_chosen_name_as_it_was)
{
    dlg.FormShow();
    EXPECT_EQ(Child<QListWidget>(dlg, "ListBox1")->count(), 0);
    EXPECT_TRUE(dlg.Name_Conf.isEmpty());

    dlg.Name_Conf = QStringLiteral("Old");
    dlg.FormShow();
    EXPECT_EQ(dlg.Name_Conf, QStringLiteral("Old"));
}

TEST_F(Open_Conf_Test, the_list_grows_with_the_window)
{
    dlg.show();
    EXPECT_EQ(dlg.size(), QSize(377, 351));
    const QSize list_before = Child<QListWidget>(dlg, "ListBox1")->size();
    dlg.resize(520, 560);
    // The window grows by 143 by 209 pixels, and the list must take up the whole of it.
    EXPECT_EQ(Child<QListWidget>(dlg, "ListBox1")->width() - list_before.width(), 520 - 377);
    EXPECT_EQ(Child<QListWidget>(dlg, "ListBox1")->height() - list_before.height(), 560 - 351);
}
