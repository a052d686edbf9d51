/*
 * Lets Ctrl+Enter press the button named Btn_OK in the dialog around the widget that gets the key,
 * through one event filter on the whole application.
 */
#include "kit/ctrl_enter_ok.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace {

class Ctrl_Enter_Filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Enter on the keypad carries KeypadModifier, so that bit is masked out; Ctrl+Shift+Enter
        // still does not match.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        // A list's popup is a window of its own, not the dialog: it keeps the key.
        auto* dialog = qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window());
        if (!dialog)
            return false;
        auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("Btn_OK"));
        // Without a usable button the key goes on to its widget as usual.
        if (!ok || !ok->isVisible() || !ok->isEnabled())
            return false;
        ok->click();
        return true;
    }
};

} // namespace

void Press_OK_On_Ctrl_Enter(QCoreApplication& app)
{
    // The application is the filter's parent and deletes it.
    app.installEventFilter(new Ctrl_Enter_Filter(&app));
}
