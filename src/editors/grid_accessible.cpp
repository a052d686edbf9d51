/*
 * Describes the request grid to assistive tools through Qt's accessibility interfaces. The factory
 * makes one Grid_Table for a view, and that makes a Grid_Cell the first time a child is asked for
 * and keeps its id under the child's index. Child_Index and Place_Of convert between index and
 * place and must stay exact opposites, in the order Qt uses for its own focus events. Cells store
 * only the view and their place and read everything else from the view and model at each call;
 * when the model's layout changes, the table drops them all.
 */
#include "editors/grid_accessible.h"

#include "editors/grid_table_view.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

namespace {

// The children in the order Qt's table view numbers them in its focus events: the corner and the
// column titles first, then each row's number followed by its cells.
struct Grid_Place {
    int row;    // -1 for the title row
    int column; // -1 for the numbering column
};

// A hidden header takes no part in the numbering. isHidden is true only for a header hidden on its
// own account, so the numbering is the same while the window is not yet shown.
int Header_Rows(const Grid_Table_View* view) { return view->horizontalHeader()->isHidden() ? 0 : 1; }
int Header_Columns(const Grid_Table_View* view) { return view->verticalHeader()->isHidden() ? 0 : 1; }

// With 22 columns and both headers shown, a line has 23 places: the corner (-1, -1) gets 0, the
// first title 1, the first row's number 23 and the first cell (0 + 1) * 23 + 0 + 1 = 24.
int Child_Index(const Grid_Table_View* view, Grid_Place place)
{
    const int columns = view->model()->columnCount() + Header_Columns(view);
    return (place.row + Header_Rows(view)) * columns + place.column + Header_Columns(view);
}

// The way back: 24 / 23 - 1 is row 0 and 24 % 23 - 1 is column 0. The index must be in range;
// Grid_Table::child checks that first, which also keeps a line of no places out of the division.
Grid_Place Place_Of(const Grid_Table_View* view, int index)
{
    const int columns = view->model()->columnCount() + Header_Columns(view);
    return {index / columns - Header_Rows(view), index % columns - Header_Columns(view)};
}

// Stands for any place in the grid: a row of -1 means a title, a column of -1 a row's number, both
// the corner. The view is held by a QPointer, which turns null when the view is destroyed, so a
// cell that a tool still holds then reports itself as not valid.
class Grid_Cell : public QAccessibleInterface, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    Grid_Cell(Grid_Table_View* view, Grid_Place place) : view_(view), place_(place) {}

    bool isValid() const override { return view_ && view_->model(); }
    // No QObject stands behind a single cell; tools reach it through its parent, the table.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override
    {
        if (place_.row < 0)
            return QAccessible::ColumnHeader;
        if (place_.column < 0)
            return QAccessible::RowHeader;
        return Is_Check_Box() ? QAccessible::CheckBox : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        // rect() is in screen coordinates, so the view's own rectangle is moved there before the
        // two are compared. A cell that is scrolled away stays a child and is only marked
        // invisible.
        QRect shown = view_->rect();
        shown.translate(view_->mapToGlobal(QPoint(0, 0)));
        if (!shown.intersects(rect()))
            st.invisible = true;
        // Titles, row numbers and the corner have no model index, so the states below cannot be
        // asked for them.
        if (!Is_Cell())
            return st;
        const QModelIndex index = Index();
        st.selectable = st.focusable = true;
        st.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        st.selected = view_->selectionModel()->isSelected(index);
        st.focused = view_->selectionModel()->currentIndex() == index;
        if (Is_Check_Box()) {
            st.checkable = true;
            st.checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        st.editable = (index.flags() & Qt::ItemIsEditable) != 0;
        return st;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect counts from the viewport, which starts below the titles and beside the row
        // numbers; mapping from the view itself would shift the cell by the headers' size.
        if (Is_Cell()) {
            const QRect r = view_->visualRect(Index());
            return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        // The corner is no section of either header, so its place comes from the view's frame and
        // its size from the two headers.
        if (place_.row < 0 && place_.column < 0) {
            const QHeaderView* numbers = view_->verticalHeader();
            const QHeaderView* titles = view_->horizontalHeader();
            return QRect(view_->mapToGlobal(QPoint(view_->frameWidth(), view_->frameWidth())),
                         QSize(numbers->width(), titles->height()));
        }
        const bool title = place_.row < 0;
        const QHeaderView* header = title ? view_->horizontalHeader() : view_->verticalHeader();
        const int section = title ? place_.column : place_.row;
        // The section's position already takes scrolling into account and runs along the header
        // only; the other coordinate is 0, the header's own edge.
        const QPoint at = title ? QPoint(header->sectionViewportPosition(section), 0)
                                : QPoint(0, header->sectionViewportPosition(section));
        const QSize size = title ? QSize(header->sectionSize(section), header->height())
                                 : QSize(header->width(), header->sectionSize(section));
        return QRect(header->viewport()->mapToGlobal(at), size);
    }

    QString text(QAccessible::Text t) const override
    {
        // Of the texts a tool can ask for, only name and description are answered; the others come
        // back empty.
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Description))
            return {};
        const bool name = t == QAccessible::Name;
        if (place_.row < 0 && place_.column < 0)
            return name ? view_->Corner_Text() : QString();
        if (place_.row < 0 || place_.column < 0) {
            const bool title = place_.row < 0;
            return view_->model()
                ->headerData(title ? place_.column : place_.row, title ? Qt::Horizontal : Qt::Vertical,
                             name ? Qt::DisplayRole : Qt::AccessibleDescriptionRole)
                .toString();
        }
        const QModelIndex index = Index();
        if (!name)
            return index.data(Qt::AccessibleDescriptionRole).toString();
        // The model's text for reading aloud goes first; a cell without one is read as it is
        // shown.
        const QString said = index.data(Qt::AccessibleTextRole).toString();
        return said.isEmpty() ? index.data(Qt::DisplayRole).toString() : said;
    }

    void setText(QAccessible::Text, const QString&) override {}

    // Only real cells offer the table cell interface, and only check boxes offer an action. The
    // casts matter: each base class sits at its own address within the object, and a void pointer
    // no longer knows which one it was made from.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface && Is_Cell())
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && Is_Check_Box())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The cell's place.
    bool isSelected() const override { return isValid() && view_->selectionModel()->isSelected(Index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return Header({-1, place_.column}); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return Header({place_.row, -1}); }
    int columnIndex() const override { return place_.column; }
    int rowIndex() const override { return place_.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // A check box's one action, as Space in the grid.
    QStringList actionNames() const override { return {toggleAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Space")}; }
    // Does nothing for another action's name, or when the cell has lost its view or is no check
    // box. The state is read afresh and its opposite is written through the model, so the model
    // decides whether to take it.
    void doAction(const QString& action) override
    {
        if (action != toggleAction() || !isValid() || !Is_Check_Box())
            return;
        const QModelIndex index = Index();
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        view_->model()->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    bool Is_Cell() const { return place_.row >= 0 && place_.column >= 0; }
    QModelIndex Index() const { return view_->model()->index(place_.row, place_.column); }
    // Is_Cell and isValid come first because Index() uses the view without a check. A check state
    // must exist as well as the flag, since a model may flag a cell as checkable yet give no state
    // for it.
    bool Is_Check_Box() const
    {
        return Is_Cell() && isValid() && (Index().flags() & Qt::ItemIsUserCheckable)
               && Index().data(Qt::CheckStateRole).isValid();
    }
    // Takes the header from the table's child(), so a tool gets the same registered object it
    // meets when walking the children, not a second one for the same place.
    QList<QAccessibleInterface*> Header(Grid_Place place) const
    {
        QAccessibleInterface* grid = parent();
        QAccessibleInterface* header = grid ? grid->child(Child_Index(view_, place)) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }

    QPointer<Grid_Table_View> view_;
    Grid_Place place_;
};

// Answers for the grid as a whole. Children are made on demand, so a large table costs nothing
// until a tool looks into it, and the same index gives the same object until Forget_Children runs.
class Grid_Table : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit Grid_Table(Grid_Table_View* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // The cells are registered with QAccessible on their own and would stay there after the table
    // is gone.
    ~Grid_Table() override { Forget_Children(); }

    Grid_Table_View* View() const { return static_cast<Grid_Table_View*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override
    {
        const QAbstractItemModel* model = View()->model();
        // Headers count as children too: 10 rows and 22 columns with both headers shown make 11 *
        // 23 = 253.
        return model ? (model->rowCount() + Header_Rows(View())) * (model->columnCount() + Header_Columns(View())) : 0;
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto known = children_.constFind(index); known != children_.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto* made = new Grid_Cell(View(), Place_Of(View(), index));
        // Registering hands the new cell over to QAccessible, which owns it from then on; only the
        // id is kept here. children_ is mutable because this method is const in Qt's interface.
        children_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Searches the ids of the children made so far; an interface that child() has not handed out,
    // or that has been forgotten since, gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (auto it = children_.constBegin(); it != children_.constEnd(); ++it)
            if (it.value() == id)
                return it.key();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    // The table's own questions.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QAbstractItemModel* model = View()->model();
        // Without the check a column too far would land on the next line: with 22 columns, (0, 22)
        // gives index 46, which is the number of the second row.
        if (!model || row < 0 || column < 0 || row >= model->rowCount() || column >= model->columnCount())
            return nullptr;
        return child(Child_Index(View(), {row, column}));
    }
    int selectedCellCount() const override { return static_cast<int>(Selection()->selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selection()->selectedIndexes())
            if (QAccessibleInterface* cell = cellAt(index.row(), index.column()))
                cells << cell;
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return View()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override { return View()->model()->headerData(row, Qt::Vertical).toString(); }
    // The selection model lists a column here only when all its rows are selected, and a row only
    // when all its columns are; single cells count in selectedCellCount alone.
    int selectedColumnCount() const override { return static_cast<int>(Selection()->selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(Selection()->selectedRows().size()); }
    int columnCount() const override { return View()->model() ? View()->model()->columnCount() : 0; }
    int rowCount() const override { return View()->model() ? View()->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (const QModelIndex& index : Selection()->selectedColumns()) columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex& index : Selection()->selectedRows()) rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override { return Selection()->isColumnSelected(column, {}); }
    bool isRowSelected(int row) const override { return Selection()->isRowSelected(row, {}); }
    // Select without Clear adds the row to what is already selected, and unselectRow takes out
    // only that row's cells.
    bool selectRow(int row) override { return Select(row, Qt::Horizontal, QItemSelectionModel::Select); }
    bool selectColumn(int column) override { return Select(column, Qt::Vertical, QItemSelectionModel::Select); }
    bool unselectRow(int row) override { return Select(row, Qt::Horizontal, QItemSelectionModel::Deselect); }
    bool unselectColumn(int column) override { return Select(column, Qt::Vertical, QItemSelectionModel::Deselect); }
    // Every kind of change drops all children. With a 23rd column a line has 24 places instead of
    // 23, so index 24 would turn from the first cell into the first row's number while the kept
    // object still spoke for the cell.
    void modelChange(QAccessibleTableModelChangeEvent*) override
    {
        // The places shift with rows or columns put in or taken out: the children are made anew.
        Forget_Children();
    }

private:
    QItemSelectionModel* Selection() const { return View()->selectionModel(); }
    // Horizontal stands for a row and Vertical for a column. The range runs from the line's first
    // cell to its last; a place outside the model selects nothing and returns false.
    bool Select(int at, Qt::Orientation line, QItemSelectionModel::SelectionFlags how)
    {
        const QAbstractItemModel* model = View()->model();
        if (!model)
            return false;
        const bool row = line == Qt::Horizontal;
        if (at < 0 || at >= (row ? model->rowCount() : model->columnCount()))
            return false;
        const QModelIndex first = row ? model->index(at, 0) : model->index(0, at);
        const QModelIndex last = row ? model->index(at, model->columnCount() - 1) : model->index(model->rowCount() - 1, at);
        Selection()->select(QItemSelection(first, last), how);
        return true;
    }
    void Forget_Children()
    {
        // Deletes each cell through QAccessible, its owner. The ids are cleared afterwards, or
        // child() would look up objects that no longer exist.
        for (const QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
        children_.clear();
    }

    mutable QHash<int, QAccessible::Id> children_;
};

} // namespace

// Has to be installed with QAccessible::installFactory. The name is compared as text with the one
// Qt's meta-object gives, so renaming the view class without changing it here would still compile
// but end this support. Null leaves the object to other factories.
QAccessibleInterface* Grid_Accessible_Factory(const QString& class_name, QObject* object)
{
    if (class_name == QLatin1String("Grid_Table_View") && object && object->isWidgetType())
        return new Grid_Table(static_cast<Grid_Table_View*>(object));
    return nullptr;
}
