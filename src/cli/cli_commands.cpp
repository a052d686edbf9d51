/*
 * Runs the command line program: Run_Cli looks up the first argument in the Commands table and
 * calls that row's function with a Cli_Call. A command declares its options, parses them and
 * leaves at once when parsing already settles the exit status, as for help or a usage error. Then
 * it loads texts and settings with Start, does its work and tells problems through a Cli_Report.
 * compile, validate and export first offer the call to Run_Many_Projects, which can run the same
 * function again for each project. Functions that dereference the workspace rely on Run_Cli having
 * refused a bad one, which it does for rows marked reads_data_folder.
 */
#include "cli/cli_commands.h"
#include "cli/cli_history.h"
#include "cli/cli_images.h"
#include "cli/cli_many.h"
#include "cli/cli_projects.h"
#include "cli/cli_report.h"
#include "cli/cli_walk.h"

#include "cli/cli_parser.h"
#include "compiler/compile_project.h"
#include "compiler/compiled_rows.h"
#include "compiler/compiler_settings.h"
#include "compiler/configuration_image.h"
#include "compiler/image_dump.h"
#include "format/communication_parameters.h"
#include "format/snmp_csv.h"
#include "format/snmp_request_table.h"
#include "format/snmp_validation.h"
#include "format/snmp_workbook.h"
#include "format/storage_warnings.h"
#include "snmp/mib_checks.h"
#include "snmp/mib_modules.h"
#include "snmp/mib_objects.h"
#include "snmp/mib_translator.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/numeric_oid.h"
#include "snmp/probe_request.h"
#include "snmp/probe_texts.h"
#include "snmp/project_findings.h"
#include "workspace/application_settings.h"
#include "workspace/input_file.h"
#include "workspace/product_identity.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString Project_Folder_Help = QStringLiteral("a project folder (with ParGen.xml and SNMP_Agent.xml)");

// What every command is given: its arguments, where it runs, and where it writes.
struct Cli_Call {
    // The members are references, so whatever they name must outlive the call; nothing of a
    // Cli_Call may be kept after the command returns.
    const QStringList& args;
    const QString& program_folder;
    // Usable whenever a command that reads the data folder runs: Run_Cli refuses it otherwise.
    const Result<Workspace>& workspace;
    // With several projects these are the streams handed in for one of them, so a command writes
    // here and not to the process's own output.
    QTextStream& out;
    QTextStream& err;
};

// The language and the settings, once the command line is parsed.
struct Cli_Start {
    UI_Text_Table texts;
    Application_Settings settings;
};

// Comes after Parse, because --lang is read from the parsed line, and before anything that words
// an error in the user's language.
std::unique_ptr<Cli_Start> Start(const Cli_Command_Line& line, const Cli_Call& call, Cli_Report& report)
{
    // On the heap, so the texts keep their address and the commands can hold a reference to them
    // for as long as they hold the pointer.
    auto start = std::make_unique<Cli_Start>();
    start->settings =
        Load_Cli_Settings(start->texts, call.workspace, call.program_folder, line.Value(QStringLiteral("lang")), report);
    return start;
}

// "file: what: why", the file first like every other error here; the reason is said in the
// language of `texts` before words are put in front of it.
Error Worded(Error error, const QString& what, const UI_Text_Table& texts)
{
    // The argument is worded first and Reword runs after, so the error's own reason ends up behind
    // the prefix. The error is a copy; the caller's stays as it was.
    error.Reword(what + Error_Text(error, texts));
    return error;
}

// Both project files as the editors read them; an error is a file that cannot be read or parsed.
struct Project_Read {
    Communication_Parameters parameters;
    std::unique_ptr<SNMP_Request_Table> table = std::make_unique<SNMP_Request_Table>();
    SNMP_Table_File table_file;
};

// Gives both files or the first error. The pointer owns the table, so callers that take references
// into it must keep the result.
Result<std::shared_ptr<Project_Read>> Read_Project(const QString& folder)
{
    // A missing file inside the folder is no error here, and the commands just remark on it.
    // Without this test a mistyped folder name would pass for a project with default values and no
    // requests.
    if (!QFileInfo(folder).isDir())
        return Text_Error(folder, Text_No_Such_Folder);
    const Project_Files files = Set_Files(folder);
    auto read = std::make_shared<Project_Read>();
    Result<Communication_Parameters> parameters = Load_Par_Gen(files.par_gen);
    if (!parameters)
        return parameters.error();
    read->parameters = *parameters;
    // The table is filled in place; the result holds only what was noticed about the file, such as
    // a first node that is not the root.
    const Result<SNMP_Table_File> loaded = Load_SNMP_Table(*read->table, files.snmp_agent);
    if (!loaded)
        return loaded.error();
    read->table_file = *loaded;
    return read;
}

// The workspace must be a usable one, so this is for commands whose row in Commands is marked
// reads_data_folder.
Result<Compiler_Settings> Read_Compiler_Settings(const Workspace& workspace, const UI_Text_Table& texts)
{
    const Result<Compiler_Settings> loaded = Load_Compiler_Settings(workspace.compiler_settings_file);
    if (!loaded)
        return Worded(loaded.error(), QStringLiteral("the settings cannot be read: "), texts);
    return loaded;
}

// The compile's own errors name no file; a reader's error names the file it could not read or parse.
int Unreadable_Or_Failed(const Error& error)
{
    // An error with a file name ends with Exit_Unreadable, one without with Exit_Failed. A compile
    // step that starts to name a file in its own errors would change the exit status scripts see.
    return error.file.isEmpty() ? Exit_Failed : Exit_Unreadable;
}

// Stands in the usage line of the commands that go through Run_Many_Projects.
const QString Several_Projects_Syntax = QStringLiteral("PROJECT_FOLDER... | --all");

// The command once more for one project of several, with that project's arguments and streams.
One_Project_Run Again(const Cli_Call& call, int (*command)(const Cli_Call&))
{
    // The returned function holds the caller's Cli_Call by reference, so it may be used only while
    // that command is still running. Arguments and streams are the single project's; program
    // folder and workspace stay the same.
    return [&call, command](const QStringList& args, QTextStream& out, QTextStream& err) {
        return command(Cli_Call{args, call.program_folder, call.workspace, out, err});
    };
}

// Compiles one project and prints the image's path, size and number of requests. With several
// projects it is the outer run, and Again calls it once more for each.
int Compile_Command(const Cli_Call& call)
{
    Cli_Command_Line line(
        QStringLiteral("compile"), QStringLiteral("Compiles a project into a configuration image, as \"Update Device\" does."),
        QStringLiteral("ParGen.xml and SNMP_Agent.xml of PROJECT_FOLDER become a configuration image. The default\n"
                       "credentials come from Compiler.xml in the data folder (see the settings command).\n"
                       "The checks of validate run first: a failing check stops with its message and no image is written.\n"));
    line.Add_Argument(QStringLiteral("PROJECT_FOLDER"), Project_Folder_Help, Several_Projects_Syntax);
    line.Add_Option(QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("the image file; default PROJECT_FOLDER/bin/bank.bin"), QStringLiteral("FILE")));
    line.Add_Option(QCommandLineOption(QStringLiteral("no-check"),
                                       QStringLiteral("build the image without those checks (a value a check refuses\n"
                                                      "goes into the image as read)")));
    Add_Many_Projects_Options(line, true);
    // The number of folders is left open, none included, because --all names none.
    // Run_Many_Projects looks at it next.
    if (const auto code = line.Parse(call.args, 0, -1, call.out, call.err))
        return *code;
    // An empty answer means that this is the run for a single project, and the code below may read
    // Positional()[0].
    if (const auto code = Run_Many_Projects(line, call.workspace, Again(call, Compile_Command),
                                            {{}, {QStringLiteral("output")}, {QStringLiteral("json")}}, call.out, call.err))
        return *code;
    Cli_Report report(call.out, call.err, false);
    const auto start = Start(line, call, report);
    const QString folder = line.Positional()[0];
    if (!QFileInfo(folder).isDir())
        return report.Fail(Text_Error(folder, Text_No_Such_Folder), Exit_Unreadable);
    const Result<Compiler_Settings> settings = Read_Compiler_Settings(*call.workspace, start->texts);
    if (!settings)
        return report.Fail(settings.error(), Exit_Unreadable);
    QString output = line.Value(QStringLiteral("output"));
    // Decided before the default path is filled in; afterwards a path the user gave and the
    // project's own could not be told apart.
    const Image_Target target = output.isEmpty() ? Image_Target::Project_Image : Image_Target::User_Named_File;
    if (output.isEmpty())
        output = Set_Files(folder).bank_bin;
    const Project_Checks checks = line.Is_Set(QStringLiteral("no-check")) ? Project_Checks::Skip : Project_Checks::Run;
    const Result<Project_Image> result = Compile_Project(folder, *settings, output, start->texts, target, checks);
    // A file that could not be read and a project that failed to compile give different exit
    // statuses.
    if (!result)
        return report.Fail(result.error(), Unreadable_Or_Failed(result.error()));
    // A warning is told but leaves the exit status at Exit_Done, since the image was built.
    if (!result->warning.isEmpty())
        report.Warning(result->warning);
    call.out << output << ": " << result->image.size() << " bytes, " << result->request_count << " requests\n";
    return Exit_Done;
}

QStringList MIB_Folders(const Application_Settings& settings, const QStringList& given);
QCommandLineOption Mib_Dir_Option(const QString& also);

// Reads both files, lets Find_Project_Problems run the checks, then tells the remarks on the
// files, the missing files and the warnings before the verdict. The verdict alone decides the exit
// status.
int Validate_Command(const Cli_Call& call)
{
    Cli_Command_Line line(
        QStringLiteral("validate"), QStringLiteral("Runs the checks of the editors' OK buttons on a project."),
        QStringLiteral("The checks of \"Set Communication\" and of the SNMP request editor run on ParGen.xml and\n"
                       "SNMP_Agent.xml of PROJECT_FOLDER. Prints OK, or the first failing check's message exactly as\n"
                       "the editor shows it, in the language chosen in the configurator (or --lang).\n"
                       "A missing file is checked as the editor shows it: ParGen.xml as the default values, SNMP_Agent.xml\n"
                       "as an empty table; a remark on standard error says so.\n"
                       "Values the device cannot store as typed (characters above code 255, Num Bytes above 255) and\n"
                       "credentials that are sent empty (the community of a version 1 or 2 row, the user of a version 3\n"
                       "row, a password its security level uses) give a line \"warning: ...\" each on standard error;\n"
                       "they do not change the exit status.\n"
                       "With MIB files in the MIB folder of the configurator's options or a --mib-dir, each enabled row\n"
                       "is checked against their objects too, each finding a warning line: an OID that names no object,\n"
                       "a scalar without its .0, an object that cannot be read, a Type that does not fit the syntax, a\n"
                       "Num Bytes smaller than the syntax's values need (its range, enumeration or SIZE). A module of\n"
                       "those folders that could not be linked whole gives a warning line naming what it misses and the\n"
                       "checks that could not run, and OK then says that not every MIB check could run (exit status 0).\n"
                       "The program's own base modules (SNMPv2-SMI, SNMPv2-TC, IF-MIB...) are read first, so that a\n"
                       "module of the same name in any other folder wins.\n"));
    line.Add_Argument(QStringLiteral("PROJECT_FOLDER"), Project_Folder_Help, Several_Projects_Syntax);
    line.Add_Option(Mib_Dir_Option(QStringLiteral("after the MIB folder of the configurator's options")));
    line.Add_Json_Option();
    Add_Many_Projects_Options(line, false);
    // As in compile, the number of folders is left open here for --all and for lists of projects.
    if (const auto code = line.Parse(call.args, 0, -1, call.out, call.err))
        return *code;
    if (const auto code = Run_Many_Projects(line, call.workspace, Again(call, Validate_Command), {}, call.out, call.err))
        return *code;
    Cli_Report report(call.out, call.err, line.Json());
    const auto start = Start(line, call, report);
    const UI_Text_Table& texts = start->texts;
    const QString folder = line.Positional()[0];
    const auto read = Read_Project(folder);
    if (!read) {
        // Fail tells the error and Finish closes the report with an empty result. Both get the
        // same status, so the report and the process agree.
        report.Fail(read.error(), Exit_Unreadable);
        return report.Finish(QJsonValue(), Exit_Unreadable);
    }
    const Project_Files files = Set_Files(folder);
    const Communication_Parameters& parameters = (*read)->parameters;
    const SNMP_Request_Table& table = *(*read)->table;
    const Project_Findings findings =
        Find_Project_Problems(files, parameters, table, (*read)->table_file,
                              MIB_Folders(start->settings, line.Values(QStringLiteral("mib-dir"))), texts);
    for (const QString& w : findings.file_remarks)
        report.Warning(w);
    // Read_Project accepted the missing file, so this remark is what tells the user that default
    // values were checked.
    if (!QFileInfo::exists(files.par_gen))
        report.Note(files.par_gen + QStringLiteral(": no such file, the default values are checked"));
    if (!QFileInfo::exists(files.snmp_agent))
        report.Note(files.snmp_agent + QStringLiteral(": no such file, an empty request table is checked"));
    for (const QString& w : findings.warnings)
        report.Warning(w);
    // The checks hold an error when one of them failed; the warnings told above play no part in
    // it.
    const bool valid = findings.checks.has_value();
    const int code = valid ? Exit_Done : Exit_Failed;
    if (report.Json()) {
        QJsonObject result;
        result[QStringLiteral("valid")] = valid;
        // Whether every MIB check there was to run ran; the warnings say what stood in the way.
        result[QStringLiteral("mib_checks_complete")] = findings.mib_checks_complete;
        if (!valid) {
            const Error& failed = findings.checks.error();
            // Worded once and used twice, in the result object and in the reported error, so both
            // say the same.
            const QString message = Error_Text(failed, texts);
            result[QStringLiteral("file")] = failed.file;
            result[QStringLiteral("message")] = message;
            report.Fail(Error{failed.file, 0, 0, message}, code);
        }
        return report.Finish(result, code);
    }
    if (!valid) {
        // The failing check's message is what this command was asked for, so it goes to the
        // output. The error report names just the file and "not valid".
        call.out << Error_Text(findings.checks.error(), texts) << '\n';
        return report.Fail(Error{findings.checks.error().file, 0, 0, QStringLiteral("not valid")}, code);
    }
    // An OK over MIB checks that did not all run would say more than was checked.
    call.out << (findings.mib_checks_complete ? "OK\n" : "OK, but not every MIB check could run (see the warnings)\n");
    return Exit_Done;
}

// Needs no data folder. An image that proves invalid is still decoded and printed, with the
// verdict told first, so its contents can be looked at.
int Dump_Command(const Cli_Call& call)
{
    Cli_Command_Line line(QStringLiteral("dump"), QStringLiteral("Decodes a configuration image."),
                          QStringLiteral("Prints the parameter block, every used request with its flags and strings, and\n"
                                         "whether length, layout, addresses and checksum are valid.\n"));
    line.Add_Argument(QStringLiteral("IMAGE"), QStringLiteral("a configuration image (bank.bin)"));
    line.Add_Json_Option();
    if (const auto code = line.Parse(call.args, 1, 1, call.out, call.err))
        return *code;
    Cli_Report report(call.out, call.err, line.Json());
    // The returned texts and settings are dropped, because nothing below is worded from them.
    Start(line, call, report);
    const QString path = line.Positional()[0];
    // Every image has the same length, so anything else is refused before a byte is read; a file of
    // another length was read, it is just no image.
    const QFileInfo info(path);
    // Only a regular file of another size counts as read but wrong. A file one byte too long gives
    // Exit_Failed, a path that does not exist gives Exit_Unreadable.
    const bool other_length = info.isFile() && info.size() != Image_Size;
    const Input_Bytes input = Read_Input_File_Of_Size(path, Image_Size);
    if (!input) {
        report.Fail(input.error(), other_length ? Exit_Failed : Exit_Unreadable);
        return report.Finish(QJsonValue(), other_length ? Exit_Failed : Exit_Unreadable);
    }
    const Image_Dump dump = Decode_Image(*input);
    const Result<void> verdict = dump.Verdict();
    const int code = verdict ? Exit_Done : Exit_Failed;
    if (!verdict)
        report.Fail(Error{path, 0, 0, QStringLiteral("not a valid configuration image: ") + verdict.error().Text()}, code);
    if (report.Json())
        return report.Finish(QJsonDocument::fromJson(Image_Dump_Json(dump)).object(), code);
    call.out << Image_Dump_Text(dump);
    return code;
}

// No argument lists all the settings, one shows a value, two save it. The file is read in each
// case, so a broken one ends the command before anything is written.
int Settings_Command(const Cli_Call& call)
{
    Cli_Command_Line line(
        QStringLiteral("settings"), QStringLiteral("Shows or changes the compiler's default credentials."),
        QStringLiteral("They are kept in Compiler.xml in the data folder:\n"
                       "  community  community of a version 1 or 2 request whose row has no Community_String attribute\n"
                       "  auth_pass  authentication password of a version 3 request whose row has no Auth_Pass attribute\n"
                       "  priv_pass  privacy password of a version 3 request whose row has no Priv_Pass attribute\n"
                       "The editor and import write every attribute, so an empty cell is compiled empty, not as a default.\n"
                       "Without NAME all three are shown; with NAME its value; with NAME and VALUE the value is saved.\n"
                       "A VALUE that starts with a dash follows \"--\".\n"
                       "The data folder is $SW51820_HOME when set (it must be an existing folder), else this program's folder\n"
                       "when it can be written, else $XDG_DATA_HOME/sw51820 (by default ~/.local/share/sw51820).\n"));
    // The brackets of the two syntax texts belong together and read as [NAME [VALUE]] in the usage
    // line.
    line.Add_Argument(QStringLiteral("NAME"), QStringLiteral("community, auth_pass or priv_pass"), QStringLiteral("[NAME"));
    line.Add_Argument(QStringLiteral("VALUE"), QStringLiteral("the new value"), QStringLiteral("[VALUE]]"));
    if (const auto code = line.Parse(call.args, 0, 2, call.out, call.err))
        return *code;
    Cli_Report report(call.out, call.err, false);
    const auto start = Start(line, call, report);
    const QStringList args = line.Positional();
    // Points into the table of names and stays null when no NAME was given or none matches. The
    // test after the loop tells these two cases apart by the argument count.
    const Compiler_Setting* chosen = nullptr;
    for (const Compiler_Setting& s : Compiler_Setting_Names)
        if (!args.isEmpty() && args[0] == QLatin1String(s.name))
            chosen = &s;
    if (!args.isEmpty() && !chosen)
        return line.Usage_Error(QStringLiteral("unknown setting: ") + args[0], call.out, call.err);

    // Saving one value over a broken file would silently put the factory values back for the others.
    const Workspace& workspace = *call.workspace;
    const Result<Compiler_Settings> loaded = Read_Compiler_Settings(*call.workspace, start->texts);
    if (!loaded)
        return report.Fail(loaded.error(), Exit_Unreadable);
    Compiler_Settings settings = *loaded;
    if (!chosen) {
        // Each table entry holds a pointer to the member it stands for, so settings.*s.value reads
        // the right credential without a case for each name.
        for (const Compiler_Setting& s : Compiler_Setting_Names)
            call.out << s.name << '=' << settings.*s.value << '\n';
        return Exit_Done;
    }
    if (args.size() == 2) {
        // Changes one member of the copy just loaded; the other values go back to the file as they
        // were read.
        settings.*chosen->value = args[1];
        QDir().mkpath(workspace.data_folder); // the first save may come before the GUI ever ran
        if (const Result<void> saved = Save_Compiler_Settings(settings, workspace.compiler_settings_file); !saved)
            return report.Fail(Worded(saved.error(), QStringLiteral("the settings could not be saved: "), start->texts), Exit_Failed);
    }
    // Serves both the showing and the saving. A failed save has returned above, so a new value is
    // printed only once it is stored.
    call.out << chosen->name << '=' << settings.*chosen->value << '\n';
    return Exit_Done;
}

// "1-20,35" as table row indexes from 0; nullopt for anything else.
std::optional<QSet<int>> Parse_Rows(const QString& text)
{
    // A set, so overlapping parts count once: "1-3,2,35" gives the indexes 0, 1, 2 and 34.
    QSet<int> rows;
    // An empty text splits into one empty part, which is no number, so it is refused like "1,,3".
    // A successful result therefore holds at least one row.
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        bool ok_first = false;
        bool ok_last = false;
        const int first = ends[0].trimmed().toInt(&ok_first);
        // A single number is a range from itself to itself: "35" gives first = last = 35.
        const int last = ends.size() == 2 ? ends[1].trimmed().toInt(&ok_last) : first;
        // "5-3" fails because last is below first, "-5" because the part before the dash is empty.
        // The upper limit also bounds the loop that follows.
        if (ends.size() > 2 || !ok_first || (ends.size() == 2 && !ok_last) || first < 1 || last < first
            || last > SNMP_Table_Rows)
            return std::nullopt;
        for (int r = first; r <= last; ++r)
            rows.insert(r - 1);
    }
    return rows;
}

// The configured folder comes before those of the command line, and this order is the search
// order. An unset folder adds nothing, so an empty list means that the user named no MIB folder.
QStringList MIB_Folders(const Application_Settings& settings, const QStringList& given)
{
    QStringList folders;
    if (!settings.mib_folder.isEmpty())
        folders << settings.mib_folder;
    return folders + given;
}

QCommandLineOption Mib_Dir_Option(const QString& also)
{
    // The commands share the option but not its description, because each says in its own words
    // where the folder comes in the search.
    return QCommandLineOption(QStringLiteral("mib-dir"),
                              QStringLiteral("a folder of MIB files; may be given again; ") + also, QStringLiteral("DIR"));
}

const QCommandLineOption Verbose_Option(QStringLiteral("verbose"),
                                        QStringLiteral("every MIB module problem met, not only those that keep an OID\n"
                                                       "from its name"));

// One row's result as an object. A key without anything to tell is left out, so a reader has to
// expect name, type, value, misfit, detail and remark to be absent.
QJsonObject Probe_Json(const Probe_Result& r, const Probe_Request& q, const QString& name, const QString& remark,
                       const UI_Text_Table& texts)
{
    QJsonObject o;
    // Rows count from 0 in the table and from 1 for the user, here as in the text output.
    o[QStringLiteral("row")] = r.table_row + 1;
    o[QStringLiteral("agent")] = q.agent;
    o[QStringLiteral("oid")] = QString::fromLatin1(q.oid);
    if (!name.isEmpty())
        o[QStringLiteral("name")] = name;
    o[QStringLiteral("outcome")] = QString::fromLatin1(Outcome_Name(r.outcome));
    // An empty type means that no value came back, so neither type nor value is written.
    if (!r.value.type.isEmpty()) {
        o[QStringLiteral("type")] = r.value.type;
        o[QStringLiteral("value")] = r.value.text;
        // "00 FF" the text and 00 FF the bytes differ here, whatever the value line shows.
        if (r.value.kind == Value_Kind::Text)
            o[QStringLiteral("form")] = r.value.hex ? QStringLiteral("hex") : QStringLiteral("text");
        // A text gives its bytes even when there are none, so an empty string shows as an empty
        // hex; other kinds give them only when they have some.
        if (r.value.kind == Value_Kind::Text || !r.value.octets.isEmpty())
            o[QStringLiteral("hex")] = Hex_Bytes(r.value.octets);
    }
    // A request that was not sent has no time to give. Others are rounded to a tenth: 12.34
    // becomes 123.4, then 123, then 12.3.
    if (r.Sent())
        o[QStringLiteral("round_trip_ms")] = qRound(r.round_trip_ms * 10) / 10.0;
    if (r.fit != Fit_Problem::None)
        o[QStringLiteral("misfit")] = QString::fromLatin1(Fit_Name(r.fit));
    // True for the rows whose own mode is something else and which were read with a GET for this
    // test.
    o[QStringLiteral("read_with_get")] = r.mode != Probe_Mode::Get;
    if (!r.detail.Text().isEmpty())
        o[QStringLiteral("detail")] = Error_Text(r.detail, texts);
    if (!remark.isEmpty())
        o[QStringLiteral("remark")] = remark;
    o[QStringLiteral("fits")] = r.Fits();
    return o;
}

// Checks the options, compiles the project in memory, picks the rows asked for, finds names for
// their OIDs, sends the requests and prints the results in row order. Option errors are settled
// before the settings or the project are read.
int Probe_Command(const Cli_Call& call)
{
    Cli_Command_Line line(
        QStringLiteral("probe"), QStringLiteral("Sends each enabled request of a project to its agent as an SNMP GET."),
        QStringLiteral("The requests go from this computer exactly as the converter will send them: the project is\n"
                       "compiled in memory (nothing is written) with the default credentials of Compiler.xml. Rows whose\n"
                       "Mode is Set or Trap are read with a GET too; nothing is ever written to an agent. Prints one line\n"
                       "per row. An OCTET STRING is shown as snmpget shows it: as text in quotes with C escapes (\"A\\nB\")\n"
                       "when every byte is printable, else as hex bytes (80 81 FE FF); in JSON \"form\" says which of the\n"
                       "two \"value\" holds and \"hex\" gives the exact bytes of every string and Opaque.\n"
                       "The check passes when every tested row answered with a value that fits its Type and Num Bytes;\n"
                       "no row left to test fails it.\n"));
    line.Add_Argument(QStringLiteral("PROJECT_FOLDER"), Project_Folder_Help);
    line.Add_Option(QCommandLineOption(QStringLiteral("rows"),
                                       QStringLiteral("table rows to test (from 1), e.g. 1-20,35; default every enabled row"),
                                       QStringLiteral("ROWS")));
    line.Add_Option(QCommandLineOption(QStringLiteral("timeout"),
                                       QStringLiteral("time-out of one attempt in ms (one retry follows); default the\n"
                                                      "configurator's option (1000)"),
                                       QStringLiteral("MS")));
    line.Add_Option(QCommandLineOption(QStringLiteral("port"), QStringLiteral("the agents' UDP port, default 161"),
                                       QStringLiteral("N")));
    line.Add_Option(Mib_Dir_Option(QStringLiteral("the folder of the configurator's\noptions is searched too")));
    line.Add_Option(Verbose_Option);
    line.Add_Json_Option();
    if (const auto code = line.Parse(call.args, 1, 1, call.out, call.err))
        return *code;
    const auto usage = [&](const QString& why) { return line.Usage_Error(why, call.out, call.err); };
    Probe_Options options;
    // An empty set stands for every enabled row and nullopt for a text that could not be read. The
    // two cannot mix, as Parse_Rows gives no empty set for a text it accepts.
    std::optional<QSet<int>> rows = QSet<int>();
    if (line.Is_Set(QStringLiteral("rows"))) {
        // Given but empty is an error, not every row.
        rows = Parse_Rows(line.Value(QStringLiteral("rows")));
        if (!rows)
            return usage(QStringLiteral("--rows takes rows from 1 to 900, e.g. 1-20,35: ") + line.Value(QStringLiteral("rows")));
    }
    // Given twice, the last one counts, and each must be right.
    std::optional<int> timeout;
    // Kept apart from the options, because the default is a setting that is not known until Start
    // has run.
    for (const QString& value : line.Values(QStringLiteral("timeout"))) {
        bool ok = false;
        const int ms = value.toInt(&ok);
        if (!ok || ms < Application_Settings::Min_Probe_Timeout_Ms || ms > Application_Settings::Max_Probe_Timeout_Ms)
            return usage(QStringLiteral("--timeout needs a number of ms from %1 to %2")
                             .arg(Application_Settings::Min_Probe_Timeout_Ms)
                             .arg(Application_Settings::Max_Probe_Timeout_Ms));
        timeout = ms;
    }
    // Written straight into the options, whose own port stays when the option is not given. As
    // with the time-out, each value must be right and the last one counts.
    for (const QString& value : line.Values(QStringLiteral("port"))) {
        bool ok = false;
        options.port = value.toInt(&ok);
        if (!ok || options.port < 1 || options.port > 65535)
            return usage(QStringLiteral("--port needs a UDP port from 1 to 65535"));
    }
    const bool verbose = line.Is_Set(QStringLiteral("verbose"));
    Cli_Report report(call.out, call.err, line.Json());
    const auto start = Start(line, call, report);
    const UI_Text_Table& texts = start->texts;
    const QString folder = line.Positional()[0];
    if (!QFileInfo(folder).isDir()) {
        report.Fail(Text_Error(folder, Text_No_Such_Folder), Exit_Unreadable);
        return report.Finish(QJsonValue(), Exit_Unreadable);
    }
    // Read here for its error alone, so a broken settings file is told with the same words as in
    // the other commands. Building the requests gets the file's path and not these values.
    if (const auto settings = Read_Compiler_Settings(*call.workspace, start->texts); !settings) {
        report.Fail(settings.error(), Exit_Unreadable);
        return report.Finish(QJsonValue(), Exit_Unreadable);
    }
    // The command line goes before the stored option.
    options.timeout_ms = timeout.value_or(start->settings.probe_timeout_ms);
    const Result<std::vector<Probe_Request>> built =
        Build_Probe_Requests_For_Project(folder, call.workspace->compiler_settings_file, texts);
    if (!built) {
        const int code = Unreadable_Or_Failed(built.error());
        report.Fail(built.error(), code);
        return report.Finish(QJsonValue(), code);
    }
    std::vector<Probe_Request> requests;
    // Collects the rows of all built requests before the choice of --rows applies, so that the
    // rows asked for but not built can be named below.
    QSet<int> compiled;
    for (const Probe_Request& r : *built) {
        compiled.insert(r.table_row);
        if (rows->isEmpty() || rows->contains(r.table_row))
            requests.push_back(r);
    }
    // Sorted because a QSet has no order of its own and the notes should follow the table.
    QList<int> skipped(rows->begin(), rows->end());
    std::sort(skipped.begin(), skipped.end());
    for (int r : skipped)
        if (!compiled.contains(r))
            report.Note(QStringLiteral("row %1 is not tested: it is disabled or after the end of the table").arg(r + 1));

    // Nothing tested proves nothing: a script must not take it for success.
    if (requests.empty()) {
        // The words "among the rows asked for" are added only with --rows, where other rows may
        // well have had a request.
        report.Fail(QStringLiteral("no request to test: no enabled row before the first empty IP Address")
                        + (rows->isEmpty() ? QString() : QStringLiteral(" among the rows asked for")),
                    Exit_Failed);
        // An empty array and not a null value: the command ran, and the list of tested rows is
        // empty.
        return report.Finish(QJsonArray(), Exit_Failed);
    }

    // Names only when the user has MIB files: net-snmp's own modules alone do not load on Debian.
    const QStringList folders = MIB_Folders(start->settings, line.Values(QStringLiteral("mib-dir")));
    // Filled once for each OID, since several rows may ask for the same one. A failed translation
    // is kept as an empty name, which also stops it from being tried again.
    QHash<QByteArray, QString> names;
    if (!folders.isEmpty()) {
        // Each problem once in the run, and only those that keep a name from being found.
        QList<Error> problems;
        for (const Probe_Request& r : requests) {
            if (names.contains(r.oid))
                continue;
            const Translated_OID t = Translate_OID(QString::fromLatin1(r.oid), folders, verbose);
            names.insert(r.oid, t ? t->name : QString());
            // The same module problem can turn up for many OIDs, so they are gathered without
            // duplicates and told after the loop.
            for (const Error& p : Told_Problems(t, verbose))
                if (!problems.contains(p))
                    problems << p;
        }
        for (const Error& p : problems)
            report.Warning(p);
    }

    // Returns when the results are in. They are sorted by table row afterwards, so the output does
    // not depend on the order in which agents answered.
    std::vector<Probe_Result> results = Probe_And_Wait(requests, options);
    std::sort(results.begin(), results.end(),
              [](const Probe_Result& a, const Probe_Result& b) { return a.table_row < b.table_row; });
    // Holds pointers into requests, so that vector must not grow or be sorted from here on.
    QHash<int, const Probe_Request*> request_of;
    for (const Probe_Request& r : requests)
        request_of.insert(r.table_row, &r);
    bool all_fit = true;
    QJsonArray array;
    for (const Probe_Result& r : results) {
        // One row that does not fit fails the whole run, yet the loop goes on so that every row is
        // shown.
        all_fit = all_fit && r.Fits();
        // Relies on each result carrying the row of one of the requests sent; a row missing from
        // the map would give a null pointer here.
        const Probe_Request& q = *request_of.value(r.table_row);
        const QString name = names.value(q.oid);
        const QString remark = Remark_Text(r, texts);
        if (report.Json()) {
            array.append(Probe_Json(r, q, name, remark, texts));
            continue;
        }
        call.out << "row " << r.table_row + 1 << ' ' << q.agent << ' ' << q.oid;
        if (!name.isEmpty())
            call.out << " (" << name << ')';
        call.out << ": " << Outcome_Name(r.outcome);
        if (!r.value.type.isEmpty())
            call.out << ", " << r.value.type << ' ' << Value_Line(r.value);
        // The same condition as in Probe_Json: no time is printed for a request that was not sent.
        if (r.Sent())
            call.out << ", " << QString::number(r.round_trip_ms, 'f', 1) << " ms";
        if (!remark.isEmpty())
            call.out << "; " << remark;
        call.out << '\n';
    }
    // The array is filled in JSON mode only; in text mode the lines are already out and the status
    // is what matters.
    return report.Finish(array, all_fit ? Exit_Done : Exit_Failed);
}

// Translates in either direction. The text itself decides which one, so no option is needed.
int Oid_Command(const Cli_Call& call)
{
    Cli_Command_Line line(
        QStringLiteral("oid"), QStringLiteral("Translates a MIB name to its numeric OID, or a numeric OID to its name."),
        QStringLiteral("TEXT is a name (MY-MIB::myObject.0, sysDescr.0) or a numeric OID. MIB files are looked for in\n"
                       "net-snmp's default folders, the MIB folder of the configurator's options and each --mib-dir;\n"
                       "only regular files up to 16 MB are read, any other file is skipped. When TEXT cannot be\n"
                       "translated, the module problems in its way are named on standard error.\n"));
    line.Add_Argument(QStringLiteral("TEXT"), QStringLiteral("a MIB name or a numeric OID"));
    line.Add_Option(Mib_Dir_Option(QStringLiteral("searched after the configurator's")));
    line.Add_Option(Verbose_Option);
    if (const auto code = line.Parse(call.args, 1, 1, call.out, call.err))
        return *code;
    Cli_Report report(call.out, call.err, false);
    const auto start = Start(line, call, report);
    const QString text = line.Positional()[0];
    const bool verbose = line.Is_Set(QStringLiteral("verbose"));
    const Translated_OID t = Translate_OID(text, MIB_Folders(start->settings, line.Values(QStringLiteral("mib-dir"))), verbose);
    // Told before the outcome is looked at, so a problem is also named when the translation
    // worked.
    for (const Error& p : Told_Problems(t, verbose))
        report.Warning(p);
    if (!t)
        return report.Fail(t.error(), Exit_Failed);
    // Numbers in give the name, a name in gives the numbers.
    call.out << (Written_In_Numbers(text) ? t->name : t->numeric) << '\n';
    return Exit_Done;
}

// Works on two levels. For several projects the outer run checks the options, makes the output
// folder and prepares an --output for each project; the inner runs each write one file. A single
// project goes straight to the second half.
int Export_Command(const Cli_Call& call)
{
    Cli_Command_Line line(
        QStringLiteral("export"), QStringLiteral("Writes the SNMP requests of a project for spreadsheets."),
        QStringLiteral("The rows a save keeps go out under a header of the 22 attribute names. A FILE whose name\n"
                       "ends in .xlsx is a workbook, every value a text cell (no spreadsheet changes or evaluates it); any\n"
                       "other FILE, or standard output without --output, gets CSV: separator \",\", UTF-8 with a byte-order\n"
                       "mark, CRLF line ends. FILE is replaced whole.\n"));
    line.Add_Argument(QStringLiteral("PROJECT_FOLDER"), Project_Folder_Help, Several_Projects_Syntax);
    line.Add_Option(QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("the file to write; default standard output; with several\n"
                                                      "projects a folder, where each gets PROJECT.csv (or .xlsx)"),
                                       QStringLiteral("FILE")));
    line.Add_Option(QCommandLineOption(QStringLiteral("protect-formulas"),
                                       QStringLiteral("CSV: an apostrophe before each value that starts with = + - @,\n"
                                                      "a tab or CR, so that a spreadsheet does not evaluate it; the\n"
                                                      "import takes it away again")));
    line.Add_Option(QCommandLineOption(QStringLiteral("format"),
                                       QStringLiteral("with several projects: csv (default) or xlsx"), QStringLiteral("FORMAT")));
    Add_Many_Projects_Options(line, true);
    if (const auto code = line.Parse(call.args, 0, -1, call.out, call.err))
        return *code;
    // Looked at before any project is touched, so a mistyped format leaves no folder behind.
    const QString format = line.Value(QStringLiteral("format"));
    if (!format.isEmpty() && format != QLatin1String("csv") && format != QLatin1String("xlsx"))
        return line.Usage_Error(QStringLiteral("--format takes csv or xlsx, not ") + format, call.out, call.err);
    // --all counts as several even if the data folder holds one project. Without a folder the
    // files would have nowhere to go, as standard output can take just one of them.
    if ((line.Positional().size() > 1 || line.Is_Set(QStringLiteral("all"))) && line.Value(QStringLiteral("output")).isEmpty())
        return line.Usage_Error(QStringLiteral("several projects need --output FOLDER"), call.out, call.err);
    // Each project's file in the folder named, under the project's own name.
    const QString output_folder = line.Value(QStringLiteral("output"));
    if (line.Positional().size() > 1 || line.Is_Set(QStringLiteral("all")))
        QDir().mkpath(output_folder); // a folder that cannot be made is named by each project's write
    // With --output out and no --format, the folder projects/Plant gets "--output=out/Plant.csv".
    // Option and value form one argument, so a folder name that starts with a dash is not taken
    // for an option.
    const auto file_in_folder = [&](const QString& folder) {
        return QStringList{QStringLiteral("--output=") + Join_Path(output_folder, QDir(folder).dirName() + QLatin1Char('.')
                                                                   + (format.isEmpty() ? QStringLiteral("csv") : format))};
    };
    // The function above is passed only for several projects; a single one gets an empty function
    // and keeps the --output it was given.
    if (const auto code = Run_Many_Projects(line, call.workspace, Again(call, Export_Command),
                                            {line.Positional().size() > 1 || line.Is_Set(QStringLiteral("all"))
                                                 ? std::function<QStringList(const QString&)>(file_in_folder)
                                                 : std::function<QStringList(const QString&)>(),
                                             {},
                                             {QStringLiteral("json"), QStringLiteral("format"), QStringLiteral("output")}},
                                            call.out, call.err))
        return *code;
    // Only the run for a single project comes this far, and there the name of the output file
    // decides the format. The inner runs of several projects pass here too, so --format must not
    // be handed on to them.
    if (!format.isEmpty())
        return line.Usage_Error(QStringLiteral("--format is taken with several projects"), call.out, call.err);
    Cli_Report report(call.out, call.err, false);
    const auto start = Start(line, call, report);
    const QString folder = line.Positional()[0];
    const QString output = line.Value(QStringLiteral("output"));
    const bool protect_formulas = line.Is_Set(QStringLiteral("protect-formulas"));
    const auto read = Read_Project(folder);
    if (!read)
        return report.Fail(read.error(), Exit_Unreadable);
    const QString snmp_agent = Set_Files(folder).snmp_agent;
    // A reference into what read owns, which therefore has to live to the end of the function.
    const SNMP_Request_Table& table = *(*read)->table;
    if ((*read)->table_file.first_node_not_root)
        report.Warning(start->texts[Text_First_Node_Not_Root] + snmp_agent);
    if (!QFileInfo::exists(snmp_agent))
        report.Note(snmp_agent + QStringLiteral(": no such file, an empty request table is exported"));
    if (output.isEmpty()) {
        // The same bytes as the file: written past the text stream, whose decoding drops the mark.
        const QByteArray csv = SNMP_Table_Csv(table, protect_formulas);
        // What the text stream still holds must go out first, since the next write goes to the
        // device directly and would overtake it.
        call.out.flush();
        // A stream over a string has no device; then the table goes out as text.
        if (QIODevice* device = call.out.device())
            device->write(csv);
        else
            call.out << QString::fromUtf8(csv);
        return Exit_Done;
    }
    // The name's ending chooses the writer. Protection against formulas goes to the CSV writer
    // alone, because a workbook holds each value as a text cell.
    const Result<void> saved = Is_Workbook_Name(output) ? Save_SNMP_Table_Workbook(table, output, start->texts)
                                                        : Save_SNMP_Table_Csv(table, output, protect_formulas);
    if (!saved)
        return report.Fail(saved.error(), Exit_Failed);
    return Exit_Done;
}

// Reads, checks and only then saves. Each refusal returns before Save_SNMP_Table, so the project's
// requests stay as they were until the whole spreadsheet has passed.
int Import_Command(const Cli_Call& call)
{
    Cli_Command_Line line(
        QStringLiteral("import"), QStringLiteral("Replaces the SNMP requests of a project with those of a spreadsheet."),
        QStringLiteral("As the request editor's import does: a workbook (.xlsx, told by its content: the first sheet with\n"
                       "a header in its first 10 rows, each value as the sheet shows it; warnings name what a spreadsheet\n"
                       "made of the cells) or\n"
                       "CSV (separator \",\", \";\" or tab, UTF-8, UTF-16 or Windows-1252). Columns are found by their\n"
                       "header names in any order; IP_Address and OID must be there, another missing column gives every\n"
                       "row its default value (a warning says which). At most 900 rows. Refused: a value under no request\n"
                       "column, a NUL character, a row with an empty IP Address followed by rows with data (a save would\n"
                       "drop them), and a table the request editor's OK would refuse (its first message, at the\n"
                       "file's line and column of the cell: the message's table row differs by the header). A cell\n"
                       "the device would read otherwise is named in a warning at its line and column, as the OK names it.\n"
                       "SNMP_Agent.xml is replaced whole, or left as it was when anything fails. The number of rows read\n"
                       "is printed.\n"));
    line.Add_Argument(QStringLiteral("PROJECT_FOLDER"), Project_Folder_Help);
    line.Add_Argument(QStringLiteral("FILE"), QStringLiteral("a workbook (.xlsx) or a CSV file"));
    line.Add_Json_Option();
    if (const auto code = line.Parse(call.args, 2, 2, call.out, call.err))
        return *code;
    Cli_Report report(call.out, call.err, line.Json());
    const auto start = Start(line, call, report);
    const UI_Text_Table& texts = start->texts;
    const QString folder = line.Positional()[0];
    const QString file = line.Positional()[1];
    // Every refusal below ends the same way: the error is told, and the report is closed with the
    // same status.
    const auto fail = [&](const Error& error, int code) {
        report.Fail(error, code);
        return report.Finish(QJsonValue(), code);
    };
    // Checked before the spreadsheet is read, so a wrong folder is not hidden behind messages
    // about the file.
    if (!QFileInfo(folder).isDir())
        return fail(Text_Error(folder, Text_No_Such_Folder), Exit_Unreadable);
    const Input_Bytes input = Read_Input_File(file, SNMP_Csv_File_Limit);
    if (!input)
        return fail(input.error(), Exit_Unreadable);
    const Result<Imported_Table> imported = Import_SNMP_Table(*input, file, texts);
    if (!imported)
        return fail(imported.error(), Exit_Failed);
    // The import's own warnings carry no file name, so it is put in front here.
    for (const QString& warning : imported->warnings)
        report.Warning(file + QStringLiteral(": ") + warning);
    // The editor asks before its OK drops rows; here nobody is asked, so nothing is dropped.
    const SNMP_Request_Table& table = imported->table;
    // Named by the sheet's row and cell: the table's row numbers differ by the header.
    if (const int dropped = table.Rows_After_End_In_Use(); dropped > 0) {
        // The length of the leading run is also the index, counted from 0, of the empty row that
        // ends it.
        const int blank = table.Leading_Run();
        const Error place = Imported_Place(*imported, file, blank, -1, QString(), texts);
        // Uses the line in the file when it is known, else the table's row: with blank = 4 and no
        // line the message names row 5.
        return fail(Error{file, place.line, 0, texts[Text_Rows_After_End].arg(place.line > 0 ? place.line : blank + 1).arg(dropped)},
                    Exit_Failed);
    }
    // The first failing check stops the import. Its row and field are turned into a place in the
    // spreadsheet, which is where the user has to correct it.
    if (const auto checked = Controllo_dati(table, texts); !checked)
        return fail(Imported_Place(*imported, file, checked.error().row, checked.error().field, checked.error().Text(), texts), Exit_Failed);
    // What the editor's OK points out before it saves: cells the device would read otherwise.
    for (const Storage_Warning& w : SNMP_Table_Warnings(table, texts))
        report.Warning(Imported_Place(*imported, file, w.row, w.field, w.text, texts));
    // The one step that changes the project; it comes after every check and warning.
    if (const Result<void> saved = Save_SNMP_Table(table, Set_Files(folder).snmp_agent); !saved)
        return fail(Worded(saved.error(), texts[Text_Requests_Not_Saved], texts), Exit_Failed);
    if (report.Json()) {
        QJsonObject result;
        // The number stands by itself beside the message, so a script need not take it out of a
        // translated sentence.
        result[QStringLiteral("rows_read")] = imported->rows_read;
        result[QStringLiteral("message")] = imported->message;
        return report.Finish(result, Exit_Done);
    }
    call.out << imported->message << '\n';
    return Exit_Done;
}

// Declared ahead because the table below points to it, while its body searches that same table.
int Help_Command(const Cli_Call& call);

// Every command, once: its name, what it does, and its function, which declares its own options.
struct Command {
    // Plain pointers to literals, so the table needs nothing built or freed. The name is what the
    // user types, the summary the line in the general help.
    const char* name;
    const char* summary;
    // One signature for all rows. Commands from other files take their arguments singly, and the
    // small _Row functions unpack the call for them.
    int (*run)(const Cli_Call&);
    bool reads_data_folder; // the team's credentials and texts come from there: another place would give other ones
};

// The walk, diff, unpack, history, list and report declare their options in their own files.
int List_Row(const Cli_Call& call)
{
    return List_Command(call.args, call.program_folder, call.workspace, call.out, call.err);
}

// Gets no workspace, unlike the rows around it; the program folder is passed on, and the exit
// status of the report program becomes this command's.
int Report_Row(const Cli_Call& call)
{
    // Help comes from the command's own declaration, in the report program too.
    return Run_Report_Program(call.args, call.program_folder, call.out, call.err);
}

int Walk_Row(const Cli_Call& call)
{
    return Walk_Command(call.args, call.program_folder, call.workspace, call.out, call.err);
}

int History_Row(const Cli_Call& call)
{
    return History_Command(call.args, call.program_folder, call.workspace, call.out, call.err);
}

int Diff_Row(const Cli_Call& call)
{
    return Diff_Command(call.args, call.program_folder, call.workspace, call.out, call.err);
}

int Unpack_Row(const Cli_Call& call)
{
    return Unpack_Command(call.args, call.program_folder, call.workspace, call.out, call.err);
}

// The order here is the order in the general help. A new row is found and listed without further
// changes, but the sentences in General_Help on --json and on several projects name commands by
// hand. A function that dereferences the workspace must have true in the last column.
const Command Commands[] = {
    {"compile", "compile a project into a configuration image", Compile_Command, true},
    {"validate", "run the editors' checks on a project", Validate_Command, true},
    {"dump", "decode a configuration image", Dump_Command, false},
    {"diff", "compare two configurations as the converter reads them", Diff_Row, false},
    {"unpack", "recover a project from a configuration image", Unpack_Row, false},
    {"settings", "show or change the compiler's default credentials", Settings_Command, true},
    {"export", "write a project's SNMP requests as CSV or a workbook", Export_Command, false},
    {"import", "replace a project's SNMP requests with a spreadsheet's", Import_Command, false},
    {"probe", "send a project's requests to their agents as SNMP GETs", Probe_Command, true},
    {"oid", "translate between MIB names and numeric OIDs", Oid_Command, true},
    {"walk", "list every object of an agent's subtree, as snmpwalk does", Walk_Row, true},
    {"history", "list the images a project handed to the update program", History_Row, false},
    {"list", "list the projects of the data folder", List_Row, true},
    {"report", "write a commissioning report of a project as PDF", Report_Row, true},
    {"help", "show the help of the program or of a command", Help_Command, false},
};

// Exact and case-sensitive; a null pointer means that there is no such command, and both callers
// turn it into a usage error.
const Command* Find_Command(const QString& name)
{
    for (const Command& c : Commands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

const QString General_Usage = QStringLiteral("usage: sw51820-cli COMMAND [options] [ARGUMENTS]\n"
                                             "       sw51820-cli help [COMMAND] | COMMAND --help | --help | --version\n");

QString General_Help()
{
    QString text = General_Usage + QStringLiteral("Compiles, checks and inspects configurations of the SW51820 without the GUI.\n\n"
                                                  "Commands:\n");
    // Names are padded to 9 characters to line up the summaries. A longer name is not cut, it just
    // pushes its summary to the right.
    for (const Command& c : Commands)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(c.name).leftJustified(9), QString::fromLatin1(c.summary));
    return text
           + QStringLiteral("\nEvery command takes -h, --help and --lang LANGUAGE (the messages' language, default the\n"
                            "configurator's); validate, dump, diff, unpack, probe, import, walk, history and list\n"
                            "take --json; validate, compile and export take several projects or --all.\n"
                            "An error in a file is told as FILE:LINE:COLUMN: MESSAGE on standard error.\n\n")
           + Exit_Code_Help() + QStringLiteral("\nSee sw51820-cli(1).\n");
}

// Without an argument it gives the general help, with one the help of that command. Anything else
// is a usage error.
int Help_Command(const Cli_Call& call)
{
    if (call.args.isEmpty()) {
        call.out << General_Help();
        return Exit_Done;
    }
    const Command* command = Find_Command(call.args[0]);
    // An unknown first word is named as such even when more words follow; "takes one COMMAND" is
    // said only when the first word is a command.
    if (call.args.size() > 1 || !command) {
        call.err << "sw51820-cli: " << (command ? QStringLiteral("help takes one COMMAND")
                                                : QStringLiteral("unknown command: ") + call.args[0])
                 << "\nTry 'sw51820-cli --help'.\n";
        return Exit_Usage;
    }
    // "help help" is answered here. Passed on like the others, it would call this function with
    // "--help" as the command's name and end as an unknown command.
    if (command->run == Help_Command) {
        call.out << General_Help();
        return Exit_Done;
    }
    // The help comes from the command's own declaration.
    return command->run(Cli_Call{QStringList{QStringLiteral("--help")}, call.program_folder, call.workspace, call.out, call.err});
}

} // namespace

// Settles the general options first, then the command's name, then the data folder, and leaves the
// rest of the arguments to the command. The return value is the process's exit status.
int Run_Cli(const QStringList& arguments, const QString& program_folder, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        err << "sw51820-cli: missing COMMAND\n" << General_Usage << "Try 'sw51820-cli --help'.\n";
        return Exit_Usage;
    }
    const QString& name = arguments[0];
    // Only as the first argument do these ask for the general help; after a command's name they
    // are that command's own.
    if (name == QLatin1String("-h") || name == QLatin1String("--help")) {
        out << General_Help();
        return Exit_Done;
    }
    if (name == QLatin1String("--version")) {
        out << Software_Version << '\n';
        return Exit_Done;
    }
    const Command* command = Find_Command(name);
    if (!command) {
        err << "sw51820-cli: unknown command: " << name << '\n' << General_Usage << "Try 'sw51820-cli --help'.\n";
        return Exit_Usage;
    }
    // Everything after the command's name. The test for help below stops at a "--", because what
    // follows it is data: "settings community -- --help" stores the word. Without a "--", indexOf
    // gives -1 and mid(0, -1) covers the whole list.
    const QStringList args = arguments.mid(1);
    // Help is given whatever the data folder is like.
    const bool help = args.mid(0, args.indexOf(QStringLiteral("--"))).contains(QStringLiteral("--help"))
                      || args.mid(0, args.indexOf(QStringLiteral("--"))).contains(QStringLiteral("-h"));
    // Located for every command, and a failure is kept as a result and not returned at once,
    // because some commands can do without the data folder.
    const Result<Workspace> workspace = Locate_Workspace(program_folder);
    // Set before any command runs, so that those which read MIB modules find the program's own
    // folder in place.
    Use_Shipped_MIB_Folder(Shipped_MIB_Folder(program_folder));
    // A request for help gets through with an unusable data folder. The commands answer help in
    // Parse, before they touch the workspace, and that order has to stay.
    if (command->reads_data_folder && !help && !workspace) {
        err << "sw51820-cli: the data folder cannot be used: " << workspace.error().Text() << '\n';
        return Exit_Failed;
    }
    // The Cli_Call borrows args and workspace from this function, which stays active until the
    // command has returned.
    return command->run(Cli_Call{args, program_folder, workspace, out, err});
}
