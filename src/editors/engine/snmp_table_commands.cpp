/*
 * Carries out the undo steps of the request table. The stack calls redo() as soon as a step is
 * pushed, so the push itself makes the change; the base class runs the step's own Undo or Redo and
 * then reports the changed area. Steps hold fixed positions and the data they displaced, so they
 * fit the table only when undone and redone in stack order.
 */
#include "editors/engine/snmp_table_commands.h"

#include <algorithm>

SNMP_Table_Command::SNMP_Table_Command(SNMP_Table_Document& document, const QString& text, Shown shown,
                                       bool show_when_done)
    : QUndoCommand(text), document_(document), shown_(std::move(shown)), show_when_done_(show_when_done)
{
}

void SNMP_Table_Command::undo()
{
    Undo();
    if (shown_)
        shown_(Area());
}

void SNMP_Table_Command::redo()
{
    Redo();
    // done_ is still false only during the redo() that the push makes.
    if (shown_ && (done_ || show_when_done_))
        shown_(Area());
    done_ = true;
}

// before_ is declared ahead of after_, so the block's size is read before the move empties it.
SNMP_Block_Command::SNMP_Block_Command(SNMP_Table_Document& document, int row, int field, SNMP_Block block,
                                       const QString& text, Shown shown, bool show_when_done)
    : SNMP_Table_Command(document, text, std::move(shown), show_when_done), row_(row), field_(field),
      before_(document.Block(row, field, block.rows, block.fields)), after_(std::move(block))
{
}

void SNMP_Block_Command::Undo()
{
    document_.Set_Block(row_, field_, before_);
}

void SNMP_Block_Command::Redo()
{
    document_.Set_Block(row_, field_, after_);
}

SNMP_Row_Command::SNMP_Row_Command(SNMP_Table_Document& document, Kind kind, int row, const QString& text,
                                   Shown shown)
    : SNMP_Table_Command(document, text, std::move(shown), false), kind_(kind), row_(row)
{
}

void SNMP_Row_Command::Redo()
{
    gone_ = kind_ == Insert ? document_.Insert_Row(row_, SNMP_Request{}) : document_.Remove_Row(row_, SNMP_Request{});
}

void SNMP_Row_Command::Undo()
{
    // gone_ returns to where it left: the bottom after an Insert, row_ after a Delete, which
    // pushes the blank last row out again.
    if (kind_ == Insert)
        document_.Remove_Row(row_, std::move(gone_));
    else
        document_.Insert_Row(row_, std::move(gone_));
    gone_ = SNMP_Request{};
}

SNMP_Replace_Table_Command::SNMP_Replace_Table_Command(SNMP_Table_Document& document, SNMP_Request_Table table,
                                                       const QString& text, Shown shown)
    : SNMP_Table_Command(document, text, std::move(shown), true), other_(std::move(table))
{
}

SNMP_Insert_Rows_Command::SNMP_Insert_Rows_Command(SNMP_Table_Document& document, int row,
                                                   const std::vector<SNMP_Request>& rows, const QString& text,
                                                   Shown shown)
    : SNMP_Table_Command(document, text, std::move(shown), true), row_(row),
      added_(std::min(static_cast<int>(rows.size()), SNMP_Table_Rows - row)),
      before_(document.Block(row, 0, SNMP_Table_Rows - row, SNMP_Field_Count)), after_(before_.rows, SNMP_Field_Count)
{
    // With 3 rows added, after_ rows 0 to 2 are the new ones and row 3 is before_ row 0; the last
    // 3 rows of before_ are not carried over.
    for (int r = 0; r < after_.rows; ++r) {
        for (int f = 0; f < SNMP_Field_Count; ++f)
            after_.At(r, f) = r < added_ ? rows[static_cast<size_t>(r)].field[static_cast<size_t>(f)]
                                         : before_.At(r - added_, f);
    }
}
