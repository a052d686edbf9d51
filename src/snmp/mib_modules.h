// The MIB modules net-snmp holds: its default folders and the user's, read through a folder of
// links so that only files fit for the parser reach it, with what stood in the way of each module.
// Every function here runs on net-snmp's owner thread only (Net_SNMP_Engine::Call).
#pragma once

#include "workspace/result.h"

#include <QList>
#include <QString>
#include <QStringList>

// Loads the modules of net-snmp's default path and of `folders` (searched after it, in their order),
// unless they are loaded already. With `descriptions` the parser keeps each object's description.
void Use_MIB_Folders(const QStringList& folders, bool descriptions = false);
// Reads every module of the folders, once per Use_MIB_Folders that changed them.
void Read_All_MIB_Modules();
// Files what net-snmp's parser said since the last call under the modules it concerns.
void Note_MIB_Problems();
// Every problem met, one line each, in the words of the UI text table (Error_Text says them).
QList<Error> All_MIB_Problems();
// What stands in the way of `module` and its imports; for an empty module, the problems of the
// user's folders and the standard modules missing.
QList<Error> MIB_Problems_Of(const QString& module);
