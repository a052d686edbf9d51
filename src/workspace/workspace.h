// The folders and files the program keeps beside its executable.
#pragma once

#include <QString>

struct Workspace {
    QString program_folder;  // no trailing separator
    QString master_folder;
    QString projects_folder;
    QString language_folder;
    QString settings_file;   // Corbalt.xml
};

// Computes the paths and creates MASTER, PROJECTS and LANGUAGE (one level each) where missing.
// A folder that cannot be created is not reported: whatever needs it later fails on its own.
Workspace Prepare_Workspace(const QString& program_folder);

// The paths of the open project's files; bare names behind an empty folder when none is open.
struct Project_Files {
    QString par_gen;     // ParGen.xml
    QString snmp_agent;  // SNMP_Agent.xml
    QString bank_bin;    // bin/bank.bin
};

Project_Files Set_Files(const QString& project_folder);

// Joins a folder and a name with the native separator rules of QDir ("/" inside the program).
QString Join_Path(const QString& folder, const QString& name);
