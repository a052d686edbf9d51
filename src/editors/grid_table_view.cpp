#include "editors/grid_table_view.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>

Grid_Table_View::Grid_Table_View(QWidget* parent) : QTableView(parent)
{
    // The corner is the header of the numbering column; it still selects the whole table.
    corner_ = findChild<QAbstractButton*>();
    if (corner_)
        corner_->installEventFilter(this);
}

void Grid_Table_View::Set_Corner_Text(const QString& text)
{
    corner_text_ = text;
    if (corner_)
        corner_->update();
}

void Grid_Table_View::Commit_Edit()
{
    // Editors only ever open on the current cell.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void Grid_Table_View::Drop_Edit()
{
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QSize Grid_Table_View::Cell_Size_Hint(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    return delegate ? delegate->sizeHint(option, index) : QSize();
}

void Grid_Table_View::keyPressEvent(QKeyEvent* event)
{
    if (Key_Press && Key_Press(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool Grid_Table_View::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QStyleOptionHeader option;
        option.initFrom(corner_);
        option.state |= QStyle::State_Raised;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = corner_text_;
        option.textAlignment = Qt::AlignCenter;
        QPainter painter(corner_);
        corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}
