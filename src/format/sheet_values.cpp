#include "format/sheet_values.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// From here on even a spreadsheet writes an exponent.
constexpr int Fixed_Exponent_Limit = 21;

// The first serial number a format can show as a date is 0; the last, the day 9999-12-31.
constexpr double Last_Serial = 2958465.0;

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

enum class Part_Kind : uint8_t {
    Literal, Year, Month, Minute, Day, Hour, Second, Fraction, Am_Pm, A_P, Elapsed_Hours, Elapsed_Minutes, Elapsed_Seconds
};

struct Part {
    Part_Kind kind;
    int width = 0;
    QString text; // a literal's text; the spelling of an AM/PM marker
};

bool Is_Date_Part(Part_Kind kind)
{
    return kind != Part_Kind::Literal;
}

// The first section of a number format code (the one for positive numbers) as its parts.
std::vector<Part> Parts_Of(QStringView code)
{
    std::vector<Part> parts;
    const auto literal = [&](QStringView text) {
        if (!parts.empty() && parts.back().kind == Part_Kind::Literal)
            parts.back().text += text;
        else
            parts.push_back({Part_Kind::Literal, 0, text.toString()});
    };
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = code[i];
        const char16_t lower = c.toLower().unicode();
        if (c == u';')
            break;
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            literal(code.sliced(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == u'\\' && i + 1 < n) {
            literal(code.sliced(i + 1, 1));
            i += 2;
        } else if (c == u'_' && i + 1 < n) {
            literal(u" "); // the width of the next character
            i += 2;
        } else if (c == u'*' && i + 1 < n) {
            i += 2; // a fill character: nothing of its own
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const qsizetype end = close < 0 ? n : close;
            const QString inside = code.sliced(i + 1, end - i - 1).toString().toLower();
            const auto all = [&](QChar letter) {
                return !inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [&](QChar x) { return x == letter; });
            };
            if (all(u'h'))
                parts.push_back({Part_Kind::Elapsed_Hours, static_cast<int>(inside.size()), {}});
            else if (all(u'm'))
                parts.push_back({Part_Kind::Elapsed_Minutes, static_cast<int>(inside.size()), {}});
            else if (all(u's'))
                parts.push_back({Part_Kind::Elapsed_Seconds, static_cast<int>(inside.size()), {}});
            else if (inside.startsWith(u'$')) // a currency or locale: "[$€-407]" shows "€", "[$-409]" nothing
                literal(code.sliced(i + 2, end - i - 2).left(inside.indexOf(u'-') - 1));
            i = end + 1;
        } else if (code.sliced(i).startsWith(u"General", Qt::CaseInsensitive)) {
            literal(code.sliced(i, 7));
            i += 7;
        } else if (lower == u'e' && i + 1 < n && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            literal(code.sliced(i, 2)); // the exponent of "0.00E+00"
            i += 2;
        } else if (code.sliced(i).startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            parts.push_back({Part_Kind::Am_Pm, 0, code.sliced(i, 5).toString()});
            i += 5;
        } else if (code.sliced(i).startsWith(u"A/P", Qt::CaseInsensitive)) {
            parts.push_back({Part_Kind::A_P, 0, code.sliced(i, 3).toString()});
            i += 3;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's' || lower == u'e') {
            qsizetype end = i;
            while (end < n && code[end].toLower() == lower)
                ++end;
            const int width = static_cast<int>(end - i);
            const Part_Kind kind = lower == u'y' || lower == u'e' ? Part_Kind::Year
                                   : lower == u'm'                ? Part_Kind::Month
                                   : lower == u'd'                ? Part_Kind::Day
                                   : lower == u'h'                ? Part_Kind::Hour
                                                                  : Part_Kind::Second;
            parts.push_back({kind, lower == u'e' ? 4 : width, {}});
            i = end;
        } else if (c == u'.' && i + 1 < n && code[i + 1] == u'0' && !parts.empty()
                   && (parts.back().kind == Part_Kind::Second || parts.back().kind == Part_Kind::Elapsed_Seconds)) {
            qsizetype end = i + 1;
            while (end < n && code[end] == u'0')
                ++end;
            parts.push_back({Part_Kind::Fraction, static_cast<int>(end - i - 1), {}});
            i = end;
        } else {
            literal(code.sliced(i, 1));
            ++i;
        }
    }
    // "m" and "mm" next to an hour or a second are minutes.
    for (size_t k = 0; k < parts.size(); ++k) {
        if (parts[k].kind != Part_Kind::Month || parts[k].width > 2)
            continue;
        const auto previous = [&]() -> const Part* {
            for (size_t j = k; j-- > 0;)
                if (Is_Date_Part(parts[j].kind))
                    return &parts[j];
            return nullptr;
        }();
        const auto next = [&]() -> const Part* {
            for (size_t j = k + 1; j < parts.size(); ++j)
                if (Is_Date_Part(parts[j].kind))
                    return &parts[j];
            return nullptr;
        }();
        if ((previous && (previous->kind == Part_Kind::Hour || previous->kind == Part_Kind::Elapsed_Hours))
            || (next && (next->kind == Part_Kind::Second || next->kind == Part_Kind::Elapsed_Seconds)))
            parts[k].kind = Part_Kind::Minute;
    }
    return parts;
}

// The built-in formats as spreadsheets in English show them.
QStringView Built_In_Date_Code(int id)
{
    switch (id) {
    case 14: return u"m/d/yyyy";
    case 15: return u"d-mmm-yy";
    case 16: return u"d-mmm";
    case 17: return u"mmm-yy";
    case 18: return u"h:mm AM/PM";
    case 19: return u"h:mm:ss AM/PM";
    case 20: return u"h:mm";
    case 21: return u"h:mm:ss";
    case 22: return u"m/d/yyyy h:mm";
    case 45: return u"mm:ss";
    case 46: return u"[h]:mm:ss";
    case 47: return u"mm:ss.0";
    default: return u"yyyy-mm-dd"; // the East Asian dates
    }
}

bool Is_Built_In_Date(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

constexpr std::array<const char*, 12> Month_Names = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> Day_Names = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString Padded(qint64 number, int width)
{
    return QStringLiteral("%1").arg(number, std::max(width, 1), 10, QLatin1Char('0'));
}

} // namespace

Sheet_Number Sheet_Number_Of(double value)
{
    Sheet_Number number;
    number.value = value;
    if (value == 0) {
        number.text = QStringLiteral("0");
        return number;
    }
    number.negative = value < 0;
    // The shortest digits that give the same double, and where the decimal point goes.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                            std::chars_format::scientific);
    const std::string_view scientific(buffer.data(), static_cast<size_t>(end - buffer.data()));
    const size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), scientific.data() + scientific.size(), exponent);
    const int count = static_cast<int>(digits.size());
    number.whole = exponent >= count - 1;
    number.digits = exponent >= 0 ? std::max(count, exponent + 1) : count;
    QString text = number.negative ? QStringLiteral("-") : QString();
    if (exponent >= Fixed_Exponent_Limit) {
        text += QString::fromLatin1(scientific.data(), static_cast<qsizetype>(scientific.size()));
    } else if (exponent >= 0) {
        const auto integer = static_cast<size_t>(exponent + 1);
        text += QString::fromLatin1(digits.substr(0, integer));
        if (digits.size() < integer)
            text += QString(static_cast<qsizetype>(integer - digits.size()), QLatin1Char('0'));
        else if (digits.size() > integer)
            text += QLatin1Char('.') + QString::fromLatin1(digits.substr(integer));
    } else {
        text += QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + QString::fromLatin1(digits);
    }
    number.text = text;
    return number;
}

std::optional<Sheet_Number> Read_Sheet_Number(std::string_view stored)
{
    stored = Trimmed(stored);
    double value = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (error != std::errc() || end != stored.data() + stored.size() || !std::isfinite(value))
        return std::nullopt;
    return Sheet_Number_Of(value);
}

bool Is_Date_Format(int id, QStringView code)
{
    if (code.isEmpty())
        return Is_Built_In_Date(id);
    const std::vector<Part> parts = Parts_Of(code);
    return std::any_of(parts.begin(), parts.end(), [](const Part& p) {
        return Is_Date_Part(p.kind) && p.kind != Part_Kind::Am_Pm && p.kind != Part_Kind::A_P && p.kind != Part_Kind::Fraction;
    });
}

QString Sheet_Date_Text(double serial, int id, QStringView code, bool date1904)
{
    if (!(serial >= 0 && serial <= Last_Serial))
        return QString();
    const std::vector<Part> parts = Parts_Of(code.isEmpty() ? Built_In_Date_Code(id) : code);
    int fraction_digits = 0;
    bool twelve_hours = false;
    for (const Part& p : parts) {
        if (p.kind == Part_Kind::Fraction)
            fraction_digits = std::max(fraction_digits, std::min(p.width, 3));
        twelve_hours = twelve_hours || p.kind == Part_Kind::Am_Pm || p.kind == Part_Kind::A_P;
    }
    // Rounded to the smallest unit shown, as spreadsheets show 0.520833333333333 as 12:30:00.
    const qint64 per_second = fraction_digits == 0 ? 1 : fraction_digits == 1 ? 10 : fraction_digits == 2 ? 100 : 1000;
    const qint64 per_day = 86400 * per_second;
    const qint64 units = std::llround(serial * static_cast<double>(per_day));
    const qint64 days = units / per_day;
    const qint64 in_day = units % per_day;
    const qint64 seconds = in_day / per_second;
    const QDate date = (date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30)).addDays(days);
    const qint64 hour = seconds / 3600;
    QString text;
    for (const Part& p : parts) {
        switch (p.kind) {
        case Part_Kind::Literal:
            text += p.text;
            break;
        case Part_Kind::Year:
            text += p.width <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            break;
        case Part_Kind::Month:
            if (p.width <= 2)
                text += Padded(date.month(), p.width);
            else if (p.width == 3)
                text += QString::fromLatin1(Month_Names[static_cast<size_t>(date.month() - 1)]).left(3);
            else if (p.width == 4)
                text += QString::fromLatin1(Month_Names[static_cast<size_t>(date.month() - 1)]);
            else
                text += QString::fromLatin1(Month_Names[static_cast<size_t>(date.month() - 1)]).left(1);
            break;
        case Part_Kind::Day:
            if (p.width <= 2)
                text += Padded(date.day(), p.width);
            else
                text += QString::fromLatin1(Day_Names[static_cast<size_t>(date.dayOfWeek() - 1)]).left(p.width == 3 ? 3 : -1);
            break;
        case Part_Kind::Hour:
            text += Padded(twelve_hours ? (hour % 12 == 0 ? 12 : hour % 12) : hour, std::min(p.width, 2));
            break;
        case Part_Kind::Minute:
            text += Padded(seconds / 60 % 60, std::min(p.width, 2));
            break;
        case Part_Kind::Second:
            text += Padded(seconds % 60, std::min(p.width, 2));
            break;
        case Part_Kind::Fraction:
            text += QLatin1Char('.') + Padded(in_day % per_second, fraction_digits).left(p.width);
            break;
        case Part_Kind::Am_Pm: {
            const bool lower = p.text.front().isLower();
            const QString marker = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            text += lower ? marker.toLower() : marker;
            break;
        }
        case Part_Kind::A_P: {
            const QString marker = hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            text += p.text.front().isLower() ? marker.toLower() : marker;
            break;
        }
        case Part_Kind::Elapsed_Hours:
            text += Padded(units / per_second / 3600, p.width);
            break;
        case Part_Kind::Elapsed_Minutes:
            text += Padded(units / per_second / 60, p.width);
            break;
        case Part_Kind::Elapsed_Seconds:
            text += Padded(units / per_second, p.width);
            break;
        }
    }
    return text;
}
