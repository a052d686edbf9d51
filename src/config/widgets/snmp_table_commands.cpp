/*
 * Undoable edits of the SNMP table, each a pair of opposite calls on the document. A block edit
 * keeps the cells from before and after it, while a row edit keeps the row that the document hands
 * back on redo, so that undo can return it.
 */
#include "config/widgets/snmp_table_commands.h"

// `before_` takes its size from `block`, so the class must declare it ahead of `after_`, which
// moves the block away.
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

SNMP_Insert_Row_Command::SNMP_Insert_Row_Command(SNMP_Table_Document& document, int row, const QString& text)
    : SNMP_Table_Command(text), document_(document), row_(row)
{
}

void SNMP_Insert_Row_Command::redo()
{
    dropped_ = document_.Insert_Row(row_, SNMP_Request{});
}

void SNMP_Insert_Row_Command::undo()
{
    document_.Remove_Row(row_, std::move(dropped_));
    // The moved-from row is replaced by a known empty one.
    dropped_ = SNMP_Request{};
}

SNMP_Delete_Row_Command::SNMP_Delete_Row_Command(SNMP_Table_Document& document, int row, const QString& text)
    : SNMP_Table_Command(text), document_(document), row_(row)
{
}

void SNMP_Delete_Row_Command::redo()
{
    removed_ = document_.Remove_Row(row_, SNMP_Request{});
}

void SNMP_Delete_Row_Command::undo()
{
    document_.Insert_Row(row_, std::move(removed_));
    removed_ = SNMP_Request{};
}

SNMP_Replace_Table_Command::SNMP_Replace_Table_Command(SNMP_Table_Document& document, SNMP_Request_Table table,
                                                       const QString& text)
    : SNMP_Table_Command(text), document_(document), other_(std::move(table))
{
}
