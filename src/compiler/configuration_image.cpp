/*
 * Turns request records, a string pool and a parameter block into image bytes. Build_Request_Area
 * first resolves each record's pool indexes to device addresses, then writes the records through
 * the field table and appends the strings in the order their addresses were counted.
 * Build_Parameter_Block writes the fields and adds their byte sum last. Both grow the caller's
 * buffer when it is too short and never shrink it.
 */
#include "compiler/configuration_image.h"

#include <algorithm>
#include <cstring>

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
    // With "ab" and "c" pooled, the addresses are base + 32401 and base + 32404, since "ab" takes
    // three bytes with its terminator.
    for (size_t k = 1; k <= pool.strings.size(); ++k) {
        address[k] = static_cast<uint32_t>(base + First_String_Offset + sum);
        sum += pool.strings[k - 1].size() + 1;
    }
    // This changes the caller's records. A pool_index must lie between 0 and the number of
    // strings, as it is used unchecked.
    for (Work_Request& r : requests)
        for (int f = 0; f < String_Fields; ++f)
            r.string_address[f] = address[static_cast<size_t>(r.pool_index[f])];

    const int64_t strings_end = start + First_String_Offset + sum;
    const int64_t end = std::max<int64_t>(strings_end, start + Request_Area_Size);
    if (image.size() < end)
        image.resize(end);
    // Taken after the resize, which may move the buffer.
    char* area = image.data() + start;
    // Reserved bytes, the empty string and the fill are all zero.
    std::memset(area, 0, static_cast<size_t>(end - start));

    for (int i = 0; i < Request_Records; ++i)
        Write_Fields<Work_Request>(area + i * Request_Record_Size, requests[static_cast<size_t>(i)], Request_Fields);

    char* out = area + First_String_Offset;
    for (const QString& s : pool.strings) {
        // One byte per character: the device knows only 8-bit text.
        for (const QChar c : s)
            *out++ = static_cast<char>(c.unicode() & 0xFF);
        *out++ = 0;
    }
    return static_cast<int>(end);
}

uint32_t Parameter_Block_Sum(const char* block)
{
    uint32_t sum = 0;
    for (int i = 0; i < Checksum_Offset; ++i)
        sum += static_cast<unsigned char>(block[i]);
    return sum;
}

int Build_Parameter_Block(QByteArray& image, int offset, const Parameter_Block& block)
{
    if (image.size() < offset + Parameter_Block_Size)
        image.resize(offset + Parameter_Block_Size);
    char* p = image.data() + offset;
    // Clears the reserved bytes first, because the sum below counts them too.
    std::memset(p, 0, Parameter_Block_Size);
    Write_Fields<Parameter_Block>(p, block, Parameter_Fields);
    qToLittleEndian(Parameter_Block_Sum(p), p + Checksum_Offset);
    return offset + Parameter_Block_Size;
}
