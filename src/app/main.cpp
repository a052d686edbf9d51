// The configurator: the main window first, then every dialog once, then the event loop.
#include "app/command_line.h"
#include "app/qt_http_client.h"
#include "app/termination_signal.h"
#include "kit/accessible_widgets.h"
#include "kit/ctrl_enter_ok.h"
#include "kit/enter_presses_button.h"
#include "kit/qt_prompt.h"
#include "app/tf_corbalte_firmware.h"
#include "snmp/agent_walker.h"
#include "snmp/snmp_prober.h"
#include "update/echo_client.h"
#include "update/process_launcher.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    {
        // Qt's own argument list needs an application object, so argv is decoded by hand here, in
        // the local 8-bit encoding.
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        // The stream buffers its text; leaving this block destroys it and so flushes the help or
        // version, on the early return too.
        QTextStream out(stdout);
        if (const std::optional<int> code = Answer_Command_Line(arguments, out))
            return *code;
    }
    // A signal caught while the objects below are built leaves its byte in the socket pair, where
    // the notifier made near the end of main finds it.
    Catch_Termination_Signals();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.velmora.sw51820"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("sw51820")));
    Press_OK_On_Ctrl_Enter(app);
    Install_Accessible_Widgets();
    Press_Focused_Button_On_Enter(app);
    Qt_Prompt prompt;
    // A data folder that is not one stops the program before anything is read or written there.
    if (const Result<Workspace> located = Locate_Workspace(QCoreApplication::applicationDirPath()); !located) {
        // No context exists yet, so the messages come from a default-built table that lives until
        // this block returns.
        const UI_Text_Table texts;
        prompt.Set_Texts(&texts);
        QTextStream(stderr) << "sw51820: " << Error_Line(located.error()) << '\n';
        prompt.Error(texts[Text_Data_Folder_Unusable] + Error_Sentence(located.error(), texts));
        return 1;
    }
    Qt_Http_Client http;
    // Holds plain pointers to locals of main. Those are declared before context and window, and
    // locals die in reverse order, so they outlive both.
    Services services;
    services.prompt = &prompt;
    services.http = &http;
    const std::unique_ptr<Echo_Client> echo = Make_System_Echo_Client();
    services.echo = echo.get();
    const std::unique_ptr<Process_Launcher> launcher = Make_System_Launcher();
    services.launcher = launcher.get();
    const std::unique_ptr<SNMP_Prober> prober = Make_Net_SNMP_Prober();
    services.prober = prober.get();
    const std::unique_ptr<Agent_Walker> walker = Make_Net_SNMP_Walker();
    services.walker = walker.get();
    App_Context context(QCoreApplication::applicationDirPath(), services);
    prompt.Set_Texts(&context.texts);
    TFCorbalteFirmWare window(context);
    window.Create_Dialogs();
    // The notifier fires only inside exec, so a signal already waiting closes the window once the
    // loop starts.
    Close_On_Termination_Signal(&window);
    window.show();
    return app.exec();
}
