/*
 * Wraps the request table in a QObject and tells listeners which rows changed. Load, Set_Block,
 * Insert_Row, Remove_Row and Swap_Table change the table first and then call Announce, so a
 * listener reads the new content. Insert_Row and Remove_Row each return the row they push out,
 * which lets one reverse the other.
 */
#include "format/snmp_table_document.h"

#include <algorithm>

SNMP_Table_Document::SNMP_Table_Document(QObject* parent) : QObject(parent) {}

Result<void> SNMP_Table_Document::Load(const QString& path, bool* first_node_not_root)
{
    Result<void> loaded = Load_SNMP_Table(table_, path, first_node_not_root);
    // Announced after a failed load too, because the table has been reset by then.
    Announce(0, SNMP_Table_Rows - 1);
    return loaded;
}

// Both ends are zero-based and inclusive.
void SNMP_Table_Document::Announce(int first, int last)
{
    emit Rows_Changed(first, last);
}

// Cells outside the table are clipped: a block of 5 rows at row -2 writes its rows 2 to 4 into
// table rows 0 to 2.
void SNMP_Table_Document::Set_Block(int row, int field, const SNMP_Block& block)
{
    // In 64 bits: a block placed far down or as tall as an int can be must not wrap around.
    const int first_row = std::max(row, 0);
    const int last_row = static_cast<int>(std::min<qint64>(qint64{row} + block.rows, SNMP_Table_Rows) - 1);
    const int first_field = std::max(field, 0);
    const int last_field = static_cast<int>(std::min<qint64>(qint64{field} + block.fields, SNMP_Field_Count) - 1);
    // An empty block, or one wholly outside, changes nothing and sends no signal.
    if (first_row > last_row || first_field > last_field)
        return;
    for (int r = first_row; r <= last_row; ++r) {
        SNMP_Request& request = table_.rows[static_cast<size_t>(r)];
        for (int f = first_field; f <= last_field; ++f)
            request.field[static_cast<size_t>(f)] = block.At(r - row, f - field);
    }
    Announce(first_row, last_row);
}

SNMP_Block SNMP_Table_Document::Block(int row, int field, int rows, int fields) const
{
    if (row < 0 || row >= SNMP_Table_Rows || field < 0 || field >= SNMP_Field_Count)
        return SNMP_Block();
    // Asking for 10 rows at row 898 gives 2; a negative count gives 0.
    rows = std::clamp(std::min(rows, SNMP_Table_Rows - row), 0, SNMP_Table_Rows);
    fields = std::clamp(std::min(fields, SNMP_Field_Count - field), 0, SNMP_Field_Count);
    SNMP_Block block(rows, fields);
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < fields; ++f)
            block.At(r, f) = Cell(row + r, field + f);
    return block;
}

SNMP_Request SNMP_Table_Document::Insert_Row(int row, SNMP_Request content)
{
    if (row < 0 || row >= SNMP_Table_Rows)
        return content;
    auto& rows = table_.rows;
    // Taken out before the shift overwrites it; passing it to Remove_Row with the same row
    // restores the table.
    SNMP_Request dropped = std::move(rows.back());
    // Moving keeps the texts' shared buffers: a full table shifts without copying one text.
    std::move_backward(rows.begin() + row, rows.end() - 1, rows.end());
    rows[static_cast<size_t>(row)] = std::move(content);
    Announce(row, SNMP_Table_Rows - 1);
    return dropped;
}

SNMP_Request SNMP_Table_Document::Remove_Row(int row, SNMP_Request last)
{
    if (row < 0 || row >= SNMP_Table_Rows)
        return last;
    auto& rows = table_.rows;
    SNMP_Request removed = std::move(rows[static_cast<size_t>(row)]);
    // For the last row the range is empty, and only the assignment below takes effect.
    std::move(rows.begin() + row + 1, rows.end(), rows.begin() + row);
    rows.back() = std::move(last);
    Announce(row, SNMP_Table_Rows - 1);
    return removed;
}

// Exchanges the vectors without copying rows; a second call swaps back. The table passed in must
// hold SNMP_Table_Rows rows, as the other methods index up to that count.
void SNMP_Table_Document::Swap_Table(SNMP_Request_Table& table)
{
    std::swap(table_.rows, table.rows);
    Announce(0, SNMP_Table_Rows - 1);
}
