/*
 * Answers questions about a request's columns from one constant table indexed by field number:
 * names, editors, list entries, fallbacks. A parallel array holds the title texts in the same
 * order. The functions keep no state and can be called in any order, but they index without a
 * range check, so a field number must lie from 0 to 21.
 */
#include "format/snmp_vocabulary.h"

#include "workspace/text_ids.h"

namespace {

constexpr const char* Versions[] = {"1", "2", "3"};
constexpr const char* Types[] = {"String", "Int"};
constexpr const char* Modes[] = {"Get", "Set", "Trap"};
constexpr const char* Conversions[] = {"None", "Float", "Float * 10", "Float * 100"};
constexpr const char* Security_Levels[] = {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"};
constexpr const char* Auth_Modes[] = {"MD5", "SHA"};
constexpr const char* Priv_Modes[] = {"DES", "AES"};

constexpr std::span<const char* const> None{};
constexpr Grid_Editor Box = Grid_Editor::Check_Box;
constexpr Grid_Editor List = Grid_Editor::Closed_List;
constexpr Grid_Editor Text = Grid_Editor::Text;

// Unlike the reset row, a loaded row's four flags read "N" and its conversion "None".
constexpr std::array<SNMP_Column, SNMP_Field_Count> Columns = {{
    {"Enable", Box, false, None, "Y"},
    {"IP_Address", Text, false, None, ""},
    {"Version", List, false, Versions, ""},
    {"Community_String", Grid_Editor::Editable_List, false, None, ""},
    {"OID", Text, false, None, ""},
    {"Type", List, false, Types, ""},
    {"Mode", List, false, Modes, ""},
    {"On_Change", Box, false, None, "N"},
    {"On_Command", Box, false, None, "N"},
    {"On_Timer", Box, false, None, "N"},
    {"Time", Text, false, None, ""},
    {"Position", List, false, None, ""},
    {"Number_Bytes", Text, false, None, ""},
    {"ConvertFrom", List, false, Conversions, "None"},
    {"Cancel", Box, false, None, "N"},
    {"User", Text, false, None, ""},
    {"Auth_Pass", Text, true, None, ""},
    {"Priv_Pass", Text, true, None, ""},
    {"Security_Level", List, false, Security_Levels, ""},
    {"Auth_Mode", List, false, Auth_Modes, ""},
    {"Priv_Mode", List, false, Priv_Modes, ""},
    {"Mnemonic", Text, false, None, ""},
}};

// Matched to the fields by position alone. A missing entry would still compile, shift the titles
// after it and leave 0 in the last place.
constexpr std::array<int, SNMP_Field_Count> Titles = {
    Text_Field_Enable,
    Text_Field_IP_Address,
    Text_Field_Version,
    Text_Field_Community_String,
    Text_Field_OID,
    Text_Field_Type,
    Text_Field_Mode,
    Text_Field_On_Change,
    Text_Field_On_Command,
    Text_Field_On_Timer,
    Text_Field_Time,
    Text_Field_Position,
    Text_Field_Number_Bytes,
    Text_Field_Convert_From,
    Text_Field_Cancel,
    Text_Field_User,
    Text_Field_Auth_Pass,
    Text_Field_Priv_Pass,
    Text_Field_Security_Level,
    Text_Field_Auth_Mode,
    Text_Field_Priv_Mode,
    Text_Field_Mnemonic,
};

bool Is_One_Of(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The header's extern declaration gives this const array external linkage; without it, the array
// would be local to this file.
const std::array<SNMP_Column, SNMP_Field_Count> SNMP_Columns = Columns;

int SNMP_Field_Title(int field)
{
    return Titles[static_cast<size_t>(field)];
}

QStringList SNMP_List_Entries(int field)
{
    QStringList entries;
    // Position's table entry is an empty span, so its numbers are generated here as "0" to "1999".
    if (field == static_cast<int>(SNMP_Field::Position)) {
        entries.reserve(SNMP_Position_Entries);
        for (int i = 0; i < SNMP_Position_Entries; ++i)
            entries.append(QString::number(i));
        return entries;
    }
    for (const char* e : SNMP_Column_Of(field).entries)
        entries.append(QString::fromLatin1(e));
    return entries;
}

QString SNMP_Cleared_Value(int field)
{
    // Differs from the column's fallback: Enable falls back to "Y" but clears to "N", and
    // ConvertFrom falls back to "None" but clears to nothing.
    return SNMP_Field_Editor(field) == Grid_Editor::Check_Box ? QStringLiteral("N") : QString();
}

QString SNMP_Normalized_Value(int field, const QString& text)
{
    const SNMP_Column& column = SNMP_Column_Of(field);
    if (column.editor == Grid_Editor::Check_Box) {
        // Blanks are trimmed for the comparison only: " Yes " gives "Y", while an unknown word
        // comes back with its blanks.
        const QString t = text.trimmed();
        if (Is_One_Of(t, {"y", "1", "x", "yes", "true"}))
            return QStringLiteral("Y");
        if (t.isEmpty() || Is_One_Of(t, {"n", "0", "no", "false"}))
            return QStringLiteral("N");
        return text;
    }
    // List text is compared untrimmed: "float * 10" becomes "Float * 10", but " Get" stays as it
    // is. Columns without entries, Position among them, skip the loop.
    for (const char* e : column.entries)
        if (text.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(e);
    return text;
}

QString SNMP_List_Entry(SNMP_Field field, int index)
{
    const std::span<const char* const> entries = SNMP_Column_Of(field).entries;
    // For Version, index 1 gives "2", while 3 is past the end and gives "3". Position has no
    // stored entries, so its index is always returned as the number.
    if (index >= 0 && index < static_cast<int>(entries.size()))
        return QLatin1String(entries[static_cast<size_t>(index)]);
    return QString::number(index);
}
