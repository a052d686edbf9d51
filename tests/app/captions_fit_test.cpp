// Every caption of every window, in every language the program ships, must be readable in full:
// a translation is often longer than the English text the window was laid out for.
#include "support/find_child.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "app/tf_about.h"
#include "app/tf_corbalte_firmware.h"
#include "app/tf_new_project.h"
#include "app/tf_open_conf.h"
#include "app/tf_soft_options.h"
#include "editors/tf_par_gen.h"
#include "editors/tf_snmp_manager_access.h"
#include "update/widgets/tf_boot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

constexpr int Edge_Room = 4;

QString Describe(const QWidget* w, const QString& text)
{
    return w->window()->objectName() + QLatin1Char('/') + w->objectName() + QStringLiteral(" \"") + text
        + QLatin1Char('"');
}

// A text that wraps must fit in the control's height; any other must fit in its width. Only what
// is on screen counts: every page of a page control is looked at in turn.
void Expect_Visible_Captions_Fit(QWidget* root, const QString& language)
{
    QApplication::processEvents();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->window() != root->window() || !w->isVisible())
            continue;
        QString text;
        if (const auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        if (text.trimmed().isEmpty() || text == QLatin1String("."))
            continue;
        const std::string what = language.toStdString() + ": " + Describe(w, text).toStdString();
        // A button needs room around it: one against the window's edge looks cut off.
        if (qobject_cast<const QPushButton*>(w)) {
            const QRect in_window(w->mapTo(w->window(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(w->window()->rect().adjusted(Edge_Room, Edge_Room, -Edge_Room, -Edge_Room).contains(in_window)) << what;
        }
        if (w->hasHeightForWidth()) {
            EXPECT_LE(w->heightForWidth(w->width()), w->height()) << what;
        } else {
            const QSize need = w->minimumSizeHint().isValid() ? w->minimumSizeHint() : w->sizeHint();
            EXPECT_LE(need.width(), w->width()) << what;
        }
    }
}

void Expect_Captions_Fit(QWidget* window, const QString& language)
{
    window->show();
    Expect_Visible_Captions_Fit(window, language);
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        if (pages->window() != window)
            continue;
        // Every tab in view, none behind the tab bar's scroll arrows.
        for (int i = 0; i < pages->count(); ++i)
            EXPECT_TRUE(pages->tabBar()->rect().contains(pages->tabBar()->tabRect(i)))
                << language.toStdString() << ": " << Describe(pages, pages->tabText(i)).toStdString();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            Expect_Visible_Captions_Fit(pages->widget(i), language);
        }
    }
    if (window->parentWidget())
        window->hide();
}

} // namespace

TEST(Captions, every_caption_fits_its_control_in_every_shipped_language)
{
    for (const char* name : {"English", "Italian"}) {
        const QString language = QString::fromLatin1(name);
        Test_Context t;
        const QString file = language + QStringLiteral(".lng");
        ASSERT_TRUE(QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/") + file,
                                QDir(t.ctx->workspace.language_folder).filePath(file)));
        Application_Settings settings;
        settings.language = language;
        ASSERT_TRUE(Succeeded(Save_Setting(settings, t.ctx->workspace.settings_file)));

        TFCorbalteFirmWare window(*t.ctx);
        window.Create_Dialogs();
        ASSERT_EQ(t.ctx->settings.language, language);
        // States whose captions are set outside Set_Lang: a version found, a configuration open.
        Child<QLabel>(window, "LL_Update")->show();
        // The request editor's test results, with Stop Test.
        Child<QWidget>(*Child<TFSNMPManagerAccess>(window, "FSNMPManagerAccess"), "P_Results")->show();
        t.Open_New_Project(QStringLiteral("Plant"));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 &window, Child<TFNew_Project>(window, "FNew_Project"), Child<TFOpenConf>(window, "FOpenConf"),
                 Child<TFSoftOptions>(window, "FSoftOptions"), Child<TFParGen>(window, "FParGen"),
                 Child<TFSNMPManagerAccess>(window, "FSNMPManagerAccess"), Child<TFBoot>(window, "TFBoot"),
                 Child<TFAbout>(window, "FAbout")})
            Expect_Captions_Fit(w, language);
        // The answer of a version check, both ways.
        TFSoftOptions& options = *Child<TFSoftOptions>(window, "FSoftOptions");
        for (const int answer : {314, 315}) {
            options.show();
            Child<QTabWidget>(options, "PC_Options")->setCurrentWidget(Child<QWidget>(options, "TS_Con_Options"));
            Child<QLabel>(options, "LL_Check_Update")->setText(t.ctx->Text(answer));
            Child<QLabel>(options, "LL_Check_Update")->show();
            Expect_Visible_Captions_Fit(Child<QWidget>(options, "TS_Con_Options"), language);
        }
    }
}
