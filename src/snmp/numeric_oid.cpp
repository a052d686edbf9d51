/*
 * Turns an OID written in numbers into its sub-identifiers and back. Read_Numeric_OID first
 * settles whether the text is numbers at all, then reads it part by part, stops at the first fault
 * and reports it with the trimmed text. Text() writes no leading dot, so ".1.3.6" read and written
 * again is "1.3.6".
 */
#include "snmp/numeric_oid.h"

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

Numeric_OID Read_Numeric_OID(QStringView text)
{
    Numeric_OID r;
    text = text.trimmed();
    const QString shown = text.toString();
    r.numbers = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
    if (!r.numbers) {
        r.error = QStringLiteral("%1 is not an OID in numbers").arg(shown);
        return r;
    }
    QStringView rest = text.startsWith(QLatin1Char('.')) ? text.mid(1) : text;
    for (const QStringView part : rest.split(QLatin1Char('.'))) {
        if (part.isEmpty()) {
            r.error = QStringLiteral("%1 has an empty sub-identifier (a dot too many)").arg(shown);
            break;
        }
        if (r.parts.size() == static_cast<size_t>(Numeric_OID_Max_Parts)) {
            r.error = QStringLiteral("%1 has more than %2 sub-identifiers").arg(shown).arg(Numeric_OID_Max_Parts);
            break;
        }
        uint64_t value = 0;
        for (const QChar c : part) {
            value = value * 10 + static_cast<uint64_t>(c.unicode() - u'0');
            // Checked after each digit, so value is at most 4294967295 before the next one and the
            // step stays far inside 64 bits: a long run of digits cannot wrap round to a small
            // number.
            if (value > UINT32_MAX)
                break;
        }
        if (value > UINT32_MAX) {
            r.error = QStringLiteral("%1: sub-identifier %2 does not fit 32 bits (the largest is 4294967295)")
                          .arg(shown, part.toString());
            break;
        }
        r.parts.push_back(static_cast<uint32_t>(value));
    }
    if (r.error.isEmpty() && r.parts.size() < 2)
        r.error = QStringLiteral("%1 has fewer than two sub-identifiers").arg(shown);
    // Parts read before the fault, such as 1 and 3 of "1.3..6", are not left for a caller.
    if (!r.error.isEmpty())
        r.parts.clear();
    return r;
}
