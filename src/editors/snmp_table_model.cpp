#include "editors/snmp_table_model.h"

#include "format/snmp_reading.h"
#include "format/storage_warnings.h"
#include "kit/warning_mark.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace {

const QColor Enable_Colour(0xFF, 0xDA, 0xB0);  // light orange
const QColor Address_Colour(0xD4, 0xE8, 0xFF); // light blue
const QColor Past_End_Colour(0xE4, 0xE4, 0xE4);
const QColor Past_End_Text(0x80, 0x80, 0x80);

// Enable alone is no work of the user's: a reset row holds "Y" there, an inserted row nothing, and
// both are the same empty row until something else is typed into it.
bool Holds_Only_Enable(const SNMP_Request& row)
{
    // Skipping the first entry relies on Enable being field 0. Fields of spaces alone count as
    // empty.
    return std::all_of(row.field.begin() + 1, row.field.end(), [](const QString& t) { return t.trimmed().isEmpty(); });
}

} // namespace

SNMP_Table_Model::SNMP_Table_Model(SNMP_Table_Editor& editor, const UI_Text_Table& texts, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), document_(editor.Document()), texts_(texts),
      end_(editor.Table().Leading_Run())
{
    connect(&document_, &SNMP_Table_Document::Rows_Changed, this, [this](int first, int last) {
        // Enable and Version decide the marks of the other cells of the row.
        Rows_Changed(first, last);
        Update_End();
        Update_Shared_Positions();
    });
    shared_positions_ = Shared_Position_Rows(document_.Table());
}

int SNMP_Table_Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SNMP_Table_Rows;
}

int SNMP_Table_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SNMP_Field_Count;
}

const SNMP_Request& SNMP_Table_Model::Row(const QModelIndex& index) const
{
    return document_.Table().rows[static_cast<size_t>(index.row())];
}

const QString& SNMP_Table_Model::Text(const QModelIndex& index) const
{
    return document_.Cell(index.row(), index.column());
}

bool SNMP_Table_Model::Cell_In_Use(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || Text(index).trimmed().isEmpty())
        return false;
    return index.column() != static_cast<int>(SNMP_Field::Enable) || !Holds_Only_Enable(Row(index));
}

QVariant SNMP_Table_Model::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int field = index.column();
    const bool check_box = SNMP_Field_Editor(field) == Grid_Editor::Check_Box;
    switch (role) {
    case Qt::DisplayRole:
        if (check_box)
            return {};
        if (Is_Password_Field(field))
            return QString(Text(index).size(), Password_Mask_Char);
        return Text(index);
    case Qt::EditRole:
        return Text(index);
    // A screen reader names a check box by its column (the state says ticked or not) and never
    // reads a password, only whether one is set.
    case Qt::AccessibleTextRole:
        if (check_box)
            return titles_.value(field);
        if (Is_Password_Field(field))
            return texts_[Text(index).isEmpty() ? Text_Password_Empty : Text_Password_Set];
        return {};
    case Qt::CheckStateRole:
        if (!check_box || (field == static_cast<int>(SNMP_Field::Enable) && Holds_Only_Enable(Row(index))))
            return {};
        // Ticked exactly when the device reads it as set.
        return static_cast<int>(Read_Check_Box(field, Text(index)) ? Qt::Checked : Qt::Unchecked);
    case Qt::BackgroundRole:
        if (index.row() >= end_)
            return QBrush(Past_End_Colour);
        if (!SNMP_Cell_Warning(document_.Table().rows[static_cast<size_t>(index.row())], field, texts_).isEmpty()
            || (field == static_cast<int>(SNMP_Field::Position) && Shares_Position(index.row()))
            || (Marked && Marked(index.row(), field)))
            return QBrush(Warning_Mark_Colour);
        if (field == static_cast<int>(SNMP_Field::Enable))
            return QBrush(Enable_Colour);
        if (field == static_cast<int>(SNMP_Field::IP_Address) || field == static_cast<int>(SNMP_Field::Version))
            return QBrush(Address_Colour);
        return {};
    case Qt::ForegroundRole:
        if (index.row() >= end_)
            return QBrush(Past_End_Text);
        return {};
    // A screen reader says the mark's reason as the cell's description.
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        QString why = index.row() >= end_ ? QString()
            : SNMP_Cell_Warning(document_.Table().rows[static_cast<size_t>(index.row())], field, texts_);
        if (field == static_cast<int>(SNMP_Field::Position) && Shares_Position(index.row())) {
            const QString same = Shared_Position_Warning(document_.Table(), shared_positions_, index.row(), texts_);
            why = why.isEmpty() ? same : why + u'\n' + same;
        }
        if (!why.isEmpty())
            return why;
        const QString note = Hint ? Hint(index.row(), field) : QString();
        return note.isEmpty() ? QVariant() : QVariant(note);
    }
    default:
        return {};
    }
}

bool SNMP_Table_Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    QString text;
    if (role == Qt::EditRole)
        text = value.toString();
    else if (role == Qt::CheckStateRole && SNMP_Field_Editor(index.column()) == Grid_Editor::Check_Box)
        text = value.toInt() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N");
    else
        return false;
    // No dataChanged is emitted here; the repaint follows from the document's Rows_Changed signal.
    // True means the value was passed on, not that the text differed.
    editor_.Set_Text(index.row(), index.column(), text);
    return true;
}

Qt::ItemFlags SNMP_Table_Model::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    // Check boxes change by click or Space in their delegate; they have no editor to open.
    if (SNMP_Field_Editor(index.column()) == Grid_Editor::Check_Box) {
        // This must agree with CheckStateRole in data: where no box is shown, none may be ticked.
        if (index.column() == static_cast<int>(SNMP_Field::Enable) && Holds_Only_Enable(Row(index)))
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant SNMP_Table_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount())
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(section + 1);
        if (role == Qt::BackgroundRole && Row_Colour) {
            const QColor colour = Row_Colour(section);
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        return {};
    }
    if (section < 0 || section >= SNMP_Field_Count)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return titles_.value(section);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return hints_.value(section);
    case Grid_Editor_Role:
        return static_cast<int>(SNMP_Field_Editor(section));
    default:
        return {};
    }
}

void SNMP_Table_Model::Set_Headers(const QStringList& titles, const QStringList& hints)
{
    titles_ = titles;
    hints_ = hints;
    emit headerDataChanged(Qt::Horizontal, 0, SNMP_Field_Count - 1);
}

void SNMP_Table_Model::Rows_Changed(int first, int last)
{
    emit dataChanged(index(first, 0), index(last, SNMP_Field_Count - 1));
}

bool SNMP_Table_Model::Shares_Position(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < shared_positions_.size() && shared_positions_[static_cast<size_t>(row)] >= 0;
}

void SNMP_Table_Model::Update_Shared_Positions()
{
    // An edit of one row may mark or clear the Position of a row far from it.
    std::vector<int> shared = Shared_Position_Rows(document_.Table());
    const int column = static_cast<int>(SNMP_Field::Position);
    for (size_t r = 0; r < shared.size(); ++r)
        if (shared[r] != shared_positions_[r]) {
            shared_positions_[r] = shared[r];
            const QModelIndex cell = index(static_cast<int>(r), column);
            emit dataChanged(cell, cell);
        }
}

void SNMP_Table_Model::Update_End()
{
    const int end = document_.Table().Leading_Run();
    if (end == end_)
        return;
    // When the end moves from 5 to 8, rows 5 to 8 are repainted; row 8 stays grey and is merely
    // drawn again. The clamp matters for a full table, where an end of 900 would name a row after
    // the last, 899.
    const int first = std::min(end, end_);
    const int last = std::min(std::max(end, end_), rowCount() - 1);
    // Set before the signal, because views answer dataChanged by calling data, which compares rows
    // with end_.
    end_ = end;
    if (first <= last)
        Rows_Changed(first, last);
}
