#include "compiler/compile_project.h"

#include "compiler/compiled_rows.h"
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

Result<void> Check_Project(const QString& project_folder, const UI_Text_Table& texts)
{
    const Project_Files files = Set_Files(project_folder);
    const Result<Communication_Parameters> parameters = Load_Par_Gen(files.par_gen);
    if (parameters) {
        if (const std::optional<Par_Gen_Failure> failure = Controllo_Dati(*parameters))
            return Error{files.par_gen, 0, 0, texts[failure->message]};
    }
    const auto table = std::make_unique<SNMP_Request_Table>();
    if (Load_SNMP_Table(*table, files.snmp_agent)) {
        if (const std::optional<SNMP_Validation_Error> failure = Controllo_dati(*table, texts))
            return Error{files.snmp_agent, 0, 0, failure->message};
        // The checks saw the editor's table; the compiler reads more than that from a hand-edited file.
        if (const Result<void> rows = Check_Compiled_Rows(files.snmp_agent, texts); !rows)
            return rows.error();
    }
    return {};
}

Result<Project_Image> Compile_Project(const QString& project_folder, const QString& compiler_settings_file,
                                      const QString& image_path, const UI_Text_Table& texts, Image_Target target,
                                      Project_Checks checks)
{
    // Writing the image would create the folder again, and the device would get an image of
    // defaults instead of the project the user thinks is open.
    if (!QFileInfo(project_folder).isDir())
        return Error{{}, 0, 0, texts[Text_Project_Folder_Missing] + QDir::toNativeSeparators(project_folder)};
    const Result<Compiler_Settings> settings = Load_Compiler_Settings(compiler_settings_file);
    if (!settings)
        return settings.error();
    if (checks == Project_Checks::Run) {
        // A check has no line to jump to: its file goes into the sentence.
        if (const Result<void> checked = Check_Project(project_folder, texts); !checked)
            return Error{{}, 0, 0, texts[Text_Check_Failed] + Error_Sentence(checked.error(), texts)};
    }
    const Project_Files files = Set_Files(project_folder);
    Result<QByteArray> compiled = Compile_Configuration(files.par_gen, files.snmp_agent, *settings, texts);
    if (!compiled)
        return compiled.error();
    // A project received from someone else must not make a compile write anywhere else.
    const QString confined_to = target == Image_Target::Project_Image ? project_folder : QString();
    if (const Result<void> written = Write_Image(*compiled, image_path, confined_to); !written)
        return Error{{}, 0, 0, texts[Text_Image_Not_Written] + Error_Sentence(written.error(), texts)};
    Project_Image written{*std::move(compiled), {}};
    // An image without requests from a file that holds some: a comment ahead of the root element.
    if (qFromLittleEndian<uint32_t>(written.image.constData() + Request_Area_Size + Request_Count_Offset) == 0) {
        const auto table = std::make_unique<SNMP_Request_Table>();
        bool first_node_not_root = false;
        if (Load_SNMP_Table(*table, files.snmp_agent, &first_node_not_root) && first_node_not_root)
            written.warning = texts[Text_First_Node_Not_Root] + files.snmp_agent;
    }
    return written;
}

QString Compile_Project_Sentence(const Error& error, const QString& compiler_settings_file, const UI_Text_Table& texts)
{
    if (!error.file.isEmpty() && error.file == compiler_settings_file)
        return texts[Text_Unreadable_Compiler_Settings] + Error_Sentence(error, texts);
    return Compile_Error_Sentence(error, texts);
}
