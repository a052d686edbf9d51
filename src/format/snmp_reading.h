// The one reading of each field of a request: what the compiler puts into the image and so what
// the device does. The editor's display, the validation, the warnings, the compiler and the probe
// all read the texts through these, so nothing is shown one way and compiled another.
#pragma once

#include "format/snmp_request_table.h"

#include <QString>
#include <QStringView>
#include <cstdint>

enum class SNMP_Version : uint8_t { V1 = 1, V2 = 2, V3 = 3 };
enum class SNMP_Type : uint8_t { String, Int };
enum class SNMP_Mode : uint8_t { Get = 0, Set = 1, Trap = 2 };
enum class SNMP_Security : uint8_t { Blank, No_Auth_No_Priv, Auth_No_Priv, Auth_Priv };
enum class SNMP_Auth : uint8_t { MD5, SHA };
enum class SNMP_Priv : uint8_t { DES, AES };

// Enable: "Y" after trimming blanks, any letter case.
bool Read_Enabled(QStringView text);
// On_Change, On_Command, On_Timer and Cancel: exactly "Y" or "y", blanks included.
bool Read_Flag(QStringView text);
// A check box of either kind.
bool Read_Check_Box(int field, QStringView text);
// The number 1 or 2 gives that version; any other number, V3; a text that is no number, V1.
SNMP_Version Read_Version(const QString& text);
// "Int" in any letter case, nothing around it; anything else is String.
SNMP_Type Read_Type(QStringView text);
// "Get" or "Set" in any letter case, nothing around them; anything else is Trap.
SNMP_Mode Read_Mode(QStringView text);
// Trimmed, any letter case: an entry of the list, Blank for nothing, anything else no security.
SNMP_Security Read_Security_Level(QStringView text);
bool Has_Auth(SNMP_Security level);
bool Has_Priv(SNMP_Security level);
// Trimmed, any letter case: "MD5" or else SHA; "DES" or else AES.
SNMP_Auth Read_Auth_Mode(QStringView text);
SNMP_Priv Read_Priv_Mode(QStringView text);
// The index of the conversion in its list (trimmed, any letter case); 0 (None) for anything else.
int Read_Conversion(QStringView text);
// Time, Position and Number_Bytes: the integer, or 1000, 0 and 1 when the text is no integer.
int32_t Read_Number(SNMP_Field field, const QString& text);

// A row the device performs.
inline bool Is_Enabled(const SNMP_Request& row) { return Read_Enabled(row[SNMP_Field::Enable]); }

// The value the device gets from a field that has a closed list (check boxes included), as the
// list spells it; an empty text for the other fields.
QString SNMP_Device_Value(int field, const QString& text);

// True when the text spells (in any letter case, nothing around it) the value the device reads
// from it; an empty check box reads as unticked. Always true for fields without a list.
bool Reads_As_Written(int field, const QString& text);
