// The row operations' view of a Grid_Table_View: table column k and row r are model column
// k - 1 and row r - 1; row 0 is the horizontal header, column 0 the vertical header.
#pragma once

#include "workspace/text_grid.h"

#include <Qt>

class Grid_Table_View;

// The model tells each column's editor: headerData(section, Qt::Horizontal, Grid_Editor_Role) is a
// Grid_Editor as an int.
inline constexpr int Grid_Editor_Role = Qt::UserRole + 1;

class View_Text_Grid : public Text_Grid {
public:
    // The model gives each column's editor through headerData(..., Grid_Editor_Role).
    explicit View_Text_Grid(Grid_Table_View& view) : view_(view) {}

    int ColCount() const override;
    int RowCount() const override;
    QString Cell(int col, int row) const override;
    void Set_Cell(int col, int row, const QString& text) override;
    int Current_Col() const override;
    int Current_Row() const override;
    void Set_Current(int col, int row) override;
    Grid_Editor Editor(int col) const override;
    int Text_Width(int col, int row) const override;
    void Set_Col_Width(int col, int width) override;

private:
    Grid_Table_View& view_;
};
