#include "compiler/compile_project.h"

#include "compiler/compiler.h"
#include "compiler/compiler_settings.h"
#include "compiler/compiler_texts.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>

Project_Compile_Result Compile_Project(const QString& project_folder, const QString& compiler_settings_file,
                                       const QString& image_path, const UI_Text_Table& texts)
{
    Project_Compile_Result result;
    // Writing the image would create the folder again, and the device would get an image of
    // defaults instead of the project the user thinks is open.
    if (!QFileInfo(project_folder).isDir()) {
        result.error = texts[Text_Project_Folder_Missing] + QDir::toNativeSeparators(project_folder);
        return result;
    }
    const Compiler_Settings_Load_Result settings = Load_Compiler_Settings(compiler_settings_file);
    if (!settings.settings) {
        result.error = texts[Text_Unreadable_Compiler_Settings] + settings.error;
        return result;
    }
    const Project_Files files = Set_Files(project_folder);
    Compile_Result compiled = Compile_Configuration(files.par_gen, files.snmp_agent, *settings.settings, texts);
    if (!compiled.ok()) {
        result.error = compiled.error;
        return result;
    }
    // The project's own image stays inside the project; a file the user names elsewhere is the user's.
    const QString confined_to = image_path == files.bank_bin ? project_folder : QString();
    QString error;
    if (!Write_Image(compiled.image, image_path, confined_to, &error)) {
        result.error = texts[Text_Image_Not_Written] + error;
        return result;
    }
    result.image = std::move(compiled.image);
    return result;
}
