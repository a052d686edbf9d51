// The folders and files the program reads and writes, and where they live.
#pragma once

#include "workspace/result.h"
#include "workspace/text_ids.h"

#include <QString>
#include <QStringList>

// The external update program: this name on every system, beside the configurator or in its data folder.
inline constexpr const char* Update_Program_Name = "TCP_51820_Update.exe";

// Names a data folder that wins over every other place, e.g. a shared drive.
inline constexpr const char* Data_Folder_Variable = "SW51820_HOME";

struct Workspace {
    QString program_folder;  // the executable's folder, no trailing separator
    // Everything the program writes: the program folder when it runs portable.
    QString data_folder;
    QString master_folder;
    QString projects_folder;
    QString language_folder;          // languages the user adds
    QString shipped_language_folder;  // languages that come with the program; may be language_folder
    QString settings_file;            // Corbalt.xml
    QString compiler_settings_file;   // Compiler.xml
    QString community_names_file;     // Community_Names.xml
    QString shipped_mib_folder;       // the base MIB modules that come with the program

    // Where a language is looked for, the user's folder first; one entry when both are the same.
    QStringList Language_Folders() const;
    // The update program beside the executable, else in the data folder; when it is in neither,
    // the data folder's path, which is where a user can put it.
    QString Update_Program() const;
};

// Computes every path without creating anything. The data folder is, in this order: the folder
// named by SW51820_HOME; the program folder when it can be written and is not an installed
// layout; the user's data folder ($XDG_DATA_HOME/sw51820, by default ~/.local/share/sw51820).
// A set SW51820_HOME that is not an existing folder, or no home when the user's data folder is
// needed, is an error instead of a silent fallback: the program stops then rather than write
// anywhere else.
Result<Workspace> Locate_Workspace(const QString& program_folder);

// The languages that come with the program: those of the installed package, else the program folder's.
QString Shipped_Language_Folder(const QString& program_folder);

// The base MIB modules that come with the program: those of the installed package, else the
// program folder's.
QString Shipped_MIB_Folder(const QString& program_folder);

// Locate_Workspace, then creates the data folder and MASTER, PROJECTS and LANGUAGE in it where
// missing. A folder that cannot be created is not reported: whatever needs it later fails on its own.
Result<Workspace> Prepare_Workspace(const QString& program_folder);

// The paths of the open project's files; bare names behind an empty folder when none is open.
struct Project_Files {
    QString par_gen;     // ParGen.xml
    QString snmp_agent;  // SNMP_Agent.xml
    QString bank_bin;    // bin/bank.bin
};

Project_Files Set_Files(const QString& project_folder);

// Joins a folder and a name with the native separator rules of QDir ("/" inside the program).
QString Join_Path(const QString& folder, const QString& name);
