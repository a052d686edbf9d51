/*
 * Builds the About window over a fresh test context and checks what its labels show once it is on
 * screen. Labels are looked up by object name, so renaming a widget breaks these tests. The first
 * test changes the context's texts between two showings to see which labels follow; the second
 * sets the data folder before the dialog exists, then reads the link, its width and its tooltip.
 */
#include "support/find_child.h"
#include "support/qstring_printer.h"
#include "support/test_context.h"

#include "kit/clickable_label.h"
#include "app/tf_about.h"
#include "workspace/product_identity.h"

#include <QDir>
#include <QTextDocumentFragment>
#include <QUrl>
#include <gtest/gtest.h>

TEST(TFAbout, shows_the_product_and_the_language_version_of_the_moment)
{
    Test_Context t;
    TFAbout dlg(*t.ctx);
    dlg.show();
    EXPECT_EQ(dlg.size(), QSize(435, 180));
    EXPECT_EQ(Child<QLabel>(dlg, "Label2")->text(), QStringLiteral("Modbus TCP Slave / SNMP Manager - Converter"));
    EXPECT_EQ(Child<QLabel>(dlg, "Label9")->text(), QStringLiteral("SW51820"));
    EXPECT_EQ(Child<QLabel>(dlg, "Label10")->text(), QStringLiteral("1.103"));
    EXPECT_EQ(Child<QLabel>(dlg, "Label12")->text(), QStringLiteral("MN51820"));
    EXPECT_EQ(Child<QLabel>(dlg, "Label7")->text(), QStringLiteral("NO VER."));
    // show() on a window that is already visible sends no new show event, so the window is hidden
    // before the texts change.
    dlg.hide();

    // After a language switch: the new file's version, the captions still in English.
    t.ctx->texts.Set(0, QStringLiteral("Inizio"));
    t.ctx->texts.Language_Version = QStringLiteral("2.1");
    dlg.show();
    EXPECT_EQ(Child<QLabel>(dlg, "Label7")->text(), QStringLiteral("2.1"));
    EXPECT_EQ(Child<QLabel>(dlg, "Label5")->text(), QStringLiteral("Language Ver :"));
    EXPECT_EQ(Child<QLabel>(dlg, "Label1")->text(), QStringLiteral("Software Corbalt "));
    EXPECT_EQ(Child<Clickable_Label>(dlg, "Label4")->text(), QString::fromLatin1(Maker_Host));
    EXPECT_EQ(Child<Clickable_Label>(dlg, "Image2")->pixmap().size(), QSize(96, 96));
}

TEST(TFAbout, shows_the_data_folder_as_a_link_to_it)
{
    Test_Context t;
    // Sixty letters make the path too long for the label, while the spaces and the ampersand need
    // different treatment in the link's address and in its visible text.
    t.ctx->workspace.data_folder = t.dir.filePath(QString(60, QLatin1Char('x')) + QStringLiteral("/Tom & Jerry"));
    TFAbout dlg(*t.ctx);
    dlg.show();
    EXPECT_EQ(Child<QLabel>(dlg, "Label13")->text(), QStringLiteral("Data Folder :"));
    const QString text = Child<QLabel>(dlg, "LL_Data_Folder")->text();
    // The closing quote is part of the match, so the address must be the whole path even though
    // the visible text is shortened.
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"") + QUrl::fromLocalFile(t.ctx->workspace.data_folder).toString(QUrl::FullyEncoded)
                              + QLatin1Char('"')))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("&amp;"))) << "the path is shown as text, not as markup: " << text.toStdString();
    // Tags and entities take no room on screen, so the markup is turned into plain text before it
    // is measured in the label's own font.
    EXPECT_LE(Child<QLabel>(dlg, "LL_Data_Folder")
                  ->fontMetrics()
                  .horizontalAdvance(QTextDocumentFragment::fromHtml(text).toPlainText()),
              Child<QLabel>(dlg, "LL_Data_Folder")->width())
        << "a long path is shortened to fit";
    EXPECT_EQ(Child<QLabel>(dlg, "LL_Data_Folder")->toolTip(), QDir::toNativeSeparators(t.ctx->workspace.data_folder));
}
