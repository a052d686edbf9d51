// The configurator: the main window first, then every dialog once, then the event loop.
#include "app/qt_http_client.h"
#include "kit/qt_prompt.h"
#include "app/tf_corbalte_firmware.h"
#include "update/echo_client.h"
#include "update/process_launcher.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Qt_Prompt prompt;
    Qt_Http_Client http;
    Services services;
    services.prompt = &prompt;
    services.http = &http;
    const std::unique_ptr<Echo_Client> echo = Make_System_Echo_Client();
    services.echo = echo.get();
    const std::unique_ptr<Process_Launcher> launcher = Make_System_Launcher();
    services.launcher = launcher.get();
    App_Context context(QCoreApplication::applicationDirPath(), services);
    prompt.Set_Texts(&context.texts);
    TFCorbalteFirmWare window(context);
    window.Create_Dialogs();
    window.show();
    return app.exec();
}
