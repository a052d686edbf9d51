/*
 * Keeps the texts and the review marks in two parallel arrays under the same row index, so
 * whatever shifts one must shift the other by the same count. Writers finish both arrays before
 * they emit Rows_Changed, so a directly connected slot reads the final state. Insert_Rows and
 * Remove_Rows mirror each other: what one returns is what the other needs to undo it.
 */
#include "format/snmp_table_document.h"

#include <algorithm>

SNMP_Table_Document::SNMP_Table_Document(QObject* parent) : QObject(parent) {}

// The field is compared as a number, so one outside the table matches no mark and gives the empty
// hint.
QString SNMP_Table_Document::Review_Hint(int row, int field) const
{
    if (row < 0 || row >= SNMP_Table_Rows)
        return QString();
    for (const auto& [marked, hint] : review_[static_cast<size_t>(row)])
        if (static_cast<int>(marked) == field)
            return hint;
    return QString();
}

bool SNMP_Table_Document::Has_Review_Marks() const
{
    return std::any_of(review_.begin(), review_.end(), [](const SNMP_Review_Marks& marks) { return !marks.empty(); });
}

// The marks go and the whole table is announced whether or not the read succeeded; the caller
// learns of a failure only from the result.
Result<SNMP_Table_File> SNMP_Table_Document::Load(const QString& path)
{
    Result<SNMP_Table_File> loaded = Load_SNMP_Table(table_, path);
    for (SNMP_Review_Marks& marks : review_) marks.clear();
    Announce(0, SNMP_Table_Rows - 1);
    return loaded;
}

void SNMP_Table_Document::Announce(int first, int last)
{
    emit Rows_Changed(first, last);
}

void SNMP_Table_Document::Set_Block(int row, int field, const SNMP_Block& block)
{
    // In 64 bits: a block placed far down or as tall as an int can be must not wrap around.
    const int first_row = std::max(row, 0);
    // Row 898 with a block of 5 rows gives min(903, 900) - 1 = 899, so two rows are written. Row
    // -2 with the same block gives rows 0 to 2.
    const int last_row = static_cast<int>(std::min<qint64>(qint64{row} + block.rows, SNMP_Table_Rows) - 1);
    const int first_field = std::max(field, 0);
    const int last_field = static_cast<int>(std::min<qint64>(qint64{field} + block.fields, SNMP_Field_Count) - 1);
    // An empty block, or one wholly outside the table, ends before it starts: nothing is written
    // or announced.
    if (first_row > last_row || first_field > last_field)
        return;
    for (int r = first_row; r <= last_row; ++r) {
        SNMP_Request& request = table_.rows[static_cast<size_t>(r)];
        // Offsets count from the unclipped corner: placed at row -2, the block's third row lands
        // in row 0.
        for (int f = first_field; f <= last_field; ++f)
            request.field[static_cast<size_t>(f)] = block.At(r - row, f - field);
        // Marks on the row's other fields stay, since those cells were not written.
        std::erase_if(review_[static_cast<size_t>(r)], [&](const auto& mark) {
            const int f = static_cast<int>(mark.first);
            return f >= first_field && f <= last_field;
        });
    }
    Announce(first_row, last_row);
}

// A start outside the table gives an empty block; unlike Set_Block, a negative start is not
// clipped to the part inside.
SNMP_Block SNMP_Table_Document::Block(int row, int field, int rows, int fields) const
{
    if (row < 0 || row >= SNMP_Table_Rows || field < 0 || field >= SNMP_Field_Count)
        return SNMP_Block();
    // Comparing with the rows left avoids adding row and rows, which could overflow. A negative
    // count becomes 0.
    rows = std::clamp(std::min(rows, SNMP_Table_Rows - row), 0, SNMP_Table_Rows);
    fields = std::clamp(std::min(fields, SNMP_Field_Count - field), 0, SNMP_Field_Count);
    SNMP_Block block(rows, fields);
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < fields; ++f)
            block.At(r, f) = Cell(row + r, field + f);
    return block;
}

// An insertion that cannot take place hands the given rows back and announces nothing.
std::vector<SNMP_Marked_Row> SNMP_Table_Document::Insert_Rows(int row, std::vector<SNMP_Marked_Row> rows)
{
    if (row < 0 || row >= SNMP_Table_Rows || rows.empty())
        return rows;
    // Rows beyond the bottom are discarded, not returned: five rows inserted at 898 become two.
    if (rows.size() > static_cast<size_t>(SNMP_Table_Rows - row))
        rows.resize(static_cast<size_t>(SNMP_Table_Rows - row));
    const auto count = static_cast<std::ptrdiff_t>(rows.size());
    const size_t end = static_cast<size_t>(SNMP_Table_Rows) - rows.size();
    auto& texts = table_.rows;
    std::vector<SNMP_Marked_Row> dropped(rows.size());
    // The bottom rows must be taken out first, because the shift below overwrites them.
    for (size_t i = 0; i < rows.size(); ++i)
        dropped[i] = {std::move(texts[end + i]), std::move(review_[end + i])};
    // Moving keeps the texts' shared buffers: a full table shifts without copying one text.
    std::move_backward(texts.begin() + row, texts.end() - count, texts.end());
    // The ranges overlap and the target lies higher, so the last row has to move first. Two rows
    // inserted at 10 send rows 10 to 897 to 12 to 899.
    std::move_backward(review_.begin() + row, review_.end() - count, review_.end());
    for (size_t i = 0; i < rows.size(); ++i) {
        texts[static_cast<size_t>(row) + i] = std::move(rows[i].row);
        review_[static_cast<size_t>(row) + i] = std::move(rows[i].review);
    }
    Announce(row, SNMP_Table_Rows - 1);
    return dropped;
}

// The size of `last` decides how many rows go, so a plain deletion must pass as many rows to fill
// the bottom.
std::vector<SNMP_Marked_Row> SNMP_Table_Document::Remove_Rows(int row, std::vector<SNMP_Marked_Row> last)
{
    if (row < 0 || row >= SNMP_Table_Rows || last.empty())
        return last;
    if (last.size() > static_cast<size_t>(SNMP_Table_Rows - row))
        last.resize(static_cast<size_t>(SNMP_Table_Rows - row));
    const auto count = static_cast<std::ptrdiff_t>(last.size());
    const size_t end = static_cast<size_t>(SNMP_Table_Rows) - last.size();
    auto& texts = table_.rows;
    std::vector<SNMP_Marked_Row> removed(last.size());
    for (size_t i = 0; i < last.size(); ++i)
        removed[i] = {std::move(texts[static_cast<size_t>(row) + i]), std::move(review_[static_cast<size_t>(row) + i])};
    // Here the target lies lower, so moving from the front reads each row before it is
    // overwritten.
    std::move(texts.begin() + row + count, texts.end(), texts.begin() + row);
    std::move(review_.begin() + row + count, review_.end(), review_.begin() + row);
    for (size_t i = 0; i < last.size(); ++i) {
        texts[end + i] = std::move(last[i].row);
        review_[end + i] = std::move(last[i].review);
    }
    Announce(row, SNMP_Table_Rows - 1);
    return removed;
}

// The caller's table receives the previous texts, so a second call with it restores them, but not
// the marks cleared here.
void SNMP_Table_Document::Swap_Table(SNMP_Request_Table& table)
{
    std::swap(table_.rows, table.rows);
    for (SNMP_Review_Marks& marks : review_) marks.clear();
    Announce(0, SNMP_Table_Rows - 1);
}

// Announces one span from the first marked row to the last, including unmarked rows between: marks
// on rows 3 and 7 announce 3 to 7. Without marks it stays silent.
void SNMP_Table_Document::Clear_Review_Marks()
{
    int first = SNMP_Table_Rows;
    int last = -1;
    for (int r = 0; r < SNMP_Table_Rows; ++r) {
        if (SNMP_Review_Marks& marks = review_[static_cast<size_t>(r)]; !marks.empty()) {
            marks.clear();
            first = std::min(first, r);
            last = r;
        }
    }
    if (last >= 0)
        Announce(first, last);
}
