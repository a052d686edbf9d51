#include "app/command_line.h"

#include "workspace/product_identity.h"

#include <QCommandLineParser>

namespace {

const char* const Help_Head =
    "usage: sw51820 [Qt options]\n"
    "       sw51820 --help | --version\n"
    "The configurator of the SW51820 SNMP to Modbus TCP converter.\n"
    "\n"
    "Options:\n";

const char* const Help_Tail =
    "\n"
    "Projects, settings and added languages live in the data folder: $SW51820_HOME when set,\n"
    "else the program's folder when it can be written and is not an installed one,\n"
    "else $XDG_DATA_HOME/sw51820 (by default ~/.local/share/sw51820).\n"
    "The about box shows the folder in use. See sw51820(1) and sw51820-cli(1).\n";

} // namespace

std::optional<int> Answer_Command_Line(const QStringList& arguments, QTextStream& out)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform, -stylesheet): read as words, never as
    // bundled letters, so that the "h" of -stylesheet is no request for help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("print this help and exit"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("print the version and exit"));
    parser.addOption(help);
    parser.addOption(version);
    // Options of Qt's are unknown here and left to Qt, which reads them after this, so a refusal
    // of the parser is no error.
    parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("sw51820")} : arguments);
    if (parser.isSet(version)) {
        out << "sw51820 " << Software_Version << '\n';
        return 0;
    }
    if (parser.isSet(help)) {
        // The options as declared above.
        out << Help_Head;
        for (const QCommandLineOption* option : {&help, &version}) {
            QStringList names;
            for (const QString& name : option->names())
                names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            out << "  " << names.join(QStringLiteral(", ")).leftJustified(12) << ' ' << option->description() << '\n';
        }
        out << Help_Tail;
        return 0;
    }
    return std::nullopt;
}
