// The row and cell operations every editable table of the program offers.
#pragma once

#include "workspace/text_grid.h"

#include <QChar>
#include <QStringList>

struct Application_Settings;
class Prompt;
class UI_Text_Table;

// With enable_jump_field_tables on, Enter moves to the next data cell (row by row, wrapping from
// the last row to row 1) and is consumed: true. Otherwise false and nothing moves, so the table
// handles the key itself.
bool Grid_Enter_Jump(Text_Grid& grid, const Application_Settings& settings, QChar key);

// With Double_Click_Auto_Size on, a double click on a column header fits the column to its widest
// text. A double click on any other row does nothing.
void Grid_Auto_Size(Text_Grid& grid, const Application_Settings& settings, int row, int col);

// Replaces the clipboard with the data texts of `row`, in column order.
void Grid_Copy_Row(const Text_Grid& grid, int row, QStringList& clipboard);

// True when the clipboard may be written into `row` (the editor writes it as one step). Refused
// with a message when nothing was copied since the table was shown (`copied` false) or the
// clipboard holds a row of another width; asks before overwriting a row that holds text outside
// its check boxes.
bool Grid_Paste_Row_Allowed(const Text_Grid& grid, int row, bool copied, const QStringList& clipboard,
                            Prompt& prompt, const UI_Text_Table& texts);
