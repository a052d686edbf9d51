// Everything the editors' checks and the MIB modules say of one project, as validate tells it and the
// commissioning report prints it: one reading, so the two never disagree.
#pragma once

#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"
#include "workspace/workspace.h"

#include <QString>
#include <QStringList>

class UI_Text_Table;

struct Project_Findings {
    // One line each. What the file itself holds unseen (a comment as its first node, DOCTYPE defaults):
    QStringList file_remarks;
    // The modules not linked whole, then the cells in row order.
    QStringList warnings;
    // False when a MIB module could not be linked whole, so that some MIB checks did not run.
    bool mib_checks_complete = true;
    // Nothing when every check passes, else the first failing check: its file (no line: a check
    // judges values, not the text of the file) and its message, said through Error_Text.
    Result<void> checks;
};

// `parameters` and `table` as read from `files` (`table_file` as Load_SNMP_Table said it).
// The MIB checks run only with `mib_folders`: the standard modules alone know no device's objects.
Project_Findings Find_Project_Problems(const Project_Files& files, const Communication_Parameters& parameters,
                                       const SNMP_Request_Table& table, const SNMP_Table_File& table_file,
                                       const QStringList& mib_folders, const UI_Text_Table& texts);
