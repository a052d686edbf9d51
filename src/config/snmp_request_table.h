// The table of 900 SNMP requests and its file SNMP_Agent.xml.
#pragma once

#include <QString>
#include <array>
#include <vector>

// The 22 fields of a request, in column order (table column = field + 1).
enum SNMP_Field : int {
    Enable, IP_Address, Version, Community_String, OID, Type, Mode, On_Change, On_Command, On_Timer,
    Time, Position, Number_Bytes, ConvertFrom, Cancel, User, Auth_Pass, Priv_Pass, Security_Level,
    Auth_Mode, Priv_Mode, Mnemonic
};
inline constexpr int SNMP_Field_Count = 22;
inline constexpr int SNMP_Table_Rows = 900;

// The XML attribute names, in column order; they are the file format.
extern const std::array<const char*, SNMP_Field_Count> SNMP_Field_Names;

// 22 texts kept exactly as typed or chosen.
struct SNMP_Request {
    std::array<QString, SNMP_Field_Count> field;

    QString& operator[](SNMP_Field f) { return field[static_cast<size_t>(f)]; }
    const QString& operator[](SNMP_Field f) const { return field[static_cast<size_t>(f)]; }
    bool operator==(const SNMP_Request&) const = default;
};

// rows[0] is table row 1. The table ends at its first row with a blank IP address.
struct SNMP_Request_Table {
    SNMP_Request_Table(); // reset
    std::vector<SNMP_Request> rows;

    // Every row: Enable "Y", every other field empty.
    void Reset();
    // Number of rows before the first blank IP address.
    int Leading_Run() const;
    // Rows from the first blank IP address on that hold anything besides Enable: a save drops them.
    int Rows_After_End_In_Use() const;

    bool operator==(const SNMP_Request_Table&) const = default;
};

// Resets the table, then fills it from the file (missing attributes take their fallbacks).
// A missing file leaves the reset table. A file that cannot be parsed: false, the reader's
// description in *error, and the table reset.
bool Load_SNMP_Table(SNMP_Request_Table& table, const QString& path, QString* error);

// Writes the leading run, replacing the file whole, only where it really lies in its own folder (a
// link leading out of the project is refused). On failure false with the system's description.
bool Save_SNMP_Table(const SNMP_Request_Table& table, const QString& path, QString* error);

// The exact bytes Save_SNMP_Table writes.
QByteArray SNMP_Table_Bytes(const SNMP_Request_Table& table);
