// The cell editors of the request table: check boxes, drop-down lists and masked text.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// A box centred in its cell, in the model's check state; a cell without one shows no box. A click
// on the box or Space (without Shift or Ctrl) writes "Y" or "N".
class SNMP_Check_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr;
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where the box is drawn inside a cell.
    static QRect Box_Rect(const QStyleOptionViewItem& option);
};

// A drop-down list of fixed entries. A closed list writes only an entry the user picked, so a
// text from the file that is not an entry stays as it is until the user chooses; an editable list
// writes whatever is typed, exactly as typed.
class SNMP_List_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SNMP_List_Delegate(bool editable, const QStringList& items, QObject* parent = nullptr);

    void Set_Items(const QStringList& items) { items_ = items; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    static constexpr int Visible_Items = 8;

private:
    bool editable_;
    QStringList items_;
    QStyle* list_style_;
};

// Text shown masked in the editor; the model masks the cell itself.
class SNMP_Password_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
