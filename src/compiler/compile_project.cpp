#include "compiler/compile_project.h"

#include "compiler/compiler.h"
#include "compiler/compiler_settings.h"
#include "compiler/compiler_texts.h"
#include "compiler/configuration_image.h"
#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"
#include "format/snmp_validation.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

QString Project_Check_Failure(const QString& project_folder, const UI_Text_Table& texts)
{
    const Project_Files files = Set_Files(project_folder);
    const Result<Communication_Parameters> parameters = Load_Par_Gen(files.par_gen);
    if (parameters) {
        if (const std::optional<Par_Gen_Failure> failure = Controllo_Dati(*parameters))
            return files.par_gen + QStringLiteral(": ") + texts[failure->message];
    }
    const auto table = std::make_unique<SNMP_Request_Table>();
    if (Load_SNMP_Table(*table, files.snmp_agent)) {
        if (const std::optional<SNMP_Validation_Error> failure = Controllo_dati(*table, texts))
            return files.snmp_agent + QStringLiteral(": ") + failure->message;
    }
    return QString();
}

Project_Compile_Result Compile_Project(const QString& project_folder, const QString& compiler_settings_file,
                                       const QString& image_path, const UI_Text_Table& texts, Image_Target target,
                                       Project_Checks checks)
{
    Project_Compile_Result result;
    // Writing the image would create the folder again, and the device would get an image of
    // defaults instead of the project the user thinks is open.
    if (!QFileInfo(project_folder).isDir()) {
        result.error = texts[Text_Project_Folder_Missing] + QDir::toNativeSeparators(project_folder);
        return result;
    }
    const Result<Compiler_Settings> settings = Load_Compiler_Settings(compiler_settings_file);
    if (!settings) {
        result.error = texts[Text_Unreadable_Compiler_Settings] + Error_Sentence(settings.error(), texts);
        return result;
    }
    if (checks == Project_Checks::Run) {
        if (const QString failure = Project_Check_Failure(project_folder, texts); !failure.isEmpty()) {
            result.error = texts[Text_Check_Failed] + failure;
            return result;
        }
    }
    const Project_Files files = Set_Files(project_folder);
    Compile_Result compiled = Compile_Configuration(files.par_gen, files.snmp_agent, *settings, texts);
    if (!compiled.ok()) {
        result.error = compiled.error;
        return result;
    }
    // A project received from someone else must not make a compile write anywhere else.
    const QString confined_to = target == Image_Target::Project_Image ? project_folder : QString();
    if (const Result<void> written = Write_Image(compiled.image, image_path, confined_to); !written) {
        result.error = texts[Text_Image_Not_Written] + Error_Sentence(written.error(), texts);
        return result;
    }
    // An image without requests from a file that holds some: a comment ahead of the root element.
    if (qFromLittleEndian<uint32_t>(compiled.image.constData() + Request_Area_Size + Request_Count_Offset) == 0) {
        const auto table = std::make_unique<SNMP_Request_Table>();
        bool first_node_not_root = false;
        if (Load_SNMP_Table(*table, files.snmp_agent, &first_node_not_root) && first_node_not_root)
            result.warning = texts[Text_First_Node_Not_Root] + files.snmp_agent;
    }
    result.image = std::move(compiled.image);
    return result;
}
