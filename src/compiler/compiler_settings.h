// The compiler's default credentials, kept in a small settings file (Compiler.xml) in the data folder.
#pragma once

#include "workspace/result.h"

#include <QString>
#include <optional>

struct Compiler_Settings {
    QString community;     // for a version 1 or 2 row without a community
    QString auth_pass;     // for a version 3 row without an authentication password
    QString priv_pass;     // for a version 3 row without a privacy password
};

// Each setting by the name it has in Compiler.xml and on the command line.
struct Compiler_Setting {
    const char* name;
    QString Compiler_Settings::*value;
};
inline constexpr Compiler_Setting Compiler_Setting_Names[] = {
    {"community", &Compiler_Settings::community},
    {"auth_pass", &Compiler_Settings::auth_pass},
    {"priv_pass", &Compiler_Settings::priv_pass},
};

// The factory values.
Compiler_Settings Factory_Compiler_Settings();


// Reads the settings file. A missing file gives the factory values; a file that cannot be read or
// parsed gives an error, never the factory values: those are secrets the user meant to replace, and
// an image built with them would carry them into the device.
Result<Compiler_Settings> Load_Compiler_Settings(const QString& settings_file);

// Replaces the settings file whole. A failure names the file, with the system's description.
Result<void> Save_Compiler_Settings(const Compiler_Settings& settings, const QString& settings_file);
