#include "format/snmp_workbook.h"

#include "format/sheet_values.h"
#include "format/snmp_csv.h"
#include "workspace/atomic_file.h"
#include "workspace/input_file.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/xml_file.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// A cell as wide as its longest line, within reason.
constexpr int Min_Width = 6;
constexpr int Max_Width = 60;
// Cells named in a warning; the rest are counted.
constexpr int Named_Cells = 10;
// The header is looked for in the first rows of the first sheets: above it may stand a title, before
// its sheet a cover page. Each sheet searched is read whole, so a file of many is not read many times.
constexpr int Header_Search_Rows = 10;
constexpr size_t Header_Search_Sheets = 10;
// Far more merged ranges than a table of 900 requests has use for; each is looked at for every cell.
constexpr size_t Max_Merged_Ranges = 1000;

const QString Sheet_Name = QStringLiteral("SNMP_Agent");

// The spreadsheet's way of writing a character in a string: "_xHHHH_". A value that holds such a
// sequence itself gets its underscore written as "_x005F_", or every reader would decode it.
bool Is_Escape_At(QStringView text, qsizetype i)
{
    // The sequence is seven characters long, i to i + 6, and the length test comes first so that
    // no index below can pass the end.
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
        // The value _x0041_ is written as _x005F_x0041_: the escape's closing underscore is the
        // value's own, appended below. Unescaped turns the first seven characters back into one
        // underscore and copies the rest, which gives _x0041_ again.
        if (Is_Escape_At(value, i))
            out += QLatin1String("_x005F");
        out += value[i];
    }
    return out.toUtf8();
}

struct Unescaped_Text {
    QString text;
    char16_t lone_surrogate = 0; // the first escape for half of a UTF-16 pair without its other half
};

Unescaped_Text Unescaped(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return {text};
    Unescaped_Text out;
    out.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Is_Escape_At(text, i)) {
            out.text += QChar(static_cast<char16_t>(QStringView(text).sliced(i + 2, 4).toUInt(nullptr, 16)));
            i += 6;
        } else {
            out.text += text[i];
        }
    }
    // A pair of escapes is one character; half of one is none, and would be written as "?".
    for (qsizetype i = 0; i < out.text.size(); ++i) {
        const QChar c = out.text[i];
        if (c.isHighSurrogate() && i + 1 < out.text.size() && out.text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate()) {
            out.lone_surrogate = c.unicode();
            break;
        }
    }
    return out;
}

QString Lone_Surrogate(char16_t unit, const UI_Text_Table& texts)
{
    const QString hex = QString::number(unit, 16).toUpper();
    return texts[Text_Lone_Surrogate].arg(QStringLiteral("_x") + hex + QLatin1Char('_'), QStringLiteral("U+") + hex);
}

// The entries of a column's drop-down list, or none; Position's 2000 numbers are too many for one.
QStringList Drop_Down_Entries(int field)
{
    // A check box column has no entries in the vocabulary, so its two values are supplied here.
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
            // As in CSV: the import takes one apostrophe off a value protected from being a formula.
            const QString written = Protected_Formula(value) ? QLatin1Char('\'') + value : value;
            failed = worksheet_write_string(sheet, row, col, Escaped_Underscores(written).constData(), text);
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

// A part is held whole while it is read, and a small archive may unpack to anything. A full table
// of real requests takes well under 1 MB; this leaves room for 900 rows of several KB each.
constexpr zip_uint64_t Part_Limit = 8 * 1024 * 1024;

// The workbook's archive, read from memory with libzip.
class Archive {
public:
    Archive(const QByteArray& bytes, const UI_Text_Table& texts)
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
        if (zip_)
            error_ = Twice_Named(texts);
    }
    ~Archive()
    {
        if (zip_)
            zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const QString& Open_Failure() const { return error_; }

    // The member's bytes, or why it is missing or unreadable, the member named. Read to its end, so
    // that libzip compares its CRC-32 and its length with what the archive declares.
    Result<QByteArray> Member(const QString& name, const UI_Text_Table& texts) const
    {
        const auto fail = [&](const QString& why) { return Error{{}, 0, 0, name + texts[Text_Colon] + why}; };
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Part names of a package are compared ignoring letter case.
        if (zip_stat(zip_, utf8.constData(), ZIP_FL_NOCASE, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return fail(texts[Text_Part_Missing]);
        if (stat.size > Part_Limit)
            return fail(texts[Text_Part_Too_Large]);
        zip_file_t* file = zip_fopen_index(zip_, stat.index, 0);
        if (!file)
            return fail(QString::fromUtf8(zip_strerror(zip_)));
        // One byte more than declared: a member longer than its entry says is told by it.
        QByteArray bytes(static_cast<qsizetype>(stat.size) + 1, Qt::Uninitialized);
        zip_uint64_t held = 0;
        zip_int64_t read = 0;
        while (held < stat.size + 1
               && (read = zip_fread(file, bytes.data() + held, stat.size + 1 - held)) > 0)
            held += static_cast<zip_uint64_t>(read);
        int libzip_error = 0;
        QString why;
        if (read < 0) {
            libzip_error = zip_error_code_zip(zip_file_get_error(file));
            why = QString::fromUtf8(zip_file_strerror(file));
        }
        zip_fclose(file);
        if (libzip_error == ZIP_ER_CRC)
            return fail(texts[Text_Crc_Fails]);
        if (read < 0 && held == stat.size)
            return fail(why);
        if (held < stat.size)
            return fail(texts[Text_Shorter].arg(QString::number(stat.size), QString::number(held)));
        if (held > stat.size)
            return fail(texts[Text_Longer].arg(QString::number(stat.size)));
        bytes.truncate(static_cast<qsizetype>(held));
        return bytes;
    }

private:
    // Two members of one name: readers differ on which one they take.
    QString Twice_Named(const UI_Text_Table& texts) const
    {
        const zip_int64_t count = zip_get_num_entries(zip_, 0);
        QSet<QString> names;
        names.reserve(static_cast<qsizetype>(std::min<zip_int64_t>(count, 1 << 16)));
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            if (!name)
                continue;
            const QString n = QString::fromUtf8(name);
            const QString key = n.toCaseFolded();
            if (names.contains(key))
                return texts[Text_Member_Twice].arg(n);
            names.insert(key);
        }
        return QString();
    }

    zip_t* zip_ = nullptr;
    QString error_;
};

QString Text_Of(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// With prefixed set, only an attribute with a namespace prefix matches, whatever the prefix is;
// otherwise only one without. That keeps a sheet's r:id apart from a plain id.
std::string_view Attribute_Of(const Xml_Start_Tag& tag, std::string_view name, bool prefixed = false)
{
    for (int k = 0; k < tag.Attribute_Count(); ++k) {
        const Xml_Attribute_View a = tag.Attribute(k);
        if (a.name == name && a.prefix.empty() != prefixed)
            return a.value;
    }
    return {};
}

// workbook.xml: the first sheets in the order of their tabs, and whether dates count from 1904.
class Workbook_Reader final : public Xml_Events {
public:
    struct Sheet {
        QString name;
        QString id;
    };
    void Start_Element(const Xml_Start_Tag& tag) override
    {
        if (tag.Name() == "sheet" && sheets.size() < Header_Search_Sheets) {
            sheets.push_back({Text_Of(Attribute_Of(tag, "name")), Text_Of(Attribute_Of(tag, "id", true))});
        } else if (tag.Name() == "workbookPr") {
            const std::string_view value = Attribute_Of(tag, "date1904");
            date1904 = value == "1" || value == "true";
        }
    }
    void End_Element() override {}
    std::vector<Sheet> sheets;
    bool date1904 = false;
};

// workbook.xml.rels: the targets of the wanted relationships, and of the shared strings.
class Relationship_Reader final : public Xml_Events {
public:
    explicit Relationship_Reader(QSet<QString> wanted) : wanted_(std::move(wanted)) {}

    void Start_Element(const Xml_Start_Tag& tag) override
    {
        if (tag.Name() != "Relationship")
            return;
        const QString type = Text_Of(Attribute_Of(tag, "Type"));
        const QString target = Text_Of(Attribute_Of(tag, "Target"));
        if (const QString id = Text_Of(Attribute_Of(tag, "Id")); wanted_.contains(id))
            targets.insert(id, target);
        if (type.endsWith(QLatin1String("/sharedStrings")))
            shared_strings = target;
        else if (type.endsWith(QLatin1String("/styles")))
            styles = target;
    }
    void End_Element() override {}
    QHash<QString, QString> targets;
    QString shared_strings;
    QString styles;

private:
    QSet<QString> wanted_;
};

// styles.xml: the number format of each cell style, so that a number in a date format is told.
class Style_Reader final : public Xml_Events {
public:
    void Start_Element(const Xml_Start_Tag& tag) override
    {
        const Parent parent = parents_.empty() ? Parent::Other : parents_.back();
        const std::string_view name = tag.Name();
        if (name == "numFmt" && parent == Parent::Number_Formats)
            codes_.insert(Number_Of(Attribute_Of(tag, "numFmtId")), Text_Of(Attribute_Of(tag, "formatCode")));
        else if (name == "xf" && parent == Parent::Cell_Formats)
            format_of_style_.push_back(Number_Of(Attribute_Of(tag, "numFmtId")));
        parents_.push_back(name == "numFmts" ? Parent::Number_Formats : name == "cellXfs" ? Parent::Cell_Formats : Parent::Other);
    }
    void End_Element() override { parents_.pop_back(); }

    // The number format of a cell style that shows a date or a time: its id, and its code if it has one.
    bool Date_Format(int style, int* id, QString* code) const
    {
        if (style < 0 || static_cast<size_t>(style) >= format_of_style_.size())
            return false;
        *id = format_of_style_[static_cast<size_t>(style)];
        *code = codes_.value(*id);
        return Is_Date_Format(*id, *code);
    }

private:
    enum class Parent : uint8_t { Other, Number_Formats, Cell_Formats };
    static int Number_Of(std::string_view text)
    {
        int n = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        return error == std::errc() && end == text.data() + text.size() ? n : -1;
    }
    std::vector<Parent> parents_;
    QHash<int, QString> codes_;
    std::vector<int> format_of_style_;
};

// A part's name from a target of xl/_rels/workbook.xml.rels.
QString Part_Name(const QString& target)
{
    // A leading slash means the target starts at the package's root, and archive names carry no
    // slash in front. Others are relative to xl/: worksheets/sheet1.xml becomes
    // xl/worksheets/sheet1.xml.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// The elements the readers below look at; every other is Other.
enum class Element : uint8_t { Other, Si, Row, C, V, T, RPh, F, Col, Merge_Cell };

Element Element_Of(std::string_view name)
{
    switch (name.size()) {
    case 1:
        return name[0] == 'c'   ? Element::C
               : name[0] == 'v' ? Element::V
               : name[0] == 't' ? Element::T
               : name[0] == 'f' ? Element::F
                                : Element::Other;
    case 2:
        return name == "si" ? Element::Si : Element::Other;
    case 3:
        return name == "row" ? Element::Row : name == "rPh" ? Element::RPh : name == "col" ? Element::Col : Element::Other;
    case 9:
        return name == "mergeCell" ? Element::Merge_Cell : Element::Other;
    default:
        return Element::Other;
    }
}

// sharedStrings.xml: the text of each <si> whose index the sheet uses (`needed`, ascending), the
// runs joined, the phonetic hints left out. The rest is only counted: a file may hold millions.
class Shared_String_Reader final : public Xml_Events {
public:
    // `probed` (ascending): strings of which only whether they are empty is wanted.
    Shared_String_Reader(std::vector<int> needed, std::vector<int> probed)
        : needed_(std::move(needed)), probed_(std::move(probed))
    {
        strings_.reserve(needed_.size());
    }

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
        if (e == Element::RPh) {
            --phonetic_;
        } else if (e == Element::Si) {
            if (next_ < needed_.size() && needed_[next_] == index_) {
                strings_.push_back(Text_Of(text_));
                ++next_;
            }
            if (next_probed_ < probed_.size() && probed_[next_probed_] == index_) {
                if (!text_.empty())
                    holding.push_back(index_);
                ++next_probed_;
            }
            ++index_;
        }
    }
    void Text(std::string_view text) override
    {
        if (!names_.empty() && names_.back() == Element::T && phonetic_ == 0 && Wanted())
            text_.append(text);
    }
    void Cdata(std::string_view text) override { Text(text); }
    bool Done() const override { return next_ == needed_.size() && next_probed_ == probed_.size(); }

    // The text of string `index`, not yet unescaped; null when the part holds no such string.
    const QString* String(int index) const
    {
        const auto at = std::lower_bound(needed_.begin(), needed_.end(), index);
        const auto position = static_cast<size_t>(at - needed_.begin());
        return position < strings_.size() && *at == index ? &strings_[position] : nullptr;
    }

    std::vector<int> holding; // the probed strings that are not empty

private:
    bool Wanted() const
    {
        return (next_ < needed_.size() && needed_[next_] == index_)
               || (next_probed_ < probed_.size() && probed_[next_probed_] == index_);
    }

    std::vector<int> needed_;
    std::vector<QString> strings_; // of each needed string read so far, in the order of `needed_`
    std::vector<int> probed_;
    size_t next_ = 0;
    size_t next_probed_ = 0;
    int index_ = 0;
    std::vector<Element> names_;
    std::string text_;
    int phonetic_ = 0;
};

// The sheet's limits, which also keep a hostile reference from making huge rows.
constexpr int Max_Sheet_Column = 16384;
constexpr int Max_Sheet_Row = 1048576;
// More strings than a part of at most Part_Limit bytes can hold ("<si/>" each).
constexpr int Max_Shared_Strings = static_cast<int>(Part_Limit / 5);
// Rows from the first that holds anything which can matter: the header, 900 requests, and a few
// above the header (a title).
constexpr int Rows_Kept = SNMP_Table_Rows + 10;
// Cells with a value kept from those rows: two rows as wide as a sheet (a header of many columns,
// and a row the import refuses), and every request's fields. A table that is read has fewer.
constexpr int Cells_Kept = 2 * Max_Sheet_Column + SNMP_Table_Rows * SNMP_Field_Count;

// "AB12" as column 28; 0 when it names no column a sheet can have. `rest` is what follows the letters.
int Column_Of_Reference(std::string_view reference, std::string_view* rest = nullptr)
{
    int column = 0;
    size_t i = 0;
    for (; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
        if (column > Max_Sheet_Column)
            return 0;
    }
    if (rest)
        *rest = reference.substr(i);
    return column;
}

QString Reference_Of(int row, int column)
{
    return Cell_Reference(row, column);
}

// What a cell held, where the text alone does not tell.
enum class Cell_Kind : uint8_t { Text, Number, Date, Formula_Without_Value };

struct Sheet_Cell {
    int row;
    int column;
    QString text;
    int shared = -1; // the index of its shared string, its text until the strings are read
    Cell_Kind kind = Cell_Kind::Text;
    int style = 0;
    double number = 0;
    bool doubtful_whole = false; // a fraction or a sign, where a whole number belongs
    bool long_number = false;    // more digits than a spreadsheet keeps
};

struct Sheet_Range {
    int first_row, first_column, last_row, last_column;
};

bool Holds(const Sheet_Range& range, int row, int column)
{
    return row >= range.first_row && row <= range.last_row && column >= range.first_column && column <= range.last_column;
}

// The sheet's cells that hold a value and can matter, each value as text, by row and column (both
// from 1), in the order written. Rows beyond those that can matter are only noted.
class Sheet_Reader final : public Xml_Events {
public:
    explicit Sheet_Reader(const UI_Text_Table& texts) : texts_(texts) {}

    void Start_Element(const Xml_Start_Tag& tag) override
    {
        const Element e = Element_Of(tag.Name());
        names_.push_back(e);
        if (e == Element::Row) {
            const std::string_view r = Attribute_Of(tag, "r");
            row_ = r.empty() ? row_ + 1 : Number_Of(r);
            column_ = 0;
            if (Is_True(Attribute_Of(tag, "hidden")))
                hidden_rows.push_back(row_);
        } else if (e == Element::C) {
            // Every cell has these three: one pass over its attributes.
            std::string_view r, t, st;
            for (int k = 0; k < tag.Attribute_Count(); ++k) {
                const Xml_Attribute_View a = tag.Attribute(k);
                if (!a.prefix.empty() || a.name.size() != 1)
                    continue;
                switch (a.name[0]) {
                case 'r': r = a.value; break;
                case 't': t = a.value; break;
                case 's': st = a.value; break;
                default: break;
                }
            }
            reference_ = std::string(r);
            type_ = std::string(t);
            style_ = st.empty() ? 0 : std::max(Number_Of(st), 0);
            formula_ = false;
            value_.clear();
            inline_.clear();
        } else if (e == Element::F) {
            formula_ = true;
        } else if (e == Element::RPh) {
            ++phonetic_;
        } else if (e == Element::Col && Is_True(Attribute_Of(tag, "hidden"))) {
            const int first = Number_Of(Attribute_Of(tag, "min"));
            const int last = Number_Of(Attribute_Of(tag, "max"));
            if (first >= 1 && first <= Max_Sheet_Column && last >= first)
                hidden_columns.push_back({first, std::min(last, Max_Sheet_Column)});
        } else if (e == Element::Merge_Cell) {
            Merged_Range(Attribute_Of(tag, "ref"));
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
    // Past the cells kept, or at a value past the rows kept, the import is refused whatever follows.
    // Where rows come in order no later row can be a lower one.
    bool Done() const override { return problem.has_value() || full || (beyond_row != 0 && in_order_); }

    std::vector<Sheet_Cell> cells;
    std::vector<int> hidden_rows;
    std::vector<std::pair<int, int>> hidden_columns; // first and last
    std::vector<Sheet_Range> merged;
    bool too_many_merged = false;
    int first_row = 0;  // the first row with a value, 0 for none
    int beyond_row = 0; // the first row with a value past those kept, 0 for none
    // Of rows past those kept that name shared strings: the first such row of each string's index,
    // 0 for none. Whether it holds a value is known once the strings are read.
    std::vector<int> beyond_row_of_shared;
    bool full = false;  // more cells with values than kept: the rest was not read
    std::optional<Error> problem; // the first cell that cannot be read

private:
    static bool Is_True(std::string_view value) { return value == "1" || value == "true"; }

    // "D2:D4"; a range of one cell or one that names no cells is left out.
    void Merged_Range(std::string_view ref)
    {
        const size_t colon = ref.find(':');
        if (colon == std::string_view::npos)
            return;
        const auto corner = [](std::string_view reference, int* row, int* column) {
            *column = Column_Of_Reference(reference);
            size_t digits = 0;
            while (digits < reference.size() && reference[digits] >= 'A' && reference[digits] <= 'Z')
                ++digits;
            *row = Number_Of(reference.substr(digits));
            return *column > 0 && *row >= 1 && *row <= Max_Sheet_Row;
        };
        Sheet_Range range{};
        if (!corner(ref.substr(0, colon), &range.first_row, &range.first_column)
            || !corner(ref.substr(colon + 1), &range.last_row, &range.last_column))
            return;
        if (range.last_row < range.first_row)
            std::swap(range.first_row, range.last_row);
        if (range.last_column < range.first_column)
            std::swap(range.first_column, range.last_column);
        if (merged.size() == Max_Merged_Ranges)
            too_many_merged = true;
        else
            merged.push_back(range);
    }

    // A row number or shared string index; -1 when it is none.
    static int Number_Of(std::string_view text)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        int n = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text has to be a number that fits: "12a" and a value too large for int both
        // give -1. A minus sign is accepted, so callers test the range and not just for -1.
        return error == std::errc() && end == text.data() + text.size() ? n : -1;
    }

    void Refuse(int row, int column, const QString& why)
    {
        if (!problem)
            problem = Error{{}, row, column, texts_[Text_Not_A_Workbook] + Reference_Of(row, column) + texts_[Text_Colon] + why};
    }

    void Cell()
    {
        // A reference names the cell's row too: one that names another row (or none) would put the
        // value in a cell the sheet does not show it in.
        bool other_row = false;
        if (reference_.empty()) {
            ++column_;
        } else {
            std::string_view digits;
            column_ = Column_Of_Reference(reference_, &digits);
            other_row = digits.empty() || digits.front() < '1' || digits.front() > '9' || Number_Of(digits) != row_;
        }
        if (row_ < 1 || row_ > Max_Sheet_Row || column_ < 1 || column_ > Max_Sheet_Column) {
            // No place on the sheet to point at: the numbers as the file gave them.
            if (!problem)
                problem = Error{{}, 0, 0,
                                texts_[Text_Not_A_Workbook]
                                    + texts_[Text_Cell_Outside_Sheet].arg(QString::number(row_), QString::number(column_))};
            return;
        }
        if (other_row) {
            Refuse(row_, column_, texts_[Text_Reference_Not_Of_Row].arg(Text_Of(reference_), QString::number(row_)));
            return;
        }
        Sheet_Cell cell{row_, column_, {}};
        if (type_ == "s") {
            cell.shared = Number_Of(value_);
            if (cell.shared < 0 || cell.shared >= Max_Shared_Strings) {
                Refuse(row_, column_, texts_[Text_No_Shared_String]);
                return;
            }
        } else if (type_ == "inlineStr") {
            cell.text = Decoded(Text_Of(inline_));
        } else if (type_ == "b") {
            cell.text = value_ == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type_.empty() || type_ == "n") {
            if (value_.empty() && !formula_)
                return;
            if (value_.empty()) {
                // A writer that cannot compute a formula (openpyxl) leaves its value out.
                cell.kind = Cell_Kind::Formula_Without_Value;
            } else if (const std::optional<Sheet_Number> number = Read_Sheet_Number(value_)) {
                cell.text = number->text;
                cell.kind = Cell_Kind::Number;
                cell.style = style_;
                cell.number = number->value;
                cell.doubtful_whole = !number->whole || number->negative;
                cell.long_number = number->digits > 15;
            } else {
                cell.text = Text_Of(value_);
            }
        } else {
            cell.text = Decoded(Text_Of(value_)); // "str" (a formula's text), "e" (an error), "d" (a date)
            if (type_ == "d")
                cell.kind = Cell_Kind::Date; // as written, "2024-01-01T00:00:00"
        }
        if (problem)
            return;
        // A shared string may be empty too; that is known once the strings are read. A formula
        // without its value is kept, to be refused.
        if (cell.shared < 0 && cell.text.isEmpty() && cell.kind != Cell_Kind::Formula_Without_Value)
            return;
        Keep(std::move(cell));
    }

    QString Decoded(const QString& text)
    {
        const Unescaped_Text decoded = Unescaped(text);
        if (decoded.lone_surrogate)
            Refuse(row_, column_, Lone_Surrogate(decoded.lone_surrogate, texts_));
        return decoded.text;
    }

    void Keep(Sheet_Cell&& cell)
    {
        const int row = cell.row;
        in_order_ = in_order_ && row >= last_row_;
        last_row_ = row;
        if (first_row == 0 || row < first_row)
            first_row = row;
        if (row >= first_row + Rows_Kept) {
            Note_Beyond(cell);
            return;
        }
        if (cells.size() >= static_cast<size_t>(Cells_Kept))
            Let_Go_Rows_Past_Those_Kept();
        if (cells.size() >= static_cast<size_t>(Cells_Kept)) {
            full = true;
            return;
        }
        cells.push_back(std::move(cell));
    }

public:
    // Rows written out of order: cells kept before a lower first row was found may lie past the
    // rows kept now. Done when the kept cells fill up and once the sheet is read, so that a sheet
    // written backwards costs one pass over them each time they fill.
    void Let_Go_Rows_Past_Those_Kept()
    {
        const auto past = [&](const Sheet_Cell& c) { return c.row >= first_row + Rows_Kept; };
        for (const Sheet_Cell& c : cells)
            if (past(c))
                Note_Beyond(c);
        std::erase_if(cells, past);
    }

private:

    void Note_Beyond(const Sheet_Cell& cell)
    {
        if (cell.shared < 0) {
            if (beyond_row == 0 || cell.row < beyond_row)
                beyond_row = cell.row;
            return;
        }
        const auto index = static_cast<size_t>(cell.shared);
        if (beyond_row_of_shared.size() <= index)
            beyond_row_of_shared.resize(index + 1);
        int& first = beyond_row_of_shared[index];
        if (first == 0 || cell.row < first)
            first = cell.row;
    }

    const UI_Text_Table& texts_;
    std::vector<Element> names_;
    int row_ = 0;
    int column_ = 0;
    std::string reference_;
    int last_row_ = 0;
    bool in_order_ = true;
    std::string type_;
    int style_ = 0;
    bool formula_ = false;
    std::string value_;
    std::string inline_;
    int phonetic_ = 0;
};

// A workbook's user finds a cell by its name: it goes before the reason where the row and column
// of a refusal are both known.
Result<Imported_Table> Cell_Named(Result<Imported_Table> imported, const UI_Text_Table& texts)
{
    if (imported) {
        imported->cells_named = true;
        return imported;
    }
    if (imported.error().line <= 0 || imported.error().column <= 0)
        return imported;
    Error error = imported.error();
    error.Reword(Reference_Of(error.line, error.column) + texts[Text_Colon] + Error_Text(error, texts));
    return error;
}

// Cells by row and column; of a cell written twice the last one counts, as a map would keep it.
void Sort_Cells(std::vector<Sheet_Cell>& cells)
{
    const auto before = [](const Sheet_Cell& a, const Sheet_Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    if (!std::is_sorted(cells.begin(), cells.end(), before))
        std::stable_sort(cells.begin(), cells.end(), before);
}

// The first of the sheet's first rows that names the IP_Address and the OID columns; 0 for none.
int Header_Row(const std::vector<Sheet_Cell>& cells)
{
    std::vector<QString> names;
    for (size_t i = 0; i < cells.size() && cells[i].row <= Header_Search_Rows;) {
        const int row = cells[i].row;
        names.clear();
        for (; i < cells.size() && cells[i].row == row; ++i) {
            if (names.size() < static_cast<size_t>(cells[i].column))
                names.resize(static_cast<size_t>(cells[i].column));
            names[static_cast<size_t>(cells[i].column) - 1] = cells[i].text;
        }
        if (Names_Request_Columns(names))
            return row;
    }
    return 0;
}

// A number in a date or time format shows as that date or time: so it is read.
void Show_Numbers(std::vector<Sheet_Cell>& cells, const Style_Reader& styles, bool date1904)
{
    int id = 0;
    QString code;
    for (Sheet_Cell& c : cells) {
        if (c.kind != Cell_Kind::Number || !styles.Date_Format(c.style, &id, &code))
            continue;
        QString date = Sheet_Date_Text(c.number, id, code, date1904);
        if (date.isEmpty())
            continue; // no day a sheet shows: the number as it stands
        c.text = std::move(date);
        c.kind = Cell_Kind::Date;
    }
}

// Every cell of a merged range shows the value of its top-left cell: the cells under a request
// column in the rows below the header take it, where the row holds something of its own. The
// ranges that gave a value are named.
QStringList Fill_Merged_Cells(Sheet_Reader& sheet, int header_row, const SNMP_Import_Builder& builder)
{
    std::vector<Sheet_Cell>& cells = sheet.cells;
    QStringList named;
    if (sheet.merged.empty())
        return named;
    const auto covered = [&](int row, int column) {
        return std::any_of(sheet.merged.begin(), sheet.merged.end(), [&](const Sheet_Range& m) {
            return Holds(m, row, column) && !(row == m.first_row && column == m.first_column);
        });
    };
    std::vector<int> rows_of_their_own;
    for (const Sheet_Cell& c : cells)
        if (c.row > header_row && !c.text.isEmpty() && !covered(c.row, c.column)
            && (rows_of_their_own.empty() || rows_of_their_own.back() != c.row))
            rows_of_their_own.push_back(c.row);
    const auto find = [&](int row, int column) {
        const auto it = std::lower_bound(cells.begin(), cells.end(), std::pair{row, column}, [](const Sheet_Cell& c, std::pair<int, int> p) {
            return c.row != p.first ? c.row < p.first : c.column < p.second;
        });
        return it != cells.end() && it->row == row && it->column == column ? it : cells.end();
    };
    std::vector<int> field_columns;
    for (int column = 1; column <= Max_Sheet_Column; ++column)
        if (builder.Field_At(column) >= 0)
            field_columns.push_back(column);
    // Ranges that overlap give a cell once, the last range written as a map would keep it: so the
    // cells filled are at most the rows kept times the columns, however many ranges cover them.
    std::vector<bool> given(rows_of_their_own.size() * field_columns.size(), false);
    std::vector<Sheet_Cell> filled;
    for (auto m = sheet.merged.rbegin(); m != sheet.merged.rend(); ++m) {
        const auto top_left = find(m->first_row, m->first_column);
        const Sheet_Cell value = top_left == cells.end() ? Sheet_Cell{m->first_row, m->first_column, {}} : *top_left;
        bool gave = false;
        const auto from = std::lower_bound(rows_of_their_own.begin(), rows_of_their_own.end(), std::max(m->first_row, header_row + 1));
        const auto first_column = std::lower_bound(field_columns.begin(), field_columns.end(), m->first_column);
        for (auto r = from; r != rows_of_their_own.end() && *r <= m->last_row; ++r) {
            for (auto c = first_column; c != field_columns.end() && *c <= m->last_column; ++c) {
                const size_t at = static_cast<size_t>(r - rows_of_their_own.begin()) * field_columns.size()
                                  + static_cast<size_t>(c - field_columns.begin());
                if (given[at] || (*r == m->first_row && *c == m->first_column))
                    continue;
                given[at] = true;
                Sheet_Cell cell = value;
                cell.row = *r;
                cell.column = *c;
                filled.push_back(std::move(cell));
                gave = true;
            }
        }
        if (gave)
            named.prepend(Reference_Of(m->first_row, m->first_column) + QLatin1Char(':') + Reference_Of(m->last_row, m->last_column));
    }
    // What a covered cell may hold is not shown by the sheet: the range's value goes after it, and
    // of a cell written twice the last counts.
    cells.insert(cells.end(), std::make_move_iterator(filled.begin()), std::make_move_iterator(filled.end()));
    Sort_Cells(cells);
    const auto kept = std::unique(cells.rbegin(), cells.rend(), [](const Sheet_Cell& a, const Sheet_Cell& b) {
        return a.row == b.row && a.column == b.column;
    });
    cells.erase(cells.begin(), kept.base());
    return named;
}

QString Listed(const QStringList& cells, const UI_Text_Table& texts)
{
    QString listed = cells.mid(0, Named_Cells).join(texts[Text_List_Separator]);
    if (cells.size() > Named_Cells)
        listed += QStringLiteral("... (%1)").arg(cells.size());
    return listed;
}

// A cell and what it shows, for a warning.
QString Cell_And_Value(const Sheet_Cell& cell)
{
    return Reference_Of(cell.row, cell.column) + QStringLiteral(" (") + cell.text + QLatin1Char(')');
}

// Whether a number cannot be what the engineer typed into this column: in a column of texts, a
// fraction or a sign where a whole number belongs, or more digits than a spreadsheet keeps. A
// check box's 0 and 1 are read as a paste reads them.
bool Doubtful_Number(const Sheet_Cell& cell, int field)
{
    if (cell.long_number)
        return true;
    switch (static_cast<SNMP_Field>(field)) {
    case SNMP_Field::Version:
    case SNMP_Field::Time:
    case SNMP_Field::Position:
    case SNMP_Field::Number_Bytes:
        return cell.doubtful_whole;
    default:
        return SNMP_Field_Editor(field) != Grid_Editor::Check_Box || (cell.text != QLatin1String("0") && cell.text != QLatin1String("1"));
    }
}

// The header and every row after it, in order (a row the sheet leaves out is empty), to the
// builder; the sheet's own warnings go to `notes`. False when a row is refused: the builder or the
// cell itself says why.
bool Record_Sheet(Sheet_Reader& sheet, int header_row, SNMP_Import_Builder& builder, QStringList* notes, const UI_Text_Table& texts)
{
    std::vector<Sheet_Cell>& cells = sheet.cells;
    std::sort(sheet.hidden_rows.begin(), sheet.hidden_rows.end());
    size_t i = static_cast<size_t>(std::lower_bound(cells.begin(), cells.end(), header_row, [](const Sheet_Cell& c, int row) { return c.row < row; })
                                   - cells.begin());
    if (i == cells.size())
        return true;
    QStringList merged;
    QStringList numbers;
    QStringList dates;
    int hidden_rows = 0;
    std::vector<QString> fields;
    int expected = header_row;
    while (i < cells.size()) {
        const int row = cells[i].row;
        for (; expected < row; ++expected)
            if (!builder.Record({}, expected))
                return false;
        fields.clear();
        bool holds_something = false;
        for (; i < cells.size() && cells[i].row == row; ++i) {
            Sheet_Cell& cell = cells[i];
            const int field = builder.Field_At(cell.column);
            if (cell.kind == Cell_Kind::Formula_Without_Value)
                return builder.Refuse(texts[Text_Formula_Without_Value], row, cell.column);
            if (row > header_row && field >= 0) {
                if (cell.kind == Cell_Kind::Date && field == static_cast<int>(SNMP_Field::OID))
                    return builder.Refuse(texts[Text_Date_For_Oid].arg(cell.text), row, cell.column);
                if (cell.kind == Cell_Kind::Date)
                    dates << Cell_And_Value(cell);
                else if (cell.kind == Cell_Kind::Number && Doubtful_Number(cell, field))
                    numbers << Cell_And_Value(cell);
            }
            holds_something = holds_something || !cell.text.isEmpty();
            const auto column = static_cast<size_t>(cell.column);
            if (fields.size() < column)
                fields.resize(column);
            fields[column - 1] = std::move(cell.text);
        }
        if (!builder.Record(fields, row))
            return false;
        if (row == header_row) {
            merged = Fill_Merged_Cells(sheet, header_row, builder);
            i = static_cast<size_t>(std::upper_bound(cells.begin(), cells.end(), header_row, [](int r, const Sheet_Cell& c) { return r < c.row; })
                                    - cells.begin());
        }
        if (row > header_row && holds_something && std::binary_search(sheet.hidden_rows.begin(), sheet.hidden_rows.end(), row))
            ++hidden_rows;
        expected = row + 1;
    }
    // Each column once, however many ranges hide it.
    std::vector<int> hiding(static_cast<size_t>(Max_Sheet_Column) + 2, 0);
    for (const auto& [first, last] : sheet.hidden_columns) {
        ++hiding[static_cast<size_t>(first)];
        --hiding[static_cast<size_t>(last) + 1];
    }
    int hidden_columns = 0;
    for (int column = 1, depth = 0; column <= Max_Sheet_Column; ++column) {
        depth += hiding[static_cast<size_t>(column)];
        hidden_columns += depth > 0 && builder.Field_At(column) >= 0;
    }
    if (!numbers.isEmpty())
        *notes << texts[Text_Doubtful_Numbers] + Listed(numbers, texts) + texts[Text_Sentence_End];
    if (!dates.isEmpty())
        *notes << texts[Text_Date_Cells] + Listed(dates, texts) + texts[Text_Sentence_End];
    if (!merged.isEmpty())
        *notes << texts[Text_Merged_Cells] + Listed(merged, texts) + texts[Text_Sentence_End];
    if (hidden_rows > 0 || hidden_columns > 0)
        *notes << texts[Text_Hidden_Imported].arg(hidden_rows).arg(hidden_columns);
    return true;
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
    if (!bytes) {
        Error error = bytes.error();
        error.file = path;
        return error;
    }
    return Write_File_Atomically(path, *bytes);
}

bool Is_Workbook(const QByteArray& bytes)
{
    // The signature of a zip archive's first entry. Other zip files pass as well and are refused
    // later, when xl/workbook.xml is not found in them.
    return bytes.startsWith(QByteArrayView("PK\x03\x04", 4));
}

bool Is_Workbook_Name(const QString& path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

Result<Imported_Table> Import_SNMP_Table_Workbook(const QByteArray& bytes, const UI_Text_Table& texts)
{
    const auto refused = [&](const QString& why) { return Error{{}, 0, 0, texts[Text_Not_A_Workbook] + why}; };
    const Archive archive(bytes, texts);
    if (!archive.Open_Failure().isEmpty())
        return refused(archive.Open_Failure());

    QString error;
    const auto parse = [&](const QString& part, Xml_Events& events) {
        const Result<QByteArray> xml = archive.Member(part, texts);
        if (!xml) {
            error = xml.error().Text();
            return false;
        }
        // The part's line and column stay in the sentence: the refusal's own are the sheet's.
        const Result<void> parsed = Parse_Xml_Events(*xml, part, events);
        if (!parsed)
            error = Error_Sentence(parsed.error(), texts);
        return parsed.has_value();
    };
    Workbook_Reader workbook;
    if (!parse(QStringLiteral("xl/workbook.xml"), workbook))
        return refused(error);
    QSet<QString> sheet_ids;
    for (const Workbook_Reader::Sheet& s : workbook.sheets)
        sheet_ids.insert(s.id);
    Relationship_Reader relationships(std::move(sheet_ids));
    if (!parse(QStringLiteral("xl/_rels/workbook.xml.rels"), relationships))
        return refused(error);
    if (workbook.sheets.empty() || relationships.targets.value(workbook.sheets.front().id).isEmpty())
        return refused(QStringLiteral("xl/workbook.xml") + texts[Text_Colon] + texts[Text_No_Sheet]);
    Style_Reader styles;
    if (!relationships.styles.isEmpty() && !parse(Part_Name(relationships.styles), styles))
        return refused(error);

    // A sheet, then of the shared strings only those its cells use; its cells by row and column.
    // A row past those kept that names a string which holds a value counts as one that holds it.
    const auto read_sheet = [&](const QString& part, Sheet_Reader& sheet) -> Result<void> {
        if (!parse(part, sheet))
            return refused(error);
        if (sheet.problem)
            return *sheet.problem;
        if (sheet.too_many_merged)
            return refused(part + texts[Text_Colon] + texts[Text_Too_Many_Merged].arg(Max_Merged_Ranges));
        sheet.Let_Go_Rows_Past_Those_Kept();
        // The indexes the cells use, each once and ascending: marked, then read off in order.
        std::vector<bool> used;
        for (const Sheet_Cell& c : sheet.cells) {
            if (c.shared < 0)
                continue;
            const auto index = static_cast<size_t>(c.shared);
            if (used.size() <= index)
                used.resize(index + 1);
            used[index] = true;
        }
        std::vector<int> needed;
        for (size_t i = 0; i < used.size(); ++i)
            if (used[i])
                needed.push_back(static_cast<int>(i));
        std::vector<int> probed;
        for (size_t i = 0; i < sheet.beyond_row_of_shared.size(); ++i)
            if (sheet.beyond_row_of_shared[i] != 0 && (sheet.beyond_row == 0 || sheet.beyond_row_of_shared[i] < sheet.beyond_row))
                probed.push_back(static_cast<int>(i));
        Shared_String_Reader shared(std::move(needed), std::move(probed));
        if (!shared.Done() && !relationships.shared_strings.isEmpty() && !parse(Part_Name(relationships.shared_strings), shared))
            return refused(error);
        for (const int index : shared.holding) {
            const int row = sheet.beyond_row_of_shared[static_cast<size_t>(index)];
            if (sheet.beyond_row == 0 || row < sheet.beyond_row)
                sheet.beyond_row = row;
        }
        for (Sheet_Cell& c : sheet.cells) {
            if (c.shared < 0)
                continue;
            const QString* text = shared.String(c.shared);
            const auto refuse = [&](const QString& why) {
                return Error{{}, c.row, c.column, texts[Text_Not_A_Workbook] + Reference_Of(c.row, c.column) + texts[Text_Colon] + why};
            };
            if (!text)
                return refuse(texts[Text_No_Shared_String]);
            Unescaped_Text decoded = Unescaped(*text);
            if (decoded.lone_surrogate)
                return refuse(Lone_Surrogate(decoded.lone_surrogate, texts));
            c.text = std::move(decoded.text);
        }
        Sort_Cells(sheet.cells);
        return {};
    };

    // The first sheet with a header in its first rows (a cover page may come first); without one,
    // the first sheet from its first row that holds anything, whose header the builder then judges.
    std::unique_ptr<Sheet_Reader> chosen;
    QString sheet_name;
    int header_row = 0;
    for (size_t i = 0; i < workbook.sheets.size() && header_row == 0; ++i) {
        const QString target = relationships.targets.value(workbook.sheets[i].id);
        if (target.isEmpty())
            continue;
        auto sheet = std::make_unique<Sheet_Reader>(texts);
        if (const Result<void> read = read_sheet(Part_Name(target), *sheet); !read)
            return read.error();
        header_row = Header_Row(sheet->cells);
        if (header_row > 0 || i == 0) {
            chosen = std::move(sheet);
            sheet_name = workbook.sheets[i].name;
        }
    }
    std::vector<Sheet_Cell>& cells = chosen->cells;
    if (header_row == 0)
        header_row = cells.empty() ? 0 : cells.front().row;
    Show_Numbers(cells, styles, workbook.date1904);

    // A CSV export with protected formulas keeps its apostrophes when a spreadsheet saves it as a
    // workbook: one is taken off as the CSV import does.
    SNMP_Import_Builder builder(texts, true);
    builder.Name_Cells(&Reference_Of);
    QStringList notes;
    if (!Record_Sheet(*chosen, header_row, builder, &notes, texts))
        return Cell_Named(builder.Finish({}), texts);
    // A row with a value past those read: the table cannot reach it.
    if (chosen->beyond_row != 0 && !builder.Record_Past_End(chosen->beyond_row))
        return Cell_Named(builder.Finish({}), texts);
    if (chosen->full)
        return Error{{}, 0, 0, texts[Text_Not_A_Workbook] + texts[Text_Too_Many_Cells].arg(Cells_Kept)};
    if (header_row != 1 || sheet_name != workbook.sheets.front().name)
        notes.prepend(texts[Text_Sheet_And_Header].arg(sheet_name).arg(header_row));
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
