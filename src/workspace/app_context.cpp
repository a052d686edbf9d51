#include "workspace/app_context.h"

App_Context::App_Context(const QString& program_folder, const Services& s)
    : services(s)
{
    workspace.program_folder = program_folder;
}

QString App_Context::Project_Folder_Of(const QString& name) const
{
    return Join_Path(workspace.projects_folder, name);
}

void App_Context::Set_Open_Project(const QString& name, const QString& folder)
{
    settings.projectname = name;
    open_project_folder = folder;
    Set_Files();
}

void App_Context::Set_Files()
{
    files = ::Set_Files(open_project_folder);
}
