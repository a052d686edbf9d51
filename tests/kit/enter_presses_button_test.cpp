/*
 * Sends one Enter or Return press to a focused widget and counts the clicks it causes, in plain
 * windows and in dialogs. Each case builds a new window with a field, two kinds of button and a
 * check box, focuses one of them and compares the count. Push and tool buttons must click once;
 * modifiers other than the keypad's, fields and check boxes must give none.
 */
#include "kit/enter_presses_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(Press_Focused_Button_On_Enter, enter_presses_the_focused_button_once_and_nothing_else)
{
    // The static initialiser runs once per process, so repeating the test does not install the
    // handling again. The application object must exist by then, as instance() is dereferenced.
    static const bool installed = [] { Press_Focused_Button_On_Enter(*QCoreApplication::instance()); return true; }();
    (void)installed;
    enum Focus { Push, Push_Auto_Default, Tool, Field, Check };
    struct Case {
        const char* name;
        bool in_dialog;
        Focus focus;
        int key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        {"a window's button", false, Push, Qt::Key_Return, Qt::NoModifier, 1},
        {"a dialog's button that may not be the default", true, Push, Qt::Key_Return, Qt::NoModifier, 1},
        {"a dialog's auto-default button, pressed once", true, Push_Auto_Default, Qt::Key_Return, Qt::NoModifier, 1},
        {"the keypad's Enter", false, Push, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"a tool button", true, Tool, Qt::Key_Return, Qt::NoModifier, 1},
        {"Shift+Return", true, Push, Qt::Key_Return, Qt::ShiftModifier, 0},
        {"Ctrl+Return", true, Push, Qt::Key_Return, Qt::ControlModifier, 0},
        {"Enter in a field", true, Field, Qt::Key_Return, Qt::NoModifier, 0},
        {"Enter on a check box", true, Check, Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> window = c.in_dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        auto* field = new QLineEdit(window.get());
        auto* push = new QPushButton(QStringLiteral("Go"), window.get());
        // Inside a QDialog a QPushButton is auto-default unless told otherwise, and Qt then clicks
        // it on Enter by itself. The auto-default case makes sure that this and the installed
        // handling do not add up to two clicks.
        push->setAutoDefault(c.focus == Push_Auto_Default);
        auto* tool = new QToolButton(window.get());
        auto* check = new QCheckBox(QStringLiteral("Box"), window.get());
        auto* layout = new QVBoxLayout(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{field, push, tool, check})
            layout->addWidget(w);
        int clicks = 0;
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{push, tool, check})
            QObject::connect(b, &QAbstractButton::clicked, [&] { ++clicks; });
        window->show();
        QWidget* focused = c.focus == Tool ? static_cast<QWidget*>(tool) : c.focus == Field ? static_cast<QWidget*>(field)
                         : c.focus == Check ? static_cast<QWidget*>(check) : static_cast<QWidget*>(push);
        window->activateWindow();
        focused->setFocus();
        // Focus needs an active window, and activation arrives as an event.
        QApplication::processEvents();
        ASSERT_TRUE(focused->hasFocus()) << c.name;
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QStringLiteral("\r"));
        QApplication::sendEvent(focused, &press);
        // Lets queued events run before counting, so a late second click would be seen.
        QApplication::processEvents();
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_FALSE(check->isChecked()) << c.name;
    }
}
