#include "format/snmp_table_import.h"

#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/windows_1252.h"

#include <algorithm>
#include <optional>

namespace {

// Cells and lines named in a warning; the rest are counted.
constexpr int Named_Cells = 10;

// A byte-order mark as Windows-1252 shows its UTF-8 bytes.
const QString Bom_As_Windows_1252 = QStringLiteral("\u00EF\u00BB\u00BF");

bool Is_Ascii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool All_Empty(const std::vector<QString>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); });
}

// A header cell as a spreadsheet may have mangled it: LibreOffice opening a UTF-8 file as
// Windows-1252 shows the byte-order mark as "ï»¿" and, when the name was quoted, keeps its quotes.
QString Header_Name(QString name, bool first)
{
    if (first) {
        if (name.startsWith(QChar(0xFEFF)))
            name.remove(0, 1);
        else if (name.startsWith(Bom_As_Windows_1252))
            name.remove(0, 3);
    }
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2).trimmed();
    return name;
}

} // namespace

bool Names_Request_Columns(const std::vector<QString>& names)
{
    bool address = false;
    bool oid = false;
    for (size_t c = 0; c < names.size(); ++c) {
        const QString name = Header_Name(names[c], c == 0);
        address = address || name.compare(QLatin1String(SNMP_Field_Name(SNMP_Field::IP_Address)), Qt::CaseInsensitive) == 0;
        oid = oid || name.compare(QLatin1String(SNMP_Field_Name(SNMP_Field::OID)), Qt::CaseInsensitive) == 0;
    }
    return address && oid;
}

QString Cell_Reference(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

Error Imported_Place(const Imported_Table& imported, const QString& file, int row, int field, const QString& text,
                     const UI_Text_Table& texts)
{
    const int line = row >= 0 && static_cast<size_t>(row) < imported.lines.size() ? imported.lines[static_cast<size_t>(row)] : 0;
    const int column = line > 0 && field >= 0 && field < SNMP_Field_Count ? imported.columns[static_cast<size_t>(field)] : 0;
    if (imported.cells_named && column > 0)
        return Error{file, line, column, Cell_Reference(line, column) + texts[Text_Colon] + text};
    return Error{file, line, column, text};
}

bool Protected_Formula(QStringView value)
{
    qsizetype i = 0;
    while (i < value.size() && value[i] == QLatin1Char('\''))
        ++i;
    // At least one apostrophe is required: '=1 is protected and so is ''=1, but =1 and 'abc are
    // not. Accepting several lets a value that itself begins with an apostrophe keep its own when
    // one is stripped.
    return i > 0 && Starts_Like_Formula(value.sliced(i));
}

bool Starts_Like_Formula(QStringView value)
{
    if (value.isEmpty())
        return false;
    const QChar c = value.front();
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
           || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

SNMP_Import_Builder::SNMP_Import_Builder(const UI_Text_Table& texts, bool strip_apostrophe)
    : texts_(texts), strip_apostrophe_(strip_apostrophe), table_(std::make_unique<SNMP_Request_Table>())
{
    // -1 means that the header has no such column. The array's zeros would claim the first column
    // for every field, and Header would take the first name it knows for a repeated one.
    column_of_field_.fill(-1);
}

SNMP_Import_Builder::~SNMP_Import_Builder() = default;

bool SNMP_Import_Builder::Fail(const QString& reason, int line, int column)
{
    error_ = Error{{}, line, column, reason};
    return false;
}

bool SNMP_Import_Builder::Record(const std::vector<QString>& fields, int line)
{
    if (error_)
        return false;
    if (!header_read_) {
        header_read_ = true;
        return Header(fields, line);
    }
    // Rows of nothing but empty fields count only when a row with data follows: spreadsheets
    // often write some at the end.
    if (All_Empty(fields)) {
        pending_empty_.push_back(line);
        return true;
    }
    // Named at the row that holds data: the empty rows before it would only count.
    if (rows_ + static_cast<qsizetype>(pending_empty_.size()) >= SNMP_Table_Rows)
        return Fail(texts_[Text_Too_Many_Rows], line);
    for (const int empty_line : pending_empty_)
        if (!Row({}, empty_line))
            return false;
    pending_empty_.clear();
    return Row(fields, line);
}

bool SNMP_Import_Builder::Record_Past_End(int line)
{
    if (error_)
        return false;
    return Fail(texts_[Text_Too_Many_Rows], line);
}

bool SNMP_Import_Builder::Header(const std::vector<QString>& names, int line)
{
    field_of_column_.assign(names.size(), -1);
    read_as_windows_1252_ = !names.empty() && names[0].startsWith(Bom_As_Windows_1252);
    for (size_t c = 0; c < names.size(); ++c) {
        if (names[c].contains(QChar(0)))
            return Fail(texts_[Text_Nul], line, static_cast<int>(c) + 1);
        const QString name = Header_Name(read_as_windows_1252_ ? Undo_Windows_1252_Reading(names[c]).value_or(names[c]) : names[c], c == 0);
        if (name.isEmpty())
            continue;
        int field = -1;
        for (int f = 0; f < SNMP_Field_Count && field < 0; ++f)
            if (name.compare(QLatin1String(SNMP_Field_Name(f)), Qt::CaseInsensitive) == 0)
                field = f;
        if (field < 0) {
            ignored_.append(name);
            continue;
        }
        int& column = column_of_field_[static_cast<size_t>(field)];
        if (column >= 0)
            return Fail(texts_[Text_Column_Twice] + name, line, static_cast<int>(c) + 1);
        column = static_cast<int>(c);
        field_of_column_[c] = field;
    }
    // Without either no row can be a request: a misspelt name would empty the whole table.
    for (const SNMP_Field required : {SNMP_Field::IP_Address, SNMP_Field::OID}) {
        if (column_of_field_[static_cast<size_t>(required)] >= 0)
            continue;
        QString reason = texts_[Text_Column_Required] + QLatin1String(SNMP_Field_Name(required));
        if (!ignored_.isEmpty())
            reason += texts_[Text_Not_Understood] + ignored_.join(texts_[Text_List_Separator]);
        return Fail(reason, line);
    }
    return true;
}

bool SNMP_Import_Builder::Row(const std::vector<QString>& fields, int line)
{
    if (rows_ == SNMP_Table_Rows)
        return Fail(texts_[Text_Too_Many_Rows], line);
    for (size_t c = 0; c < fields.size(); ++c) {
        const QString& value = fields[c];
        const int column = static_cast<int>(c) + 1;
        // A value under no known name was shifted there (a separator inside a value) or typed
        // beside the table: taking the row without it would lose it or misplace the rest.
        if ((c >= field_of_column_.size() || field_of_column_[c] < 0) && !value.isEmpty())
            return Fail(texts_[Text_Value_Without_Column], line, column);
        if (value.contains(QChar(0)))
            return Fail(texts_[Text_Nul], line, column);
        if (value.size() > SNMP_Field_Limit)
            return Fail(texts_[Text_Value_Too_Long], line, column);
    }
    lines_.push_back(line);
    SNMP_Request& row = table_->rows[static_cast<size_t>(rows_)];
    const SNMP_Request& fallbacks = SNMP_Fallback_Row();
    for (size_t f = 0; f < SNMP_Field_Count; ++f) {
        const int c = column_of_field_[f];
        if (c < 0) {
            row.field[f] = fallbacks.field[f];
        } else if (static_cast<size_t>(c) < fields.size()) {
            QString value = fields[static_cast<size_t>(c)];
            if (strip_apostrophe_ && Protected_Formula(value))
                value.remove(0, 1);
            if (read_as_windows_1252_ && !Is_Ascii(value)) {
                std::optional<QString> typed = Undo_Windows_1252_Reading(value);
                if (typed) {
                    value = std::move(*typed);
                    ++repaired_cells_;
                } else if (!decoded_as_windows_1252_) {
                    // Typed after the spreadsheet misread the file, or broken by it: nobody can tell.
                    return Fail(texts_[Text_Cannot_Decode_Again], line, c + 1);
                }
            }
            // A spreadsheet's TRUE, or 1, x, yes: read as a paste into the editor reads them. An empty
            // cell stays empty, which the device and the editor read as unticked.
            if (SNMP_Field_Editor(static_cast<int>(f)) == Grid_Editor::Check_Box && !value.trimmed().isEmpty()) {
                QString read = SNMP_Normalized_Value(static_cast<int>(f), value);
                if (read != value) {
                    check_box_cells_ << Cell_Name(line, c + 1) + QStringLiteral(" (") + value + QLatin1Char(')');
                    value = std::move(read);
                }
            }
            row.field[f] = std::move(value);
        } else {
            row.field[f] = QString(); // a short line: spreadsheets may leave off empty cells at the end
        }
    }
    ++rows_;
    return true;
}

int SNMP_Import_Builder::Field_At(int column) const
{
    return column >= 1 && static_cast<size_t>(column) <= field_of_column_.size() ? field_of_column_[static_cast<size_t>(column) - 1] : -1;
}

QString SNMP_Import_Builder::Cell_Name(int line, int column) const
{
    if (namer_)
        return namer_(line, column);
    const int field = Field_At(column);
    return texts_[Text_Field_On_Line].arg(field < 0 ? QString::number(column) : QLatin1String(SNMP_Field_Name(field)), QString::number(line));
}

QString SNMP_Import_Builder::Listed(const QStringList& cells) const
{
    QString listed = cells.mid(0, Named_Cells).join(texts_[Text_List_Separator]);
    if (cells.size() > Named_Cells)
        listed += QStringLiteral("... (%1)").arg(cells.size());
    return listed;
}

Result<Imported_Table> SNMP_Import_Builder::Finish(const QStringList& notes)
{
    if (error_)
        return *error_;
    if (!header_read_)
        return Error{{}, 0, 0, texts_[Text_Empty_File]};
    if (SNMP_Table_Too_Large(*table_))
        return Error{{}, 0, 0, texts_[Text_Table_Too_Large]};

    Imported_Table result;
    result.rows_read = rows_;
    result.lines = std::move(lines_);
    for (size_t f = 0; f < SNMP_Field_Count; ++f)
        result.columns[f] = column_of_field_[f] + 1;
    result.ignored_columns = ignored_;
    QStringList missing_values;
    for (int f = 0; f < SNMP_Field_Count; ++f) {
        if (column_of_field_[static_cast<size_t>(f)] >= 0)
            continue;
        result.missing_columns.append(QLatin1String(SNMP_Field_Name(f)));
        missing_values.append(QLatin1String(SNMP_Field_Name(f)) + QStringLiteral(" \"")
                              + QLatin1String(SNMP_Column_Of(f).fallback) + QLatin1Char('"'));
    }
    const QString separator = texts_[Text_List_Separator];
    result.message = texts_[Text_Rows_Read] + QString::number(rows_);
    if (!ignored_.isEmpty())
        result.message += texts_[Text_Columns_Ignored] + ignored_.join(separator);
    if (!missing_values.isEmpty()) {
        result.message += texts_[Text_Columns_Missing] + missing_values.join(separator);
        result.warnings.append(texts_[Text_Missing_Warning] + missing_values.join(separator) + texts_[Text_Sentence_End]);
    }
    result.message += texts_[Text_Sentence_End];
    QStringList all_notes;
    // Rows from the first empty IP Address on are not saved; those that hold work of the user's
    // stop the import or the OK, the others would vanish without a word.
    if (const int run = table_->Leading_Run(); run < rows_ && table_->Rows_After_End_In_Use() == 0) {
        QStringList lines;
        for (int r = run; r < rows_ && lines.size() < Named_Cells; ++r)
            lines << QString::number(result.lines[static_cast<size_t>(r)]);
        if (rows_ - run > Named_Cells)
            lines << QStringLiteral("... (%1)").arg(rows_ - run);
        all_notes << texts_[Text_Rows_Not_Kept] + lines.join(separator) + texts_[Text_Sentence_End];
    }
    if (!check_box_cells_.isEmpty())
        all_notes << texts_[Text_Check_Boxes_Read] + Listed(check_box_cells_) + texts_[Text_Sentence_End];
    if (repaired_cells_ > 0)
        all_notes << texts_[Text_Cells_Decoded_Again].arg(repaired_cells_);
    all_notes += notes;
    // A warning a line, so that a dialog shows them one below the other.
    for (const QString& note : all_notes) {
        result.message += QLatin1Char('\n') + note;
        result.warnings.append(note);
    }
    result.table = std::move(*table_);
    return result;
}
