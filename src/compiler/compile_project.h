// The one compile-then-write sequence that "Update Device" and the command-line tool share.
#pragma once

#include <QByteArray>
#include <QString>

class UI_Text_Table;

struct Project_Compile_Result {
    QByteArray image; // the bytes written; empty on failure
    QString error;    // what went wrong, for the user; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Compiles ParGen.xml and SNMP_Agent.xml of `project_folder` with the compiler settings file
// (Compiler.xml) and writes the image to `image_path`, replacing it whole. Nothing is written
// when the project folder is gone, a file cannot be read or the image cannot be built, nor
// through a link that leads the project's own image out of the project.
Project_Compile_Result Compile_Project(const QString& project_folder, const QString& compiler_settings_file,
                                       const QString& image_path, const UI_Text_Table& texts);
