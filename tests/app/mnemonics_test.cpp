// Alt and a letter must reach one control: two controls that can be on screen together with the
// same underlined letter make the key only move between them, in any window and either language.
#include "support/find_child.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "app/tf_corbalte_firmware.h"
#include "editors/tf_snmp_manager_access.h"
#include "snmp/widgets/add_from_agent_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One underlined letter as found on screen. The letter and the pages decide whether two entries
// clash, while the control text serves just the failure message.
struct Mnemonic {
    QChar letter;
    QString control;
    // The page of each page control above it: controls on two pages of one are never shown together.
    std::vector<std::pair<const QStackedWidget*, int>> pages;
};

// Returns the character after the first single ampersand, lower-cased so that "&File" and "of&f"
// compare equal. A doubled ampersand is skipped as a pair: in "Save && E&xit" the scan jumps over
// both characters at 5 and 6 and returns x. A text without a mnemonic, or with a lone ampersand at
// its very end, gives a null QChar.
QChar Letter_Of(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i; // "&&" is a plain "&"
    }
    return {};
}

// Climbs from the widget to its window and records stack and page index wherever the parent is a
// stacked widget. QTabWidget keeps its pages in such a stack, so tab pages are covered, and nested
// page controls give one entry per level.
std::vector<std::pair<const QStackedWidget*, int>> Pages_Of(const QWidget* w)
{
    std::vector<std::pair<const QStackedWidget*, int>> pages;
    for (const QWidget* child = w; child && !child->isWindow(); child = child->parentWidget())
        if (const auto* stack = qobject_cast<const QStackedWidget*>(child->parentWidget()))
            pages.emplace_back(stack, stack->indexOf(const_cast<QWidget*>(child)));
    return pages;
}

// Two controls exclude each other just when they share a stack but sit on different pages of it:
// (S, 0) and (S, 1) give false, (S, 0) and a control outside S give true. Whether a control is
// hidden at the moment plays no part.
bool Shown_Together(const Mnemonic& a, const Mnemonic& b)
{
    for (const auto& [stack, page] : a.pages)
        for (const auto& [other_stack, other_page] : b.pages)
            if (stack == other_stack && page != other_page)
                return false;
    return true;
}

std::vector<Mnemonic> Mnemonics_Of(QWidget* window)
{
    std::vector<Mnemonic> found;
    const auto add = [&](const QWidget* w, const QString& text, const QString& what) {
        if (const QChar letter = Letter_Of(text); !letter.isNull())
            found.push_back({letter, what + QStringLiteral(" \"") + text + u'"', Pages_Of(w)});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A dialog owned by the window is also among its descendants, but Alt works per window, so
        // its controls are left to the dialog's own pass.
        if (w->window() != window)
            continue;
        // A label counts only with a buddy, since without one Qt gives its ampersand no shortcut.
        // Each tab of a bar is a separate entry, so tabs clash with one another as well as with
        // controls beside the bar.
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            add(w, button->text(), w->objectName());
        else if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy())
            add(w, label->text(), w->objectName());
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            add(w, group->title(), w->objectName());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i), w->parentWidget()->objectName() + QStringLiteral(" tab"));
    }
    return found;
}

void Expect_No_Clash(QWidget* window, const char* language)
{
    const std::vector<Mnemonic> found = Mnemonics_Of(window);
    // Starting j after i compares each pair once and no entry with itself.
    for (size_t i = 0; i < found.size(); ++i)
        for (size_t j = i + 1; j < found.size(); ++j)
            EXPECT_FALSE(found[i].letter == found[j].letter && Shown_Together(found[i], found[j]))
                << language << ", " << window->objectName().toStdString() << ": Alt+" << QString(found[i].letter).toStdString()
                << " for " << found[i].control.toStdString() << " and " << found[j].control.toStdString();
}

} // namespace

TEST(Mnemonics, no_two_controls_shown_together_share_a_letter_in_any_window_and_shipped_language)
{
    for (const char* language : {"English", "Italian"}) {
        Test_Context t;
        const QString file = QString::fromLatin1(language) + QStringLiteral(".lng");
        ASSERT_TRUE(QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/") + file,
                                QDir(t.ctx->workspace.language_folder).filePath(file)));
        Application_Settings settings;
        settings.language = QString::fromLatin1(language);
        // The language goes into the settings file before the window is built; the check after
        // Create_Dialogs proves it was picked up, as otherwise both rounds could test the same
        // texts.
        ASSERT_TRUE(Succeeded(Save_Setting(settings, t.ctx->workspace.settings_file)));
        TFCorbalteFirmWare window(*t.ctx);
        window.Create_Dialogs();
        ASSERT_EQ(t.ctx->settings.language, settings.language);

        std::vector<QWidget*> windows{&window};
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->isWindow() && w != &window)
                windows.push_back(w);
        Add_From_Agent_Dialog add_from_agent(t.ctx->texts, nullptr, Child<TFSNMPManagerAccess>(window, "FSNMPManagerAccess"));
        windows.push_back(&add_from_agent);
        // A lower bound, so that a lookup that finds too few windows fails instead of passing with
        // nothing compared.
        EXPECT_GE(windows.size(), 9u) << "the main window, its seven dialogs and Add from Agent";
        for (QWidget* w : windows)
            Expect_No_Clash(w, language);
    }
}
