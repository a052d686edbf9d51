#include "workspace/project_folders.h"

#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

bool Is_Refused_Character(QChar c)
{
    const char16_t u = c.unicode();
    // Control characters, the characters Windows keeps for paths, and the direction overrides that
    // make a listed name read differently from the name on disk.
    return c.category() == QChar::Other_Control || QStringView(u"<>:\"/\\|?*").contains(c)
        || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Windows opens a device instead of a folder for these, whatever follows the first dot.
bool Is_Reserved_Device_Name(const QString& name)
{
    QString stem = name.left(name.indexOf(QLatin1Char('.'))).toUpper();
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    if (stem == QLatin1String("CON") || stem == QLatin1String("PRN") || stem == QLatin1String("AUX")
        || stem == QLatin1String("NUL"))
        return true;
    if (stem.size() != 4 || !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar digit = stem[3];
    // Windows also reserves the superscript digits 1 to 3.
    return (digit >= QLatin1Char('1') && digit <= QLatin1Char('9')) || digit == QChar(0x00B9)
        || digit == QChar(0x00B2) || digit == QChar(0x00B3);
}

} // namespace

bool Is_Safe_Project_Name(const QString& name)
{
    if (name.isEmpty() || std::any_of(name.begin(), name.end(), Is_Refused_Character))
        return false;
    // A leading dot hides the folder from the list; Windows drops a trailing dot or blank.
    if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    return !Is_Reserved_Device_Name(name);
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
    // Taken in any letter case, whatever this file system does: the project must survive a copy to
    // one that ignores case, and Open Configuration must never confuse two of them.
    const QStringList entries =
        QDir(projects_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (QFileInfo::exists(folder) || entries.contains(name, Qt::CaseInsensitive))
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
