// Turns a project's two files into the configuration image the converter loads.
#pragma once

#include "compiler/compiler_settings.h"

#include <QByteArray>
#include <QString>

class UI_Text_Table;

struct Compile_Result {
    QByteArray image;  // empty on failure
    QString error;     // what went wrong, for the user; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Reads both files from disk every time; the same files always give the same bytes.
Compile_Result Compile_Configuration(const QString& par_gen_path, const QString& snmp_agent_path,
                                     const Compiler_Settings& settings, const UI_Text_Table& texts);

// Writes the image atomically, creating a missing bin folder. False with the system's description.
// With a project folder the image and its folder are written only where their links lead inside
// it, so a project received from someone else cannot aim a compile at another file; without one
// (a file the user named himself) the path is taken as it stands.
bool Write_Image(const QByteArray& image, const QString& path, const QString& project_folder, QString* error);
