/*
 * Turns each request of the user into at most one command on the undo stack; the table itself is
 * written when the stack runs that command. Most cell operations build the wanted block first, and
 * Push_Block wraps it with its step name and the callback that emits Area_Changed. Clear, Cut,
 * Fill_Down and the paste of a single value share Set_Picked, which pushes nothing when no text
 * would change. Operations on whole rows have commands of their own, since marks travel with the
 * rows.
 */
#include "editors/engine/snmp_table_editor.h"

#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QUndoStack>
#include <algorithm>

namespace {

// Nothing but Enable: such a row may fall out at the bottom when rows come in.
bool Is_Free(const SNMP_Request& row)
{
    return std::all_of(row.field.begin() + 1, row.field.end(), [](const QString& t) { return Is_Blank(t); });
}

} // namespace

SNMP_Table_Editor::SNMP_Table_Editor(const UI_Text_Table& texts, QObject* parent)
    : QObject(parent), texts_(texts), stack_(new QUndoStack(this))
{
}

SNMP_Table_Editor::~SNMP_Table_Editor() = default;

QString SNMP_Table_Editor::Step_Name(int text) const
{
    // A button's mnemonic marker is no part of "Undo Delete Row".
    QString name = texts_[text];
    // A doubled ampersand stands for a real one, so it is parked as \x01 while the single markers
    // are removed: "Cu&t && Paste" becomes "Cut & Paste".
    name.replace(QLatin1String("&&"), QLatin1String("\x01"));
    name.remove(u'&');
    name.replace(QLatin1String("\x01"), QLatin1String("&"));
    return name;
}

SNMP_Table_Command::Shown SNMP_Table_Editor::Shown()
{
    return [this](const SNMP_Area& area) { emit Area_Changed(area); };
}

Result<SNMP_Table_File> SNMP_Table_Editor::Load(const QString& path)
{
    Result<SNMP_Table_File> loaded = document_.Load(path);
    // The old steps hold texts and rows of the table before the load, and undoing one would write
    // them into the new table. The history goes whatever result the load returned.
    stack_->clear();
    return loaded;
}

void SNMP_Table_Editor::Push_Block(int row, int field, SNMP_Block block, int text, bool show)
{
    stack_->push(new SNMP_Block_Command(document_, row, field, std::move(block), Step_Name(text), Shown(), show));
}

bool SNMP_Table_Editor::Set_Text(int row, int field, const QString& text)
{
    if (row < 0 || row >= SNMP_Table_Rows || field < 0 || field >= SNMP_Field_Count)
        return false;
    SNMP_Block block(1, 1);
    block.At(0, 0) = field == static_cast<int>(SNMP_Field::OID) && Name_To_OID ? Name_To_OID(text) : text;
    // Compared after a name has been turned into its number, so typing the name of the OID already
    // in the cell adds no step.
    if (document_.Cell(row, field) == block.At(0, 0))
        return false;
    Push_Block(row, field, std::move(block), SNMP_Field_Title(field), false);
    return true;
}

// Changes the picked cells in a copy of the whole rectangle and pushes that as one step; cells not
// picked are written back with their own texts. `value` is given offsets within the area, while
// Picked is asked with places in the table: in an area starting at row 4, the second row is 1 for
// `value` and 5 for Picked. An unchanged block is not pushed, because a push would also throw away
// the steps waiting for redo.
bool SNMP_Table_Editor::Set_Picked(const SNMP_Cells& cells, const std::function<QString(int row, int field)>& value,
                                   int text)
{
    const SNMP_Area& a = cells.area;
    const SNMP_Block before = document_.Block(a.row, a.field, a.rows, a.fields);
    SNMP_Block block = before;
    for (int i = 0; i < block.rows; ++i)
        for (int j = 0; j < block.fields; ++j)
            if (cells.Picked(a.row + i, a.field + j))
                block.At(i, j) = value(i, j);
    if (block == before)
        return false;
    Push_Block(a.row, a.field, std::move(block), text, true);
    return true;
}

SNMP_Paste_Cut SNMP_Table_Editor::Paste(const SNMP_Block& pasted, const SNMP_Cells& at)
{
    if (pasted.rows == 0 || pasted.fields == 0)
        return {};
    const SNMP_Area& a = at.area;
    // One value on a larger area fills its picked cells. One value on one cell takes the general
    // way below, which pushes a step even when the text stays the same.
    if (pasted.rows == 1 && pasted.fields == 1 && (a.rows > 1 || a.fields > 1)) {
        Set_Picked(at, [&](int, int j) { return SNMP_Normalized_Value(a.field + j, pasted.At(0, 0)); }, Text_Paste);
        return {};
    }
    // Five rows pasted at SNMP_Table_Rows - 3 give 3 here, and the other 2 are returned as cut
    // off. The area must start inside the table, since clamp needs an upper bound that is not
    // below the lower one.
    const int rows = std::clamp(pasted.rows, 0, SNMP_Table_Rows - a.row);
    const int fields = std::clamp(pasted.fields, 0, SNMP_Field_Count - a.field);
    SNMP_Block block(rows, fields);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < fields; ++j)
            block.At(i, j) = SNMP_Normalized_Value(a.field + j, pasted.At(i, j));
    if (rows > 0 && fields > 0)
        Push_Block(a.row, a.field, std::move(block), Text_Paste, true);
    return {pasted.rows - rows, pasted.fields - fields};
}

bool SNMP_Table_Editor::Clear(const SNMP_Cells& cells)
{
    return Set_Picked(cells, [&](int, int j) { return SNMP_Cleared_Value(cells.area.field + j); }, Text_Clear);
}

bool SNMP_Table_Editor::Cut(const SNMP_Cells& cells)
{
    return Set_Picked(cells, [&](int, int j) { return SNMP_Cleared_Value(cells.area.field + j); }, Text_Cut);
}

bool SNMP_Table_Editor::Fill_Down(const SNMP_Cells& cells)
{
    SNMP_Cells from = cells;
    SNMP_Area& a = from.area;
    // An area of row 4 alone becomes rows 3 to 4, with row 3 as the source. Row 0 has nothing
    // above it to copy.
    if (a.rows == 1) {
        if (a.row == 0)
            return false;
        --a.row;
        ++a.rows;
    }
    const SNMP_Block source = document_.Block(a.row, a.field, 1, a.fields);
    // Asks the caller's own picks and leaves out the source row, which is in the rectangle only to
    // be read.
    const auto picked = [&](int row, int field) { return row > a.row && cells.Picked(row, field); };
    return Set_Picked({a, picked}, [&](int, int j) { return source.At(0, j); }, Text_Fill_Down);
}

void SNMP_Table_Editor::Delete_Row(int row)
{
    if (row < 0 || row >= SNMP_Table_Rows)
        return;
    stack_->push(new SNMP_Row_Command(document_, SNMP_Row_Command::Delete, row, Step_Name(Text_Delete_Row), Shown()));
}

void SNMP_Table_Editor::Insert_Row(int row)
{
    if (row < 0 || row >= SNMP_Table_Rows)
        return;
    stack_->push(new SNMP_Row_Command(document_, SNMP_Row_Command::Insert, row, Step_Name(Text_Insert_Row), Shown()));
}

bool SNMP_Table_Editor::Paste_Row(int row, const QStringList& texts)
{
    // The texts go in as they are, without Name_To_OID or SNMP_Normalized_Value, so a copied row
    // comes back unaltered. A step is pushed even if the row already holds them.
    if (row < 0 || row >= SNMP_Table_Rows || texts.size() != SNMP_Field_Count)
        return false;
    SNMP_Block block(1, SNMP_Field_Count);
    for (int f = 0; f < SNMP_Field_Count; ++f)
        block.At(0, f) = texts[f];
    Push_Block(row, 0, std::move(block), Text_Paste_Row, false);
    return true;
}

void SNMP_Table_Editor::Import(SNMP_Request_Table table)
{
    stack_->push(new SNMP_Replace_Table_Command(document_, std::move(table), Step_Name(Text_Import), Shown()));
}

SNMP_Rows_Added SNMP_Table_Editor::Insert_Rows_After(int row, const std::vector<SNMP_Added_Row>& rows)
{
    const SNMP_Request_Table& table = document_.Table();
    // A `row` of -1 puts the rows at the very top; one beyond the leading run is pulled back to
    // its end.
    const int at = std::clamp(row + 1, 0, table.Leading_Run());
    // Counts free rows from the bottom up and stops at the first one in use, so a free row between
    // used ones makes no room. With two free rows at the bottom and five rows offered, two are
    // added and three left out.
    int room = 0;
    while (room < SNMP_Table_Rows - at && Is_Free(table.rows[static_cast<size_t>(SNMP_Table_Rows - 1 - room)]))
        ++room;
    SNMP_Rows_Added result;
    result.first = at;
    result.added = std::min(static_cast<int>(rows.size()), room);
    result.left_out = static_cast<int>(rows.size()) - result.added;
    if (result.added == 0)
        return result;
    std::vector<SNMP_Added_Row> added(rows.begin(), rows.begin() + result.added);
    // `room` is at most the number of rows from `at` to the end, so the command's own limit cuts
    // nothing more and its area agrees with `result`.
    stack_->push(new SNMP_Insert_Rows_Command(document_, at, std::move(added), Step_Name(Text_Add_From_Agent_Step), Shown()));
    return result;
}
