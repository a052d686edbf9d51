#include "format/snmp_reading.h"

#include "workspace/text_helpers.h"

#include <algorithm>

namespace {

bool Is_Blank_Char(QChar c)
{
    return c.unicode() <= 0x20;
}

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
    return i == text.size() && expected[i] == 0;
}

// The index of the entry of `field`'s list that the trimmed text spells in any letter case, or -1.
int Entry_Of(int field, QStringView text)
{
    const QStringView t = Trimmed(text);
    const auto entries = SNMP_Column_Of(field).entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (Upper_Equals(t, entries[i]))
            return static_cast<int>(i);
    return -1;
}

QString Entry(int field, int index)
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
    return field == Enable ? Read_Enabled(text) : Read_Flag(text);
}

SNMP_Version Read_Version(const QString& text)
{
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
    if (Trimmed(text).isEmpty())
        return SNMP_Security::Blank;
    switch (Entry_Of(Security_Level, text)) {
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
    return Entry_Of(Auth_Mode, text) == 0 ? SNMP_Auth::MD5 : SNMP_Auth::SHA;
}

SNMP_Priv Read_Priv_Mode(QStringView text)
{
    return Entry_Of(Priv_Mode, text) == 0 ? SNMP_Priv::DES : SNMP_Priv::AES;
}

int Read_Conversion(QStringView text)
{
    return std::max(Entry_Of(ConvertFrom, text), 0);
}

int32_t Read_Number(int field, const QString& text)
{
    const int32_t fallback = field == Time ? 1000 : field == Number_Bytes ? 1 : 0;
    return Read_Integer_Or(text, fallback);
}

QString SNMP_Device_Value(int field, const QString& text)
{
    switch (field) {
    case Enable:
    case On_Change:
    case On_Command:
    case On_Timer:
    case Cancel:
        return Read_Check_Box(field, text) ? QStringLiteral("Y") : QStringLiteral("N");
    case Version:
        return QString::number(static_cast<int>(Read_Version(text)));
    case Type:
        return Entry(Type, static_cast<int>(Read_Type(text)));
    case Mode:
        return Entry(Mode, static_cast<int>(Read_Mode(text)));
    case Position:
        // The image keeps it in two bytes.
        return QString::number(static_cast<uint16_t>(Read_Number(Position, text)));
    case ConvertFrom:
        return Entry(ConvertFrom, Read_Conversion(text));
    case Security_Level: {
        const SNMP_Security level = Read_Security_Level(text);
        return Entry(Security_Level, level == SNMP_Security::Auth_Priv ? 2 : level == SNMP_Security::Auth_No_Priv ? 1 : 0);
    }
    case Auth_Mode:
        return Entry(Auth_Mode, static_cast<int>(Read_Auth_Mode(text)));
    case Priv_Mode:
        return Entry(Priv_Mode, static_cast<int>(Read_Priv_Mode(text)));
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
    return Upper_Equals(text, device.toLatin1().constData());
}
