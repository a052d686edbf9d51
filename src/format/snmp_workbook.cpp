#include "format/snmp_workbook.h"

#include "format/sheet_values.h"
#include "format/snmp_csv.h"
#include "workspace/atomic_file.h"
#include "workspace/input_file.h"
#include "workspace/ui_text_table.h"
#include "workspace/xml_file.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

constexpr int Text_Colon = 1193;
constexpr int Text_Sentence_End = 1208;
constexpr int Text_List_Separator = 1207;
constexpr int Text_Number_Cells = 1046;
constexpr int Text_Not_A_Workbook = 1047;
constexpr int Text_Writer_Not_Started = 1090;
constexpr int Text_Part_Missing = 1091;
constexpr int Text_Part_Too_Large = 1092;
constexpr int Text_No_Sheet = 1093;
constexpr int Text_Cell_Outside_Sheet = 1094;
constexpr int Text_No_Shared_String = 1095;

// A cell as wide as its longest line, within reason.
constexpr int Min_Width = 6;
constexpr int Max_Width = 60;
// Cells named in the message about numbers; the rest are counted.
constexpr int Named_Number_Cells = 10;

const QString Sheet_Name = QStringLiteral("SNMP_Agent");

// The spreadsheet's way of writing a character in a string: "_xHHHH_". A value that holds such a
// sequence itself gets its underscore written as "_x005F_", or every reader would decode it.
bool Is_Escape_At(QStringView text, qsizetype i)
{
    if (i + 7 > text.size() || text[i] != QLatin1Char('_') || text[i + 1] != QLatin1Char('x')
        || text[i + 6] != QLatin1Char('_'))
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!isxdigit(text[k].unicode() < 128 ? text[k].unicode() : 'g'))
            return false;
    return true;
}

QByteArray Escaped_Underscores(const QString& value)
{
    if (!value.contains(QLatin1String("_x")))
        return value.toUtf8();
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (Is_Escape_At(value, i))
            out += QLatin1String("_x005F");
        out += value[i];
    }
    return out.toUtf8();
}

QString Unescaped(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Is_Escape_At(text, i)) {
            out += QChar(static_cast<char16_t>(QStringView(text).sliced(i + 2, 4).toUInt(nullptr, 16)));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The entries of a column's drop-down list, or none; Position's 2000 numbers are too many for one.
QStringList Drop_Down_Entries(int field)
{
    if (SNMP_Field_Editor(field) == Grid_Editor::Check_Box)
        return {QStringLiteral("Y"), QStringLiteral("N")};
    if (field == static_cast<int>(SNMP_Field::Position))
        return {};
    return SNMP_List_Entries(field);
}

QString Writer_Error(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

Result<void> Write_Workbook(const SNMP_Request_Table& table, const QString& path, const QString& temp_folder,
                            const UI_Text_Table& texts)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray tmpdir = QFile::encodeName(temp_folder);
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        return Error{{}, 0, 0, texts[Text_Writer_Not_Started]};
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, Sheet_Name.toUtf8().constData());
    // The built-in text format ("@"), which every spreadsheet knows by its number.
    constexpr uint8_t Text_Format = 49;
    lxw_format* text = workbook_add_format(workbook);
    format_set_num_format_index(text, Text_Format);
    lxw_format* header = workbook_add_format(workbook);
    format_set_num_format_index(header, Text_Format);
    format_set_bold(header);

    lxw_error failed = LXW_NO_ERROR;
    std::array<int, SNMP_Field_Count> width{};
    for (int f = 0; f < SNMP_Field_Count; ++f) {
        failed = worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(f), SNMP_Field_Name(f), header);
        width[static_cast<size_t>(f)] = static_cast<int>(qstrlen(SNMP_Field_Name(f))) + 2; // the bold and the list's arrow
    }
    const int run = table.Leading_Run();
    for (int r = 0; r < run && failed == LXW_NO_ERROR; ++r) {
        for (int f = 0; f < SNMP_Field_Count && failed == LXW_NO_ERROR; ++f) {
            const QString& value = table.rows[static_cast<size_t>(r)].field[static_cast<size_t>(f)];
            const auto row = static_cast<lxw_row_t>(r + 1);
            const auto col = static_cast<lxw_col_t>(f);
            if (value.isEmpty()) {
                failed = worksheet_write_blank(sheet, row, col, text);
                continue;
            }
            failed = worksheet_write_string(sheet, row, col, Escaped_Underscores(value).constData(), text);
            int longest = 0;
            for (const QStringView line : QStringView(value).split(QLatin1Char('\n')))
                longest = std::max(longest, static_cast<int>(line.size()));
            int& w = width[static_cast<size_t>(f)];
            w = std::max(w, longest);
        }
    }
    if (failed != LXW_NO_ERROR) {
        workbook_close(workbook);
        return Error{{}, 0, 0, Writer_Error(failed)};
    }
    for (int f = 0; f < SNMP_Field_Count; ++f) {
        const auto col = static_cast<lxw_col_t>(f);
        // The column's format makes what the user types there text too.
        worksheet_set_column(sheet, col, col, std::clamp(width[static_cast<size_t>(f)], Min_Width, Max_Width) + 1, text);
        const QStringList entries = Drop_Down_Entries(f);
        if (entries.isEmpty())
            continue;
        std::vector<QByteArray> bytes;
        for (const QString& e : entries)
            bytes.push_back(e.toUtf8());
        std::vector<char*> list; // the writer's type; it only reads them
        for (QByteArray& b : bytes)
            list.push_back(b.data());
        list.push_back(nullptr);
        lxw_data_validation validation{};
        validation.validate = LXW_VALIDATION_TYPE_LIST;
        validation.value_list = list.data();
        // A warning, not a refusal: the editor too keeps a value off the list and marks it.
        validation.error_type = LXW_VALIDATION_ERROR_TYPE_WARNING;
        worksheet_data_validation_range(sheet, 1, col, SNMP_Table_Rows, col, &validation);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    if (const lxw_error closed = workbook_close(workbook); closed != LXW_NO_ERROR)
        return Error{{}, 0, 0, Writer_Error(closed)};
    return {};
}

// The workbook's archive, read from memory with libzip.
class Archive {
public:
    explicit Archive(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
        if (source) {
            zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!zip_)
                zip_source_free(source);
        }
        if (!zip_)
            error_ = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
    }
    ~Archive()
    {
        if (zip_)
            zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const QString& Open_Failure() const { return error_; }

    // The member's bytes, or why it is missing or unreadable, the member named.
    Result<QByteArray> Member(const QString& name, const UI_Text_Table& texts) const
    {
        const auto fail = [&](const QString& why) { return Error{{}, 0, 0, name + texts[Text_Colon] + why}; };
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Part names of a package are compared ignoring letter case.
        if (zip_stat(zip_, utf8.constData(), ZIP_FL_NOCASE, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return fail(texts[Text_Part_Missing]);
        // A small archive may unpack to anything: nothing of a real table comes near this.
        if (stat.size > static_cast<zip_uint64_t>(Project_File_Limit))
            return fail(texts[Text_Part_Too_Large]);
        zip_file_t* file = zip_fopen_index(zip_, stat.index, 0);
        if (!file)
            return fail(QString::fromUtf8(zip_strerror(zip_)));
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        const bool whole = read == static_cast<zip_int64_t>(stat.size);
        const QString why = whole ? QString() : QString::fromUtf8(zip_file_strerror(file));
        zip_fclose(file);
        if (!whole)
            return fail(why);
        return bytes;
    }

private:
    zip_t* zip_ = nullptr;
    QString error_;
};

QString Text_Of(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

std::string_view Attribute_Of(const Xml_Start_Tag& tag, std::string_view name, bool prefixed = false)
{
    for (int k = 0; k < tag.Attribute_Count(); ++k) {
        const Xml_Attribute_View a = tag.Attribute(k);
        if (a.name == name && a.prefix.empty() != prefixed)
            return a.value;
    }
    return {};
}

// workbook.xml: the relationship of the first sheet.
class First_Sheet_Reader final : public Xml_Events {
public:
    void Start_Element(const Xml_Start_Tag& tag) override
    {
        if (id.isEmpty() && tag.Name() == "sheet")
            id = Text_Of(Attribute_Of(tag, "id", true));
    }
    void End_Element() override {}
    QString id;
};

// workbook.xml.rels: the targets of the relationships.
class Relationship_Reader final : public Xml_Events {
public:
    void Start_Element(const Xml_Start_Tag& tag) override
    {
        if (tag.Name() != "Relationship")
            return;
        const QString type = Text_Of(Attribute_Of(tag, "Type"));
        const QString target = Text_Of(Attribute_Of(tag, "Target"));
        targets.insert(Text_Of(Attribute_Of(tag, "Id")), target);
        if (type.endsWith(QLatin1String("/sharedStrings")))
            shared_strings = target;
    }
    void End_Element() override {}
    QHash<QString, QString> targets;
    QString shared_strings;
};

// A part's name from a target of xl/_rels/workbook.xml.rels.
QString Part_Name(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// The elements the readers below look at; every other is Other.
enum class Element : uint8_t { Other, Si, Row, C, V, T, RPh };

Element Element_Of(std::string_view name)
{
    switch (name.size()) {
    case 1:
        return name[0] == 'c' ? Element::C : name[0] == 'v' ? Element::V : name[0] == 't' ? Element::T : Element::Other;
    case 2:
        return name == "si" ? Element::Si : Element::Other;
    case 3:
        return name == "row" ? Element::Row : name == "rPh" ? Element::RPh : Element::Other;
    default:
        return Element::Other;
    }
}

// sharedStrings.xml: each <si>'s text, the runs joined, the phonetic hints left out, decoded once.
class Shared_String_Reader final : public Xml_Events {
public:
    void Start_Element(const Xml_Start_Tag& tag) override
    {
        const Element e = Element_Of(tag.Name());
        names_.push_back(e);
        if (e == Element::Si)
            text_.clear();
        else if (e == Element::RPh)
            ++phonetic_;
    }
    void End_Element() override
    {
        const Element e = names_.back();
        names_.pop_back();
        if (e == Element::RPh)
            --phonetic_;
        else if (e == Element::Si)
            strings.push_back(Unescaped(Text_Of(text_)));
    }
    void Text(std::string_view text) override
    {
        if (!names_.empty() && names_.back() == Element::T && phonetic_ == 0)
            text_.append(text);
    }
    void Cdata(std::string_view text) override { Text(text); }

    std::vector<QString> strings;

private:
    std::vector<Element> names_;
    std::string text_;
    int phonetic_ = 0;
};

// The sheet's limits, which also keep a hostile reference from making huge rows.
constexpr int Max_Sheet_Column = 16384;
constexpr int Max_Sheet_Row = 1048576;

// "AB12" as column 28; 0 when it names no column a sheet can have.
int Column_Of_Reference(std::string_view reference)
{
    int column = 0;
    for (const char c : reference) {
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
        if (column > Max_Sheet_Column)
            return 0;
    }
    return column;
}

QString Reference_Of(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

struct Sheet_Cell {
    int row;
    int column;
    QString text;
};

// The sheet's cells, each value as text, by row and column (both from 1), in the order written.
class Sheet_Reader final : public Xml_Events {
public:
    Sheet_Reader(const std::vector<QString>& shared, const UI_Text_Table& texts) : shared_(shared), texts_(texts) {}

    void Start_Element(const Xml_Start_Tag& tag) override
    {
        const Element e = Element_Of(tag.Name());
        names_.push_back(e);
        if (e == Element::Row) {
            const std::string_view r = Attribute_Of(tag, "r");
            row_ = r.empty() ? row_ + 1 : Number_Of(r);
            column_ = 0;
        } else if (e == Element::C) {
            const std::string_view r = Attribute_Of(tag, "r");
            column_ = r.empty() ? column_ + 1 : Column_Of_Reference(r);
            type_ = std::string(Attribute_Of(tag, "t"));
            value_.clear();
            inline_.clear();
        } else if (e == Element::RPh) {
            ++phonetic_;
        }
    }

    void End_Element() override
    {
        const Element e = names_.back();
        names_.pop_back();
        if (e == Element::RPh)
            --phonetic_;
        else if (e == Element::C)
            Cell();
    }

    void Text(std::string_view text) override
    {
        if (names_.empty())
            return;
        if (names_.back() == Element::V)
            value_.append(text);
        else if (names_.back() == Element::T && phonetic_ == 0)
            inline_.append(text);
    }
    void Cdata(std::string_view text) override { Text(text); }

    std::vector<Sheet_Cell> cells;
    QStringList number_cells;
    std::optional<Error> problem; // the first cell that cannot be read

private:
    // A row number or shared string index; -1 when it is none.
    static int Number_Of(std::string_view text)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        int n = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        return error == std::errc() && end == text.data() + text.size() ? n : -1;
    }

    void Cell()
    {
        if (row_ < 1 || row_ > Max_Sheet_Row || column_ < 1 || column_ > Max_Sheet_Column) {
            // No place on the sheet to point at: the numbers as the file gave them.
            if (!problem)
                problem = Error{{}, 0, 0,
                                texts_[Text_Not_A_Workbook]
                                    + texts_[Text_Cell_Outside_Sheet].arg(QString::number(row_), QString::number(column_))};
            return;
        }
        QString text;
        if (type_ == "s") {
            const int index = Number_Of(value_);
            if (index < 0 || static_cast<size_t>(index) >= shared_.size()) {
                if (!problem)
                    problem = Error{{}, row_, column_,
                                    texts_[Text_Not_A_Workbook] + Reference_Of(row_, column_) + texts_[Text_Colon]
                                        + texts_[Text_No_Shared_String]};
                return;
            }
            text = shared_[static_cast<size_t>(index)];
        } else if (type_ == "inlineStr") {
            text = Unescaped(Text_Of(inline_));
        } else if (type_ == "b") {
            text = value_ == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type_.empty() || type_ == "n") {
            if (value_.empty())
                return;
            const std::optional<Sheet_Number> number = Read_Sheet_Number(value_);
            text = number ? number->text : Text_Of(value_);
            number_cells << Reference_Of(row_, column_);
        } else {
            text = Unescaped(Text_Of(value_)); // "str" (a formula's text), "e" (an error), "d" (a date)
        }
        cells.push_back({row_, column_, std::move(text)});
    }

    const std::vector<QString>& shared_;
    const UI_Text_Table& texts_;
    std::vector<Element> names_;
    int row_ = 0;
    int column_ = 0;
    std::string type_;
    std::string value_;
    std::string inline_;
    int phonetic_ = 0;
};

// A workbook's user finds a cell by its name: it goes before the reason where the row and column
// of a refusal are both known.
Result<Imported_Table> Cell_Named(Result<Imported_Table> imported, const UI_Text_Table& texts)
{
    if (imported || imported.error().line <= 0 || imported.error().column <= 0)
        return imported;
    Error error = imported.error();
    error.text = Reference_Of(error.line, error.column) + texts[Text_Colon] + error.text;
    return error;
}

} // namespace

Result<QByteArray> SNMP_Table_Workbook(const SNMP_Request_Table& table, const UI_Text_Table& texts)
{
    // The writer only writes files: one in a private folder, read back whole.
    QTemporaryDir folder;
    if (!folder.isValid())
        return Error{{}, 0, 0, folder.errorString()};
    const QString path = folder.filePath(QStringLiteral("requests.xlsx"));
    if (const Result<void> written = Write_Workbook(table, path, folder.path(), texts); !written)
        return written.error();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{{}, 0, 0, file.errorString()};
    return file.readAll();
}

Result<void> Save_SNMP_Table_Workbook(const SNMP_Request_Table& table, const QString& path, const UI_Text_Table& texts)
{
    const Result<QByteArray> bytes = SNMP_Table_Workbook(table, texts);
    if (!bytes)
        return Error{path, 0, 0, bytes.error().text};
    return Write_File_Atomically(path, *bytes);
}

bool Is_Workbook(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayView("PK\x03\x04", 4));
}

bool Is_Workbook_Name(const QString& path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

Result<Imported_Table> Import_SNMP_Table_Workbook(const QByteArray& bytes, const UI_Text_Table& texts)
{
    const auto refused = [&](const QString& why) { return Error{{}, 0, 0, texts[Text_Not_A_Workbook] + why}; };
    const Archive archive(bytes);
    if (!archive.Open_Failure().isEmpty())
        return refused(archive.Open_Failure());

    QString error;
    const auto parse = [&](const QString& part, Xml_Events& events) {
        const Result<QByteArray> xml = archive.Member(part, texts);
        if (!xml) {
            error = xml.error().text;
            return false;
        }
        // The part's line and column stay in the sentence: the refusal's own are the sheet's.
        const Result<void> parsed = Parse_Xml_Events(*xml, part, events);
        if (!parsed)
            error = Error_Sentence(parsed.error(), texts);
        return parsed.has_value();
    };
    First_Sheet_Reader workbook;
    Relationship_Reader relationships;
    if (!parse(QStringLiteral("xl/workbook.xml"), workbook) || !parse(QStringLiteral("xl/_rels/workbook.xml.rels"), relationships))
        return refused(error);
    const QString sheet_target = relationships.targets.value(workbook.id);
    if (sheet_target.isEmpty())
        return refused(QStringLiteral("xl/workbook.xml") + texts[Text_Colon] + texts[Text_No_Sheet]);
    Shared_String_Reader shared;
    if (!relationships.shared_strings.isEmpty() && !parse(Part_Name(relationships.shared_strings), shared))
        return refused(error);
    Sheet_Reader sheet(shared.strings, texts);
    if (!parse(Part_Name(sheet_target), sheet))
        return refused(error);
    if (sheet.problem)
        return *sheet.problem;

    // Cells by row and column; of a cell written twice the last one counts, as a map would keep it.
    std::vector<Sheet_Cell>& cells = sheet.cells;
    const auto before = [](const Sheet_Cell& a, const Sheet_Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    if (!std::is_sorted(cells.begin(), cells.end(), before))
        std::stable_sort(cells.begin(), cells.end(), before);
    SNMP_Import_Builder builder(texts, false);
    // From the first row that holds anything, every row in order: a row the sheet leaves out is
    // empty. False once the builder refuses a row.
    const auto record_rows = [&] {
        int expected = cells.empty() ? 0 : cells.front().row;
        std::vector<QString> fields;
        for (size_t i = 0; i < cells.size();) {
            const int row = cells[i].row;
            for (; expected < row; ++expected)
                if (!builder.Record({}, expected))
                    return false;
            fields.clear();
            for (; i < cells.size() && cells[i].row == row; ++i) {
                const auto column = static_cast<size_t>(cells[i].column);
                if (fields.size() < column)
                    fields.resize(column);
                fields[column - 1] = std::move(cells[i].text);
            }
            if (!builder.Record(fields, row))
                return false;
            expected = row + 1;
        }
        return true;
    };
    QStringList notes;
    if (record_rows() && !sheet.number_cells.isEmpty()) {
        QString named = sheet.number_cells.mid(0, Named_Number_Cells).join(texts[Text_List_Separator]);
        if (sheet.number_cells.size() > Named_Number_Cells)
            named += QStringLiteral("... (%1)").arg(sheet.number_cells.size());
        notes << texts[Text_Number_Cells] + named + texts[Text_Sentence_End];
    }
    return Cell_Named(builder.Finish(notes), texts);
}

Result<Imported_Table> Import_SNMP_Table(const QByteArray& bytes, const QString& file, const UI_Text_Table& texts)
{
    Result<Imported_Table> imported = Is_Workbook(bytes) ? Import_SNMP_Table_Workbook(bytes, texts)
                                                         : Import_SNMP_Table_Csv(bytes, texts);
    if (imported)
        return imported;
    Error error = imported.error();
    error.file = file;
    return error;
}

Result<Imported_Table> Read_SNMP_Table_File(const QString& path, const UI_Text_Table& texts)
{
    const Input_Bytes input = Read_Input_File(path, SNMP_Csv_File_Limit);
    if (!input)
        return input.error();
    return Import_SNMP_Table(*input, path, texts);
}
