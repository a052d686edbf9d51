// The byte layout of bank.bin: 900 request records, the string pool, zero fill, the parameter block.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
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

// The 2048-byte block held as its fields; every field not held here is reserved (zero).
struct Parameter_Block {
    // Fixed values the converter expects in every image; named by their offset.
    uint32_t fixed_value_0 = 0;
    uint32_t fixed_value_12 = 0;
    uint16_t fixed_value_16 = 0;
    uint16_t fixed_value_52 = 0;
    uint32_t fixed_value_60 = 0;
    uint16_t fixed_value_64 = 0;

    IP_Bytes snmp_manager_ip{};       // 40
    IP_Bytes snmp_manager_mask{};     // 44
    IP_Bytes snmp_manager_gateway{};  // 48
    uint16_t modbus_port = 0;         // 54
    uint16_t modbus_port_again = 0;   // 56
    IP_Bytes modbus_slave_ip{};       // 304
    IP_Bytes modbus_slave_mask{};     // 308
    IP_Bytes modbus_slave_gateway{};  // 312
    uint32_t request_count = 0;       // 364
    uint32_t first_request_address = 0; // 368
    std::array<uint8_t, Station_Name_Size> station_name{}; // 440
};

// Which string of a request each address field points at.
enum String_Field { Community_Or_User = 0, Auth_Pass_Field = 1, Priv_Pass_Field = 2, OID_Field = 3 };
inline constexpr int String_Fields = 4;
// Offset of each String_Field's address inside an Image_Request.
inline constexpr std::array<int, String_Fields> String_Field_Offsets = {12, 16, 20, 32};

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

// Writes the 2048 bytes with their checksum at `offset`; returns offset + 2048.
int Build_Parameter_Block(QByteArray& image, int offset, const Parameter_Block& block);

// Little-endian helpers shared with the image reader.
void Put_U16(char* at, uint16_t value);
void Put_U32(char* at, uint32_t value);
uint16_t Get_U16(const char* at);
uint32_t Get_U32(const char* at);
