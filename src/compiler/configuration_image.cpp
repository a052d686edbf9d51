#include "compiler/configuration_image.h"

#include <algorithm>
#include <cstring>

void Put_U16(char* at, uint16_t value)
{
    at[0] = static_cast<char>(value & 0xFF);
    at[1] = static_cast<char>(value >> 8);
}

void Put_U32(char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint16_t Get_U16(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t Get_U32(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

void Set_Image_Defaults(Parameter_Block& block)
{
    block = Parameter_Block{};
    block.fixed_value_0 = 125000;
    block.fixed_value_12 = 9600;
    block.fixed_value_16 = 8;
    block.fixed_value_52 = 10000;
    block.fixed_value_60 = 9600;
    block.fixed_value_64 = 8;
    block.snmp_manager_ip = {192, 168, 2, 205};
    block.snmp_manager_mask = {255, 255, 255, 0};
    block.snmp_manager_gateway = {255, 255, 255, 255};
    block.modbus_port = 10001;
    block.modbus_port_again = 10001;
}

void Clear_Requests(Work_Requests& requests)
{
    requests.fill(Work_Request{});
}

int Build_Request_Area(QByteArray& image, uint32_t base, int start, Work_Requests& requests,
                       const String_Pool& pool)
{
    std::vector<uint32_t> address(pool.strings.size() + 1);
    address[0] = base + Empty_String_Offset;
    int64_t sum = 0;
    for (size_t k = 1; k <= pool.strings.size(); ++k) {
        address[k] = static_cast<uint32_t>(base + First_String_Offset + sum);
        sum += pool.strings[k - 1].size() + 1;
    }
    for (Work_Request& r : requests)
        for (int f = 0; f < String_Fields; ++f)
            r.string_address[f] = address[static_cast<size_t>(r.pool_index[f])];

    const int64_t strings_end = start + First_String_Offset + sum;
    const int64_t end = std::max<int64_t>(strings_end, start + Request_Area_Size);
    if (image.size() < end)
        image.resize(end);
    char* area = image.data() + start;
    // Reserved bytes, the empty string and the fill are all zero.
    std::memset(area, 0, static_cast<size_t>(end - start));

    for (int i = 0; i < Request_Records; ++i) {
        const Work_Request& r = requests[static_cast<size_t>(i)];
        char* rec = area + i * Request_Record_Size;
        Put_U32(rec + 0, r.time);
        Put_U32(rec + 4, r.agent_address);
        Put_U32(rec + 8, r.flags);
        for (int f = 0; f < String_Fields; ++f)
            Put_U32(rec + String_Field_Offsets[f], r.string_address[f]);
        Put_U16(rec + 24, r.position);
        rec[28] = static_cast<char>(r.conversion);
        rec[29] = static_cast<char>(r.mode);
        rec[30] = static_cast<char>(r.number_bytes);
    }

    char* out = area + First_String_Offset;
    for (const QString& s : pool.strings) {
        // One byte per character: the device knows only 8-bit text.
        for (const QChar c : s)
            *out++ = static_cast<char>(c.unicode() & 0xFF);
        *out++ = 0;
    }
    return static_cast<int>(end);
}

int Build_Parameter_Block(QByteArray& image, int offset, const Parameter_Block& block)
{
    if (image.size() < offset + Parameter_Block_Size)
        image.resize(offset + Parameter_Block_Size);
    char* p = image.data() + offset;
    std::memset(p, 0, Parameter_Block_Size);

    const auto put_ip = [p](int at, const IP_Bytes& ip) { std::memcpy(p + at, ip.data(), ip.size()); };
    Put_U32(p + 0, block.fixed_value_0);
    Put_U32(p + 12, block.fixed_value_12);
    Put_U16(p + 16, block.fixed_value_16);
    put_ip(40, block.snmp_manager_ip);
    put_ip(44, block.snmp_manager_mask);
    put_ip(48, block.snmp_manager_gateway);
    Put_U16(p + 52, block.fixed_value_52);
    Put_U16(p + 54, block.modbus_port);
    Put_U16(p + 56, block.modbus_port_again);
    Put_U32(p + 60, block.fixed_value_60);
    Put_U16(p + 64, block.fixed_value_64);
    put_ip(304, block.modbus_slave_ip);
    put_ip(308, block.modbus_slave_mask);
    put_ip(312, block.modbus_slave_gateway);
    Put_U32(p + Request_Count_Offset, block.request_count);
    Put_U32(p + First_Request_Address_Offset, block.first_request_address);
    std::memcpy(p + Station_Name_Offset, block.station_name.data(), block.station_name.size());

    uint32_t sum = 0;
    for (int i = 0; i < Checksum_Offset; ++i)
        sum += static_cast<unsigned char>(p[i]);
    Put_U32(p + Checksum_Offset, sum);
    return offset + Parameter_Block_Size;
}
