// The byte layout of bank.bin: 900 request records, the string pool, zero fill, the parameter block.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

// The converter maps file offset 0 to this device address.
inline constexpr uint32_t Image_Base_Address = 0x4BE00;

inline constexpr int Request_Records = 900;
inline constexpr int Request_Record_Size = 36;
inline constexpr int Request_Area_Size = 115200;
inline constexpr int Parameter_Block_Size = 2048;
inline constexpr int Image_Size = Request_Area_Size + Parameter_Block_Size;

// The single zero byte right after the records: the address of "no string".
inline constexpr int Empty_String_Offset = Request_Records * Request_Record_Size; // 32400
inline constexpr int First_String_Offset = Empty_String_Offset + 1;
// Bytes left for the pooled strings and their terminators.
inline constexpr int String_Room = Request_Area_Size - First_String_Offset; // 82799

// Offsets inside the parameter block.
inline constexpr int Request_Count_Offset = 364;
inline constexpr int First_Request_Address_Offset = 368;
inline constexpr int Station_Name_Offset = 440;
inline constexpr int Station_Name_Size = 16;
inline constexpr int Checksum_Offset = 2044;

namespace Request_Flags {
inline constexpr uint32_t On_Change = 0x1;
inline constexpr uint32_t On_Command = 0x2;
inline constexpr uint32_t On_Timer = 0x4;
inline constexpr uint32_t Int_Type = 0x8;
inline constexpr uint32_t Version_1 = 0x10;
inline constexpr uint32_t Version_2 = 0x20;
inline constexpr uint32_t Version_3 = 0x40;
inline constexpr uint32_t Cancel = 0x80;
inline constexpr uint32_t Auth = 0x1000;
inline constexpr uint32_t Priv = 0x2000;
inline constexpr uint32_t Auth_MD5 = 0x4000;
inline constexpr uint32_t Auth_SHA = 0x8000;
inline constexpr uint32_t Priv_DES = 0x10000;
inline constexpr uint32_t Priv_AES = 0x20000;
} // namespace Request_Flags

using IP_Bytes = std::array<uint8_t, 4>; // dotted order
using Station_Name = std::array<uint8_t, Station_Name_Size>;

// The 2048-byte block held as its fields (offsets in Parameter_Fields below); every other byte is
// reserved (zero).
struct Parameter_Block {
    // Fixed values the converter expects in every image; named by their offset.
    uint32_t fixed_value_0 = 0;
    uint32_t fixed_value_12 = 0;
    uint16_t fixed_value_16 = 0;
    uint16_t fixed_value_52 = 0;
    uint32_t fixed_value_60 = 0;
    uint16_t fixed_value_64 = 0;

    IP_Bytes snmp_manager_ip{};
    IP_Bytes snmp_manager_mask{};
    IP_Bytes snmp_manager_gateway{};
    uint16_t modbus_port = 0;
    uint16_t modbus_port_again = 0;
    IP_Bytes modbus_slave_ip{};
    IP_Bytes modbus_slave_mask{};
    IP_Bytes modbus_slave_gateway{};
    uint32_t request_count = 0;
    uint32_t first_request_address = 0;
    Station_Name station_name{};
};

// Which string of a request each address field points at.
enum String_Field { Community_Or_User = 0, Auth_Pass_Field = 1, Priv_Pass_Field = 2, OID_Field = 3 };
inline constexpr int String_Fields = 4;

struct Work_Request {
    uint32_t time = 0;
    uint32_t agent_address = 0; // first dotted part in the most significant byte
    uint32_t flags = 0;
    std::array<uint32_t, String_Fields> string_address{};
    uint16_t position = 0;
    uint8_t conversion = 0;
    uint8_t mode = 0;
    uint8_t number_bytes = 0;
    std::array<int, String_Fields> pool_index{}; // 0: no string

    bool operator==(const Work_Request&) const = default;
};

// Distinct strings in the order they were first added; index k (from 1) is strings[k - 1].
struct String_Pool {
    std::vector<QString> strings;
    QHash<QString, int> index_of;
    int64_t bytes = 0; // characters plus one terminator per string
};

using Work_Requests = std::array<Work_Request, Request_Records>;

void Set_Image_Defaults(Parameter_Block& block);
void Clear_Requests(Work_Requests& requests);

// Lays out records, the empty string, the pooled strings and the zero fill into `image` from `start`,
// growing it when needed. Returns the offset just after the area: start + 115200 when the strings
// fit, else the offset after the last string.
int Build_Request_Area(QByteArray& image, uint32_t base, int start, Work_Requests& requests,
                       const String_Pool& pool);

// The checksum: the sum of the block's bytes before the checksum field.
uint32_t Parameter_Block_Sum(const char* block);

// Writes the 2048 bytes with their checksum at `offset`; returns offset + 2048.
int Build_Parameter_Block(QByteArray& image, int offset, const Parameter_Block& block);

// The layout of a record and of the parameter block: each field by name, offset and the member
// that holds it. The compiler writes and the decoder reads through these two tables only, so the
// bytes and their reading cannot disagree.

enum class Field_Role {
    Value,
    Fixed,   // holds its default in every image
    Address, // a device address
};

// One element of an array member, stored as a 4-byte integer.
template <typename Record>
struct Address_Element {
    std::array<uint32_t, String_Fields> Record::*array;
    int index;
};

template <typename Record>
struct Image_Field {
    // Integers are little-endian; byte arrays (addresses in dotted order, the name) go as they stand.
    using Member = std::variant<uint8_t Record::*, uint16_t Record::*, uint32_t Record::*, IP_Bytes Record::*,
                                Station_Name Record::*, Address_Element<Record>>;
    const char* name;
    int offset;
    Member member;
    Field_Role role = Field_Role::Value;
};

using Request_Field = Image_Field<Work_Request>;
using Parameter_Field = Image_Field<Parameter_Block>;

inline constexpr Request_Field Request_Fields[] = {
    {"time", 0, &Work_Request::time},
    {"agent_address", 4, &Work_Request::agent_address},
    {"flags", 8, &Work_Request::flags},
    {"community_or_user", 12, Address_Element<Work_Request>{&Work_Request::string_address, Community_Or_User},
     Field_Role::Address},
    {"auth_pass", 16, Address_Element<Work_Request>{&Work_Request::string_address, Auth_Pass_Field},
     Field_Role::Address},
    {"priv_pass", 20, Address_Element<Work_Request>{&Work_Request::string_address, Priv_Pass_Field},
     Field_Role::Address},
    {"position", 24, &Work_Request::position},
    // 26 and 27 reserved
    {"conversion", 28, &Work_Request::conversion},
    {"mode", 29, &Work_Request::mode},
    {"number_bytes", 30, &Work_Request::number_bytes},
    // 31 reserved
    {"oid", 32, Address_Element<Work_Request>{&Work_Request::string_address, OID_Field}, Field_Role::Address},
};

inline constexpr Parameter_Field Parameter_Fields[] = {
    {"fixed_value_0", 0, &Parameter_Block::fixed_value_0, Field_Role::Fixed},
    {"fixed_value_12", 12, &Parameter_Block::fixed_value_12, Field_Role::Fixed},
    {"fixed_value_16", 16, &Parameter_Block::fixed_value_16, Field_Role::Fixed},
    {"snmp_manager_ip", 40, &Parameter_Block::snmp_manager_ip},
    {"snmp_manager_mask", 44, &Parameter_Block::snmp_manager_mask},
    {"snmp_manager_gateway", 48, &Parameter_Block::snmp_manager_gateway},
    {"fixed_value_52", 52, &Parameter_Block::fixed_value_52, Field_Role::Fixed},
    {"modbus_port", 54, &Parameter_Block::modbus_port},
    {"modbus_port_again", 56, &Parameter_Block::modbus_port_again},
    {"fixed_value_60", 60, &Parameter_Block::fixed_value_60, Field_Role::Fixed},
    {"fixed_value_64", 64, &Parameter_Block::fixed_value_64, Field_Role::Fixed},
    {"modbus_slave_ip", 304, &Parameter_Block::modbus_slave_ip},
    {"modbus_slave_mask", 308, &Parameter_Block::modbus_slave_mask},
    {"modbus_slave_gateway", 312, &Parameter_Block::modbus_slave_gateway},
    {"request_count", Request_Count_Offset, &Parameter_Block::request_count},
    {"first_request_address", First_Request_Address_Offset, &Parameter_Block::first_request_address,
     Field_Role::Address},
    {"station_name", Station_Name_Offset, &Parameter_Block::station_name},
    // every other byte up to the checksum is reserved
};

template <typename Record, typename T>
constexpr T& Field_Value(Record& record, T Record::*member)
{
    return record.*member;
}
template <typename Record, typename T>
constexpr const T& Field_Value(const Record& record, T Record::*member)
{
    return record.*member;
}
template <typename Record>
constexpr uint32_t& Field_Value(Record& record, Address_Element<Record> element)
{
    return (record.*element.array)[static_cast<size_t>(element.index)];
}
template <typename Record>
constexpr const uint32_t& Field_Value(const Record& record, Address_Element<Record> element)
{
    return (record.*element.array)[static_cast<size_t>(element.index)];
}

template <typename Record>
constexpr int Field_Size(const Image_Field<Record>& field)
{
    return std::visit([](auto member) { return static_cast<int>(sizeof(Field_Value(Record{}, member))); },
                      field.member);
}

template <typename Record>
void Write_Fields(char* at, const Record& record, std::span<const Image_Field<Record>> fields)
{
    for (const Image_Field<Record>& f : fields)
        std::visit(
            [&](auto member) {
                const auto& value = Field_Value(record, member);
                if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(value)>>)
                    qToLittleEndian(value, at + f.offset);
                else
                    std::memcpy(at + f.offset, value.data(), value.size());
            },
            f.member);
}

template <typename Record>
void Read_Fields(const char* at, Record& record, std::span<const Image_Field<Record>> fields)
{
    for (const Image_Field<Record>& f : fields)
        std::visit(
            [&](auto member) {
                auto& value = Field_Value(record, member);
                using T = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_integral_v<T>)
                    value = qFromLittleEndian<T>(at + f.offset);
                else
                    std::memcpy(value.data(), at + f.offset, value.size());
            },
            f.member);
}

// Fields in offset order, none overlapping another, all within `size` bytes.
template <typename Record>
constexpr bool Fields_Fit(std::span<const Image_Field<Record>> fields, int size)
{
    int end = 0;
    for (const Image_Field<Record>& f : fields) {
        if (f.offset < end)
            return false;
        end = f.offset + Field_Size(f);
    }
    return end <= size;
}
static_assert(Fields_Fit<Work_Request>(Request_Fields, Request_Record_Size));
static_assert(Fields_Fit<Parameter_Block>(Parameter_Fields, Checksum_Offset));
