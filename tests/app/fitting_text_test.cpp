/*
 * Checks that captions stay whole when a translation is longer than the room it gets. One test
 * measures Fitting_Font alone against four widths; the other builds the main window and its
 * dialogs in Italian, lays them out without showing them and collects the captions that are too
 * wide. Lay_Out must run before Cut_Captions, because the widths compared there are the ones the
 * layouts hand out.
 */
#include "support/qstring_printer.h"
#include "support/test_context.h"

#include "app/dialog_header.h"
#include "app/fitting_text.h"
#include "app/tf_about.h"
#include "app/tf_corbalte_firmware.h"
#include "app/tf_new_project.h"
#include "app/tf_open_conf.h"
#include "app/tf_soft_options.h"
#include "config/widgets/tf_par_gen.h"
#include "config/widgets/tf_snmp_manager_access.h"
#include "update/widgets/tf_boot.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(Fitting_Font, shrinks_only_as_far_as_the_text_needs_and_never_below_the_minimum)
{
    QFont base = QApplication::font();
    // A fixed size leaves room to shrink down to the 7 point minimum, whatever default font the
    // system has.
    base.setPointSizeF(10);
    const QString text = QStringLiteral("Impostazione dei parametri di comunicazione");
    const int natural = QFontMetrics(base).horizontalAdvance(text);
    struct Case { const char* name; int width; bool same; bool fits; };
    // If the text is 400 pixels wide at 10 points, the widths are 420, 400, 360 and 100. At 360 a
    // font of about 9 points is enough; 100 would take about 2.5 points, so the font stops at the
    // minimum and the text still does not fit.
    const Case cases[] = {
        {"room to spare", natural + 20, true, true},
        {"exactly the room", natural, true, true},
        {"a little short", natural * 9 / 10, false, true},
        {"far too short", natural / 4, false, false},
    };
    for (const Case& c : cases) {
        const QFont fitted = Fitting_Font(base, text, c.width);
        EXPECT_EQ(fitted == base, c.same) << c.name;
        EXPECT_EQ(QFontMetrics(fitted).horizontalAdvance(text) <= c.width, c.fits) << c.name;
        EXPECT_GE(fitted.pointSizeF(), 7.0) << c.name;
        EXPECT_EQ(fitted.bold(), base.bold()) << c.name;
    }
}

// Lays out every layout under `w`, as showing it would, without showing it.
void Lay_Out(QWidget* w)
{
    // The outer layout goes first, since it sets the sizes that the layouts of the children then
    // divide.
    if (w->layout())
        w->layout()->activate();
    for (QWidget* child : w->findChildren<QWidget*>())
        if (child->layout())
            child->layout()->activate();
}

// Every caption of `w` that is not cut off: an empty list when all fit.
QStringList Cut_Captions(QWidget* w)
{
    QStringList cut;
    const auto note = [&](const QWidget* control, const QString& text) {
        cut << control->objectName() + QStringLiteral(": ") + text;
    };
    for (const QLabel* label : w->findChildren<QLabel*>()) {
        const QString text = label->text();
        // isVisibleTo() tells whether the label would show if `w` did, so it works on a dialog
        // that is still hidden. Wrapped labels grow in height instead, and the source of a rich
        // text includes its tags, so a width on one line says nothing about either.
        if (!label->isVisibleTo(w) || text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
            continue;
        const auto* fitting = qobject_cast<const Fitting_Label*>(label);
        // A fitting label may paint in a smaller font than the one font() returns, so measuring
        // with font() would report captions that are in fact whole.
        const QFont font = fitting ? fitting->Painted_Font() : label->font();
        // contentsRect() already leaves out the frame but not the label's margin, which takes room
        // on both sides.
        if (QFontMetrics(font).horizontalAdvance(text) > label->contentsRect().width() - 2 * label->margin())
            note(label, text);
    }
    for (const QCheckBox* box : w->findChildren<QCheckBox*>()) {
        if (!box->isVisibleTo(w))
            continue;
        // Here the caption alone is compared with the room left for it; an ordinary check box is
        // judged by its whole size hint, which includes the box itself.
        if (const auto* fitting = qobject_cast<const Fitting_Check_Box*>(box)) {
            if (QFontMetrics(fitting->Painted_Font()).horizontalAdvance(box->text()) > fitting->Caption_Width())
                note(box, box->text());
        } else if (box->sizeHint().width() > box->width()) {
            note(box, box->text());
        }
    }
    for (const QPushButton* button : w->findChildren<QPushButton*>())
        if (button->isVisibleTo(w) && !button->text().isEmpty() && button->sizeHint().width() > button->width())
            note(button, button->text());
    return cut;
}

TEST(Fitting_Text, no_dialog_cuts_a_caption_in_italian)
{
    Test_Context t;
    t.Open_New_Project();
    QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/Italian.lng"),
                t.dir.filePath(QStringLiteral("LANGUAGE/Italian.lng")));
    Write_Test_File(t.dir.filePath(QStringLiteral("Corbalt.xml")),
                    "<Conf_Settings><lastlang><language>Italian</language></lastlang></Conf_Settings>");
    TFCorbalteFirmWare window(*t.ctx);
    // The language file and the setting had to be in place before the window was built. If English
    // were still active, the test could pass without looking at one Italian caption.
    ASSERT_EQ(t.ctx->settings.language, QStringLiteral("Italian"));
    window.Create_Dialogs();
    window.FBoot->Set_Lang(); // the update dialog takes its texts when shown
    const std::pair<const char*, QWidget*> dialogs[] = {
        {"TFCorbalteFirmWare", &window}, {"TFAbout", window.FAbout}, {"TFBoot", window.FBoot},
        {"TFNew_Project", window.FNew_Project}, {"TFOpenConf", window.FOpenConf},
        {"TFSoftOptions", window.FSoftOptions}, {"TFParGen", window.FParGen},
        {"TFSNMPManagerAccess", window.FSNMPManagerAccess},
    };
    for (const auto& [name, dialog] : dialogs) {
        Lay_Out(dialog);
        EXPECT_EQ(Cut_Captions(dialog), QStringList()) << name;
    }
    // The options dialog shows one page at a time; each must fit.
    for (int page = 0; page < window.FSoftOptions->PC_Options->count(); ++page) {
        window.FSoftOptions->PC_Options->setCurrentIndex(page);
        Lay_Out(window.FSoftOptions);
        // The search starts at the current page rather than at the dialog, so a failure belongs to
        // the page number printed with it.
        EXPECT_EQ(Cut_Captions(window.FSoftOptions->PC_Options->currentWidget()), QStringList()) << "page " << page;
    }
}

} // namespace
