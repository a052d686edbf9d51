#include "kit/enter_presses_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

class Enter_Button_Filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A key press handed on to the parents reaches this filter again: only the focused button counts.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->hasFocus() || (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)))
            return false;
        // Holding Enter down presses once, as holding Space does.
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void Press_Focused_Button_On_Enter(QCoreApplication& app)
{
    app.installEventFilter(new Enter_Button_Filter(&app));
}
