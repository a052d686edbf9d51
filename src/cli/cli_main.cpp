// sw51820-cli: compile, check and inspect configuration images without the GUI.
#include "cli/cli_commands.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Run_Cli(app.arguments().mid(1), QCoreApplication::applicationDirPath(), out, err);
}
