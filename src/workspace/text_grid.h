// The view of an editable table that the row operations need, so they run on any table and in
// tests without widgets. Coordinates are (column, row) from 0; row 0 is the header row and
// column 0 the numbering column.
#pragma once

#include <QString>

enum class Grid_Editor { Text, Closed_List, Editable_List, Check_Box };

class Text_Grid {
public:
    virtual ~Text_Grid() = default;

    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;

    virtual QString Cell(int col, int row) const = 0;
    // Only data cells (col >= 1, row >= 1) are ever written.
    virtual void Set_Cell(int col, int row, const QString& text) = 0;

    virtual int Current_Col() const = 0;
    virtual int Current_Row() const = 0;
    virtual void Set_Current(int col, int row) = 0;

    virtual Grid_Editor Editor(int col) const = 0;

    // Width in pixels that cell (col, row) needs to show its text as the table draws it.
    virtual int Text_Width(int col, int row) const = 0;
    virtual void Set_Col_Width(int col, int width) = 0;
};
