// "New Configuration from Image...": the image is proven first, then the name is asked as for a new
// configuration; the project it creates compiles to the image, and a refusal creates nothing.
#include "compiler/compiler_fixture.h"
#include "support/find_child.h"
#include "support/test_context.h"

#include "app/tf_corbalte_firmware.h"
#include "app/tf_new_project.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives each test a fresh workspace, a main window with its dialogs and a valid image on disk. The
// context is declared before the window, which refers to it, and is therefore destroyed after it.
struct New_From_Image_Test : ::testing::Test {
    Test_Context t;
    std::unique_ptr<TFCorbalteFirmWare> window;
    QByteArray image;
    QString image_file;
    QStringList captions; // of the name dialog, each time it shows

    void SetUp() override
    {
        window = std::make_unique<TFCorbalteFirmWare>(*t.ctx);
        window->Create_Dialogs();
        // The image is compiled from two known rows, so the tests hold both the file to open and
        // the exact bytes a recovered project must compile to.
        Compiler_Project p;
        p.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0") + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0", "3"));
        image = p.Image();
        image_file = t.dir.filePath(QStringLiteral("sent.bin"));
        Write_Test_File(image_file, image);
    }

    // Chooses `file`, then types each name in turn into the name dialog (OK), and cancels it after.
    void Run(const QString& file, const QStringList& names)
    {
        // The file is queued as the chooser's answer before the button is pressed; an empty name
        // plays a cancelled chooser.
        t.prompt.files = {file};
        auto* dialog = Child<TFNew_Project>(*window, "FNew_Project");
        // Stopped after the click: a dialog that never showed leaves no answer for the next one.
        QTimer answer;
        // The timer is armed before the click because Btn_Click does not return while the name
        // dialog waits. It can fire only once an event loop runs, which is then the dialog's own.
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, dialog, [this, dialog, names] {
            captions << dialog->windowTitle();
            for (const QString& name : names) {
                // An accepted name closes the dialog, so any names left are not typed.
                if (!dialog->isVisible())
                    return;
                Child<QLineEdit>(*dialog, "E_New_Proj")->setText(name);
                dialog->Btn_OKClick();
            }
            // After a refused name the dialog is still open; without this reject the click would
            // never return.
            if (dialog->isVisible())
                dialog->reject();
        });
        answer.start(0);
        window->Btn_Click(Child<QPushButton>(*window, "Btn_New_From_Image"));
        answer.stop();
    }

    QStringList Projects() const { return QDir(t.ctx->workspace.projects_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
};

} // namespace

TEST_F(New_From_Image_Test, creates_the_project_under_the_name_asked_and_it_compiles_to_the_image)
{
    Run(image_file, {QStringLiteral("Recovered")});
    // Exactly one caption, so the name was asked once, and under the image command's own title.
    ASSERT_EQ(captions, QStringList{Default_UI_Text(1542)});
    ASSERT_TRUE(t.ctx->Project_Is_Open()) << t.prompt.Last().toStdString();
    EXPECT_EQ(t.ctx->settings.projectname, QStringLiteral("Recovered"));
    // The round trip: the files written for the new project are compiled again and must give the
    // same bytes as the image they came from.
    const Project_Files files = Set_Files(t.ctx->Project_Folder_Of(QStringLiteral("Recovered")));
    const Result<QByteArray> again = Compile_Configuration(files.par_gen, files.snmp_agent, Factory_Compiler_Settings(), t.ctx->texts);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, image);
    EXPECT_TRUE(t.prompt.Last().contains(Default_UI_Text(1537))) << "what the image could not give back";
    // The dialog is shared with the ordinary New Configuration command, so its title must be put
    // back after use.
    EXPECT_EQ(Child<TFNew_Project>(*window, "FNew_Project")->windowTitle(), Default_UI_Text(100))
        << "New Configuration asks as before";
}

TEST_F(New_From_Image_Test, a_refused_image_or_a_cancel_creates_nothing)
{
    QByteArray broken = image;
    // One byte changes while the stored checksum stays, which makes the image fail its check.
    broken[Block(Station_Name_Offset)] = 'x';
    const QString broken_file = t.dir.filePath(QStringLiteral("broken.bin"));
    Write_Test_File(broken_file, broken);
    // An empty folder occupies the name. It is also the whole expected project list, so one more
    // folder, or a file inside this one, shows that a refusal left something behind.
    QDir().mkpath(t.ctx->Project_Folder_Of(QStringLiteral("Taken")));
    // The asked field holds the order of steps: the first two rows fail on the image and must
    // never reach the name dialog, while the third has a good image and does.
    struct Case {
        const char* name;
        QString file;
        QStringList names;
        bool asked;
        const char* says;
    } const cases[] = {
        {"a broken image", broken_file, {}, false, "checksum"},
        {"no image at all", t.dir.filePath(QStringLiteral("none.bin")), {}, false, "none.bin"},
        {"a name taken, then cancel", image_file, {QStringLiteral("Taken")}, true, "directory already exists"},
        {"the chooser cancelled", QString(), {}, false, ""},
    };
    for (const Case& c : cases) {
        // Captions add up over runs and the prompt keeps its last message, so both are emptied
        // before each case.
        captions.clear();
        t.prompt.Clear();
        Run(c.file, c.names);
        EXPECT_EQ(!captions.isEmpty(), c.asked) << c.name;
        EXPECT_FALSE(t.ctx->Project_Is_Open()) << c.name;
        EXPECT_EQ(Projects(), QStringList{QStringLiteral("Taken")}) << c.name;
        EXPECT_TRUE(QDir(t.ctx->Project_Folder_Of(QStringLiteral("Taken"))).isEmpty()) << c.name;
        EXPECT_TRUE(t.prompt.Last().contains(QLatin1String(c.says))) << c.name << ": " << t.prompt.Last().toStdString();
    }
}
