#include "compiler/read_requests.h"

#include "format/snmp_reading.h"
#include "format/snmp_request_table.h"
#include "workspace/text_helpers.h"
#include "workspace/xml_file.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The compiler reads every attribute of the request format (Mnemonic is not compiled).
using Attribute_Name = SNMP_Field;
constexpr int Attribute_Names = SNMP_Field_Count;

// The values of one row by name; a null view when the row has no attribute of that name. The views
// point into the parser's buffers, so a row is read while its start tag is being told.
// One object serves every row, so its text buffer is allocated once and not per value.
class Row_Attributes {
public:
    void Read(const Xml_Start_Tag& row)
    {
        values_.fill(std::string_view());
        // One pass over the row; guessing the next column first keeps this to one comparison
        // per attribute for files the editor wrote.
        int next = 0;
        for (int i = 0, n = row.Attribute_Count(); i < n; ++i) {
            const Xml_Attribute_View a = row.Attribute(i);
            // "p:Enable" is not "Enable".
            if (!a.prefix.empty())
                continue;
            int k = next < Attribute_Names && a.name == SNMP_Field_Name(next) ? next : -1;
            for (int j = 0; k < 0 && j < Attribute_Names; ++j)
                if (a.name == SNMP_Field_Name(j))
                    k = j;
            if (k < 0)
                continue;
            // The parser refuses duplicate names; were one let through, the first would count.
            if (!Has(static_cast<Attribute_Name>(k)))
                values_[k] = a.value.data() ? a.value : std::string_view("", 0);
            next = k + 1;
        }
    }

    bool Has(Attribute_Name n) const { return values_[static_cast<size_t>(n)].data() != nullptr; }

    // The value, or `fallback` when absent. Valid until the next call.
    const QString& Text_Or(Attribute_Name n, const QString& fallback)
    {
        const std::string_view v = values_[static_cast<size_t>(n)];
        if (!v.data())
            return fallback;
        if (std::any_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            text_ = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
            return text_;
        }
        text_.resize(static_cast<qsizetype>(v.size()));
        QChar* out = text_.data();
        for (size_t i = 0; i < v.size(); ++i)
            out[i] = QChar(static_cast<char16_t>(v[i]));
        return text_;
    }

    // The readings of snmp_reading.h; Enabled, Flag, Type and Mode compare the bytes straight,
    // and a test pins them to their typed readers.
    bool Enabled() const { return !Has(SNMP_Field::Enable) || Upper_Equals(SNMP_Field::Enable, "Y", true); }
    bool Flag(Attribute_Name n) const { return Upper_Equals(n, "Y"); }
    SNMP_Type Type_Of() const { return Upper_Equals(SNMP_Field::Type, "INT") ? SNMP_Type::Int : SNMP_Type::String; }
    SNMP_Mode Mode_Of() const
    {
        return Upper_Equals(SNMP_Field::Mode, "GET") ? SNMP_Mode::Get : Upper_Equals(SNMP_Field::Mode, "SET") ? SNMP_Mode::Set : SNMP_Mode::Trap;
    }
    // A missing attribute reads as an empty one for these.
    const QString& Text(Attribute_Name n) { return Text_Or(n, empty_); }

    // Upper_Ascii(text) == expected, after Trim_Blanks when `trim`, for an expected text of upper-case
    // ASCII. Compared on the UTF-8 bytes: a blank (up to 0x20) is one byte there, and a non-ASCII
    // character can never equal an ASCII one.
    bool Upper_Equals(Attribute_Name n, const char* expected, bool trim = false) const
    {
        if (!Has(n))
            return false;
        const char* v = values_[static_cast<size_t>(n)].data();
        const char* end = v + values_[static_cast<size_t>(n)].size();
        const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
        if (trim) {
            while (v < end && blank(*v))
                ++v;
            while (end > v && blank(end[-1]))
                --end;
        }
        for (; v < end && *expected; ++v, ++expected)
            if (Upper_Byte(*v) != *expected)
                return false;
        return v == end && *expected == 0;
    }

private:
    static char Upper_Byte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

    std::array<std::string_view, Attribute_Names> values_{};
    QString text_;
    const QString empty_;
};

// A row of a table in memory: every attribute is there, read by the typed readers.
class Table_Row {
public:
    explicit Table_Row(const SNMP_Request& row) : row_(row) {}
    bool Enabled() const { return Is_Enabled(row_); }
    bool Flag(Attribute_Name n) const { return Read_Flag(row_[n]); }
    SNMP_Type Type_Of() const { return Read_Type(row_[SNMP_Field::Type]); }
    SNMP_Mode Mode_Of() const { return Read_Mode(row_[SNMP_Field::Mode]); }
    const QString& Text(Attribute_Name n) const { return row_[n]; }
    const QString& Text_Or(Attribute_Name n, const QString&) const { return row_[n]; }

private:
    const SNMP_Request& row_;
};

uint32_t Agent_Address(const QString& text)
{
    // An absent or empty address leaves the bytes alone, so every row starts from 0.0.0.0.
    IP_Bytes ip{};
    Parse_IP_Bytes(text, ip);
    return (uint32_t{ip[0]} << 24) | (uint32_t{ip[1]} << 16) | (uint32_t{ip[2]} << 8) | ip[3];
}

// One record from a row of the file or of a table. Only the texts the compiler stores take a
// default where the file lacks their attribute; every other field reads a missing attribute as
// an empty text, which its reader gives the same value.
template <class Row>
void Fill_Request(Row& row, const Compiler_Settings& settings, Work_Request& r, String_Pool& pool)
{
    namespace F = Request_Flags;
    r.flags = 0;
    r.agent_address = Agent_Address(row.Text(SNMP_Field::IP_Address));
    const SNMP_Version version = Read_Version(row.Text(SNMP_Field::Version));
    r.flags |= version == SNMP_Version::V1 ? F::Version_1 : version == SNMP_Version::V2 ? F::Version_2 : F::Version_3;
    r.pool_index[OID_Field] = Pool_String(pool, row.Text(SNMP_Field::OID));

    if (row.Type_Of() == SNMP_Type::Int)
        r.flags |= F::Int_Type;
    r.mode = static_cast<uint8_t>(row.Mode_Of());
    if (row.Flag(SNMP_Field::On_Change))
        r.flags |= F::On_Change;
    if (row.Flag(SNMP_Field::On_Command))
        r.flags |= F::On_Command;
    if (row.Flag(SNMP_Field::On_Timer))
        r.flags |= F::On_Timer;

    r.time = static_cast<uint32_t>(Read_Number(SNMP_Field::Time, row.Text(SNMP_Field::Time)));
    r.position = static_cast<uint16_t>(Read_Number(SNMP_Field::Position, row.Text(SNMP_Field::Position)));
    r.number_bytes = static_cast<uint8_t>(Read_Number(SNMP_Field::Number_Bytes, row.Text(SNMP_Field::Number_Bytes)));
    r.conversion = static_cast<uint8_t>(Read_Conversion(row.Text(SNMP_Field::ConvertFrom)));
    if (row.Flag(SNMP_Field::Cancel))
        r.flags |= F::Cancel;

    if (!(r.flags & F::Version_3)) {
        // Read only now: reading has no effect, and the pool order (OID first) is what counts.
        r.pool_index[Community_Or_User] = Pool_String(pool, row.Text_Or(SNMP_Field::Community_String, settings.community));
        r.pool_index[Auth_Pass_Field] = 0;
        r.pool_index[Priv_Pass_Field] = 0;
        return;
    }
    // All three are pooled whatever the security level.
    static const QString default_user = QStringLiteral("admin");
    r.pool_index[Community_Or_User] = Pool_String(pool, row.Text_Or(SNMP_Field::User, default_user));
    r.pool_index[Auth_Pass_Field] = Pool_String(pool, row.Text_Or(SNMP_Field::Auth_Pass, settings.auth_pass));
    r.pool_index[Priv_Pass_Field] = Pool_String(pool, row.Text_Or(SNMP_Field::Priv_Pass, settings.priv_pass));

    const SNMP_Security level = Read_Security_Level(row.Text(SNMP_Field::Security_Level));
    if (Has_Auth(level))
        r.flags |= F::Auth | (Read_Auth_Mode(row.Text(SNMP_Field::Auth_Mode)) == SNMP_Auth::MD5 ? F::Auth_MD5 : F::Auth_SHA);
    if (Has_Priv(level))
        r.flags |= F::Priv | (Read_Priv_Mode(row.Text(SNMP_Field::Priv_Mode)) == SNMP_Priv::DES ? F::Priv_DES : F::Priv_AES);
}

// Fills the records while the file is read: the first node at document level is the root (a comment
// or processing instruction there leaves no rows), and each element directly inside it is a row.
class Request_Reader final : public Image_Request_Reader {
public:
    Request_Reader(const Compiler_Settings& settings, Parameter_Block& block, Work_Requests& requests,
                   String_Pool& pool)
        : settings_(settings), block_(block), requests_(requests), pool_(pool)
    {
    }

    Read_Requests_Status Status() const override
    {
        return too_many_ ? Read_Requests_Status::Too_Many_Requests : Read_Requests_Status::Done;
    }
    bool First_Node_Not_Root() const override { return root_seen_ && !root_is_element_; }

    void Start_Element(const Xml_Start_Tag& tag) override
    {
        if (depth_++ == 0) {
            Root_Seen(true);
            return;
        }
        if (depth_ != 2 || !root_is_element_ || too_many_)
            return;
        row_.Read(tag);
        if (!row_.Enabled())
            return;
        if (block_.request_count == Request_Records) {
            // The rest of the file is still read: a fault further on is reported first.
            too_many_ = true;
            return;
        }
        Fill_Request(row_, settings_, requests_[block_.request_count], pool_);
        ++block_.request_count;
    }

    void End_Element() override { --depth_; }

    void Comment(const char*) override
    {
        if (depth_ == 0)
            Root_Seen(false);
    }

    void Processing_Instruction(const char*, const char*) override
    {
        if (depth_ == 0)
            Root_Seen(false);
    }

private:
    void Root_Seen(bool element)
    {
        if (root_seen_)
            return;
        root_seen_ = true;
        root_is_element_ = element;
    }

    const Compiler_Settings& settings_;
    Parameter_Block& block_;
    Work_Requests& requests_;
    String_Pool& pool_;
    Row_Attributes row_;
    int depth_ = 0;
    bool root_seen_ = false;
    bool root_is_element_ = false;
    bool too_many_ = false;
};

} // namespace

int Pool_String(String_Pool& pool, const QString& text)
{
    const auto found = pool.index_of.constFind(text);
    if (found != pool.index_of.cend())
        return found.value();
    // A copy of its own, so a caller's reused buffer is never shared and reallocated.
    pool.strings.push_back(QString(text.constData(), text.size()));
    pool.bytes += text.size() + 1;
    const int index = static_cast<int>(pool.strings.size());
    pool.index_of.insert(pool.strings.back(), index);
    return index;
}

Result<Read_Requests_Status> Read_Requests_For_Image(const QString& snmp_agent_path, const Compiler_Settings& settings,
                                                     Parameter_Block& block, Work_Requests& requests,
                                                     String_Pool& pool)
{
    const std::unique_ptr<Image_Request_Reader> reader = Request_Reader_For_Image(settings, block, requests, pool);
    if (!QFileInfo::exists(snmp_agent_path))
        return Read_Requests_Status::Done;
    if (const Result<void> parsed = Read_Xml_File_Events(snmp_agent_path, *reader); !parsed) {
        block.request_count = 0;
        return parsed.error();
    }
    return reader->Status();
}

std::unique_ptr<Image_Request_Reader> Request_Reader_For_Image(const Compiler_Settings& settings, Parameter_Block& block,
                                                         Work_Requests& requests, String_Pool& pool)
{
    block.request_count = 0;
    block.first_request_address = Image_Base_Address;
    return std::make_unique<Request_Reader>(settings, block, requests, pool);
}

Read_Requests_Status Read_Requests_From_Table(const SNMP_Request_Table& table, const Compiler_Settings& settings,
                                              Parameter_Block& block, Work_Requests& requests, String_Pool& pool)
{
    block.request_count = 0;
    block.first_request_address = Image_Base_Address;
    // What a save writes: the rows before the first blank address.
    const int run = table.Leading_Run();
    for (int r = 0; r < run; ++r) {
        Table_Row row(table.rows[static_cast<size_t>(r)]);
        if (!row.Enabled())
            continue;
        if (block.request_count == Request_Records)
            return Read_Requests_Status::Too_Many_Requests;
        Fill_Request(row, settings, requests[block.request_count], pool);
        ++block.request_count;
    }
    return Read_Requests_Status::Done;
}
