#include "workspace/workspace.h"

#include <QDir>

QString Join_Path(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

Workspace Prepare_Workspace(const QString& program_folder)
{
    Workspace w;
    w.program_folder = QDir::cleanPath(program_folder);
    w.master_folder = Join_Path(w.program_folder, QStringLiteral("MASTER"));
    w.projects_folder = Join_Path(w.program_folder, QStringLiteral("PROJECTS"));
    w.language_folder = Join_Path(w.program_folder, QStringLiteral("LANGUAGE"));
    w.settings_file = Join_Path(w.program_folder, QStringLiteral("Corbalt.xml"));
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
    f.bank_bin = Join_Path(Join_Path(project_folder, QStringLiteral("bin")), QStringLiteral("bank.bin"));
    return f;
}
