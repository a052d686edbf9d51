/*
 * Turns dotted text into 32-bit parts and back. Reading checks the characters first, which tells a
 * name from a malformed OID, then splits at the dots and checks each piece; the first broken rule
 * ends it with an error that quotes the trimmed text. Text writes no leading dot, so ".1.3" comes
 * back as "1.3".
 */
#include "snmp/numeric_oid.h"

#include "workspace/text_ids.h"

#include <QStringList>

#include <algorithm>

QString Numeric_OID::Text() const
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(parts.size()));
    for (const uint32_t p : parts)
        out << QString::number(p);
    return out.join(QLatin1Char('.'));
}

bool Written_In_Numbers(QStringView text)
{
    text = text.trimmed();
    // The test for empty text is needed because all_of is true when there are no characters.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

Result<Numeric_OID> Read_Numeric_OID(QStringView text)
{
    text = text.trimmed();
    const QString shown = text.toString();
    if (!Written_In_Numbers(text))
        return Text_Error({}, Text_Not_Numbers, {shown});
    Numeric_OID r;
    // One leading dot is dropped, no more: "..1" still has an empty first piece and is refused, as
    // are "1..3" and "1.".
    QStringView rest = text.startsWith(QLatin1Char('.')) ? text.mid(1) : text;
    for (const QStringView part : rest.split(QLatin1Char('.'))) {
        if (part.isEmpty())
            return Text_Error({}, Text_Empty_Sub_Identifier, {shown});
        if (r.parts.size() == static_cast<size_t>(Numeric_OID_Max_Parts))
            return Text_Error({}, Text_Too_Many_Sub_Identifiers, {shown, QString::number(Numeric_OID_Max_Parts)});
        uint64_t value = 0;
        for (const QChar c : part) {
            value = value * 10 + static_cast<uint64_t>(c.unicode() - u'0');
            // Stopping at once keeps a long run of digits from wrapping the 64-bit value back into
            // range. 4294967296 is refused at its last digit, 4294967295 passes.
            if (value > UINT32_MAX)
                break;
        }
        if (value > UINT32_MAX)
            return Text_Error({}, Text_Sub_Identifier_Too_Large, {shown, part.toString()});
        r.parts.push_back(static_cast<uint32_t>(value));
    }
    if (r.parts.size() < 2)
        return Text_Error({}, Text_Too_Few_Sub_Identifiers, {shown});
    return r;
}
