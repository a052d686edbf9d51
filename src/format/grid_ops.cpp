#include "format/grid_ops.h"

#include "workspace/application_settings.h"
#include "workspace/prompt.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <algorithm>

namespace {

bool Is_Data_Row(const Text_Grid& grid, int row) { return row >= 1 && row < grid.RowCount(); }

} // namespace

bool Grid_Enter_Jump(Text_Grid& grid, const Application_Settings& settings, QChar key)
{
    if (!settings.enable_jump_field_tables || key != QChar(u'\r'))
        return false;
    const int col = grid.Current_Col();
    const int row = grid.Current_Row();
    if (col > 0 && row > 0) {
        // With 23 columns and 901 rows, Enter in column 22 of row 5 goes to column 1 of row 6, and
        // in column 22 of row 900 to column 1 of row 1.
        if (col < grid.ColCount() - 1)
            grid.Set_Current(col + 1, row);
        else
            grid.Set_Current(1, row < grid.RowCount() - 1 ? row + 1 : 1);
    }
    return true;
}

void Grid_Auto_Size(Text_Grid& grid, const Application_Settings& settings, int row, int col)
{
    if (!settings.Double_Click_Auto_Size || row != 0 || col < 0 || col >= grid.ColCount())
        return;
    int width = 0;
    // Starts at row 0 so that the title fits as well.
    for (int r = 0; r < grid.RowCount(); ++r)
        width = std::max(width, grid.Text_Width(col, r));
    grid.Set_Col_Width(col, width);
}

void Grid_Copy_Row(const Text_Grid& grid, int row, QStringList& clipboard)
{
    // Any other row leaves the earlier clipboard untouched.
    if (!Is_Data_Row(grid, row))
        return;
    clipboard.clear();
    for (int col = 1; col < grid.ColCount(); ++col)
        clipboard.append(grid.Cell(col, row));
}

bool Grid_Paste_Row_Allowed(const Text_Grid& grid, int row, bool copied, const QStringList& clipboard,
                            Prompt& prompt, const UI_Text_Table& texts)
{
    if (!copied) {
        prompt.Error(texts[Text_Nothing_Copied]);
        return false;
    }
    // Grid_Copy_Row skips column 0, hence one text fewer than the columns.
    if (clipboard.size() != grid.ColCount() - 1) {
        prompt.Error(texts[Text_Clipboard_Width]);
        return false;
    }
    // Refused without a message, unlike the two cases above.
    if (!Is_Data_Row(grid, row))
        return false;
    bool in_use = false;
    for (int col = 1; col < grid.ColCount() && !in_use; ++col)
        in_use = grid.Editor(col) != Grid_Editor::Check_Box && !Is_Blank(grid.Cell(col, row));
    return !in_use || prompt.Question(texts[Text_Row_In_Use]);
}
