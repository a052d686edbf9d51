/*
 * Carries out edits of the request table as steps that can be undone and redone, each keeping the
 * cells or row it needs to go either way.
 */
#include "editors/snmp_table_commands.h"

// Build the step while the document still holds the old cells: before_ is read from it here, with
// the size of the new block.
SNMP_Block_Command::SNMP_Block_Command(SNMP_Table_Document& document, int row, int field, SNMP_Block block,
                                       const QString& text)
    : SNMP_Table_Command(text), document_(document), row_(row), field_(field),
      before_(document.Block(row, field, block.rows, block.fields)), after_(std::move(block))
{
}

void SNMP_Block_Command::undo()
{
    document_.Set_Block(row_, field_, before_);
}

void SNMP_Block_Command::redo()
{
    document_.Set_Block(row_, field_, after_);
}

SNMP_Row_Command::SNMP_Row_Command(SNMP_Table_Document& document, Kind kind, int row, const QString& text)
    : SNMP_Table_Command(text), document_(document), kind_(kind), row_(row)
{
}

void SNMP_Row_Command::redo()
{
    gone_ = kind_ == Insert ? document_.Insert_Row(row_, SNMP_Request{}) : document_.Remove_Row(row_, SNMP_Request{});
}

void SNMP_Row_Command::undo()
{
    if (kind_ == Insert)
        document_.Remove_Row(row_, std::move(gone_));
    else
        document_.Insert_Row(row_, std::move(gone_));
    // The document holds the row again, so no second copy is kept; the next redo fills gone_ anew.
    gone_ = SNMP_Request{};
}

SNMP_Replace_Table_Command::SNMP_Replace_Table_Command(SNMP_Table_Document& document, SNMP_Request_Table table,
                                                       const QString& text)
    : SNMP_Table_Command(text), document_(document), other_(std::move(table))
{
}
