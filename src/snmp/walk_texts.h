// The walk's texts in the user's language, shared by the walk dialog and the command line.
#pragma once

#include "snmp/agent_walker.h"
#include "workspace/result.h"
#include "workspace/text_ids.h"

#include <QString>

class UI_Text_Table;

// How the walk ended, on one line, with the offending OID, the agent's error, net-snmp's message or
// a reason of our own in the language of `texts`.
QString Walk_End_Text(Walk_End end, const Error& detail, const UI_Text_Table& texts);

// Stable English names for JSON and scripts: "done", "loop", ...
const char* Walk_End_Name(Walk_End end);
