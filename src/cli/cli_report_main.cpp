// sw51820-cli-report: the report command of sw51820-cli, in a program of its own because only it
// needs the GUI library (the PDF's fonts). No window is ever shown.
#include "cli/cli_report.h"
#include "snmp/mib_modules.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

QtMessageHandler qt_handler = nullptr;

// The offscreen platform asks for a runtime folder that a command line run often lacks; Qt's remark
// about it tells the user of the report nothing.
void Quiet_Runtime_Folder(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        qt_handler(type, context, message);
}

} // namespace

// Arguments: sw51820-cli's own folder (installed, this program sits elsewhere, and the data folder
// and the shipped files are found from that folder), then the report command's arguments.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qt_handler = qInstallMessageHandler(Quiet_Runtime_Folder);
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        err << "usage: sw51820-cli-report CLI_FOLDER [ARGUMENTS]; run as sw51820-cli report\n";
        return 2;
    }
    const QString cli_folder = QDir::cleanPath(arguments[0]);
    const Result<Workspace> workspace = Locate_Workspace(cli_folder);
    if (!workspace) {
        err << "sw51820-cli: the data folder cannot be used: " << workspace.error().Text() << '\n';
        return 1;
    }
    Use_Shipped_MIB_Folder(Shipped_MIB_Folder(cli_folder));
    const int code = Report_Command(arguments.mid(1), cli_folder, workspace, out, err);
    out.flush();
    err.flush();
    return code;
}
