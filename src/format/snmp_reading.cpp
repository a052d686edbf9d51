/*
 * Turns the texts of request fields into typed values, choosing a fixed fallback instead of
 * reporting bad text. Some readers compare the text as it stands through Upper_Equals; others trim
 * it and look it up in the column's list through Entry_Of. SNMP_Device_Value runs the same readers
 * and spells their result again, and Reads_As_Written compares that spelling with the text, so a
 * changed reading rule reaches both.
 */
#include "format/snmp_reading.h"

#include "workspace/text_helpers.h"

#include <algorithm>

namespace {

// Codes up to the space count, so tabs, line ends and other control characters are blanks too; a
// no-break space (U+00A0) is not.
bool Is_Blank_Char(QChar c)
{
    return c.unicode() <= 0x20;
}

// The result points into the caller's text and must not outlive it. Text of blanks alone gives an
// empty view.
QStringView Trimmed(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && Is_Blank_Char(text[first]))
        ++first;
    while (last > first && Is_Blank_Char(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

char16_t Upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Equal to `expected` with the ASCII letters of both upper-cased and nothing else changed: the
// compiler's comparison, in which no other character can stand for an ASCII one.
bool Upper_Equals(QStringView text, const char* expected)
{
    qsizetype i = 0;
    for (; i < text.size() && expected[i]; ++i)
        if (Upper(text[i].unicode()) != Upper(static_cast<unsigned char>(expected[i])))
            return false;
    // Both must end together: "INTO" against "INT" stops at i = 3 with text left over, so it is no
    // match.
    return i == text.size() && expected[i] == 0;
}

// The index of the entry of `field`'s list that the trimmed text spells in any letter case, or -1.
int Entry_Of(SNMP_Field field, QStringView text)
{
    const QStringView t = Trimmed(text);
    const auto entries = SNMP_Column_Of(field).entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (Upper_Equals(t, entries[i]))
            return static_cast<int>(i);
    return -1;
}

// The index must lie inside the field's list, so the -1 of Entry_Of may not be passed on.
QString Entry(SNMP_Field field, int index)
{
    return QString::fromLatin1(SNMP_Column_Of(field).entries[static_cast<size_t>(index)]);
}

} // namespace

bool Read_Enabled(QStringView text)
{
    return Upper_Equals(Trimmed(text), "Y");
}

bool Read_Flag(QStringView text)
{
    return Upper_Equals(text, "Y");
}

bool Read_Check_Box(int field, QStringView text)
{
    return field == static_cast<int>(SNMP_Field::Enable) ? Read_Enabled(text) : Read_Flag(text);
}

SNMP_Version Read_Version(const QString& text)
{
    // The fallback 1 serves only text that is no integer: "abc" gives V1, while "0" and "7" reach
    // the default and give V3.
    switch (Read_Integer_Or(text, 1)) {
    case 1:
        return SNMP_Version::V1;
    case 2:
        return SNMP_Version::V2;
    default:
        return SNMP_Version::V3;
    }
}

SNMP_Type Read_Type(QStringView text)
{
    return Upper_Equals(text, "INT") ? SNMP_Type::Int : SNMP_Type::String;
}

SNMP_Mode Read_Mode(QStringView text)
{
    if (Upper_Equals(text, "GET"))
        return SNMP_Mode::Get;
    if (Upper_Equals(text, "SET"))
        return SNMP_Mode::Set;
    return SNMP_Mode::Trap;
}

SNMP_Security Read_Security_Level(QStringView text)
{
    // Tested first, because no case of the switch below gives Blank.
    if (Trimmed(text).isEmpty())
        return SNMP_Security::Blank;
    switch (Entry_Of(SNMP_Field::Security_Level, text)) {
    case 1:
        return SNMP_Security::Auth_No_Priv;
    case 2:
        return SNMP_Security::Auth_Priv;
    default:
        return SNMP_Security::No_Auth_No_Priv;
    }
}

bool Has_Auth(SNMP_Security level)
{
    return level == SNMP_Security::Auth_No_Priv || level == SNMP_Security::Auth_Priv;
}

bool Has_Priv(SNMP_Security level)
{
    return level == SNMP_Security::Auth_Priv;
}

SNMP_Auth Read_Auth_Mode(QStringView text)
{
    // Unknown text gives -1, which is not 0, so it ends as SHA.
    return Entry_Of(SNMP_Field::Auth_Mode, text) == 0 ? SNMP_Auth::MD5 : SNMP_Auth::SHA;
}

SNMP_Priv Read_Priv_Mode(QStringView text)
{
    return Entry_Of(SNMP_Field::Priv_Mode, text) == 0 ? SNMP_Priv::DES : SNMP_Priv::AES;
}

int Read_Conversion(QStringView text)
{
    return std::max(Entry_Of(SNMP_Field::ConvertFrom, text), 0);
}

int32_t Read_Number(SNMP_Field field, const QString& text)
{
    const int32_t fallback = field == SNMP_Field::Time ? 1000 : field == SNMP_Field::Number_Bytes ? 1 : 0;
    return Read_Integer_Or(text, fallback);
}

QString SNMP_Device_Value(int field, const QString& text)
{
    switch (static_cast<SNMP_Field>(field)) {
    case SNMP_Field::Enable:
    case SNMP_Field::On_Change:
    case SNMP_Field::On_Command:
    case SNMP_Field::On_Timer:
    case SNMP_Field::Cancel:
        return Read_Check_Box(field, text) ? QStringLiteral("Y") : QStringLiteral("N");
    case SNMP_Field::Version:
        return QString::number(static_cast<int>(Read_Version(text)));
    case SNMP_Field::Type:
        // The enumerator serves as the list index, so the order of SNMP_Type must match the
        // column's entries; Mode, Auth_Mode and Priv_Mode rely on the same.
        return Entry(SNMP_Field::Type, static_cast<int>(Read_Type(text)));
    case SNMP_Field::Mode:
        return Entry(SNMP_Field::Mode, static_cast<int>(Read_Mode(text)));
    // The cast wraps modulo 65536: 65537 gives "1" and -1 gives "65535".
    case SNMP_Field::Position:
        // The image keeps it in two bytes.
        return QString::number(static_cast<uint16_t>(Read_Number(SNMP_Field::Position, text)));
    case SNMP_Field::ConvertFrom:
        return Entry(SNMP_Field::ConvertFrom, Read_Conversion(text));
    case SNMP_Field::Security_Level: {
        const SNMP_Security level = Read_Security_Level(text);
        // SNMP_Security starts with Blank, so its values are one above the list indexes and need
        // this mapping; Blank is spelled as entry 0.
        return Entry(SNMP_Field::Security_Level, level == SNMP_Security::Auth_Priv ? 2 : level == SNMP_Security::Auth_No_Priv ? 1 : 0);
    }
    case SNMP_Field::Auth_Mode:
        return Entry(SNMP_Field::Auth_Mode, static_cast<int>(Read_Auth_Mode(text)));
    case SNMP_Field::Priv_Mode:
        return Entry(SNMP_Field::Priv_Mode, static_cast<int>(Read_Priv_Mode(text)));
    default:
        return QString();
    }
}

bool Reads_As_Written(int field, const QString& text)
{
    const QString device = SNMP_Device_Value(field, text);
    if (device.isEmpty())
        return true;
    if (SNMP_Field_Editor(field) == Grid_Editor::Check_Box && text.isEmpty())
        return true;
    // The text is not trimmed here: " md5" is read as MD5 but gives false, because of its leading
    // blank.
    return Upper_Equals(text, device.toLatin1().constData());
}
