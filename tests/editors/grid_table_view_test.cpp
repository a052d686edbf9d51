// The selection a block command works on: its bounding rectangle and the cells picked in it.
#include "editors/grid_table_view.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// Both corners belong to the range, while SNMP_Area holds a corner and a size: rows 1 to 3 and
// columns 1 to 2 give the area {1, 1, 3, 2}.
struct Range { int top, left, bottom, right; };

struct Selection_Case {
    const char* name;
    std::vector<Range> selected;
    SNMP_Area rect;
    std::vector<std::pair<int, int>> picked, not_picked;
};

TEST(Grid_Table_View, the_selection_gives_its_bounding_rectangle_and_only_its_own_cells)
{
    // The two blocks span rows 0 to 6 and columns 0 to 3, so the area is 7 by 4. Cell (2, 2) lies
    // inside it but in neither block, so it is not picked.
    const Selection_Case cases[] = {
        {"nothing selected: the current cell", {}, {4, 2, 1, 1}, {{4, 2}}, {{4, 3}, {0, 0}}},
        {"one block", {{1, 1, 3, 2}}, {1, 1, 3, 2}, {{1, 1}, {3, 2}}, {{0, 1}, {4, 2}}},
        {"two blocks apart", {{0, 0, 0, 0}, {5, 3, 6, 3}}, {0, 0, 7, 4}, {{0, 0}, {6, 3}}, {{2, 2}, {0, 3}}},
    };
    QStandardItemModel model(10, 5);
    for (const Selection_Case& c : cases) {
        Grid_Table_View view;
        view.setModel(&model);
        view.setCurrentIndex(model.index(4, 2));
        // Making a cell current also selects it. This drops the selection and keeps the current
        // cell, which the first case falls back on.
        view.selectionModel()->clearSelection();
        // Select adds to what is already selected, so several ranges stay side by side.
        for (const Range& r : c.selected)
            view.selectionModel()->select(QItemSelection(model.index(r.top, r.left), model.index(r.bottom, r.right)),
                                          QItemSelectionModel::Select);
        EXPECT_EQ(view.Selected_Rect(), c.rect) << c.name;
        const SNMP_Cells cells = view.Selected_Cells();
        EXPECT_EQ(cells.area, c.rect) << c.name;
        for (const auto& [row, column] : c.picked) EXPECT_TRUE(cells.Picked(row, column)) << c.name << " " << row << "," << column;
        for (const auto& [row, column] : c.not_picked)
            EXPECT_FALSE(cells.Picked(row, column)) << c.name << " " << row << "," << column;
    }
}

} // namespace
