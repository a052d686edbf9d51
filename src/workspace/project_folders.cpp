#include "workspace/project_folders.h"

#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

bool Is_Safe_Project_Name(const QString& name)
{
    return !name.isEmpty()
        && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\'))
        && name != QStringLiteral(".")
        && name != QStringLiteral("..");
}

New_Project_Result Create_Project_Folder(const QString& projects_folder, const QString& name)
{
    if (name.isEmpty())
        return New_Project_Result::Empty_Name;
    if (!Is_Safe_Project_Name(name))
        return New_Project_Result::Not_Creatable;
    const QString folder = Join_Path(projects_folder, name);
    // Belt and braces: whatever the name, the folder must be a direct child of PROJECTS.
    if (QFileInfo(QDir::cleanPath(folder)).absolutePath() != QFileInfo(QDir::cleanPath(projects_folder)).absoluteFilePath())
        return New_Project_Result::Not_Creatable;
    if (QFileInfo::exists(folder))
        return New_Project_Result::Already_Exists;
    if (!QDir(projects_folder).mkdir(name))
        return New_Project_Result::Not_Creatable;
    // A missing bin folder only shows later, when the image cannot be written.
    QDir().mkpath(Join_Path(folder, QStringLiteral("bin")));
    return New_Project_Result::Created;
}

QStringList List_Project_Folders(const QString& projects_folder)
{
    QStringList names = QDir(projects_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}
