/*
 * Makes a table view behave like a spreadsheet under the keyboard. A key press first meets the
 * grid's own shortcuts in keyPressEvent, then the Key_Press callback, and last Qt's handler, which
 * asks moveCursor for the target cell and selectionCommand for what to select there. At_Edge is
 * shared by moveCursor and focusNextPrevChild, so both agree on where Tab leaves the table.
 * Commands get their cells from Selected_Cells, which falls back to the current cell when nothing
 * is selected. The headers are drawn here too, the corner through an event filter on Qt's own
 * button.
 */
#include "editors/grid_table_view.h"

#include "editors/grid_accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHeaderView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

namespace {

// The numbering column, coloured by the model's BackgroundRole. Qt's own header hands a colour to
// the style in a palette changed for every paint, and the style caches a picture per palette: each
// repaint of a coloured number would add one to the pixmap cache until its limit.
class Grid_Row_Header : public QHeaderView {
public:
    explicit Grid_Row_Header(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
    {
        // QTableView turns these two on only for the headers it creates itself; without them a
        // click on a number would not select its row.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        const QVariant colour = model() ? model()->headerData(logical, orientation(), Qt::BackgroundRole) : QVariant();
        // Without a colour from the model the section is left to Qt. A QColor passes this test
        // too, as it converts to a brush.
        if (!rect.isValid() || !colour.canConvert<QBrush>()) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        QStyleOptionHeader option;
        initStyleOptionForIndex(&option, logical);
        option.palette = palette(); // the section itself from the cache, as every other one
        option.rect = rect;
        const QPointF origin = painter->brushOrigin();
        // A patterned brush then starts at the section's own corner. The painter is shared with
        // the other sections, so the old origin is put back at the end.
        painter->setBrushOrigin(rect.topLeft());
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        // The fill goes between section and label: earlier it would be painted over, later it
        // would hide the number. It spares the last pixel column and row, where a style draws its
        // dividing line; a 40 by 20 section is filled 39 by 19.
        painter->fillRect(rect.adjusted(0, 0, -1, -1), qvariant_cast<QBrush>(colour));
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
        painter->setBrushOrigin(origin);
    }
};

} // namespace

Grid_Table_View::Grid_Table_View(QWidget* parent) : QTableView(parent)
{
    // Before a screen reader first asks: Qt keeps the interface it made first.
    QAccessible::installFactory(Grid_Accessible_Factory);
    setVerticalHeader(new Grid_Row_Header(this));
    // The corner is the header of the numbering column; it still selects the whole table.
    corner_ = findChild<QAbstractButton*>();
    // The search runs in the constructor, while the corner is the only button in the table. The
    // pointer may stay null, so each use of it is checked.
    if (corner_)
        corner_->installEventFilter(this);
}

void Grid_Table_View::Set_Corner_Text(const QString& text)
{
    corner_text_ = text;
    if (corner_)
        corner_->update();
}

SNMP_Area Grid_Table_View::Selected_Rect() const
{
    if (selectionModel()->selectedIndexes().isEmpty()) {
        const QModelIndex current = currentIndex();
        // Without a current cell row and column are -1; they are raised to 0, which gives the
        // first cell.
        return {std::max(current.row(), 0), std::max(current.column(), 0), 1, 1};
    }
    // The limits start inside out, so the first range replaces all four. Ranges of rows 1-2 in
    // column 3 and of row 5 in column 0 give top 1, left 0, height 5, width 4. Unselected cells
    // inside that rectangle are told apart by Is_Selected.
    int top = model()->rowCount(), left = model()->columnCount(), bottom = -1, right = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    return {top, left, bottom - top + 1, right - left + 1};
}

bool Grid_Table_View::Is_Selected(int row, int column) const
{
    // Without a selection the current cell is the one the command works on.
    if (!selectionModel()->hasSelection())
        return currentIndex() == model()->index(row, column);
    return selectionModel()->isSelected(model()->index(row, column));
}

SNMP_Cells Grid_Table_View::Selected_Cells() const
{
    // The rectangle is fixed now, but the test asks the view's selection at the time it is called.
    // Use the result before the selection changes and while the view exists.
    return {Selected_Rect(), [this](int row, int column) { return Is_Selected(row, column); }};
}

void Grid_Table_View::Commit_Edit()
{
    // Editors only ever open on the current cell.
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The text must be handed over first, as closing lets go of the editor. NoHint keeps the
        // view from opening another cell's editor afterwards.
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
    // Brings in the view's font and other settings, on which the delegate's size depends.
    initViewItemOption(&option);
    QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    return delegate ? delegate->sizeHint(option, index) : QSize();
}

namespace {

bool Is_Moving_Key(int key)
{
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Tab: case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

QItemSelectionModel::SelectionFlags Grid_Table_View::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (event && event->type() == QEvent::KeyPress && selectionMode() == ExtendedSelection) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (Is_Moving_Key(key->key())) {
            // Shift+Tab arrives as Backtab with Shift still held. It only moves the cursor, so it
            // must not count as extending the selection.
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if ((key->modifiers() & Qt::ShiftModifier) && !tab)
                return QItemSelectionModel::SelectCurrent;
            return QItemSelectionModel::ClearAndSelect;
        }
    }
    return QTableView::selectionCommand(index, event);
}

bool Grid_Table_View::At_Edge(bool next) const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !model())
        return false;
    if (next)
        return current.row() == model()->rowCount() - 1 && current.column() == model()->columnCount() - 1;
    return current.row() == 0 && current.column() == 0;
}

bool Grid_Table_View::In_Use(int row, int column) const
{
    const QModelIndex index = model()->index(row, column);
    // The callback, when set, decides alone; otherwise the text is the one an editor would be
    // given.
    return Cell_In_Use ? Cell_In_Use(index) : !model()->data(index, Qt::EditRole).toString().isEmpty();
}

// Example with ten rows, of which 0, 1, 2 and 5 are used: going down from 0 stops at 2, from 2 at
// 5, and from 5 at 9, the table's edge.
QModelIndex Grid_Table_View::Data_Edge(int row_step, int column_step) const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return current;
    const int rows = model()->rowCount();
    const int columns = model()->columnCount();
    const auto inside = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < columns; };
    int r = current.row();
    int c = current.column();
    if (!inside(r + row_step, c + column_step))
        return current;
    if (In_Use(r, c) && In_Use(r + row_step, c + column_step)) {
        while (inside(r + row_step, c + column_step) && In_Use(r + row_step, c + column_step)) {
            r += row_step;
            c += column_step;
        }
    } else {
        // Steps before testing, because the starting cell may itself be in use. The first step
        // cannot leave the table, as that was checked above.
        do {
            r += row_step;
            c += column_step;
        } while (inside(r + row_step, c + column_step) && !In_Use(r, c));
    }
    return model()->index(r, c);
}

// Row and column are found separately, so the result can be an empty cell: with (1, 4) and (3, 0)
// in use it is (3, 4). With nothing in use it is the first cell.
QModelIndex Grid_Table_View::Last_Used_Cell() const
{
    int last_row = 0, last_column = 0;
    for (int r = 0; r < model()->rowCount(); ++r)
        for (int c = 0; c < model()->columnCount(); ++c)
            if (In_Use(r, c)) {
                last_row = r;
                last_column = std::max(last_column, c);
            }
    return model()->index(last_row, last_column);
}

QModelIndex Grid_Table_View::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // An invalid index makes Qt leave the cursor where it is.
    if ((action == MoveNext && At_Edge(true)) || (action == MovePrevious && At_Edge(false)))
        return QModelIndex();
    if (model() && (modifiers & Qt::ControlModifier)) {
        switch (action) {
        case MoveUp: return Data_Edge(-1, 0);
        case MoveDown: return Data_Edge(1, 0);
        case MoveLeft: return Data_Edge(0, -1);
        case MoveRight: return Data_Edge(0, 1);
        case MoveEnd: return Last_Used_Cell();
        default: break;
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

bool Grid_Table_View::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (trigger == EditKeyPressed) {
        QWidget* editor = indexWidget(index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        // A list that can be typed into has a line edit of its own; for any other list lineEdit()
        // is null and the cursor step is skipped.
        if (auto* list = qobject_cast<QComboBox*>(editor); list && !line)
            line = list->lineEdit();
        if (line) {
            line->deselect();
            line->end(false);
        }
    }
    return true;
}

bool Grid_Table_View::focusNextPrevChild(bool next)
{
    // Calls QWidget's version directly, since QTableView's would first offer Tab to the cells as a
    // key press.
    if (At_Edge(next))
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void Grid_Table_View::Select_Line(Qt::Orientation line)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const QAbstractItemModel* m = model();
    const QModelIndex first = line == Qt::Horizontal ? m->index(current.row(), 0) : m->index(0, current.column());
    const QModelIndex last = line == Qt::Horizontal ? m->index(current.row(), m->columnCount() - 1)
                                                    : m->index(m->rowCount() - 1, current.column());
    // Selecting through the selection model does not move the current cell.
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void Grid_Table_View::keyPressEvent(QKeyEvent* event)
{
    // Keys of the number pad carry an extra modifier, which would defeat the exact comparisons
    // below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Shift+Space takes the row and Ctrl+Space the column, as spreadsheets do; the cursor stays.
    if (event->key() == Qt::Key_Space && (modifiers == Qt::ShiftModifier || modifiers == Qt::ControlModifier)) {
        Select_Line(modifiers == Qt::ShiftModifier ? Qt::Horizontal : Qt::Vertical);
        event->accept();
        return;
    }
    // Shift+F10 and the menu key open the context menu at the current cell, as a right click does.
    if ((event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) || (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier)) {
        if (contextMenuPolicy() == Qt::CustomContextMenu) {
            // The cell has to be in sight first, or the menu would be asked for at a point outside
            // the viewport.
            scrollTo(currentIndex());
            emit customContextMenuRequested(visualRect(currentIndex()).center());
            event->accept();
            return;
        }
    }
    // Tab belongs to the cells; Ctrl+Tab and Ctrl+Shift+Tab leave the grid.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier)) {
        // Going back is recognised both as Backtab and as Tab with Shift.
        const bool next = event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(next);
        event->accept();
        return;
    }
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
        // Returning true keeps the button from painting over this. Its other events pass through,
        // so clicks still work.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}
