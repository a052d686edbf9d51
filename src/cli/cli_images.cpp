/*
 * Compares two configurations, and rebuilds a project from an image. A comparison brings both
 * sides to image bytes first, by compiling a project folder in memory or reading an image file,
 * and then compares the bytes whatever they came from. When projects are set against what they
 * last sent, the diff command calls itself once per project with an image and a folder as plain
 * arguments, possibly on several threads. Unpacking does all its decoding and checking before it
 * writes to disk.
 */
#include "cli/cli_images.h"

#include "cli/cli_history.h"
#include "cli/cli_many.h"
#include "cli/cli_parser.h"
#include "compiler/compile_project.h"
#include "compiler/compiler.h"
#include "compiler/compiler_settings.h"
#include "compiler/configuration_image.h"
#include "compiler/image_comparison.h"
#include "compiler/image_unpack.h"
#include "format/snmp_request_table.h"
#include "format/snmp_table_comparison.h"
#include "update/sent_images.h"
#include "workspace/input_file.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QFileInfo>
#include <algorithm>
#include <QJsonObject>
#include <memory>

namespace {

// One side of a comparison: a project compiled in memory, or an image file as it stands.
struct Side {
    // The path after any @N has been resolved; it names the side in errors and in the JSON result.
    QString name;
    QByteArray image;
    std::unique_ptr<SNMP_Request_Table> table; // a project's, as the editor reads it
};

// The kind of side is decided by the path alone: a folder is compiled, anything else is read as an
// image. The table is set exactly when the path is a folder, which the --table comparison relies
// on.
Result<Side> Read_Side(const QString& path, const Result<Workspace>& workspace, const UI_Text_Table& texts, Cli_Report& report)
{
    Side side{path, {}, nullptr};
    if (!QFileInfo(path).isDir()) {
        Input_Bytes bytes = Read_Input_File_Of_Size(path, Image_Size);
        if (!bytes)
            return bytes.error();
        side.image = *std::move(bytes);
        return side;
    }
    // Asked for only here, so two image files can be compared even when the workspace could not be
    // loaded.
    if (!workspace)
        return workspace.error();
    const Result<Compiler_Settings> settings = Load_Compiler_Settings(workspace->compiler_settings_file);
    if (!settings)
        return settings.error();
    // What the converter would get: compiled as "Update Device" does, nothing written; a check that
    // would stop the update is told.
    if (const Result<void> checked = Check_Project(path, texts); !checked)
        report.Warning(checked.error());
    const Project_Files files = Set_Files(path);
    Result<QByteArray> compiled = Compile_Configuration(files.par_gen, files.snmp_agent, *settings, texts);
    if (!compiled) {
        Error error = compiled.error();
        // The compiler may report an error without a file; the project's path is put in so that
        // the message tells which of the two sides failed.
        if (error.file.isEmpty())
            error.file = path;
        return error;
    }
    side.image = *std::move(compiled);
    // Loaded for every project side, with or without --table, so an SNMP_Agent.xml that does not
    // load fails the side in both cases.
    side.table = std::make_unique<SNMP_Request_Table>();
    if (const Result<SNMP_Table_File> loaded = Load_SNMP_Table(*side.table, files.snmp_agent); !loaded)
        return loaded.error();
    return side;
}

} // namespace

// Runs in one of two modes. With --sent or --all, each project becomes a new call of this function
// with two paths; otherwise the two positional arguments are compared directly. Exit_Failed stands
// for "different" here, so errors in reading or comparing a side must use Exit_Unreadable to stay
// distinguishable.
int Diff_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                 QTextStream& out, QTextStream& err)
{
    Cli_Command_Line line(
        QStringLiteral("diff"), QStringLiteral("Compares two configurations as the converter reads them."),
        QStringLiteral("A and B are each a project folder, compiled in memory as \"Update Device\" would (nothing is\n"
                       "written; a check that would stop the update is a warning), or a configuration image.\n"
                       "Parameters are compared field by field. Requests are paired by what they ask (agent, version,\n"
                       "OID), so one inserted row is one added request: added, removed, moved (out of their order\n"
                       "among the others) and changed, each field old -> new. Communities and passwords are only said\n"
                       "to have changed. Record numbers (#N) are those dump prints.\n"
                       "Exit 0 when the images are identical, 1 when they differ, 3 when one cannot be read or is not\n"
                       "a valid image (its checksum or its layout is named).\n"
                       "With --sent (or --all) the arguments are project folders instead, each compared with the last\n"
                       "image it handed to the update program with the configuration (see history): one line per\n"
                       "project, \"same\" or \"different\" with the comparison's first line, then a summary; a project\n"
                       "that sent nothing yet is different.\n"));
    line.Add_Argument(QStringLiteral("A"), QStringLiteral("the old configuration: a project folder, an image, or\n"
                                                          "PROJECT_FOLDER@N, the image number N of history (1 the newest)"));
    line.Add_Argument(QStringLiteral("B"), QStringLiteral("the new configuration: the same forms as A"));
    line.Add_Option(QCommandLineOption(QStringLiteral("table"),
                                       QStringLiteral("also compare the two projects' SNMP_Agent.xml row by row (disabled\n"
                                                      "rows, Mnemonics and texts as typed, which the image does not hold);\n"
                                                      "A and B must be project folders, and any difference exits 1")));
    line.Add_Option(QCommandLineOption(QStringLiteral("sent"),
                                       QStringLiteral("each PROJECT_FOLDER given (or with --all every project) against the\n"
                                                      "last image it handed to the update program with the configuration")));
    line.Add_Json_Option();
    // False because Add_Json_Option has already registered --json for this command.
    Add_Many_Projects_Options(line, false);
    // The number of arguments depends on the mode, so the parser accepts any number and each mode
    // checks its own count further down.
    if (const auto code = line.Parse(args, 0, -1, out, err))
        return *code;
    if (line.Is_Set(QStringLiteral("sent")) || line.Is_Set(QStringLiteral("all"))) {
        // A project against what it last sent: the newest kept image that carried the configuration.
        const One_Project_Run against_sent = [&](const QStringList& project_args, QTextStream& o, QTextStream& e) {
            // The arguments end in "--" and the folder, both from Run_Many_Projects and from the
            // single call below; the last entry is read here and the last two are cut off for the
            // options.
            const QString folder = project_args.last();
            const std::vector<Sent_Image> sent = Sent_Images(folder);
            // Searches from the newest end. If the newest of three images did not carry the
            // configuration and the second newest did, the second newest is the one compared.
            const auto last = std::find_if(sent.rbegin(), sent.rend(), [](const Sent_Image& s) { return s.Configuration_Written(); });
            QStringList options = project_args.mid(0, project_args.size() - 2);
            // Without this the inner Diff_Command would enter the --sent branch again and never
            // reach the comparison. --all and --jobs have already been left out by whoever built
            // the arguments.
            options.removeAll(QStringLiteral("--sent"));
            if (last == sent.rend()) {
                // Needs a report of its own, since this path ends before the inner command would
                // create one; JSON mode is recognised by the option's spelling in the argument
                // list.
                Cli_Report none(o, e, options.contains(QStringLiteral("--json")));
                none.Fail(Error{folder, 0, 0, QStringLiteral("no image with the configuration was sent from this project yet")},
                          Exit_Failed);
                return none.Finish(QJsonValue(), Exit_Failed);
            }
            // The kept image goes first, as the old side, so the changes read as what was edited
            // since it was sent. It is an existing path, so Kept_Image_Path hands it on unchanged.
            return Diff_Command(options + QStringList{QStringLiteral("--"), last->image_path, folder}, program_folder,
                                workspace, o, e);
        };
        Many_Projects words;
        words.done_word = QStringLiteral("same");
        words.failed_word = QStringLiteral("different");
        // No value means exactly one folder was named without --all. It is then run straight on
        // the caller's streams and shows the full comparison instead of one summary line.
        if (const auto code = Run_Many_Projects(line, workspace, against_sent, words, out, err))
            return *code;
        QStringList one = line.Options_As_Arguments({QStringLiteral("all"), QStringLiteral("jobs")});
        // first() is valid because an empty list with no --all has already ended as a usage error
        // in Run_Many_Projects.
        return against_sent(one << QStringLiteral("--") << line.Positional().first(), out, err);
    }
    // Fewer than two is reported as missing; with three or more, the third is named as the
    // unexpected one.
    if (line.Positional().size() != 2)
        return line.Usage_Error(line.Positional().size() < 2 ? QStringLiteral("missing arguments")
                                                             : QStringLiteral("unexpected argument: ") + line.Positional().at(2),
                                out, err);
    Cli_Report report(out, err, line.Json());
    UI_Text_Table texts;
    Load_Cli_Settings(texts, workspace, program_folder, line.Value(QStringLiteral("lang")), report);
    // A copy, because the loop below replaces each @N form with the image's path.
    QStringList paths = line.Positional();
    // An image the project kept of an update, by its number in history.
    for (QString& path : paths) {
        const Result<QString> kept = Kept_Image_Path(path);
        if (!kept) {
            report.Fail(kept.error(), Exit_Unreadable);
            return report.Finish(QJsonValue(), Exit_Unreadable);
        }
        path = *kept;
    }
    const bool with_table = line.Is_Set(QStringLiteral("table"));
    // Tested after the @N forms are resolved: PROJECT@1 has become an image path by now and is
    // refused, as an image holds no table. Passing this test also means both Side tables will be
    // set.
    if (with_table && !(QFileInfo(paths[0]).isDir() && QFileInfo(paths[1]).isDir()))
        return line.Usage_Error(QStringLiteral("--table compares two project folders"), out, err);
    // Every error from here on exits with Exit_Unreadable, because 1 would be read as "the
    // configurations differ".
    const auto fail = [&](const Error& error) {
        report.Fail(error, Exit_Unreadable);
        return report.Finish(QJsonValue(), Exit_Unreadable);
    };
    // The old side is read first and a failure ends the command, so B is not compiled when A is
    // bad.
    const Result<Side> a = Read_Side(paths[0], workspace, texts, report);
    if (!a)
        return fail(a.error());
    const Result<Side> b = Read_Side(paths[1], workspace, texts, report);
    if (!b)
        return fail(b.error());
    const Result<Image_Comparison> compared = Compare_Images(a->image, b->image, a->name, b->name);
    if (!compared)
        return fail(compared.error());
    std::optional<Table_Comparison> tables;
    if (with_table)
        tables = Compare_Tables(*a->table, *b->table);
    // With --table, two projects that differ only in a disabled row compile to identical images
    // but still count as different, and the command exits with 1.
    const bool same = compared->Identical() && (!tables || tables->Same());
    const int code = same ? Exit_Done : Exit_Failed;
    if (report.Json()) {
        QJsonObject result = Comparison_Json(*compared);
        result[QStringLiteral("old")] = a->name;
        result[QStringLiteral("new")] = b->name;
        if (tables)
            result[QStringLiteral("table")] = Table_Comparison_Json(*tables);
        return report.Finish(result, code);
    }
    out << Comparison_Report(*compared, texts);
    if (tables)
        out << Table_Comparison_Report(*tables, texts);
    return code;
}

// Reads, unpacks and writes in that order, and each step runs only when the one before it
// succeeded. A refused image therefore leaves no folder behind.
int Unpack_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                   QTextStream& out, QTextStream& err)
{
    Cli_Command_Line line(
        QStringLiteral("unpack"), QStringLiteral("Recovers a project from a configuration image."),
        QStringLiteral("Writes ParGen.xml and SNMP_Agent.xml into NEW_PROJECT (a folder that must not exist; it is\n"
                       "created with an empty bin folder) so that compiling them gives IMAGE byte for byte: the files\n"
                       "are compiled before anything is written. An image keeps no disabled row, no Mnemonic, no\n"
                       "gateway that is not used and no text as it was typed (02 comes back as 2, int as Int).\n"
                       "An image that fails its checksum or its layout, or one that no project gives exactly, is refused\n"
                       "with the reason, and nothing is written.\n"));
    line.Add_Argument(QStringLiteral("IMAGE"), QStringLiteral("a configuration image (bank.bin)"));
    line.Add_Argument(QStringLiteral("NEW_PROJECT"), QStringLiteral("the project folder to create"));
    line.Add_Json_Option();
    if (const auto code = line.Parse(args, 2, 2, out, err))
        return *code;
    Cli_Report report(out, err, line.Json());
    UI_Text_Table texts;
    Load_Cli_Settings(texts, workspace, program_folder, line.Value(QStringLiteral("lang")), report);
    const QString image_path = line.Positional()[0];
    const QString folder = line.Positional()[1];
    // Takes the error by value so that the image's path can be filled in where none is named. The
    // code is a parameter because a refusal and an unreadable file exit differently.
    const auto fail = [&](Error error, int code) {
        if (error.file.isEmpty())
            error.file = image_path;
        report.Fail(error, code);
        return report.Finish(QJsonValue(), code);
    };
    const QFileInfo info(image_path);
    // Separates two failures that the read below reports alike: an existing file of another size
    // is no valid image and exits 1, while a missing file, or one of the right size that cannot be
    // read, exits 3.
    const bool other_length = info.isFile() && info.size() != Image_Size;
    const Input_Bytes image = Read_Input_File_Of_Size(image_path, Image_Size);
    if (!image)
        return fail(image.error(), other_length ? Exit_Failed : Exit_Unreadable);
    const Result<Unpacked_Project> unpacked = Unpack_Image(*image, texts);
    if (!unpacked)
        return fail(unpacked.error(), Exit_Failed);
    if (const Result<void> written = Write_Unpacked_Project(*unpacked, folder); !written)
        return fail(written.error(), Exit_Failed);
    // What an image cannot hold is told in both modes: as the field not_kept in JSON, and as a
    // note after the result line in text.
    if (report.Json())
        return report.Finish(QJsonObject{{QStringLiteral("project"), folder},
                                         {QStringLiteral("requests"), unpacked->requests},
                                         {QStringLiteral("not_kept"), texts[Text_Not_In_Image]}},
                             Exit_Done);
    out << folder << ": " << texts[Text_Unpacked].arg(unpacked->requests) << '\n';
    report.Note(texts[Text_Not_In_Image]);
    return Exit_Done;
}
