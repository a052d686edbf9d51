#include "format/snmp_csv.h"

#include "workspace/atomic_file.h"
#include "workspace/input_file.h"
#include "workspace/ui_text_table.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <csv.h>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr int Text_Not_Imported = 1190;
constexpr int Text_Line = 1191;
constexpr int Text_Column = 1192;
constexpr int Text_Colon = 1193;
constexpr int Text_Stray_Quote = 1194;
constexpr int Text_Open_Quote = 1195;
constexpr int Text_Too_Many_Rows = 1196;
constexpr int Text_Column_Twice = 1197;
constexpr int Text_No_Known_Column = 1198;
constexpr int Text_Too_Many_Fields = 1199;
constexpr int Text_Empty_File = 1202;
constexpr int Text_Unreadable_Line = 1203;
constexpr int Text_Rows_Read = 1204;
constexpr int Text_Columns_Ignored = 1205;
constexpr int Text_Columns_Missing = 1206;
constexpr int Text_List_Separator = 1207;
constexpr int Text_Sentence_End = 1208;

constexpr char Utf8_Bom[] = "\xEF\xBB\xBF";

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; Qt without ICU has no decoder for it. The
// five bytes Windows leaves undefined keep their Latin-1 (control) meaning, as Windows maps them.
constexpr std::array<char16_t, 32> Windows_1252_High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString From_Windows_1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(Windows_1252_High[b - 0x80]) : QChar(b);
    }
    return text;
}

// The bytes as UTF-8 without a byte-order mark: spreadsheets that write neither UTF-8 nor UTF-16
// write the system's ANSI code page, Windows-1252 in the languages this program ships.
QByteArray As_Utf8(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith(QByteArrayView(Utf8_Bom)))
        return bytes.mid(3);
    // Spreadsheets' "Unicode text" is UTF-16 with a byte-order mark.
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(view[0] == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(utf16.decode(view.sliced(2))).toUtf8();
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(view);
    if (!utf8.hasError())
        return bytes;
    return From_Windows_1252(view).toUtf8();
}

// The separator of the header line: whichever of ",", ";" and tab stands most often outside quotes.
char Header_Separator(QByteArrayView bytes)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\r' || c == '\n')
            break;
        else if (c == ',')
            ++commas;
        else if (c == ';')
            ++semicolons;
        else if (c == '\t')
            ++tabs;
    }
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return semicolons > commas ? ';' : ',';
}

int Count_Line_Ends(QByteArrayView bytes)
{
    int ends = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++ends;
    }
    return ends;
}

// Records as libcsv finds them, each with the line it starts on. Every unquoted line end is
// reported so that empty lines keep their place (a one-column block may hold empty cells); an
// empty line is a record of one empty field.
class Record_Reader {
public:
    using Handler = std::function<bool(const std::vector<QString>& fields, int line)>;

    struct Failure {
        int line = 0;
        int column = 0; // 1-based field of the record
        bool open_quote = false;
        bool out_of_memory = false;
    };

    Record_Reader(bool strict, char separator, Handler handler) : handler_(std::move(handler))
    {
        const unsigned char options = CSV_REPALL_NL | (strict ? CSV_STRICT | CSV_STRICT_FINI : 0);
        csv_init(&parser_, options);
        csv_set_delim(&parser_, static_cast<unsigned char>(separator));
        // By default libcsv drops blanks around unquoted fields; values are kept as they are.
        csv_set_space_func(&parser_, [](unsigned char) { return 0; });
    }
    ~Record_Reader() { csv_free(&parser_); }

    // Only the first `count` fields of a record keep their text; the others arrive empty.
    void Keep_Fields(qsizetype count) { kept_fields_ = count; }
    Record_Reader(const Record_Reader&) = delete;
    Record_Reader& operator=(const Record_Reader&) = delete;

    // Reads all the bytes; stops early when the handler says so. The failure, if any, is returned.
    std::optional<Failure> Read(QByteArrayView bytes)
    {
        const auto size = static_cast<size_t>(bytes.size());
        const size_t done = csv_parse(&parser_, bytes.data(), size, &Field, &Record_End, this);
        if (stopped_)
            return std::nullopt;
        if (done != size) {
            const bool memory = csv_error(&parser_) != CSV_EPARSE;
            return Failure{1 + Count_Line_Ends(bytes.first(static_cast<qsizetype>(done))),
                           static_cast<int>(fields_.size()) + 1, false, memory};
        }
        if (csv_fini(&parser_, &Field, &Record_End, this) != 0 && !stopped_)
            return Failure{line_, static_cast<int>(fields_.size()) + 1, true, false};
        return std::nullopt;
    }

private:
    static void Field(void* data, size_t size, void* self_)
    {
        auto* self = static_cast<Record_Reader*>(self_);
        if (self->stopped_)
            return;
        if (self->fields_.empty())
            self->record_line_ = self->line_;
        const QByteArrayView text(static_cast<const char*>(data), static_cast<qsizetype>(size));
        // Fields past the kept ones are counted as empty texts that share one buffer.
        self->fields_.push_back(std::ssize(self->fields_) < self->kept_fields_ ? QString::fromUtf8(text) : QString());
        self->line_ += Count_Line_Ends(text);
        self->field_seen_ = true;
    }

    static void Record_End(int c, void* self_)
    {
        auto* self = static_cast<Record_Reader*>(self_);
        if (self->stopped_)
            return;
        if (!self->field_seen_) {
            // The LF of a CRLF that ended the previous record, or the end of input: no line.
            if (c == -1 || (c == '\n' && self->last_end_ == '\r')) {
                self->last_end_ = 0;
                return;
            }
            self->record_line_ = self->line_;
            self->fields_.emplace_back();
        }
        if (!self->handler_(self->fields_, self->record_line_))
            self->stopped_ = true;
        self->fields_.clear();
        self->field_seen_ = false;
        self->last_end_ = c;
        ++self->line_;
    }

    csv_parser parser_{};
    Handler handler_;
    qsizetype kept_fields_ = std::numeric_limits<qsizetype>::max();
    std::vector<QString> fields_;
    bool field_seen_ = false;
    bool stopped_ = false;
    int last_end_ = 0;
    int line_ = 1;
    int record_line_ = 1;
};

bool All_Empty(const std::vector<QString>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); });
}

QByteArray Csv_Field(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    const bool blank_edge = !bytes.isEmpty() && (bytes.front() == ' ' || bytes.front() == '\t'
                                                  || bytes.back() == ' ' || bytes.back() == '\t');
    // Blanks at either end are quoted too: many readers trim them from an unquoted field.
    if (!blank_edge && !bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n'))
        return bytes;
    QByteArray quoted(bytes.size() * 2 + 2, Qt::Uninitialized);
    quoted.resize(static_cast<qsizetype>(csv_write(quoted.data(), static_cast<size_t>(quoted.size()),
                                                   bytes.constData(), static_cast<size_t>(bytes.size()))));
    return quoted;
}

class Import {
public:
    explicit Import(const UI_Text_Table& texts) : texts_(texts) {}

    SNMP_Csv_Import Run(const QByteArray& bytes)
    {
        const QByteArray utf8 = As_Utf8(bytes);
        auto table = std::make_unique<SNMP_Request_Table>();
        table_ = table.get();
        Record_Reader reader(true, Header_Separator(utf8),
                             [this](const std::vector<QString>& fields, int line) { return Record(fields, line); });
        if (const auto failure = reader.Read(utf8)) {
            const int reason = failure->out_of_memory ? Text_Unreadable_Line
                               : failure->open_quote  ? Text_Open_Quote
                                                      : Text_Stray_Quote;
            return Refused(texts_[reason], failure->line, failure->column);
        }
        if (!error_.isEmpty())
            return Refused(error_, error_line_, error_column_);
        if (!header_read_)
            return Refused(texts_[Text_Empty_File]);

        SNMP_Csv_Import result;
        result.rows_read = rows_;
        result.ignored_columns = ignored_;
        for (int f = 0; f < SNMP_Field_Count; ++f)
            if (column_of_field_[static_cast<size_t>(f)] < 0)
                result.missing_columns.append(QLatin1String(SNMP_Field_Name(f)));
        result.message = texts_[Text_Rows_Read] + QString::number(rows_);
        const QString separator = texts_[Text_List_Separator];
        if (!ignored_.isEmpty())
            result.message += texts_[Text_Columns_Ignored] + ignored_.join(separator);
        if (!result.missing_columns.isEmpty())
            result.message += texts_[Text_Columns_Missing] + result.missing_columns.join(separator);
        result.message += texts_[Text_Sentence_End];
        result.table = std::move(*table);
        return result;
    }

private:
    SNMP_Csv_Import Refused(const QString& reason, int line = 0, int column = 0) const
    {
        SNMP_Csv_Import result;
        result.message = texts_[Text_Not_Imported];
        if (line > 0) {
            result.message += texts_[Text_Line] + QString::number(line);
            if (column > 0)
                result.message += texts_[Text_Column] + QString::number(column);
            result.message += texts_[Text_Colon];
        }
        result.message += reason;
        return result;
    }

    bool Fail(const QString& reason, int line, int column = 0)
    {
        error_ = reason;
        error_line_ = line;
        error_column_ = column;
        return false;
    }

    bool Record(const std::vector<QString>& fields, int line)
    {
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
        for (const int empty_line : pending_empty_)
            if (!Row({}, empty_line))
                return false;
        pending_empty_.clear();
        return Row(fields, line);
    }

    bool Header(const std::vector<QString>& names, int line)
    {
        field_of_column_.assign(names.size(), -1);
        for (size_t c = 0; c < names.size(); ++c) {
            const QString name = names[c].trimmed();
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
        if (std::all_of(column_of_field_.begin(), column_of_field_.end(), [](int c) { return c < 0; }))
            return Fail(texts_[Text_No_Known_Column], line);
        return true;
    }

    bool Row(const std::vector<QString>& fields, int line)
    {
        if (rows_ == SNMP_Table_Rows)
            return Fail(texts_[Text_Too_Many_Rows], line);
        for (size_t c = field_of_column_.size(); c < fields.size(); ++c)
            if (!fields[c].isEmpty())
                return Fail(texts_[Text_Too_Many_Fields], line, static_cast<int>(c) + 1);
        SNMP_Request& row = table_->rows[static_cast<size_t>(rows_)];
        const SNMP_Request& fallbacks = SNMP_Fallback_Row();
        for (size_t f = 0; f < SNMP_Field_Count; ++f) {
            const int c = column_of_field_[f];
            if (c < 0)
                row.field[f] = fallbacks.field[f];
            else if (static_cast<size_t>(c) < fields.size())
                row.field[f] = fields[static_cast<size_t>(c)];
            else
                row.field[f] = QString(); // a short line: spreadsheets may leave off empty cells at the end
        }
        ++rows_;
        return true;
    }

    const UI_Text_Table& texts_;
    SNMP_Request_Table* table_ = nullptr;
    bool header_read_ = false;
    std::vector<int> field_of_column_;
    std::array<int, SNMP_Field_Count> column_of_field_ = [] {
        std::array<int, SNMP_Field_Count> a{};
        a.fill(-1);
        return a;
    }();
    QStringList ignored_;
    std::vector<int> pending_empty_;
    int rows_ = 0;
    QString error_;
    int error_line_ = 0;
    int error_column_ = 0;
};

} // namespace

QByteArray SNMP_Table_Csv(const SNMP_Request_Table& table)
{
    const int run = table.Leading_Run();
    QByteArray csv;
    csv.reserve(512 + run * 256);
    csv += Utf8_Bom;
    for (int f = 0; f < SNMP_Field_Count; ++f) {
        if (f > 0)
            csv += ',';
        csv += SNMP_Field_Name(f);
    }
    csv += "\r\n";
    for (int r = 0; r < run; ++r) {
        const SNMP_Request& row = table.rows[static_cast<size_t>(r)];
        for (size_t f = 0; f < SNMP_Field_Count; ++f) {
            if (f > 0)
                csv += ',';
            csv += Csv_Field(row.field[f]);
        }
        csv += "\r\n";
    }
    return csv;
}

bool Save_SNMP_Table_Csv(const SNMP_Request_Table& table, const QString& path, QString* error)
{
    return Write_File_Atomically(path, SNMP_Table_Csv(table), error);
}

SNMP_Csv_Import Import_SNMP_Table_Csv(const QByteArray& bytes, const UI_Text_Table& texts)
{
    return Import(texts).Run(bytes);
}

SNMP_Csv_Import Read_SNMP_Table_Csv(const QString& path, const UI_Text_Table& texts)
{
    const Input_Bytes input = Read_Input_File(path, SNMP_Csv_File_Limit);
    if (!input.ok()) {
        SNMP_Csv_Import result;
        result.message = texts[Text_Not_Imported] + input.error;
        return result;
    }
    return Import_SNMP_Table_Csv(input.bytes, texts);
}

SNMP_Block Parse_Clipboard_Text(const QString& text, qsizetype* all_rows, qsizetype* all_fields)
{
    qsizetype row_count = 0;
    qsizetype widest = 0;
    std::vector<std::vector<QString>> rows;
    // Lenient: a quote inside an unquoted field is a quote, as spreadsheets paste it. Nothing past
    // the table's rows and fields can land anywhere, so it is dropped while reading: a paste of
    // thousands of tabs and line breaks stays small.
    Record_Reader reader(false, '\t', [&](const std::vector<QString>& fields, int) {
        ++row_count;
        widest = std::max<qsizetype>(widest, std::ssize(fields));
        if (rows.size() < static_cast<size_t>(SNMP_Table_Rows))
            rows.emplace_back(fields.begin(), fields.begin() + std::min<qsizetype>(std::ssize(fields), SNMP_Field_Count));
        return true;
    });
    reader.Keep_Fields(SNMP_Field_Count);
    (void)reader.Read(text.toUtf8());
    if (all_rows)
        *all_rows = row_count;
    if (all_fields)
        *all_fields = widest;
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    SNMP_Block block(static_cast<int>(rows.size()), static_cast<int>(width));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t f = 0; f < rows[r].size(); ++f)
            block.At(static_cast<int>(r), static_cast<int>(f)) = rows[r][f];
    return block;
}

QString Clipboard_Text(const SNMP_Block& block)
{
    QString text;
    for (int r = 0; r < block.rows; ++r) {
        for (int f = 0; f < block.fields; ++f) {
            if (f > 0)
                text += QLatin1Char('\t');
            const QString& cell = block.At(r, f);
            if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))
                || cell.contains(QLatin1Char('"'))) {
                QString quoted = cell;
                quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
                text += QLatin1Char('"') + quoted + QLatin1Char('"');
            } else {
                text += cell;
            }
        }
        // Spreadsheets end every row, the last one too; Qt gives CRLF where the system wants it.
        text += QLatin1Char('\n');
    }
    return text;
}
