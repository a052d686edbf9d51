/*
 * Checks that Ctrl+Enter, pressed in a field of a dialog, clicks the dialog's OK button if that
 * button is there and enabled. The handler is installed once on the application; each case then
 * builds its own dialog, sends one key press and counts the clicks.
 */
#include "kit/ctrl_enter_ok.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(Press_OK_On_Ctrl_Enter, ctrl_enter_anywhere_in_a_dialog_clicks_its_shown_and_enabled_ok)
{
    Press_OK_On_Ctrl_Enter(*QCoreApplication::instance());
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool ok_enabled;
        bool with_ok;
        int clicks;
    };
    const Case cases[] = {
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, true, true, 1},
        {"Ctrl+Enter on the keypad", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, true, true, 1},
        {"plain Return is the field's", Qt::Key_Return, Qt::NoModifier, true, true, 0},
        {"Ctrl+Shift+Return", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, true, true, 0},
        {"OK disabled", Qt::Key_Return, Qt::ControlModifier, false, true, 0},
        {"no OK button", Qt::Key_Return, Qt::ControlModifier, true, false, 0},
    };
    for (const Case& c : cases) {
        QDialog dialog;
        auto* field = new QLineEdit(&dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        // The button is known by its object name, not its caption, which stays "OK" in both cases.
        ok->setObjectName(QString::fromLatin1(c.with_ok ? "Btn_OK" : "Btn_Other"));
        // Otherwise QDialog could make this its default button and click it on plain Return, which
        // must give 0 clicks.
        ok->setAutoDefault(false);
        ok->setEnabled(c.ok_enabled);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(ok);
        int clicks = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
        dialog.show();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QStringLiteral("\r"));
        // sendEvent returns only after the event is handled, so clicks is final here.
        QApplication::sendEvent(field, &press);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}
