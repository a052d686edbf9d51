/*
 * Derives a request row's Type and Num Bytes from an object's syntax, value range, SIZE bound or
 * answered value, counting the bytes of a range with the probe's own fit test.
 */
#include "snmp/snmp_object.h"

#include "snmp/probe_result.h"

#include <QStringList>

#include <algorithm>

namespace {

bool Is_Number_Type(const QString& t)
{
    static const QStringList numbers = {
        QStringLiteral("INTEGER"),   QStringLiteral("Integer32"), QStringLiteral("Unsigned32"),
        QStringLiteral("Counter32"), QStringLiteral("Gauge32"),   QStringLiteral("TimeTicks"),
        QStringLiteral("Counter64"), QStringLiteral("Counter"),   QStringLiteral("Gauge"),
        QStringLiteral("UInteger32"),
    };
    return numbers.contains(t);
}

bool Is_String_Type(const QString& t)
{
    return t == QLatin1String("OCTET STRING") || t == QLatin1String("DisplayString") ||
           t == QLatin1String("STRING");
}

} // namespace

Row_Fit Row_Fit_Of(const SNMP_Object& object)
{
    Row_Fit fit;
    // Without a base type the syntax stands in for it, so the tests below have a name to go by.
    const QString& base = object.base_type.isEmpty() ? object.syntax : object.base_type;
    if (Is_Number_Type(base) || Is_Number_Type(object.syntax)) {
        fit.type = QStringLiteral("Int");
        fit.number_bytes = (base == QLatin1String("Counter64") || object.syntax == QLatin1String("Counter64")) ? 8 : 4;
        fit.least_number_bytes = fit.number_bytes;
        if (object.value_range) {
            const auto [low, high] = *object.value_range;
            const auto bytes_for = [](int64_t v) {
                // The magnitude is taken in unsigned arithmetic, as negating the lowest int64_t
                // would overflow.
                return Least_Bytes_For(v < 0, v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
            };
            // Both ends must fit: 0 to 255 gives 1 byte, -129 to 200 gives 2. The result never
            // exceeds number_bytes.
            fit.least_number_bytes = std::min(fit.number_bytes, std::max(bytes_for(low), bytes_for(high)));
        }
        return fit;
    }
    if (Is_String_Type(base) || Is_String_Type(object.syntax)) {
        fit.type = QStringLiteral("String");
        qsizetype bytes = object.size_max;
        // With no SIZE bound, size_max is -1 and the length of the answered value is used.
        if (bytes <= 0 && object.value)
            bytes = object.value->bytes;
        // A bound of 300 becomes 255, and an unknown length becomes 0.
        fit.number_bytes = static_cast<int>(std::clamp<qsizetype>(bytes, 0, 255));
        fit.least_number_bytes = fit.number_bytes;
        return fit;
    }
    // The type stays empty for a syntax that is neither number nor string.
    return fit;
}
