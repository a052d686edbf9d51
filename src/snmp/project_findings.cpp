#include "snmp/project_findings.h"

#include "compiler/compiled_rows.h"
#include "format/snmp_validation.h"
#include "format/storage_warnings.h"
#include "snmp/mib_checks.h"
#include "snmp/mib_objects.h"
#include "workspace/ui_text_table.h"

#include <algorithm>
#include <vector>

Project_Findings Find_Project_Problems(const Project_Files& files, const Communication_Parameters& parameters,
                                       const SNMP_Request_Table& table, const SNMP_Table_File& table_file,
                                       const QStringList& mib_folders, const UI_Text_Table& texts)
{
    Project_Findings f;
    if (table_file.first_node_not_root)
        f.file_remarks << texts[Text_First_Node_Not_Root] + files.snmp_agent;
    // XML makes a default of the DOCTYPE part of every row, so it reaches the image unseen in the file.
    for (const QString& d : SNMP_Doctype_Defaults(files.snmp_agent))
        f.file_remarks << files.snmp_agent + QStringLiteral(": a value the rows do not hold comes from the DOCTYPE's default: ") + d;

    // What the device would not store as typed is reported whatever the checks say.
    std::vector<Storage_Warning> cells = Par_Gen_Warnings(parameters, texts);
    for (Storage_Warning& w : SNMP_Table_Warnings(table, texts))
        cells.push_back(std::move(w));
    // A module that could not be linked whole leaves some checks undone: each says which.
    if (!mib_folders.isEmpty()) {
        // Only the objects the rows lead to: a record for every node of 500 modules took more memory
        // than net-snmp's whole tree.
        QStringList oids;
        for (int r = 0; r < table.Leading_Run(); ++r)
            oids << table.rows[static_cast<size_t>(r)][SNMP_Field::OID];
        const MIB_Objects mib = Read_MIB_Objects_For(mib_folders, oids);
        const QList<Error> modules = MIB_Module_Warnings(mib, true);
        f.mib_checks_complete = modules.isEmpty();
        for (const Error& w : modules)
            f.warnings << Error_Text(w, texts);
        MIB_Checks checks(mib);
        checks.Set_Not_Linked(MIB_Not_Linked_Line(mib, texts));
        for (Storage_Warning& w : checks.Table_Warnings(table, texts))
            cells.push_back(std::move(w));
        std::stable_sort(cells.begin(), cells.end(), [](const Storage_Warning& a, const Storage_Warning& b) {
            return a.row != b.row ? a.row < b.row : a.field < b.field;
        });
    }
    for (const Storage_Warning& w : cells)
        f.warnings << w.text;

    const auto in_file = [](Error error, const QString& file) {
        error.file = file;
        return error;
    };
    if (const auto checked = Controllo_Dati(parameters); !checked)
        f.checks = in_file(checked.error(), files.par_gen);
    else if (const auto table_checked = Controllo_dati(table, texts); !table_checked)
        f.checks = in_file(table_checked.error(), files.snmp_agent);
    else
        f.checks = Check_Compiled_Rows(files.snmp_agent, texts);
    return f;
}
