#include "compiler/compile_project.h"

#include "compiler/compiled_rows.h"
#include "compiler/compiler.h"
#include "compiler/compiler_settings.h"
#include "compiler/configuration_image.h"
#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"
#include "format/snmp_validation.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"
#include "workspace/xml_file.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

// Both files of a project, each opened and parsed once, for the checks and the compiler alike.
struct Project_Reading {
    bool has_par_gen = false;
    pugi::xml_document par_gen;
    Result<void> par_gen_read;
    bool has_snmp_agent = false;
    // The editor's table of the file (reset when there is none); only when the checks run.
    std::unique_ptr<SNMP_Request_Table> table;
    Result<void> snmp_agent_read;
    std::unique_ptr<Compiled_Rows_Events> compiled_rows = Compiled_Rows_Reader();
};

// `request_events` (when given) is told every event of SNMP_Agent.xml in the same pass.
void Read_Project(const Project_Files& files, Project_Checks checks, Xml_Events* request_events, Project_Reading& read)
{
    read.has_par_gen = QFileInfo::exists(files.par_gen);
    if (read.has_par_gen)
        read.par_gen_read = Load_Xml_File(files.par_gen, read.par_gen);
    read.has_snmp_agent = QFileInfo::exists(files.snmp_agent);
    if (checks == Project_Checks::Skip) {
        if (read.has_snmp_agent && request_events)
            read.snmp_agent_read = Read_Xml_File_Events(files.snmp_agent, *request_events);
        return;
    }
    read.table = std::make_unique<SNMP_Request_Table>();
    if (!read.has_snmp_agent)
        return;
    // The tree goes as soon as the table is read from it.
    pugi::xml_document tree;
    read.snmp_agent_read = request_events
        ? Load_Xml_File(files.snmp_agent, tree, {read.compiled_rows.get(), request_events})
        : Load_Xml_File(files.snmp_agent, tree, {read.compiled_rows.get()});
    if (read.snmp_agent_read)
        SNMP_Table_From_Document(*read.table, tree);
}

// A file that cannot be read passes: its reader says why when the project is compiled.
Result<void> Check_Read_Project(const Project_Files& files, const Project_Reading& read, const UI_Text_Table& texts)
{
    if (read.par_gen_read) {
        const Communication_Parameters parameters =
            read.has_par_gen ? Par_Gen_From_Document(read.par_gen) : Communication_Parameters();
        if (const auto checked = Controllo_Dati(parameters); !checked)
            return Error{files.par_gen, 0, 0, Error_Text(checked.error(), texts)};
    }
    if (read.snmp_agent_read) {
        if (const auto checked = Controllo_dati(*read.table, texts); !checked)
            return Error{files.snmp_agent, 0, 0, checked.error().Text()};
        // The checks saw the editor's table; the compiler reads more than that from a hand-edited file.
        if (const Result<void> rows = read.compiled_rows->Check(files.snmp_agent, texts); !rows)
            return rows.error();
    }
    return {};
}

} // namespace

Result<void> Check_Project(const QString& project_folder, const UI_Text_Table& texts)
{
    const Project_Files files = Set_Files(project_folder);
    Project_Reading read;
    Read_Project(files, Project_Checks::Run, nullptr, read);
    return Check_Read_Project(files, read, texts);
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
    return Compile_Project(project_folder, *settings, image_path, texts, target, checks);
}

Result<Project_Image> Compile_Project(const QString& project_folder, const Compiler_Settings& settings,
                                      const QString& image_path, const UI_Text_Table& texts, Image_Target target,
                                      Project_Checks checks)
{
    if (!QFileInfo(project_folder).isDir())
        return Error{{}, 0, 0, texts[Text_Project_Folder_Missing] + QDir::toNativeSeparators(project_folder)};
    // Each file is read once: the checks and the image see the same bytes.
    const Project_Files files = Set_Files(project_folder);
    Configuration_Compiler compiler;
    compiler.Begin(settings);
    Project_Reading read;
    Read_Project(files, checks, &compiler.Request_Events(), read);
    if (checks == Project_Checks::Run) {
        // A check has no line to jump to: its file goes into the sentence.
        if (const Result<void> checked = Check_Read_Project(files, read, texts); !checked)
            return Error{{}, 0, 0, texts[Text_Check_Failed] + Error_Sentence(checked.error(), texts)};
        read.table.reset();
    }
    Result<QByteArray> compiled = compiler.End(read.par_gen_read, read.has_par_gen ? &read.par_gen : nullptr,
                                               read.snmp_agent_read, files.snmp_agent, texts);
    if (!compiled)
        return compiled.error();
    // A project received from someone else must not make a compile write anywhere else.
    const QString confined_to = target == Image_Target::Project_Image ? project_folder : QString();
    if (const Result<void> written = Write_Image(*compiled, image_path, confined_to); !written)
        return Error{{}, 0, 0, texts[Text_Image_Not_Written] + Error_Sentence(written.error(), texts)};
    Project_Image written{*std::move(compiled), {}, compiler.Request_Count()};
    // An image without requests from a file that holds some: a comment ahead of the root element.
    if (written.request_count == 0 && compiler.First_Node_Not_Root())
        written.warning = texts[Text_First_Node_Not_Root] + files.snmp_agent;
    return written;
}

QString Compile_Project_Sentence(const Error& error, const QString& compiler_settings_file, const UI_Text_Table& texts)
{
    if (!error.file.isEmpty() && error.file == compiler_settings_file)
        return texts[Text_Unreadable_Compiler_Settings] + Error_Sentence(error, texts);
    return Compile_Error_Sentence(error, texts);
}
