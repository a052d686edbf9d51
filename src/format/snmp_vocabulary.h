// The words of the request format, written once: the 22 attribute names, what each column holds,
// its closed list and the value a row read from a file takes where its attribute is missing. The
// reader, the writer, the editor, the validation, the compiler and the CSV code all take them here.
#pragma once

#include "workspace/text_grid.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>

// The 22 fields of a request, in column order (table column = field + 1).
enum class SNMP_Field : int {
    Enable, IP_Address, Version, Community_String, OID, Type, Mode, On_Change, On_Command, On_Timer,
    Time, Position, Number_Bytes, ConvertFrom, Cancel, User, Auth_Pass, Priv_Pass, Security_Level,
    Auth_Mode, Priv_Mode, Mnemonic
};
inline constexpr int SNMP_Field_Count = 22;
inline constexpr int SNMP_Table_Rows = 900;

struct SNMP_Column {
    const char* name;                      // XML attribute and CSV header; the file format
    Grid_Editor editor;
    bool password;                         // shown masked
    std::span<const char* const> entries;  // a closed list's entries (Position's are generated)
    const char* fallback;                  // a row read from a file, attribute missing
};

extern const std::array<SNMP_Column, SNMP_Field_Count> SNMP_Columns;

// Position chooses among the numbers 0 to 1999.
inline constexpr int SNMP_Position_Entries = 2000;

// The functions of a field take its column number, as the table's loops count them, or the
// field by name.
inline const SNMP_Column& SNMP_Column_Of(int field) { return SNMP_Columns[static_cast<size_t>(field)]; }
inline const SNMP_Column& SNMP_Column_Of(SNMP_Field field) { return SNMP_Column_Of(static_cast<int>(field)); }
inline const char* SNMP_Field_Name(int field) { return SNMP_Column_Of(field).name; }
inline const char* SNMP_Field_Name(SNMP_Field field) { return SNMP_Column_Of(field).name; }
inline Grid_Editor SNMP_Field_Editor(int field) { return SNMP_Column_Of(field).editor; }
inline Grid_Editor SNMP_Field_Editor(SNMP_Field field) { return SNMP_Column_Of(field).editor; }
inline bool Is_Password_Field(int field) { return SNMP_Column_Of(field).password; }
inline bool Is_Password_Field(SNMP_Field field) { return SNMP_Column_Of(field).password; }

// The UI text of the field's column title.
int SNMP_Field_Title(int field);

// The entries of a closed list, in list order; empty for other columns.
QStringList SNMP_List_Entries(int field);
inline QStringList SNMP_List_Entries(SNMP_Field field) { return SNMP_List_Entries(static_cast<int>(field)); }

// The entry at `index` of a closed list, as the device's code counts them (the editor's spelling);
// the number itself for an index beyond the list.
QString SNMP_List_Entry(SNMP_Field field, int index);

// What a cell holds when cleared: "N" in a check box, nothing elsewhere.
QString SNMP_Cleared_Value(int field);

// A value that comes from elsewhere (a paste) in the column's own spelling: a closed list's entry
// matched ignoring letter case, and for a check box "Y" from "y", "1", "x", "yes" or "true" and "N"
// from "n", "0", "no", "false" or nothing. Any other text is returned unchanged, to be marked
// like a value from the file.
QString SNMP_Normalized_Value(int field, const QString& text);
