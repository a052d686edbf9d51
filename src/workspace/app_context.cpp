#include "workspace/app_context.h"

#include <QDir>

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

QString Start_Up(App_Context& c)
{
    // main stops before this when there is no usable data folder; should it have gone since, the
    // paths stay empty, so nothing is read or written anywhere else, and the user is told.
    const Result<Workspace> prepared = Prepare_Workspace(c.workspace.program_folder);
    if (prepared)
        c.workspace = *prepared;
    const Result<Application_Settings> loaded = Load_Setting(c.workspace.settings_file);
    // A broken settings file starts like a missing one, but not in silence.
    c.settings = loaded ? *loaded : Application_Settings{};
    const Result<void> language = Load_Language(c.texts, c.settings, c.workspace.Language_Folders());
    QStringList refused;
    if (!prepared)
        refused << c.texts[Text_Data_Folder_Unusable] + Error_Sentence(prepared.error(), c.texts);
    if (!loaded)
        refused << Error_Sentence(loaded.error(), c.texts);
    if (!language)
        refused << Error_Sentence(language.error(), c.texts);
    const QString remembered = c.settings.projectname.isEmpty() ? QString() : c.Project_Folder_Of(c.settings.projectname);
    c.open_project_folder = !remembered.isEmpty() && QDir(remembered).exists() ? remembered : QString();
    c.Set_Files();
    c.Row_Clipboard.clear();
    return refused.join(u'\n');
}
