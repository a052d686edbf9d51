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

Numeric_OID Read_Numeric_OID(QStringView text)
{
    Numeric_OID r;
    text = text.trimmed();
    const QString shown = text.toString();
    r.numbers = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
    if (!r.numbers) {
        r.error = Text_Error({}, Text_Not_Numbers, {shown});
        return r;
    }
    QStringView rest = text.startsWith(QLatin1Char('.')) ? text.mid(1) : text;
    for (const QStringView part : rest.split(QLatin1Char('.'))) {
        if (part.isEmpty()) {
            r.error = Text_Error({}, Text_Empty_Sub_Identifier, {shown});
            break;
        }
        if (r.parts.size() == static_cast<size_t>(Numeric_OID_Max_Parts)) {
            r.error = Text_Error({}, Text_Too_Many_Sub_Identifiers, {shown, QString::number(Numeric_OID_Max_Parts)});
            break;
        }
        uint64_t value = 0;
        for (const QChar c : part) {
            value = value * 10 + static_cast<uint64_t>(c.unicode() - u'0');
            if (value > UINT32_MAX)
                break;
        }
        if (value > UINT32_MAX) {
            r.error = Text_Error({}, Text_Sub_Identifier_Too_Large, {shown, part.toString()});
            break;
        }
        r.parts.push_back(static_cast<uint32_t>(value));
    }
    if (!r.error && r.parts.size() < 2)
        r.error = Text_Error({}, Text_Too_Few_Sub_Identifiers, {shown});
    if (r.error)
        r.parts.clear();
    return r;
}
