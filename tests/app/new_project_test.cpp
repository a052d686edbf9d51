/*
 * Drives the dialog that creates a project by typing a name into its field and running its OK
 * handler. The results are read back from the prompt messages, the dialog result, the context's
 * settings and file paths, and the folders on disk. An accepted name must produce a folder and
 * become the open project, while a refused one must leave one error message and an untouched
 * directory tree. The fixture builds the context before the dialog, because the dialog works on
 * that same context for its whole life.
 */
#include "support/find_child.h"
#include "support/indexed_texts.h"
#include "support/qstring_printer.h"
#include "support/test_context.h"

#include "kit/dialog_header.h"
#include "app/tf_new_project.h"

#include <QApplication>
#include <QDirIterator>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct New_Project_Test : ::testing::Test {
    Test_Context t;
    // The inner parentheses make this a comma expression: the texts are named first, then the
    // context is handed to the constructor. The context is declared above, so it is built before
    // the dialog and destroyed after it.
    TFNew_Project dlg{(Name_Every_Text(t.ctx->texts), *t.ctx)};

    void Press_OK(const QString& name)
    {
        // Messages pile up in the prompt, so it is emptied here and the checks that follow see
        // just those of this press.
        t.prompt.Clear();
        Child<QLineEdit>(dlg, "E_New_Proj")->setText(name);
        dlg.Btn_OKClick();
    }
    // Every path under the program folder, where a name climbing out of PROJECTS would land.
    QStringList Everything() const
    {
        QStringList paths;
        // Hidden adds names that start with a dot, so a folder such as ".plant" would show up in
        // the comparison too.
        QDirIterator inner(t.dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (inner.hasNext())
            paths << inner.next();
        // QDirIterator promises no order, and two snapshots compare equal only if both are sorted.
        paths.sort();
        return paths;
    }
};

struct Refused_Case {
    const char* what;
    QString name;
    int message;
};

constexpr int Text_Not_Creatable = 105;
constexpr int Text_Exists = 106;
constexpr int Text_Empty = 107;

} // namespace

TEST_F(New_Project_Test, creates_and_opens_the_project_under_the_name_as_typed)
{
    Press_OK(QStringLiteral(" Plant 1"));
    // The streamed text is evaluated only when the check fails, which is when there is a last
    // message to read.
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The leading blank is part of the name and must survive in the folder, the setting and the
    // file paths.
    const QString folder = t.dir.filePath(QStringLiteral("PROJECTS/ Plant 1"));
    EXPECT_TRUE(QDir(folder + QStringLiteral("/bin")).exists());
    EXPECT_EQ(t.ctx->settings.projectname, QStringLiteral(" Plant 1"));
    EXPECT_EQ(t.ctx->open_project_folder, folder);
    EXPECT_EQ(t.ctx->files.par_gen, folder + QStringLiteral("/ParGen.xml"));
    EXPECT_EQ(t.ctx->files.snmp_agent, folder + QStringLiteral("/SNMP_Agent.xml"));
    EXPECT_EQ(t.ctx->files.bank_bin, folder + QStringLiteral("/bin/bank.bin"));
}

TEST_F(New_Project_Test, refused_names_create_nothing_and_keep_the_dialog_open)
{
    // Gives the "existing" rows a project to collide with, and the setting a known value that
    // refusals must not change.
    t.Open_New_Project(QStringLiteral("Plant"));
    // The "Plant2" rows use a name not yet taken, so their ending alone causes the refusal. The
    // absolute path lies in the test's own folder, where a folder made by mistake would appear in
    // the snapshot. "PLANT" must count as existing even where the file system tells letter case
    // apart.
    const Refused_Case cases[] = {
        {"empty", QString(), Text_Empty},
        {"existing", QStringLiteral("Plant"), Text_Exists},
        {"slash", QStringLiteral("a/b"), Text_Not_Creatable},
        {"backslash", QStringLiteral("a\\b"), Text_Not_Creatable},
        {"dot", QStringLiteral("."), Text_Not_Creatable},
        {"dot dot", QStringLiteral(".."), Text_Not_Creatable},
        {"climbing backslashes", QStringLiteral("..\\..\\x"), Text_Not_Creatable},
        {"climbing slashes", QStringLiteral("../x"), Text_Not_Creatable},
        {"absolute", t.dir.filePath(QStringLiteral("x")), Text_Not_Creatable},
        {"too long for the file system", QString(300, QLatin1Char('n')), Text_Not_Creatable},
        {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), Text_Not_Creatable},
        {"newline", QStringLiteral("a\nb"), Text_Not_Creatable},
        {"colon", QStringLiteral("a:b"), Text_Not_Creatable},
        {"trailing dot", QStringLiteral("Plant2."), Text_Not_Creatable},
        {"trailing blank", QStringLiteral("Plant2 "), Text_Not_Creatable},
        {"device name", QStringLiteral("aux.txt"), Text_Not_Creatable},
        {"hidden", QStringLiteral(".plant"), Text_Not_Creatable},
        {"direction override", QStringLiteral("a") + QChar(0x202E) + QStringLiteral("b"), Text_Not_Creatable},
        {"existing in other letter case", QStringLiteral("PLANT"), Text_Exists},
    };
    const QStringList before = Everything();
    for (const Refused_Case& c : cases) {
        // Without this reset, a row accepted by mistake would make the rows after it fail as well.
        dlg.setResult(QDialog::Rejected);
        Press_OK(c.name);
        // Stops the test here on a wrong count, because the next check reads the first message.
        ASSERT_EQ(t.prompt.messages.size(), 1u) << c.what;
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error) << c.what;
        EXPECT_EQ(t.prompt.Last(), Indexed_Text(c.message)) << c.what;
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << c.what;
        EXPECT_EQ(Child<QLineEdit>(dlg, "E_New_Proj")->text(), c.name) << c.what;
        EXPECT_EQ(t.ctx->settings.projectname, QStringLiteral("Plant")) << c.what;
    }
    EXPECT_EQ(Everything(), before);
}

TEST_F(New_Project_Test, enter_in_the_name_field_runs_ok_once)
{
    dlg.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Refused: one message, not one for the field and another for a default button.
    QApplication::sendEvent(Child<QLineEdit>(dlg, "E_New_Proj"), &press);
    // The field is still empty at this point, so the first key press must end in the message for
    // an empty name.
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.Last(), Indexed_Text(Text_Empty));
    EXPECT_TRUE(dlg.isVisible());

    t.prompt.Clear();
    Child<QLineEdit>(dlg, "E_New_Proj")->setText(QStringLiteral("Plant"));
    QApplication::sendEvent(Child<QLineEdit>(dlg, "E_New_Proj"), &press);
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(t.ctx->settings.projectname, QStringLiteral("Plant"));
}

TEST_F(New_Project_Test, every_showing_starts_with_an_empty_name)
{
    Child<QLineEdit>(dlg, "E_New_Proj")->setText(QStringLiteral("left over"));
    dlg.show();
    EXPECT_TRUE(Child<QLineEdit>(dlg, "E_New_Proj")->text().isEmpty());
    EXPECT_EQ(dlg.size(), QSize(331, 162));
    EXPECT_EQ(dlg.windowTitle(), Indexed_Text(100));
    EXPECT_EQ(Child<QLabel>(dlg, "L_SW_Desc")->text(), Indexed_Text(101));
    EXPECT_EQ(Child<QLineEdit>(dlg, "E_New_Proj")->toolTip(), Indexed_Text(108));
    EXPECT_EQ(Child<QLabel>(dlg, "L_SW_Code")->text(), QStringLiteral("SW51820"));
}
