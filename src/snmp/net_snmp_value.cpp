/*
 * Turns one net-snmp variable binding into a Probe_Value that holds copies and no pointer into the
 * binding. The ASN.1 type picks the case: integers become a sign and a magnitude, while strings,
 * addresses and opaque data keep their raw octets beside a readable text. Where the text has to
 * agree with snmpget, net-snmp's own printing routines are asked, so this belongs on the thread
 * that owns the library.
 */
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include "snmp/net_snmp_value.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Makes a deep copy, so the bytes outlive the PDU that the binding belongs to.
QByteArray Bytes_Of(const netsnmp_variable_list* vb)
{
    return QByteArray(reinterpret_cast<const char*>(vb->val.string), static_cast<qsizetype>(vb->val_len));
}

// net-snmp's own printing of a value, as snmpget shows it after "=", on one line.
QString Net_SNMP_Text(const netsnmp_variable_list* vb)
{
    u_char* buffer = nullptr;
    size_t size = 0;
    size_t length = 0;
    QString text;
    // The 1 lets net-snmp grow the buffer from null; if printing fails, the text stays empty.
    if (sprint_realloc_by_type(&buffer, &size, &length, 1, vb, nullptr, nullptr, nullptr))
        text = QString::fromLatin1(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(length));
    // Needed after a failure too, since the buffer may have been allocated by then; free accepts
    // null.
    free(buffer);
    return text.simplified();
}

// snmpget's choice between text and hex: every byte printable or white space in the C library's
// sense, decided by net-snmp itself so both agree on every byte.
bool Printed_As_Hex(const netsnmp_variable_list* vb)
{
    u_char* buffer = nullptr;
    size_t size = 0;
    size_t length = 0;
    // Stays true when printing fails, as hex can show whatever the bytes are.
    bool hex = true;
    // net-snmp starts such output with "Hex-STRING:"; the length test keeps memcmp inside a
    // shorter result.
    if (sprint_realloc_octet_string(&buffer, &size, &length, 1, vb, nullptr, nullptr, nullptr))
        hex = length >= 4 && std::memcmp(buffer, "Hex-", 4) == 0;
    free(buffer);
    return hex;
}

} // namespace

Probe_Value Value_Of(const netsnmp_variable_list* vb)
{
    Probe_Value v;
    // Keeping the sign apart lets one 64-bit magnitude hold both the lowest signed and the highest
    // unsigned value.
    const auto number = [&v](const char* type, bool negative, uint64_t magnitude) {
        v.kind = Value_Kind::Number;
        v.type = QString::fromLatin1(type);
        v.negative = negative;
        v.magnitude = magnitude;
        v.text = (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude);
    };
    // Widened before the shift, because a 32-bit half cannot be shifted by 32. High 1 and low 5
    // give 4294967301.
    const auto counter64 = [vb] { return (uint64_t{vb->val.counter64->high} << 32) | vb->val.counter64->low; };
    switch (vb->type) {
    case ASN_INTEGER: {
        const long n = *vb->val.integer;
        // Negated as unsigned, since the lowest long has no positive counterpart: -5 wraps to 2^64
        // - 5, and 0 minus that is 5.
        number("INTEGER", n < 0, n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
        break;
    }
    // The value sits in a signed long; the cast keeps its low 32 bits, so -1 reads as 4294967295.
    case ASN_COUNTER: number("Counter32", false, static_cast<uint32_t>(*vb->val.integer)); break;
    case ASN_GAUGE: number("Gauge32", false, static_cast<uint32_t>(*vb->val.integer)); break;
    case ASN_TIMETICKS: number("TimeTicks", false, static_cast<uint32_t>(*vb->val.integer)); break;
    case ASN_UINTEGER: number("UInteger32", false, static_cast<uint32_t>(*vb->val.integer)); break;
    case ASN_COUNTER64: number("Counter64", false, counter64()); break;
    case ASN_OCTET_STR:
        v.kind = Value_Kind::Text;
        v.type = QStringLiteral("OCTET STRING");
        v.octets = Bytes_Of(vb);
        v.bytes = v.octets.size();
        v.hex = Printed_As_Hex(vb);
        // Text only when every byte is printable ASCII or white space, so Latin-1 keeps every byte.
        v.text = v.hex ? Hex_Bytes(v.octets) : QString::fromLatin1(v.octets);
        break;
    case ASN_OBJECT_ID: {
        v.kind = Value_Kind::OID;
        v.type = QStringLiteral("OBJECT IDENTIFIER");
        QStringList parts;
        // val_len counts bytes, not parts: 72 bytes with an 8-byte oid are 9 parts. The text gets
        // no leading dot.
        for (size_t k = 0; k < vb->val_len / sizeof(oid); ++k)
            parts << QString::number(vb->val.objid[k]);
        v.text = parts.join(QLatin1Char('.'));
        break;
    }
    case ASN_IPADDRESS: {
        v.kind = Value_Kind::Other;
        v.type = QStringLiteral("IpAddress");
        v.octets = Bytes_Of(vb);
        const u_char* b = vb->val.string;
        // Only a length of exactly four is read as a dotted address; any other is shown in hex, so
        // b[3] never reaches past a short value.
        v.text = vb->val_len == 4 ? QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3])
                                  : Hex_Bytes(v.octets);
        break;
    }
    case ASN_NULL:
        v.kind = Value_Kind::Other;
        v.type = QStringLiteral("NULL");
        break;
    case ASN_OPAQUE:
        v.kind = Value_Kind::Other;
        v.type = QStringLiteral("Opaque");
        v.octets = Bytes_Of(vb);
        v.text = Hex_Bytes(v.octets);
        break;
#ifdef NETSNMP_WITH_OPAQUE_SPECIAL_TYPES
    // net-snmp unwraps these from an Opaque; the number is printed as snmpget prints it.
    case ASN_OPAQUE_FLOAT:
    case ASN_OPAQUE_DOUBLE: {
        v.kind = Value_Kind::Other;
        v.type = vb->type == ASN_OPAQUE_FLOAT ? QStringLiteral("Opaque Float") : QStringLiteral("Opaque Double");
        const QString printed = Net_SNMP_Text(vb);
        // Keeps what follows the last label: "Opaque: Float: 0.500000" becomes "0.500000". Without
        // a label lastIndexOf gives -1, and mid(0) keeps the whole text.
        v.text = printed.mid(printed.lastIndexOf(QLatin1String(": ")) + 1).trimmed();
        // The number's bytes in network order, as the Opaque carried them.
        if (vb->type == ASN_OPAQUE_FLOAT) {
            uint32_t bits = 0;
            std::memcpy(&bits, vb->val.floatVal, sizeof bits);
            // Makes the octets the same on every host: 1.0 is 0x3F800000 and is stored as 3F 80 00
            // 00.
            bits = qToBigEndian(bits);
            v.octets = QByteArray(reinterpret_cast<const char*>(&bits), sizeof bits);
        } else {
            uint64_t bits = 0;
            std::memcpy(&bits, vb->val.doubleVal, sizeof bits);
            bits = qToBigEndian(bits);
            v.octets = QByteArray(reinterpret_cast<const char*>(&bits), sizeof bits);
        }
        break;
    }
    case ASN_OPAQUE_COUNTER64: number("Opaque Counter64", false, counter64()); break;
    case ASN_OPAQUE_U64: number("Opaque UInt64", false, counter64()); break;
    case ASN_OPAQUE_I64: {
        // Reads the joined halves as two's complement: all 64 bits set is -1, which gives
        // magnitude 1.
        const auto n = static_cast<int64_t>(counter64());
        number("Opaque Int64", n < 0, n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
        break;
    }
#endif
    default:
        v.kind = Value_Kind::Other;
        // Pads the type to two hex digits, so 7 reads as "type 0x07".
        v.type = QStringLiteral("type 0x%1").arg(vb->type, 2, 16, QLatin1Char('0'));
        v.octets = Bytes_Of(vb);
        v.text = Net_SNMP_Text(vb);
        break;
    }
    return v;
}

