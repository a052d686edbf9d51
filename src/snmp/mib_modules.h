// The MIB modules net-snmp holds: the base modules that come with the program, its default folders
// and the user's, with what stood in the way of each module. Only files fit for the parser reach it.
// Every function here runs on net-snmp's owner thread only (Net_SNMP_Thread::Call; a Debug build
// stops at a call from elsewhere), except Use_Shipped_MIB_Folder.
#pragma once

#include "workspace/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// A MIB file larger than this is no MIB file: the largest real ones hold a few hundred kilobytes.
inline constexpr qint64 Max_MIB_File_Size = 16 * 1024 * 1024;

// The folder of the base modules that come with the program (Workspace::shipped_mib_folder). They
// are read before every other folder, so that a module of the same name anywhere else wins. Any
// thread; the next Use_MIB_Folders reads the modules again when it changed.
void Use_Shipped_MIB_Folder(const QString& folder);

// Notes net-snmp's default MIB folders and leaves it none, so that its start reads no module: the
// folders are read when a caller asks, once. Before init_snmp on the owner thread.
void Keep_Default_MIB_Folders();

// Loads the modules of the shipped folder, net-snmp's default path and `folders` (searched after
// it, in their order), unless they are loaded already. With `descriptions` the parser keeps each
// object's description.
void Use_MIB_Folders(const QStringList& folders, bool descriptions = false);
// Reads every module of the folders, once per Use_MIB_Folders that changed them.
void Read_All_MIB_Modules();
// Files what net-snmp's parser said since the last call under the modules it concerns.
void Note_MIB_Problems();
// Every problem met, one line each, in the words of the UI text table (Error_Text says them).
QList<Error> All_MIB_Problems();
// What stands in the way of `module` and its imports; for an empty module, the problems of the
// user's folders.
QList<Error> MIB_Problems_Of(const QString& module);

// A module that could not be linked whole, and what that takes from the checks.
struct MIB_Module_Problem {
    QString module;
    QString file;                // as the user knows it
    bool user_folder = false;    // the file is in one of the user's folders
    QStringList missing_imports; // modules it imports that no folder holds, in the order met
    QStringList missing_symbols; // "name (MODULE)": names it imports that their module does not define
    QStringList lacking_modules; // the modules of missing_symbols
    int unplaced = 0;            // its nodes that hang under one no module defines
    QStringList parse_errors;    // net-snmp's words where it could not read the file: nothing of it loaded
    QList<Error> other;          // why its file was skipped
};

// The modules with problems, in the order met.
std::vector<MIB_Module_Problem> MIB_Module_Problems();
// The user's path of the file `module` was read from, empty when none; whether a file is in one of
// the user's folders.
QString MIB_Module_File(const QString& module);
bool In_MIB_User_Folder(const QString& file);
