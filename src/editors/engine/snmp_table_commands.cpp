/*
 * Carries the undo steps out on the document. The base class runs the derived class's step first
 * and only then reports the changed area, so whoever is told finds the table as the step left it.
 * A block step keeps both the old and the new texts, while the other steps trade their contents
 * with the document at each turn. QUndoStack calls redo as a command is pushed, so building a
 * command only reads the table.
 */
#include "editors/engine/snmp_table_commands.h"

#include <algorithm>
#include <utility>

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
    if (shown_ && (done_ || show_when_done_))
        shown_(Area());
    // Set after the test above, so that the first run is told apart from a later redo.
    done_ = true;
}

// Members are set in the order of their declaration: before_ reads the old texts, using the size
// of `block`, before after_ moves it away.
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
    gone_ = kind_ == Insert ? document_.Insert_Rows(row_, std::vector<SNMP_Marked_Row>(1))
                            : document_.Remove_Rows(row_, std::vector<SNMP_Marked_Row>(1));
}

void SNMP_Row_Command::Undo()
{
    // The exchange leaves gone_ empty until the next Redo fills it again.
    if (kind_ == Insert)
        document_.Remove_Rows(row_, std::exchange(gone_, {}));
    else
        document_.Insert_Rows(row_, std::exchange(gone_, {}));
}

SNMP_Replace_Table_Command::SNMP_Replace_Table_Command(SNMP_Table_Document& document, SNMP_Request_Table table,
                                                       const QString& text, Shown shown)
    : SNMP_Table_Command(document, text, std::move(shown), true), other_(std::move(table))
{
}

// added_ is declared ahead of rows_, so the size is read before the move. Five rows put in at
// SNMP_Table_Rows - 3 give added_ 3, and the resize drops the last two; a `row` past the end gives
// 0.
SNMP_Insert_Rows_Command::SNMP_Insert_Rows_Command(SNMP_Table_Document& document, int row,
                                                   std::vector<SNMP_Marked_Row> rows, const QString& text,
                                                   Shown shown)
    : SNMP_Table_Command(document, text, std::move(shown), true), row_(row),
      added_(std::max(0, std::min(static_cast<int>(rows.size()), SNMP_Table_Rows - row))), rows_(std::move(rows))
{
    rows_.resize(static_cast<size_t>(added_));
}

void SNMP_Insert_Rows_Command::Redo()
{
    gone_ = document_.Insert_Rows(row_, std::exchange(rows_, {}));
}

void SNMP_Insert_Rows_Command::Undo()
{
    rows_ = document_.Remove_Rows(row_, std::exchange(gone_, {}));
}
