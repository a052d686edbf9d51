// Objects picked from an agent or the MIB modules, turned into request rows.
#pragma once

#include "format/snmp_request_table.h"
#include "snmp/snmp_object.h"

#include <vector>

// The agent and credentials the picked rows take, in the table's spellings.
struct Pick_Agent {
    QString ip_address;
    QString version; // "1", "2" or "3"
    QString community;
    QString user;
    QString security_level;
    QString auth_mode;
    QString priv_mode;
    QString auth_pass;
    QString priv_pass;
};

struct Picked_Row {
    SNMP_Request row;
    // The syntax when it is neither a number nor a string: the row keeps the current row's Type.
    QString kept_type_syntax;
};

// The Mnemonic holds the object's name cut to this many characters (an SMI name has at most 64).
inline constexpr int Picked_Mnemonic_Limit = 64;

// The OID the row of a picked object gets: a MIB scalar's instance ".0", a walked object's own.
QString Picked_OID(const SNMP_Object& object);

// The text index of the editor's check that refuses that OID (a sub-identifier above 65535, more
// than 128 characters): the converter cannot take such a row. 0 when it can.
int Refused_OID_Text(const SNMP_Object& object);

// One row per object: the agent, the OID (".0" added to a scalar of the MIB tree), Type and
// Num Bytes from the syntax, the Mnemonic from the name without its module (and without a scalar's
// ".0"), Mode "Get", and Enable, the triggers, Time and Position taken from `current`, the row they
// go after. With `mib`, the loaded MIB objects, a walked object is read through the object that
// defines it, so it takes the same Type, Num Bytes and Mnemonic as when picked from the MIB tab.
std::vector<Picked_Row> Picked_Rows(const std::vector<SNMP_Object>& objects, const Pick_Agent& agent,
                                    const SNMP_Request& current, const std::vector<SNMP_Object>* mib = nullptr);

// A walked object as the MIB object that defines it describes it: its syntax, SIZE and name (with
// the instance), the value and OID as answered. The object itself when no loaded object covers it.
SNMP_Object Walked_Through_MIB(const SNMP_Object& walked, const std::vector<SNMP_Object>& mib);

// Gives each row a Position of its own: the first ones after `after` that no row of the leading run
// of `table` uses, then the first free ones from 0; the device reads a Position in two bytes.
// Rows left when every Position is taken keep theirs.
void Take_Free_Positions(std::vector<Picked_Row>& rows, const SNMP_Request_Table& table, int after);
