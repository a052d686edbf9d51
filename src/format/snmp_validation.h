// The checks a request table must pass before it is written.
#pragma once

#include "format/snmp_request_table.h"


class UI_Text_Table;

// Nothing when one row passes the checks of what goes to the agent (address, OID, the SNMPv3
// security fields), else the first it fails: the message as the editor says it after "Error row N",
// and the field (no row: -1). The Modbus side (Time, Num Bytes, conversion) and the checks of the
// whole table (duplicates, the character total) are not judged here.
Result<void, Validation_Failure> Check_Request_Row(const SNMP_Request& row, const UI_Text_Table& texts);

// The text index of the editor's message for a code of Check_OID (0 for 0).
int OID_Check_Text(int code);
// The device would send the two rows as the same request twice: the same address, version and
// OID, blanks at the ends left out. The check of Controllo_dati.
bool Same_Request(const SNMP_Request& a, const SNMP_Request& b);

// Nothing when the table may be saved, else the first failure: its message in the language of
// `texts` and the cell it concerns (rows index, SNMP_Field), so that the editor can go there. A
// failure of the whole table (the character total) has no cell: row and field -1.
Result<void, Validation_Failure> Controllo_dati(const SNMP_Request_Table& table, const UI_Text_Table& texts);
