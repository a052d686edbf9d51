// The project folders under PROJECTS: creating one from a name the user typed, and listing them.
#pragma once

#include <QString>
#include <QStringList>

enum class New_Project_Result {
    Created,
    Empty_Name,
    Already_Exists,
    Not_Creatable, // refused name or the file system said no
};

// A name is one folder name that every system the converter's users work on accepts, so a project
// can be copied between machines: no control or path character, no direction override, no leading
// dot (hidden), no trailing dot or blank, no reserved device name ("aux", "com1.txt").
bool Is_Safe_Project_Name(const QString& name);

// Creates PROJECTS/name (one level) and its empty bin folder. The name is taken as typed.
// A name equal to an existing entry ignoring letter case is taken, on every file system.
New_Project_Result Create_Project_Folder(const QString& projects_folder, const QString& name);

// The visible sub-folders of PROJECTS, sorted ignoring letter case; empty when it cannot be read.
// Links to folders elsewhere are listed: a user who links a project folder in means it.
QStringList List_Project_Folders(const QString& projects_folder);
