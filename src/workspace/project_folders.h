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

// A name is one folder name and nothing else: no separator of either kind, not "." or "..",
// so a project can never be created outside the PROJECTS folder.
bool Is_Safe_Project_Name(const QString& name);

// Creates PROJECTS/name (one level) and its empty bin folder. The name is taken as typed.
// Whether a folder exists is the file system's answer, so another spelling of an existing
// name counts as taken exactly where the file system ignores letter case.
New_Project_Result Create_Project_Folder(const QString& projects_folder, const QString& name);

// The visible sub-folders of PROJECTS, sorted ignoring letter case; empty when it cannot be read.
// Links to folders elsewhere are listed: a user who links a project folder in means it.
QStringList List_Project_Folders(const QString& projects_folder);
