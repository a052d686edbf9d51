// The state the whole program shares, created by the main window and handed to every dialog,
// so a test can build a fresh one in a temporary program folder.
#pragma once

#include "workspace/application_settings.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QStringList>

class Prompt;
class Echo_Client;
class Process_Launcher;
class Http_Client;
class SNMP_Prober;
class Agent_Walker;

// The seams to the outside world: real ones in the program, fakes in tests.
struct Services {
    Prompt* prompt = nullptr;
    Echo_Client* echo = nullptr;
    Process_Launcher* launcher = nullptr;
    Http_Client* http = nullptr;
    SNMP_Prober* prober = nullptr; // the request test; none, and the editor offers no test
    Agent_Walker* walker = nullptr; // Add from Agent's walk; none, and only the MIB modules are offered
};

// Lives only while the program runs.
struct Run_Time_State {
    int Update_Option_Index = 0;
    bool Update_Read_Back = false;
};

class App_Context {
public:
    // Only notes the program folder: Start_Up prepares the workspace.
    App_Context(const QString& program_folder, const Services& services);

    Workspace workspace;
    Application_Settings settings;
    // The open project: its name is settings.projectname; an empty folder means none is open.
    QString open_project_folder;
    Project_Files files;
    UI_Text_Table texts;
    // The cell texts of the row copied last, from whatever table.
    QStringList Row_Clipboard;
    Run_Time_State run_time;
    Services services;

    Prompt& prompt() const { return *services.prompt; }
    const QString& Text(int index) const { return texts[index]; }

    bool Project_Is_Open() const { return !open_project_folder.isEmpty(); }
    // PROJECTS/name; the caller decides whether it exists.
    QString Project_Folder_Of(const QString& name) const;
    // Sets name and folder (an empty folder closes the project) and recomputes the file paths.
    void Set_Open_Project(const QString& name, const QString& folder);
    void Set_Files();
};

// The start-up of the program, of the tests and of the benchmarks: prepares the workspace, loads
// the settings and the chosen language, and reopens the remembered project while its folder exists.
// Returns what the user must be told (a settings file that cannot be parsed, a refused language
// file), empty when nothing.
QString Start_Up(App_Context& context);
