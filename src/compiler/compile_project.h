// The one compile-then-write sequence that "Update Device" and the command-line tool share.
#pragma once

#include "workspace/result.h"

#include <QByteArray>
#include <QString>

class UI_Text_Table;

struct Project_Compile_Result {
    QByteArray image; // the bytes written; empty on failure
    QString error;    // what went wrong, for the user; empty on success
    QString warning;  // what the user should know of an image that was written, else empty
    bool ok() const { return error.isEmpty(); }
};

// Compiles ParGen.xml and SNMP_Agent.xml of `project_folder` with the compiler settings file
// (Compiler.xml) and writes the image to `image_path`, replacing it whole. Nothing is written
// when the project folder is gone, a file cannot be read or the image cannot be built.
// The project's own image is written only inside the project; a file the user names is followed as named.
enum class Image_Target { Project_Image, User_Named_File };

// The checks of the editors' OK buttons run first unless skipped: an image is built only from a
// project that the editors would accept.
enum class Project_Checks { Run, Skip };

Project_Compile_Result Compile_Project(const QString& project_folder, const QString& compiler_settings_file,
                                       const QString& image_path, const UI_Text_Table& texts,
                                       Image_Target target = Image_Target::Project_Image,
                                       Project_Checks checks = Project_Checks::Run);

// The checks of ParGen.xml (Set Communication's OK) and SNMP_Agent.xml (the request editor's OK).
// Fails with the file and the message of the first failing check, in the words of `texts`. A file
// that cannot be read passes: its reader says why when the project is compiled.
Result<void> Check_Project(const QString& project_folder, const UI_Text_Table& texts);
