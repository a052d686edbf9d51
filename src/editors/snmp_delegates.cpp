#include "editors/snmp_delegates.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>

namespace {

const QStyle* Style_Of(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Ticked as the model shows it: as the device reads the text.
bool Is_Set(const QModelIndex& index) { return index.data(Qt::CheckStateRole).toInt() == Qt::Checked; }

// A cell without a check state (a row holding nothing yet) shows no box and takes no click.
bool Has_Box(const QModelIndex& index) { return index.data(Qt::CheckStateRole).isValid(); }

void Toggle(QAbstractItemModel* model, const QModelIndex& index)
{
    model->setData(index, Is_Set(index) ? QStringLiteral("N") : QStringLiteral("Y"), Qt::EditRole);
}

// Styles that open a closed list as a menu over the cell (Fusion among them) show it as tall as
// the screen and ignore the number of visible entries; 2000 positions need a scrolling list.
class Scrolling_List_Style : public QProxyStyle {
public:
    Scrolling_List_Style() : QProxyStyle(QApplication::style()->name()) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

QRect SNMP_Check_Delegate::Box_Rect(const QStyleOptionViewItem& option)
{
    const QStyle* style = Style_Of(option);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
}

void SNMP_Check_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QStyle* style = Style_Of(option);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
    if (!Has_Box(index))
        return;

    QStyleOptionViewItem box = option;
    box.rect = Box_Rect(option);
    box.state = (option.state & QStyle::State_Enabled) | (Is_Set(index) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

QSize SNMP_Check_Delegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QStyle* style = Style_Of(option);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
    return Box_Rect(option).size() + QSize(2 * margin, 2 * margin);
}

bool SNMP_Check_Delegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (!(index.flags() & Qt::ItemIsEnabled) || !(index.flags() & Qt::ItemIsUserCheckable) || !Has_Box(index))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !Box_Rect(option).contains(mouse->position().toPoint()))
            return false;
        Toggle(model, index);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The second click of a double click on the box would toggle it back.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return Box_Rect(option).contains(mouse->position().toPoint());
    }
    case QEvent::KeyPress: {
        // Shift+Space and Ctrl+Space select the row and the column; they are the view's.
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if ((key != Qt::Key_Space && key != Qt::Key_Select) || (press->modifiers() & ~Qt::KeypadModifier))
            return false;
        Toggle(model, index);
        return true;
    }
    default:
        return false;
    }
}

SNMP_List_Delegate::SNMP_List_Delegate(bool editable, const QStringList& items, QObject* parent)
    : QStyledItemDelegate(parent), editable_(editable), items_(items), list_style_(new Scrolling_List_Style)
{
    list_style_->setParent(this);
}

QWidget* SNMP_List_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setStyle(list_style_);
    combo->setEditable(editable_);
    combo->setMaxVisibleItems(Visible_Items);
    // Sizing to the widest of 2000 positions would cost more than the cell is wide.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->addItems(items_);
    if (editable_) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A case-blind completion would turn a typed "vantor" into the suggestion's spelling.
        combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    return combo;
}

void SNMP_List_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(at);
    if (editable_) {
        combo->setEditText(text);
        // A key typed on the cell replaces the text, as it does on every plain text cell.
        combo->lineEdit()->selectAll();
    }
}

void SNMP_List_Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* combo = static_cast<QComboBox*>(editor);
    if (editable_)
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (combo->currentIndex() >= 0)
        model->setData(index, combo->itemText(combo->currentIndex()), Qt::EditRole);
}

QWidget* SNMP_Password_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}
