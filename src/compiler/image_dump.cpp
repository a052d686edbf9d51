/*
 * Decodes the bytes of a configuration image into an Image_Dump, judges whether they are well
 * formed, and renders the result as text or JSON. Decode_Image drives the work: it reads the
 * parameter block, has Check_Block compare it with the defaults, then walks the records and
 * resolves the string addresses of the used ones through Read_String. A wrong length ends decoding
 * at once; other faults are collected as messages and reduced to flags that Verdict combines. The
 * renderers only read a finished dump. The layout's field tables drive the reading, the
 * reserved-byte masks and the field names in the output.
 */
#include "compiler/image_dump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <set>

namespace {

// The name the layout gives each string field of a record.
const char* String_Field_Name(int field)
{
    // Only table entries that are elements of an address array carry an index, so the other
    // entries are passed over. A field number without an entry gives an empty name, not a null
    // pointer.
    for (const Request_Field& f : Request_Fields)
        if (const auto* e = std::get_if<Address_Element<Work_Request>>(&f.member); e && e->index == field)
            return f.name;
    return "";
}

// Which bytes before `size` belong to no field of the table: those are reserved and must be zero.
template <typename Record, size_t Size>
std::array<bool, Size> Reserved_Bytes(std::span<const Image_Field<Record>> fields)
{
    // Starts with every byte reserved and clears those a field covers: a field at offset 4 with
    // size 2 clears entries 4 and 5. Each field must end within Size, because fill_n checks no
    // bounds.
    std::array<bool, Size> reserved;
    reserved.fill(true);
    for (const Image_Field<Record>& f : fields)
        std::fill_n(reserved.begin() + f.offset, Field_Size(f), false);
    return reserved;
}

// Returns the offset of the first offending byte, or -1 when there is none. Offset 0 is a valid
// hit, so callers must compare with 0 and not test for true.
template <size_t Size>
int First_Nonzero_Reserved(const char* bytes, const std::array<bool, Size>& reserved)
{
    for (size_t i = 0; i < Size; ++i)
        if (reserved[i] && bytes[i] != 0)
            return static_cast<int>(i);
    return -1;
}

// Computed once from the field table and reused for each record, used or not.
const auto Reserved_Record_Bytes = Reserved_Bytes<Work_Request, Request_Record_Size>(Request_Fields);
// The mask ends at Checksum_Offset, so the stored checksum is never taken for reserved bytes.
const auto Reserved_Block_Bytes = Reserved_Bytes<Parameter_Block, Checksum_Offset>(Parameter_Fields);

struct Flag_Name {
    uint32_t bit;
    const char* name;
};

// The order here is the order of the names in Flag_Names. The table also defines which bits count
// as known: a flag missing here is reported by Decode_Image as unknown and makes the layout check
// fail.
const Flag_Name Flag_Names_Table[] = {
    {Request_Flags::On_Change, "ON_CHANGE"}, {Request_Flags::On_Command, "ON_COMMAND"},
    {Request_Flags::On_Timer, "TIMER"},      {Request_Flags::Int_Type, "INT"},
    {Request_Flags::Version_1, "V1"},        {Request_Flags::Version_2, "V2"},
    {Request_Flags::Version_3, "V3"},        {Request_Flags::Cancel, "CANCEL"},
    {Request_Flags::Auth, "AUTH"},           {Request_Flags::Priv, "PRIV"},
    {Request_Flags::Auth_MD5, "MD5"},        {Request_Flags::Auth_SHA, "SHA"},
    {Request_Flags::Priv_DES, "DES"},        {Request_Flags::Priv_AES, "AES"},
};

uint32_t Known_Flags()
{
    uint32_t all = 0;
    for (const Flag_Name& f : Flag_Names_Table)
        all |= f.bit;
    return all;
}

QString Hex(uint32_t value)
{
    // The prefix is added after the upper-casing, so its x stays small: 6699 becomes 0x1A2B. There
    // is no padding with zeros.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

// Resolves a device address to the string that starts there. The address is kept even when the
// result is unreadable, so that messages and dumps can still show it.
Dumped_String Read_String(const QByteArray& image, uint32_t address)
{
    Dumped_String s;
    s.address = address;
    // The range runs from the empty string to the end of the request area. This test must come
    // first: it keeps the subtraction below from wrapping and the offset inside the image.
    if (address < Image_Base_Address + Empty_String_Offset || address >= Image_Base_Address + Request_Area_Size)
        return s;
    const int offset = static_cast<int>(address - Image_Base_Address);
    // A pooled string must follow a terminator. With "ab" and "cd" stored one after the other, the
    // address of c is accepted and that of d is refused, since the byte before d is c. The empty
    // string is exempt because the byte before it belongs to the records.
    if (offset != Empty_String_Offset && image[offset - 1] != 0)
        return s; // inside another string
    // The search runs over the whole image, so it may find its zero only in the parameter block.
    // Such a string has no end inside the request area and stays unreadable.
    const int end = static_cast<int>(image.indexOf('\0', offset));
    if (end < 0 || end >= Request_Area_Size)
        return s;
    s.text = QString::fromLatin1(image.constData() + offset, end - offset);
    s.readable = true;
    return s;
}

QJsonValue Field_Json(const Parameter_Field& f, const Image_Dump& d)
{
    // The branch is chosen at compile time from the member's type. Integers go through double,
    // which holds every 32-bit value exactly; a member of no listed type becomes JSON null.
    return std::visit(
        [&](auto member) -> QJsonValue {
            const auto& value = Field_Value(d.block, member);
            using T = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<T, IP_Bytes>)
                return Image_Dotted(value);
            else if constexpr (std::is_same_v<T, Station_Name>)
                return d.station_name;
            else if constexpr (std::is_integral_v<T>)
                return static_cast<double>(value);
            else
                return QJsonValue();
        },
        f.member);
}

// The value of an integer field, for the checks; 0 for the others.
uint32_t Integer_Value(const Parameter_Field& f, const Parameter_Block& b)
{
    // Members that are not integers give 0 for both the read block and the expected one, so the
    // comparison in Check_Block can never report them.
    return std::visit(
        [&](auto member) -> uint32_t {
            const auto& value = Field_Value(b, member);
            if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(value)>>)
                return value;
            else
                return 0;
        },
        f.member);
}

// Adds one message to layout for each rule the block breaks and stops at none of them. p must
// point at the raw bytes d.block was read from, because reserved bytes have no field and can only
// be checked there.
void Check_Block(const char* p, Image_Dump& d, QStringList& layout)
{
    Parameter_Block expected;
    Set_Image_Defaults(expected);
    const Parameter_Block& b = d.block;
    for (const Parameter_Field& f : Parameter_Fields) {
        const uint32_t value = Integer_Value(f, b);
        const uint32_t want = Integer_Value(f, expected);
        // Only fields with the Fixed role must equal the defaults; the others vary with the
        // project.
        if (f.role == Field_Role::Fixed && value != want)
            layout << QStringLiteral("parameter block: %1 is %2, expected %3").arg(QLatin1String(f.name)).arg(value).arg(want);
    }
    if (b.modbus_port != b.modbus_port_again)
        layout << QStringLiteral("parameter block: the two port fields differ (%1 and %2)")
                      .arg(b.modbus_port).arg(b.modbus_port_again);
    if (b.first_request_address != Image_Base_Address)
        layout << QStringLiteral("parameter block: first request address is %1, expected %2")
                      .arg(Hex(b.first_request_address), Hex(Image_Base_Address));
    // Only reported here. Decode_Image limits the count itself before it walks the records.
    if (b.request_count > Request_Records)
        layout << QStringLiteral("parameter block: request count %1 is above %2").arg(b.request_count).arg(Request_Records);

    if (const int i = First_Nonzero_Reserved(p, Reserved_Block_Bytes); i >= 0)
        layout << QStringLiteral("parameter block: reserved byte at offset %1 is not zero").arg(i);
    // After the first zero, all remaining name bytes must be zero too. A name that fills the whole
    // array has no zero, so name_end is the end and there is nothing left to check.
    const auto name_end = std::find(b.station_name.begin(), b.station_name.end(), 0);
    if (std::any_of(name_end, b.station_name.end(), [](uint8_t c) { return c != 0; }))
        layout << QStringLiteral("parameter block: station name has bytes after its end");
}

} // namespace

QString Image_Dotted(const IP_Bytes& ip)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

QString Image_Agent_Dotted(uint32_t address)
{
    // The highest byte comes first, and each cast keeps the low 8 bits: 0xC0A80001 gives
    // 192.168.0.1.
    return Image_Dotted({static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
                   static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)});
}

QString Image_Quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Quote and backslash get a backslash in front, so a backslash in the text cannot be
        // mistaken for the start of a \xNN escape. A line feed becomes \x0a and the byte 0xE9
        // becomes \xe9, with lower-case digits.
        if (u == u'"' || u == u'\\')
            out += QLatin1Char('\\') + c;
        else if (u >= 0x20 && u < 0x7F)
            out += c;
        else
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out + QLatin1Char('"');
}

QString Parameter_Field_Text(const Parameter_Field& f, const Image_Dump& d)
{
    return std::visit(
        [&](auto member) -> QString {
            const auto& value = Field_Value(d.block, member);
            using T = std::remove_cvref_t<decltype(value)>;
            // The station name is taken from the decoded dump and not from the raw bytes in the
            // block, so text and JSON show the same name. Among integers, the role alone decides
            // between hex and decimal.
            if constexpr (std::is_same_v<T, IP_Bytes>)
                return Image_Dotted(value);
            else if constexpr (std::is_same_v<T, Station_Name>)
                return Image_Quoted(d.station_name);
            else if constexpr (std::is_integral_v<T>)
                return f.role == Field_Role::Address ? Hex(value) : QString::number(value);
            else
                return QString();
        },
        f.member);
}

QString Flag_Names(uint32_t flags)
{
    QStringList names;
    for (const Flag_Name& f : Flag_Names_Table)
        if (flags & f.bit)
            names << QLatin1String(f.name);
    // All bits outside the table end up in one hex number after the names. If 0x10000 and 0x20000
    // were both unknown, the last part would read 0x30000.
    if (const uint32_t unknown = flags & ~Known_Flags())
        names << Hex(unknown);
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char('|'));
}

QString Conversion_Name(uint8_t code)
{
    // These names serve the dump only; the JSON carries the numeric code beside them.
    switch (code) {
    case 0: return QStringLiteral("NONE");
    case 1: return QStringLiteral("FLOAT");
    case 2: return QStringLiteral("FLOAT * 10");
    case 3: return QStringLiteral("FLOAT * 100");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString Mode_Name(uint8_t code)
{
    switch (code) {
    case 0: return QStringLiteral("GET");
    case 1: return QStringLiteral("SET");
    case 2: return QStringLiteral("OTHER");
    default: return QStringLiteral("UNKNOWN");
    }
}

Result<void> Image_Dump::Verdict() const
{
    // On a wrong length the other three flags keep their initial false, and the length message is
    // the only problem in the error.
    if (length_ok && layout_ok && addresses_ok && checksum_ok)
        return {};
    return Error{{}, 0, 0, problems.join(QStringLiteral("; "))};
}

// Never fails as a call: whatever is wrong ends up in problems and in the flags, and the caller
// has to ask Verdict before relying on the contents.
Image_Dump Decode_Image(const QByteArray& image)
{
    Image_Dump d;
    d.length = image.size();
    d.length_ok = d.length == Image_Size;
    // Everything below reads at fixed offsets, so this exact length is what keeps those reads
    // inside the buffer.
    if (!d.length_ok) {
        d.problems << QStringLiteral("length is %1 bytes, expected %2").arg(d.length).arg(Image_Size);
        return d;
    }
    const char* bytes = image.constData();
    const char* p = bytes + Request_Area_Size;
    Read_Fields<Parameter_Block>(p, d.block, Parameter_Fields);
    // The name may fill its array without a terminator. Searching within the array and passing the
    // length keeps the conversion from running on into the next bytes.
    const auto name_end = std::find(d.block.station_name.begin(), d.block.station_name.end(), 0);
    d.station_name = QString::fromLatin1(reinterpret_cast<const char*>(d.block.station_name.data()),
                                         name_end - d.block.station_name.begin());
    d.checksum_stored = qFromLittleEndian<uint32_t>(p + Checksum_Offset);
    // Summed over the raw bytes and not the decoded fields, so a change in a reserved byte can
    // count as well.
    d.checksum_computed = Parameter_Block_Sum(p);

    QStringList layout;
    QStringList addresses;
    Check_Block(p, d, layout);

    // The limit is applied while the count is still unsigned. A stored 0xFFFFFFFF becomes
    // Request_Records; converted to int first, it would turn negative and every record would pass
    // as unused.
    const int used = static_cast<int>(std::min<uint32_t>(d.block.request_count, Request_Records));
    const uint32_t empty_address = Image_Base_Address + Empty_String_Offset;
    // The pattern of an unused record: default fields, with every string address pointing at the
    // shared empty string and not at zero.
    Work_Request unused_record;
    unused_record.string_address.fill(empty_address);
    std::set<int> string_starts; // offsets of the pooled strings that records point at
    // End of the used part of the pool, one past the last terminator. With no pooled string it
    // stays at the start, so the packing loop does not run and the whole pool must be zero.
    int pool_end = First_String_Offset;
    for (int i = 0; i < Request_Records; ++i) {
        const char* rec = bytes + i * Request_Record_Size;
        Work_Request r;
        Read_Fields<Work_Request>(rec, r, Request_Fields);
        const bool reserved_clean = First_Nonzero_Reserved(rec, Reserved_Record_Bytes) < 0;
        if (i >= used) {
            // The comparison covers the fields only, so the reserved bytes need their own test.
            if (!(r == unused_record && reserved_clean))
                layout << QStringLiteral("record %1: unused but not empty").arg(i);
            continue;
        }
        Dumped_Request dr;
        dr.index = i;
        dr.fields = r;
        if (!reserved_clean)
            layout << QStringLiteral("record %1: reserved bytes are not zero").arg(i);
        // Masking first and then comparing with each single flag refuses a record with no version
        // as well as one with two or three.
        const uint32_t versions = r.flags & (Request_Flags::Version_1 | Request_Flags::Version_2 | Request_Flags::Version_3);
        if (versions != Request_Flags::Version_1 && versions != Request_Flags::Version_2
            && versions != Request_Flags::Version_3)
            layout << QStringLiteral("record %1: not exactly one version flag").arg(i);
        if (r.flags & ~Known_Flags())
            layout << QStringLiteral("record %1: unknown flags %2").arg(i).arg(Hex(r.flags & ~Known_Flags()));
        for (int f = 0; f < String_Fields; ++f) {
            Dumped_String& s = dr.strings[static_cast<size_t>(f)];
            s = Read_String(image, r.string_address[f]);
            // An unreadable address must not reach the pool accounting below, where its empty text
            // would mark a false start and end.
            if (!s.readable) {
                addresses << QStringLiteral("record %1: %2 address %3 points at no string")
                                 .arg(i).arg(QLatin1String(String_Field_Name(f)), Hex(s.address));
                continue;
            }
            // The empty string lies outside the pool and may be shared by many fields, so it is
            // not counted as a pooled string.
            if (s.address != empty_address) {
                const int offset = static_cast<int>(s.address - Image_Base_Address);
                string_starts.insert(offset);
                // The 1 is for the terminator: a six-character string at offset N ends the pool at
                // N + 7. Records may share a string; the set then keeps its offset once.
                pool_end = std::max(pool_end, offset + static_cast<int>(s.text.size()) + 1);
            }
        }
        // Versions 1 and 2 have no passwords, so both addresses must be the empty string. Row_Of
        // relies on this when it leaves the passwords out of such rows.
        if (!(r.flags & Request_Flags::Version_3)
            && (r.string_address[Auth_Pass_Field] != empty_address || r.string_address[Priv_Pass_Field] != empty_address))
            addresses << QStringLiteral("record %1: version 1 or 2 with password addresses").arg(i);
        // Used records are the first ones, so a request's place in the vector equals its index.
        d.requests.push_back(dr);
    }

    if (bytes[Empty_String_Offset] != 0)
        layout << QStringLiteral("the empty string at offset %1 is not zero").arg(Empty_String_Offset);
    // The pool is packed: every string up to the last one a record uses is used by some record.
    for (int at = First_String_Offset; at < pool_end;) {
        // Walks from terminator to terminator and stops at the first gap. If the pool is not
        // empty, the byte before pool_end is a terminator, so the search below always finds one
        // and the walk ends exactly at pool_end.
        if (!string_starts.count(at)) {
            layout << QStringLiteral("string area: the string at offset %1 is used by no record").arg(at);
            break;
        }
        at = static_cast<int>(image.indexOf('\0', at)) + 1;
    }
    // Bytes behind the last used string must be zero. One message is enough, hence the break.
    for (int i = pool_end; i < Request_Area_Size; ++i)
        if (bytes[i] != 0) {
            layout << QStringLiteral("string area: byte at offset %1 after the last string is not zero").arg(i);
            break;
        }

    d.checksum_ok = d.checksum_stored == d.checksum_computed;
    if (!d.checksum_ok)
        d.problems << QStringLiteral("checksum is %1, the bytes of the parameter block sum to %2")
                          .arg(d.checksum_stored).arg(d.checksum_computed);
    d.layout_ok = layout.isEmpty();
    d.addresses_ok = addresses.isEmpty();
    // The order is fixed: checksum first, then layout, then addresses. Unpack_Image shows the
    // first entry of this list.
    d.problems << layout << addresses;
    return d;
}

QString Image_Dump_Text(const Image_Dump& d)
{
    QString t;
    const auto line = [&t](const QString& s) { t += s + QLatin1Char('\n'); };
    const auto ok = [](bool b) { return b ? QStringLiteral("ok") : QStringLiteral("WRONG"); };
    line(QStringLiteral("length: %1 bytes (%2)").arg(d.length).arg(ok(d.length_ok)));
    // With a wrong length nothing else was decoded, so only the length and the final verdict are
    // printed.
    if (d.length_ok) {
        const Parameter_Block& b = d.block;
        line(QStringLiteral("parameter block at offset %1, device address %2")
                 .arg(Request_Area_Size).arg(Hex(Image_Base_Address + Request_Area_Size)));
        // Offsets are right-aligned in 4 columns and names left-aligned in 22. The value is
        // inserted last, so a %1 inside a station name is printed as it stands.
        const auto field = [&](int offset, const char* name, const QString& value) {
            line(QStringLiteral("  %1 %2 %3").arg(offset, 4).arg(QLatin1String(name), -22).arg(value));
        };
        for (const Parameter_Field& f : Parameter_Fields)
            field(f.offset, f.name, Parameter_Field_Text(f, d));
        // The checksum is held in the dump beside the block, so it gets a row of its own after the
        // table's fields.
        field(Checksum_Offset, "checksum", QStringLiteral("%1 (computed %2)").arg(d.checksum_stored).arg(d.checksum_computed));
        // This is the stored count. If it is above Request_Records, the list below is still no
        // longer than Request_Records.
        line(QStringLiteral("requests: %1 of %2").arg(b.request_count).arg(Request_Records));
        for (const Dumped_Request& r : d.requests) {
            const Work_Request& f = r.fields;
            line(QStringLiteral("  #%1 agent %2 flags %3 %4").arg(r.index).arg(Image_Agent_Dotted(f.agent_address),
                                                                     Hex(f.flags), Flag_Names(f.flags)));
            line(QStringLiteral("      time %1 position %2 bytes %3 conversion %4 mode %5")
                     .arg(f.time).arg(f.position).arg(f.number_bytes)
                     .arg(Conversion_Name(f.conversion), Mode_Name(f.mode)));
            for (int k = 0; k < String_Fields; ++k) {
                const Dumped_String& s = r.strings[static_cast<size_t>(k)];
                // Address and text go in with a single call, which does not scan inserted text
                // again, so percent signs in a string survive.
                line(QStringLiteral("      %1 %2 %3")
                         .arg(QLatin1String(String_Field_Name(k)), -17)
                         .arg(Hex(s.address), s.readable ? Image_Quoted(s.text) : QStringLiteral("(no string)")));
            }
        }
        line(QStringLiteral("layout: %1").arg(ok(d.layout_ok)));
        line(QStringLiteral("addresses: %1").arg(ok(d.addresses_ok)));
        line(QStringLiteral("checksum: %1").arg(ok(d.checksum_ok)));
    }
    line(QStringLiteral("valid: %1").arg(d.Verdict() ? QStringLiteral("yes") : QStringLiteral("no")));
    return t;
}

QByteArray Image_Dump_Json(const Image_Dump& d)
{
    QJsonObject root;
    root[QStringLiteral("length")] = static_cast<double>(d.length);
    root[QStringLiteral("valid")] = d.Verdict().has_value();
    root[QStringLiteral("checks")] = QJsonObject{
        {QStringLiteral("length"), d.length_ok},
        {QStringLiteral("layout"), d.layout_ok},
        {QStringLiteral("addresses"), d.addresses_ok},
        {QStringLiteral("checksum"), d.checksum_ok},
    };
    root[QStringLiteral("problems")] = QJsonArray::fromStringList(d.problems);
    // With a wrong length the keys below are absent, not null, and readers of the JSON must allow
    // for that.
    if (d.length_ok) {
        const Parameter_Block& b = d.block;
        QJsonObject block;
        // The keys are the layout's own field names, so renaming a field in the table renames it
        // in the JSON.
        for (const Parameter_Field& f : Parameter_Fields)
            block[QLatin1String(f.name)] = Field_Json(f, d);
        block[QStringLiteral("checksum")] = static_cast<double>(d.checksum_stored);
        block[QStringLiteral("checksum_computed")] = static_cast<double>(d.checksum_computed);
        root[QStringLiteral("parameter_block")] = block;
        root[QStringLiteral("request_count")] = static_cast<double>(b.request_count);
        QJsonArray requests;
        for (const Dumped_Request& r : d.requests) {
            const Work_Request& f = r.fields;
            // Time and flags are written as double because an unsigned 32-bit value may not fit an
            // int: 0xFFFFFFFF would come out as -1.
            QJsonObject o{
                {QStringLiteral("index"), r.index},
                {QStringLiteral("time"), static_cast<double>(f.time)},
                {QStringLiteral("agent_address"), Image_Agent_Dotted(f.agent_address)},
                {QStringLiteral("flags"), static_cast<double>(f.flags)},
                {QStringLiteral("flag_names"), Flag_Names(f.flags)},
                {QStringLiteral("position"), f.position},
                {QStringLiteral("number_bytes"), f.number_bytes},
                {QStringLiteral("conversion"), f.conversion},
                {QStringLiteral("conversion_name"), Conversion_Name(f.conversion)},
                {QStringLiteral("mode"), f.mode},
                {QStringLiteral("mode_name"), Mode_Name(f.mode)},
            };
            for (int k = 0; k < String_Fields; ++k) {
                const Dumped_String& s = r.strings[static_cast<size_t>(k)];
                QJsonObject so{{QStringLiteral("address"), static_cast<double>(s.address)}};
                // Null means that the address leads to no string, while an empty text means a
                // string of length zero. Keep the two apart.
                so[QStringLiteral("text")] = s.readable ? QJsonValue(s.text) : QJsonValue();
                o[QLatin1String(String_Field_Name(k))] = so;
            }
            requests.append(o);
        }
        root[QStringLiteral("requests")] = requests;
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
