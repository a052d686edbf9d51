/*
 * Works out where the program's data, settings, languages and MIB modules live, and hands the
 * answers on as plain path strings. Locate_Workspace picks one data folder and derives the user's
 * files from it, while the shipped folders are found from the program folder. Prepare_Workspace
 * makes that choice first and creates folders only when it succeeded. No result is cached: a later
 * call reads the environment and the disk again and may answer differently.
 */
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// The shipped files of an installed program, relative to its executable (../share/sw51820).
const char* const Share_From_Bin = SW_SHARE_FROM_BIN;

// Creating a file is the only test that holds for root and for read-only mounts alike.
bool Can_Create_File_In(const QString& folder)
{
    // The X's become a unique name, so no existing file is touched; the destructor removes the
    // probe on return.
    QTemporaryFile probe(Join_Path(folder, QStringLiteral(".sw51820-probe-XXXXXX")));
    return probe.open();
}

QString Shipped_Share_Folder(const QString& program_folder)
{
    // cleanPath folds the ".." away as text: /usr/bin gives /usr/share/sw51820.
    return QDir::cleanPath(Join_Path(program_folder, QString::fromLatin1(Share_From_Bin)));
}

// $XDG_DATA_HOME when absolute (a relative one is ignored, as the XDG rules say), else
// $HOME/.local/share; an error when there is no home to put it in.
Result<QString> User_Data_Base()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    const QString home = qEnvironmentVariable("HOME");
    // A relative HOME counts as none, since the data folder would then move with the current
    // directory.
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return Error{{}, 0, 0, QStringLiteral("HOME is not set and XDG_DATA_HOME names no absolute folder: there is no "
                                              "user data folder, and the root of the file system is not one")};
    return Join_Path(QDir::cleanPath(home), QStringLiteral(".local/share"));
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

} // namespace

QString Join_Path(const QString& folder, const QString& name)
{
    // Nothing is cleaned here: "/a/" and "b" give "/a//b", so callers pass folders without a
    // trailing separator.
    return folder + QLatin1Char('/') + name;
}

QStringList Workspace::Language_Folders() const
{
    // In a portable layout both paths are the same text; listing it once saves searching it twice.
    if (shipped_language_folder.isEmpty() || shipped_language_folder == language_folder)
        return {language_folder};
    return {language_folder, shipped_language_folder};
}

QString Workspace::Update_Program() const
{
    const QString name = QString::fromLatin1(Update_Program_Name);
    const QString beside = Join_Path(program_folder, name);
    return QFileInfo::exists(beside) ? beside : Join_Path(data_folder, name);
}

QString Shipped_Language_Folder(const QString& program_folder)
{
    const QString installed = Join_Path(Shipped_Share_Folder(QDir::cleanPath(program_folder)), QStringLiteral("LANGUAGE"));
    // The fallback is returned unchecked, so the folder may not exist.
    return QFileInfo(installed).isDir() ? installed : Join_Path(QDir::cleanPath(program_folder), QStringLiteral("LANGUAGE"));
}

QString Shipped_MIB_Folder(const QString& program_folder)
{
    const QString installed = Join_Path(Shipped_Share_Folder(QDir::cleanPath(program_folder)), QStringLiteral("mibs"));
    return QFileInfo(installed).isDir() ? installed : Join_Path(QDir::cleanPath(program_folder), QStringLiteral("mibs"));
}

Result<Workspace> Locate_Workspace(const QString& program_folder)
{
    Workspace w;
    w.program_folder = QDir::cleanPath(program_folder);
    const QString shipped_languages = Join_Path(Shipped_Share_Folder(w.program_folder), QStringLiteral("LANGUAGE"));
    // An installed program keeps out of its own folders even when it could write there (root).
    const bool installed = QFileInfo(shipped_languages).isDir();

    const QString chosen = qEnvironmentVariable(Data_Folder_Variable);
    if (!chosen.isEmpty()) {
        // A relative value is resolved against the current directory now, so a later change of
        // directory cannot move the data.
        w.data_folder = QDir::cleanPath(QDir(chosen).absolutePath());
        const QFileInfo info(w.data_folder);
        // Before any language is read: these words stay English.
        if (!info.isDir())
            return Error{{}, 0, 0, QString::fromLatin1(Data_Folder_Variable) + QStringLiteral("=") + chosen
                                       + (info.exists() ? QStringLiteral(": not a folder") : QStringLiteral(": no such folder"))};
    } else if (!installed && Can_Create_File_In(w.program_folder)) {
        // The installed test stands first in the condition, so no probe file is ever made in an
        // installed program's folder.
        w.data_folder = w.program_folder;
    } else {
        const Result<QString> base = User_Data_Base();
        if (!base)
            return base.error();
        w.data_folder = base->isEmpty() ? QString() : Join_Path(*base, QStringLiteral("sw51820"));
    }

    w.master_folder = Join_Path(w.data_folder, QStringLiteral("MASTER"));
    w.projects_folder = Join_Path(w.data_folder, QStringLiteral("PROJECTS"));
    w.language_folder = Join_Path(w.data_folder, QStringLiteral("LANGUAGE"));
    // Does not depend on the data folder: SW51820_HOME moves the user's languages but not the
    // shipped ones.
    w.shipped_language_folder = Shipped_Language_Folder(w.program_folder);
    w.shipped_mib_folder = Shipped_MIB_Folder(w.program_folder);
    w.settings_file = Join_Path(w.data_folder, QStringLiteral("Corbalt.xml"));
    w.compiler_settings_file = Join_Path(w.data_folder, QStringLiteral("Compiler.xml"));
    w.community_names_file = Join_Path(w.data_folder, QStringLiteral("Community_Names.xml"));
    return w;
}

Result<Workspace> Prepare_Workspace(const QString& program_folder)
{
    const Result<Workspace> located = Locate_Workspace(program_folder);
    if (!located)
        return located;
    const Workspace& w = *located;
    // Must come before the loop: mkpath creates missing parents, while mkdir below makes a single
    // level and fails without its parent.
    if (!QDir(w.data_folder).exists())
        QDir().mkpath(w.data_folder);
    for (const QString& folder : {w.master_folder, w.projects_folder, w.language_folder}) {
        if (!QDir(folder).exists())
            QDir().mkdir(folder);
    }
    return w;
}

Project_Files Set_Files(const QString& project_folder)
{
    Project_Files f;
    f.par_gen = Join_Path(project_folder, QStringLiteral("ParGen.xml"));
    f.snmp_agent = Join_Path(project_folder, QStringLiteral("SNMP_Agent.xml"));
    // The image sits one level down, in bin; this only builds the path and does not create that
    // folder.
    f.bank_bin = Join_Path(Join_Path(project_folder, QStringLiteral("bin")), QStringLiteral("bank.bin"));
    return f;
}
