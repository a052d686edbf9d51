// The options the configurator answers itself, before any window system is needed.
#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

// --help (-h) and --version print to `out` and give the exit code; anything else is left to Qt
// (nullopt), which takes options like -platform and -style.
std::optional<int> Answer_Command_Line(const QStringList& arguments, QTextStream& out);
