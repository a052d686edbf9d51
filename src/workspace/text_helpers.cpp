/*
 * Checks and converts typed text: integers, dotted addresses and OIDs. Read_Integer and both
 * address readers rest on Read_Integer_View, so an address field follows the same rules as a
 * number typed alone. The address readers have opposite results: Parse_IP_Bytes returns true on
 * error, Split_IP_Address on success. Check_OID reads its numbers itself and reports which rule
 * failed.
 */
#include "workspace/text_helpers.h"


namespace {

bool Is_Blank_Char(QChar c)
{
    // Takes in tab, line breaks and the null character, but not the no-break space (0xA0).
    return c.unicode() <= 0x20;
}

// The views below spare the validation of a full table thousands of small allocations.
std::optional<int32_t> Read_Integer_View(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == n)
        return std::nullopt;
    int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // One past INT32_MAX must pass here because the sign is applied later: "-2147483648"
        // builds up 2147483648 and fits once negated, while the same digits without the minus fail
        // the range check after the loop. Stopping this early also keeps the 64-bit value from
        // overflowing on a long run of digits.
        if (value > int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

QStringView Trim_View(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && Is_Blank_Char(text[begin]))
        ++begin;
    while (end > begin && Is_Blank_Char(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

std::optional<int32_t> Read_Integer(const QString& text)
{
    return Read_Integer_View(text);
}

int32_t Read_Integer_Or(const QString& text, int32_t fallback)
{
    return Read_Integer(text).value_or(fallback);
}

QString Trim_Blanks(const QString& text)
{
    const QStringView t = Trim_View(text);
    // With nothing to trim, the text itself is returned, which shares its data instead of copying
    // it.
    return t.size() == text.size() ? text : t.toString();
}

bool Is_Blank(const QString& text)
{
    for (const QChar c : text)
        if (!Is_Blank_Char(c))
            return false;
    return true;
}

QString Upper_Ascii(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

bool Parse_IP_Bytes(const QString& text, std::array<uint8_t, 4>& bytes)
{
    if (text.isEmpty())
        return true;
    bool error = false;
    QStringView rest = text;
    for (int k = 0; k < 4; ++k) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        QStringView field;
        // A missing dot gives an empty field, which counts as an error, but the loop goes on so
        // that all four bytes are set: "1.2" stores 1, 0, 0, 2 and returns true.
        if (k < 3)
            field = dot >= 0 ? rest.first(dot) : QStringView();
        else
            field = rest;
        const std::optional<int32_t> value = Read_Integer_View(field);
        if (value && *value >= 0 && *value <= 255) {
            bytes[static_cast<size_t>(k)] = static_cast<uint8_t>(*value);
        } else {
            bytes[static_cast<size_t>(k)] = 0;
            error = true;
        }
        if (dot >= 0)
            rest = rest.sliced(dot + 1);
    }
    return error;
}

bool Split_IP_Address(const QString& text, std::array<QString, 4>& fields)
{
    QString rest = Trim_Blanks(text);
    for (int k = 0; k < 3; ++k) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return false;
        fields[static_cast<size_t>(k)] = Trim_Blanks(rest.left(dot));
        rest = Trim_Blanks(rest.mid(dot + 1));
    }
    fields[3] = rest;
    for (const QString& f : fields) {
        // 1000 lies outside 0 to 255, so an unreadable field fails the same test as one too large.
        const int32_t value = Read_Integer_Or(f, 1000);
        if (value < 0 || value > 255)
            return false;
    }
    return true;
}

int Check_OID(const QString& text)
{
    if (text.size() > 128)
        return 1;
    bool two_dots = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.')
            two_dots = two_dots || (i > 0 && text[i - 1] == QLatin1Char('.'));
        else if (c < u'0' || c > u'9')
            return 2;
    }
    if (text.isEmpty())
        return 2; // no digits at all; callers refuse an empty OID before asking
    // The order decides the code when several rules fail: "..1" gives 3, not 5, and a wrong
    // character anywhere gives 2 first.
    if (text.front() == QLatin1Char('.'))
        return 3;
    if (text.back() == QLatin1Char('.'))
        return 4;
    if (two_dots)
        return 5;
    // Only digits and single dots are left. Leading zeros are allowed; a number stops being read
    // as soon as it passes the bound, so one of any length is simply out of range.
    int64_t number = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            number = 0;
            continue;
        }
        number = number * 10 + (c.unicode() - u'0');
        if (number > OID_Number_Max)
            return 6;
    }
    return 0;
}
