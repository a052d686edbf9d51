#include "app/command_line.h"

#include "workspace/product_identity.h"

namespace {

const char* const Help_Text =
    "usage: sw51820 [Qt options]\n"
    "       sw51820 --help | --version\n"
    "The configurator of the SW51820 SNMP to Modbus TCP converter.\n"
    "\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Projects, settings and added languages live in the data folder: $SW51820_HOME when set,\n"
    "else the program's folder when it can be written and is not an installed one,\n"
    "else $XDG_DATA_HOME/sw51820 (by default ~/.local/share/sw51820).\n"
    "The about box shows the folder in use. See sw51820(1) and sw51820-cli(1).\n";

} // namespace

std::optional<int> Answer_Command_Line(const QStringList& arguments, QTextStream& out)
{
    for (const QString& a : arguments.mid(1)) {
        if (a == QLatin1String("--version")) {
            out << "sw51820 " << Software_Version << '\n';
            return 0;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << Help_Text;
            return 0;
        }
    }
    return std::nullopt;
}
