// Numeric OIDs in net-snmp's form. Include after the net-snmp headers.
#pragma once

#include <QByteArray>
#include <cctype>
#include <cstdint>

// "1.3.6.1" or ".1.3.6.1": at least two parts, each below 2^32. The converter sends numbers only.
inline bool Parse_Numeric_OID(const QByteArray& text, oid* out, size_t* length)
{
    size_t n = 0;
    qsizetype i = text.startsWith('.') ? 1 : 0;
    if (i >= text.size())
        return false;
    while (i < text.size()) {
        if (n == MAX_OID_LEN || !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        uint64_t value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + static_cast<uint64_t>(text[i] - '0');
            if (value > 0xFFFFFFFFu)
                return false;
            ++i;
        }
        out[n++] = static_cast<oid>(value);
        if (i < text.size() && (text[i] != '.' || i + 1 == text.size()))
            return false;
        ++i;
    }
    *length = n;
    return n >= 2;
}
