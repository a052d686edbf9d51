/*
 * Presents a table view and its model as one grid whose headers are row 0 and column 0, so that
 * callers need no Qt indexes. Arguments come as (col, row), the reverse of Qt's index(row,
 * column). Positions lose one on the way to the model and gain one on the way back. Nothing is
 * cached here.
 */
#include "editors/view_text_grid.h"

#include "editors/grid_table_view.h"

#include <QHeaderView>

int View_Text_Grid::ColCount() const { return view_.model()->columnCount() + 1; }

int View_Text_Grid::RowCount() const { return view_.model()->rowCount() + 1; }

QString View_Text_Grid::Cell(int col, int row) const
{
    const QAbstractItemModel* model = view_.model();
    if (row == 0 && col == 0)
        return view_.Corner_Text();
    if (row == 0)
        return model->headerData(col - 1, Qt::Horizontal).toString();
    if (col == 0)
        return model->headerData(row - 1, Qt::Vertical).toString();
    // Reads the same role that Set_Cell writes.
    return model->data(model->index(row - 1, col - 1), Qt::EditRole).toString();
}

void View_Text_Grid::Set_Cell(int col, int row, const QString& text)
{
    // Header positions are ignored, since they would become model index -1.
    if (col < 1 || row < 1)
        return;
    QAbstractItemModel* model = view_.model();
    model->setData(model->index(row - 1, col - 1), text, Qt::EditRole);
}

int View_Text_Grid::Current_Col() const
{
    const QModelIndex current = view_.currentIndex();
    // With no current cell the answer is 1, the first data column, so a caller does not get the
    // header column.
    return current.isValid() ? current.column() + 1 : 1;
}

int View_Text_Grid::Current_Row() const
{
    const QModelIndex current = view_.currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void View_Text_Grid::Set_Current(int col, int row)
{
    if (col < 1 || row < 1)
        return;
    view_.setCurrentIndex(view_.model()->index(row - 1, col - 1));
}

Grid_Editor View_Text_Grid::Editor(int col) const
{
    if (col < 1)
        return Grid_Editor::Text;
    return static_cast<Grid_Editor>(view_.model()->headerData(col - 1, Qt::Horizontal, Grid_Editor_Role).toInt());
}

int View_Text_Grid::Text_Width(int col, int row) const
{
    if (row == 0 && col > 0)
        return view_.horizontalHeader()->sectionSizeHint(col - 1);
    // The corner lands here too, because the test above leaves out column 0.
    if (col == 0) {
        const QHeaderView* header = view_.verticalHeader();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        return header->fontMetrics().horizontalAdvance(Cell(col, row)) + 2 * margin;
    }
    // The grid line takes one pixel of the column from the cell.
    return view_.Cell_Size_Hint(view_.model()->index(row - 1, col - 1)).width() + (view_.showGrid() ? 1 : 0);
}

void View_Text_Grid::Set_Col_Width(int col, int width)
{
    // Column 0 is the vertical header itself, not a section of the horizontal one.
    if (col == 0)
        view_.verticalHeader()->setFixedWidth(width);
    else
        view_.horizontalHeader()->resizeSection(col - 1, width);
}
