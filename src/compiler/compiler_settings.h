// The compiler's default credentials, kept in a small settings file (Compiler.xml) in the data folder.
#pragma once

#include <QString>

struct Compiler_Settings {
    QString community;     // for a version 1 or 2 row without a community
    QString auth_pass;     // for a version 3 row without an authentication password
    QString priv_pass;     // for a version 3 row without a privacy password
};

// The factory values.
Compiler_Settings Factory_Compiler_Settings();

// Reads the settings file; a missing or broken file gives the factory values.
Compiler_Settings Load_Compiler_Settings(const QString& settings_file);

// Replaces the settings file whole. On failure false with the system's description.
bool Save_Compiler_Settings(const Compiler_Settings& settings, const QString& settings_file, QString* error);
