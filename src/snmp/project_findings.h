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
    // The first failing check: its file and message; an empty file when every check passes.
    QString failed_file;
    QString message;

    bool Passed() const { return failed_file.isEmpty(); }
};

// `parameters` and `table` as read from `files` (`first_node_not_root` as Load_SNMP_Table set it).
// The MIB checks run only with `mib_folders`: the standard modules alone know no device's objects.
Project_Findings Find_Project_Problems(const Project_Files& files, const Communication_Parameters& parameters,
                                       const SNMP_Request_Table& table, bool first_node_not_root,
                                       const QStringList& mib_folders, const UI_Text_Table& texts);
