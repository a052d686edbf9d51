// The configurator: the main window first, then every dialog once, then the event loop.
#include "app/qt_http_client.h"
#include "app/qt_prompt.h"
#include "app/tf_corbalte_firmware.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Qt_Prompt prompt;
    Qt_Http_Client http;
    Services services;
    services.prompt = &prompt;
    services.http = &http;
    App_Context context(QCoreApplication::applicationDirPath(), services);
    TFCorbalteFirmWare window(context);
    window.Create_Dialogs();
    window.show();
    return app.exec();
}
