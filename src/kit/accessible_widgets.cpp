/*
 * Supplies accessible interfaces for combo boxes and plain top-level windows in place of Qt's, and
 * texts for a line edit's clear button. Install_Accessible_Widgets registers Factory, which Qt
 * calls with a class name and an object when something first asks for that object's interface. A
 * null from Factory lets Qt go on to its other factories and then to the base class's name.
 * Named_Combo_Box keeps no copy of the box's state and reads it afresh at each query.
 */
#include "kit/accessible_widgets.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolButton>

QString Label_Name(QString text)
{
    // "&Port :" becomes "Port :", then "Port ", and the last trim leaves "Port". Trimming first
    // lets a colon be found before trailing blanks; one colon at most is cut, and a doubled
    // ampersand goes entirely.
    text = text.remove(u'&').trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

namespace {

class Named_Combo_Box : public QAccessibleWidget {
public:
    explicit Named_Combo_Box(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Box()->isEditable() && Box()->lineEdit() ? Box()->lineEdit()->text() : Box()->currentText();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!Box()->accessibleName().isEmpty())
            return Box()->accessibleName();
        // The first label found with this box as its buddy gives the name; a label merely placed
        // beside the box does not count.
        if (QWidget* window = Box()->window())
            for (const QLabel* label : window->findChildren<QLabel*>())
                if (label->buddy() == Box())
                    return Label_Name(label->text());
        // A list with nothing to name it, as in a cell editor: its value is all there is.
        return text(QAccessible::Value);
    }

    // This count, child and indexOfChild must agree: 0 is the list view, 1 the line edit of an
    // editable box.
    int childCount() const override { return Box()->isEditable() && Box()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Box()->view());
        if (index == 1 && Box()->isEditable())
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == Box()->view())
            return 0;
        if (Box()->isEditable() && child->object() == Box()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* Factory(const QString& class_name, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Qt tries the object's own class name first and then its base classes, so a subclass of
    // QComboBox gets this interface too unless an earlier name was answered.
    if (class_name == QLatin1String("QComboBox"))
        return new Named_Combo_Box(static_cast<QComboBox*>(widget));
    // Dialogs and main windows have interfaces of their own; a plain widget as the main window reads
    // as a filler without this.
    if (class_name == QLatin1String("QWidget") && widget->isWindow() && !qobject_cast<QDialog*>(widget)
        && !qobject_cast<QMainWindow*>(widget) && widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void Install_Accessible_Widgets()
{
    QAccessible::installFactory(Factory);
}

void Name_Clear_Button(QLineEdit* edit, const QString& name, const QString& description)
{
    // Qt's own action behind the button; it has no text of its own.
    auto* clear = edit->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
    // Null while the clear button is not enabled: nothing is named then, so enable the button
    // before this call.
    if (!clear)
        return;
    clear->setText(name);
    clear->setToolTip(description);
    for (QToolButton* button : edit->findChildren<QToolButton*>())
        if (button->defaultAction() == clear) {
            button->setAccessibleName(name);
            button->setAccessibleDescription(description);
        }
}
