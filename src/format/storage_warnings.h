// Values the configuration image cannot hold as typed. They do not stop a save: the user is told
// which cells and why, in the editors and by the command-line tool alike.
#pragma once

#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"

#include <vector>

class UI_Text_Table;

struct Storage_Warning {
    int row = -1;   // index into SNMP_Request_Table::rows; -1 for the communication parameters
    int field = -1; // SNMP_Field; -1 for the station name
    QString text;   // one line naming the place and the reason
};

// The characters of `text` above code 255, each once, in order of appearance: the image keeps only
// the low byte of each character.
QString Unstorable_Characters(const QString& text);

// Why this cell will not reach the device as typed, or is sent empty, or an empty text: characters
// or numbers the image cannot hold, an empty credential, and values outside their column's list or
// read as another (the hint names what the device gets). Only what the compiler reads from the row
// counts: of a disabled row only its Enable, no community of a version 3 row, no SNMPv3 choice of
// another version; an empty password only when the row's security level uses it.
QString SNMP_Cell_Warning(const SNMP_Request& row, int field, const UI_Text_Table& texts);

// The warning of a cell with `why` (a cell's hint) after the row's number and the column's title.
Storage_Warning Cell_Storage_Warning(int row, int field, const QString& why, const UI_Text_Table& texts);

// For each row, another enabled Get row of the leading run that writes the same Position as the
// device reads it (the first such row), or -1: both write the same place of the exchange memory.
std::vector<int> Shared_Position_Rows(const SNMP_Request_Table& table);

// Why the Position of `row` is marked, from Shared_Position_Rows, or an empty text.
QString Shared_Position_Warning(const SNMP_Request_Table& table, const std::vector<int>& shared, int row,
                                const UI_Text_Table& texts);

// Every such cell of the enabled rows of the leading run, and every Position that another Get row
// writes too, in row and column order.
std::vector<Storage_Warning> SNMP_Table_Warnings(const SNMP_Request_Table& table, const UI_Text_Table& texts);

// Why the station name will not reach the device as typed, or an empty text.
QString Station_Name_Warning(const QString& name, const UI_Text_Table& texts);

std::vector<Storage_Warning> Par_Gen_Warnings(const Communication_Parameters& values, const UI_Text_Table& texts);

// One message for a save: a heading and at most Storage_Warning_Lines lines, then how many more.
inline constexpr int Storage_Warning_Lines = 10;
QString Storage_Warnings_Message(const std::vector<Storage_Warning>& warnings, const UI_Text_Table& texts);
