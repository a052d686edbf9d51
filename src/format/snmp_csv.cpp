#include "format/snmp_csv.h"

#include "workspace/atomic_file.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/windows_1252.h"

#include <QStringDecoder>
#include <algorithm>
#include <csv.h>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr char Utf8_Bom[] = "\xEF\xBB\xBF";

enum class Encoding { Utf8, Utf16, Windows_1252, Unreadable_Wide };

// Zero bytes in most even or most odd places of the start: UTF-16 without a mark, or UTF-32.
bool Looks_Wide(QByteArrayView view)
{
    const QByteArrayView start = view.first(std::min<qsizetype>(view.size(), 64));
    int zeros[2] = {0, 0};
    for (qsizetype i = 0; i < start.size(); ++i)
        zeros[i % 2] += start[i] == 0;
    return start.size() >= 4 && std::max(zeros[0], zeros[1]) * 2 >= start.size() / 2;
}

// The bytes as UTF-8 without a byte-order mark: spreadsheets that write neither UTF-8 nor UTF-16
// write the system's ANSI code page, Windows-1252 in the languages this program ships.
QByteArray As_Utf8(const QByteArray& bytes, Encoding* encoding)
{
    QByteArrayView view(bytes);
    *encoding = Encoding::Utf8;
    if (view.startsWith(QByteArrayView(Utf8_Bom)))
        return bytes.mid(3);
    // UTF-32's little-endian mark starts like UTF-16's.
    if (view.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) || view.startsWith(QByteArrayView("\0\0\xFE\xFF", 4))) {
        *encoding = Encoding::Unreadable_Wide;
        return {};
    }
    // Spreadsheets' "Unicode text" is UTF-16 with a byte-order mark.
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        *encoding = Encoding::Utf16;
        QStringDecoder utf16(view[0] == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::ConvertInitialBom);
        return QString(utf16.decode(view.sliced(2))).toUtf8();
    }
    if (Looks_Wide(view)) {
        *encoding = Encoding::Unreadable_Wide;
        return {};
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(view);
    if (!utf8.hasError())
        return bytes;
    *encoding = Encoding::Windows_1252;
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

// No byte of UTF-8: it stands for a CR that is part of a value (Bare_Crs_Marked).
constexpr char Bare_Cr_Mark = '\xFF';

// Gnumeric leaves a CR inside a value unquoted. Where lines end with LF (or CRLF), a CR alone
// outside quotes is part of the value, not a line end: it is marked so for the reader, which would
// otherwise cut the value there and take the rest as a record of its own. A file without any LF
// ends its lines with CR.
QByteArray Bare_Crs_Marked(const QByteArray& utf8)
{
    if (!utf8.contains('\r') || !utf8.contains('\n'))
        return utf8;
    // Read through the bytes as they are; the file is copied only when it holds such a CR.
    QByteArray out;
    const char* bytes = utf8.constData();
    const qsizetype size = utf8.size();
    bool quoted = false;
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && bytes[i] == '\r' && i + 1 < size && bytes[i + 1] != '\n') {
            if (out.isNull()) {
                out = utf8;
                out.detach();
            }
            out[i] = Bare_Cr_Mark;
        }
    }
    return out.isNull() ? utf8 : out;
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
    Result<void, Failure> Read(QByteArrayView bytes)
    {
        const auto size = static_cast<size_t>(bytes.size());
        const size_t done = csv_parse(&parser_, bytes.data(), size, &Field, &Record_End, this);
        if (stopped_)
            return {};
        if (done != size) {
            const bool memory = csv_error(&parser_) != CSV_EPARSE;
            return Failure{1 + Count_Line_Ends(bytes.first(static_cast<qsizetype>(done))),
                           static_cast<int>(fields_.size()) + 1, false, memory};
        }
        if (csv_fini(&parser_, &Field, &Record_End, this) != 0 && !stopped_)
            return Failure{line_, static_cast<int>(fields_.size()) + 1, true, false};
        return {};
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
        // Fields past the kept ones are counted as empty texts that share one buffer. QString::fromUtf8
        // would drop a U+FEFF that starts the field.
        if (std::ssize(self->fields_) < self->kept_fields_) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            if (text.contains(Bare_Cr_Mark)) {
                QByteArray bytes = text.toByteArray();
                bytes.replace(Bare_Cr_Mark, '\r');
                self->fields_.push_back(utf8(bytes));
            } else {
                self->fields_.push_back(utf8(text));
            }
        } else {
            self->fields_.push_back(QString());
        }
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

QByteArray Csv_Field(const QString& text, bool protect_formulas)
{
    // One more apostrophe where the import would take one away, so that an export is read back exact.
    const bool apostrophe = Protected_Formula(text) || (protect_formulas && Starts_Like_Formula(text));
    QByteArray bytes = apostrophe ? "'" + text.toUtf8() : text.toUtf8();
    const bool blank_edge = !bytes.isEmpty() && (bytes.front() == ' ' || bytes.back() == ' ');
    // Blanks at either end are quoted too: many readers trim them from an unquoted field. A ";" or a
    // tab is a separator to a spreadsheet set to split on it.
    if (!blank_edge && !bytes.contains(',') && !bytes.contains(';') && !bytes.contains('\t') && !bytes.contains('"')
        && !bytes.contains('\r') && !bytes.contains('\n'))
        return bytes;
    QByteArray quoted(bytes.size() * 2 + 2, Qt::Uninitialized);
    quoted.resize(static_cast<qsizetype>(csv_write(quoted.data(), static_cast<size_t>(quoted.size()),
                                                   bytes.constData(), static_cast<size_t>(bytes.size()))));
    return quoted;
}

Result<Imported_Table> Import_Csv(const QByteArray& bytes, const UI_Text_Table& texts)
{
    Encoding encoding = Encoding::Utf8;
    const QByteArray utf8 = As_Utf8(bytes, &encoding);
    if (encoding == Encoding::Unreadable_Wide)
        return Error{{}, 0, 0, texts[Text_Wide_Encoding]};
    SNMP_Import_Builder builder(texts, true);
    if (encoding == Encoding::Windows_1252)
        builder.Decoded_As_Windows_1252();
    Record_Reader reader(true, Header_Separator(utf8),
                         [&builder](const std::vector<QString>& fields, int line) { return builder.Record(fields, line); });
    if (const auto read = reader.Read(Bare_Crs_Marked(utf8)); !read) {
        const Record_Reader::Failure& failure = read.error();
        const int reason = failure.out_of_memory ? Text_Unreadable_Line
                           : failure.open_quote  ? Text_Open_Quote
                                                 : Text_Stray_Quote;
        return Error{{}, failure.line, failure.column, texts[reason]};
    }
    QStringList notes;
    if (encoding != Encoding::Utf8)
        notes << texts[Text_Read_As] + QLatin1String(encoding == Encoding::Utf16 ? "UTF-16" : "Windows-1252")
                     + texts[Text_Sentence_End];
    return builder.Finish(notes);
}

// A cell that starts with a quote but does not end with one before the next tab or line end holds
// that quote as a character (Gnumeric copies `"Main" pump` so): it is quoted here for the reader.
QString Quote_Literal_Leading_Quotes(const QString& text)
{
    const auto is_end = [](QChar c) { return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    if (!text.contains(QLatin1Char('"')))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype end = i;
        if (text[i] == QLatin1Char('"')) {
            qsizetype close = i + 1;
            while (close < n && !(text[close] == QLatin1Char('"') && !(close + 1 < n && text[close + 1] == QLatin1Char('"'))))
                close += text[close] == QLatin1Char('"') ? 2 : 1;
            if (close < n && (close + 1 == n || is_end(text[close + 1]))) {
                end = close + 1;
                out += QStringView(text).sliced(i, end - i);
            } else {
                while (end < n && !is_end(text[end]))
                    ++end;
                QString cell = text.mid(i, end - i);
                out += QLatin1Char('"') + cell.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
            }
        } else {
            while (end < n && !is_end(text[end]))
                ++end;
            out += QStringView(text).sliced(i, end - i);
        }
        if (end < n)
            out += text[end++];
        i = end;
    }
    return out;
}

} // namespace

QByteArray SNMP_Table_Csv(const SNMP_Request_Table& table, bool protect_formulas)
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
            csv += Csv_Field(row.field[f], protect_formulas);
        }
        csv += "\r\n";
    }
    return csv;
}

Result<void> Save_SNMP_Table_Csv(const SNMP_Request_Table& table, const QString& path, bool protect_formulas)
{
    return Write_File_Atomically(path, SNMP_Table_Csv(table, protect_formulas));
}

Result<Imported_Table> Import_SNMP_Table_Csv(const QByteArray& bytes, const UI_Text_Table& texts)
{
    return Import_Csv(bytes, texts);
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
    (void)reader.Read(Quote_Literal_Leading_Quotes(text).toUtf8());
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
