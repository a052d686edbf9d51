// The one compile-then-write sequence that "Update Device" and the command-line tool share.
#pragma once

#include "workspace/result.h"

#include <QByteArray>
#include <QString>

class UI_Text_Table;
struct Compiler_Settings;

// The image that was written and what the user should know of it.
struct Project_Image {
    QByteArray image;
    QString warning; // empty when there is nothing to tell
    int request_count = 0;
};

// Compiles ParGen.xml and SNMP_Agent.xml of `project_folder` with the compiler settings file
// (Compiler.xml) and writes the image to `image_path`, replacing it whole. Nothing is written
// when the project folder is gone, a file cannot be read or the image cannot be built.
// A file that cannot be read (a project file or the compiler settings) fails with its reader's
// error, which names the file and, when the parser found one, the line and column; every other
// failure is a whole sentence naming no file.
// The project's own image is written only inside the project; a file the user names is followed as named.
enum class Image_Target { Project_Image, User_Named_File };

// The checks of the editors' OK buttons run first unless skipped: an image is built only from a
// project that the editors would accept.
enum class Project_Checks { Run, Skip };

Result<Project_Image> Compile_Project(const QString& project_folder, const QString& compiler_settings_file,
                                      const QString& image_path, const UI_Text_Table& texts,
                                      Image_Target target = Image_Target::Project_Image,
                                      Project_Checks checks = Project_Checks::Run);
// The same with the compiler settings already read.
Result<Project_Image> Compile_Project(const QString& project_folder, const Compiler_Settings& settings,
                                      const QString& image_path, const UI_Text_Table& texts,
                                      Image_Target target = Image_Target::Project_Image,
                                      Project_Checks checks = Project_Checks::Run);

// The sentence a dialog shows for a failed Compile_Project with this compiler settings file: a file
// that cannot be read comes after the words that say whether it is a project file or the settings.
QString Compile_Project_Sentence(const Error& error, const QString& compiler_settings_file, const UI_Text_Table& texts);

// The checks of ParGen.xml (Set Communication's OK) and SNMP_Agent.xml (the request editor's OK).
// Fails with the file and the message of the first failing check, in the words of `texts`. A file
// that cannot be read passes: its reader says why when the project is compiled.
Result<void> Check_Project(const QString& project_folder, const UI_Text_Table& texts);
