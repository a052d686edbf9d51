#include "cli/cli_commands.h"
#include "cli/cli_walk.h"

#include "compiler/compile_project.h"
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
#include "snmp/mib_objects.h"
#include "snmp/mib_translator.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/numeric_oid.h"
#include "snmp/probe_request.h"
#include "snmp/probe_texts.h"
#include "workspace/application_settings.h"
#include "workspace/input_file.h"
#include "workspace/product_identity.h"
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

const char* const General_Usage =
    "usage: sw51820-cli compile PROJECT_FOLDER [--output FILE] [--no-check]\n"
    "       sw51820-cli validate PROJECT_FOLDER [--mib-dir DIR]...\n"
    "       sw51820-cli dump [--json] IMAGE\n"
    "       sw51820-cli settings [NAME [VALUE]]\n"
    "       sw51820-cli export PROJECT_FOLDER [--output FILE] [--protect-formulas]\n"
    "       sw51820-cli import PROJECT_FOLDER FILE\n"
    "       sw51820-cli probe PROJECT_FOLDER [--rows 1-20,35] [--timeout MS] [--port N] [--json] [--mib-dir DIR]...\n"
    "                         [--verbose]\n"
    "       sw51820-cli oid [--mib-dir DIR]... [--verbose] TEXT\n"
    "       sw51820-cli walk AGENT [--version 1|2|3] [--community C | --user U --level L ...] [--json] [START]\n"
    "       sw51820-cli COMMAND --help\n"
    "       sw51820-cli --version\n";

const char* const Compile_Usage =
    "usage: sw51820-cli compile PROJECT_FOLDER [--output FILE] [--no-check]\n"
    "Compiles ParGen.xml and SNMP_Agent.xml of PROJECT_FOLDER into a configuration image, as\n"
    "\"Update Device\" does. FILE defaults to PROJECT_FOLDER/bin/bank.bin. The default credentials come\n"
    "from Compiler.xml in the data folder (see the settings command).\n"
    "The checks of validate run first: a failing check stops with its message and no image is written.\n"
    "  --no-check  build the image without those checks (a value a check refuses goes into the image as read)\n"
    "Exit 0 when the image was written, 1 when a check fails, a file cannot be read or the image cannot be\n"
    "built or written.\n";

const char* const Validate_Usage =
    "usage: sw51820-cli validate PROJECT_FOLDER [--mib-dir DIR]...\n"
    "Runs the checks of the OK buttons of \"Set Communication\" and of the SNMP request editor on\n"
    "ParGen.xml and SNMP_Agent.xml of PROJECT_FOLDER. Prints OK, or the first failing check's message\n"
    "exactly as the editor shows it, in the language chosen in the configurator beside this program.\n"
    "A missing file is checked as the editor shows it: ParGen.xml as the default values, SNMP_Agent.xml\n"
    "as an empty table; a remark on standard error says so.\n"
    "Values the device cannot store as typed (characters above code 255, Num Bytes above 255) and\n"
    "credentials that are sent empty (the community of a version 1 or 2 row, the user of a version 3\n"
    "row, a password its security level uses) give a line \"warning: ...\" each on standard error;\n"
    "they do not change the exit code.\n"
    "With MIB files in the MIB folder of the configurator's options or a --mib-dir (may be given again),\n"
    "each enabled row is checked against their objects too, each finding a warning line: an OID that\n"
    "names no object, a scalar without its .0, an object that cannot be read, a Type that does not fit\n"
    "the syntax, a Num Bytes smaller than the syntax needs.\n"
    "Exit 0 valid, 1 a check fails, 3 a file cannot be read or parsed (file, line and column on\n"
    "standard error), 2 usage error.\n";

const char* const Dump_Usage =
    "usage: sw51820-cli dump [--json] IMAGE\n"
    "Decodes a configuration image: the parameter block, every used request with its flags and strings,\n"
    "and whether length, layout, addresses and checksum are valid. --json prints the same as JSON.\n"
    "Exit 0 for a valid image, 1 when the file cannot be read or is not a valid image.\n";

const char* const Settings_Usage =
    "usage: sw51820-cli settings [NAME [VALUE]]\n"
    "Shows or changes the compiler's default credentials, kept in Compiler.xml in the data folder:\n"
    "  community  community of a version 1 or 2 request whose row has no Community_String attribute\n"
    "  auth_pass  authentication password of a version 3 request whose row has no Auth_Pass attribute\n"
    "  priv_pass  privacy password of a version 3 request whose row has no Priv_Pass attribute\n"
    "The editor and import write every attribute, so an empty cell is compiled empty, not as a default.\n"
    "Without NAME all three are shown; with NAME its value; with NAME and VALUE the value is saved.\n"
    "The data folder is $SW51820_HOME when set (it must be an existing folder), else this program's folder\n"
    "when it can be written, else $XDG_DATA_HOME/sw51820 (by default ~/.local/share/sw51820).\n";

const char* const Probe_Usage =
    "usage: sw51820-cli probe PROJECT_FOLDER [--rows 1-20,35] [--timeout MS] [--port N] [--json] [--mib-dir DIR]...\n"
    "                         [--verbose]\n"
    "Sends each enabled request of PROJECT_FOLDER from this computer to its agent as an SNMP GET, exactly\n"
    "as the converter will send it: the project is compiled in memory (nothing is written) with the default\n"
    "credentials of Compiler.xml. Rows whose Mode is Set or Trap are read with a GET too; nothing is ever\n"
    "written to an agent. Prints one line per row, or a JSON array with --json. An OCTET STRING is shown\n"
    "as snmpget shows it: as text in quotes with C escapes (\"A\\nB\") when every byte is printable, else\n"
    "as hex bytes (80 81 FE FF); in JSON \"form\" says which of the two \"value\" holds and \"hex\" gives\n"
    "the exact bytes of every string and Opaque.\n"
    "  --rows     table rows to test (from 1), e.g. 1-20,35; default every enabled row\n"
    "  --timeout  time-out of one attempt in ms (one retry follows); default the configurator's option (1000)\n"
    "  --port     the agents' UDP port, default 161\n"
    "  --mib-dir  a folder of MIB files for the names of the OIDs; may be given again; the folder of the\n"
    "             configurator's options is searched too\n"
    "  --verbose  every MIB module problem met, not only those that keep an OID from its name\n"
    "Exit 0 when every tested row answered with a value that fits its Type and Num Bytes, 1 otherwise\n"
    "(also when no row is left to test) or when the project cannot be compiled, 2 usage error.\n";

const char* const Oid_Usage =
    "usage: sw51820-cli oid [--mib-dir DIR]... [--verbose] TEXT\n"
    "Translates a MIB name (MY-MIB::myObject.0, sysDescr.0) to its numeric OID, or a numeric OID to its\n"
    "name. MIB files are looked for in net-snmp's default folders, the MIB folder of the configurator's\n"
    "options and each --mib-dir; only regular files up to 16 MB are read, any other file is skipped.\n"
    "When TEXT cannot be translated, the module problems in its way are named on standard error;\n"
    "--verbose names every problem met.\n"
    "Exit 0 translated, 1 not translated (the reason on standard error), 2 usage error.\n";

const char* const Export_Usage =
    "usage: sw51820-cli export PROJECT_FOLDER [--output FILE] [--protect-formulas]\n"
    "Writes the SNMP requests of PROJECT_FOLDER/SNMP_Agent.xml for spreadsheets: the rows a save keeps,\n"
    "under a header of the 22 attribute names. A FILE whose name ends in .xlsx is a workbook, every value\n"
    "a text cell (no spreadsheet changes or evaluates it); any other FILE, or standard output without\n"
    "--output, gets CSV: separator \",\", UTF-8 with a byte-order mark, CRLF line ends. FILE is replaced whole.\n"
    "  --protect-formulas  CSV: an apostrophe before each value that starts with = + - @, a tab or CR,\n"
    "                      so that a spreadsheet does not evaluate it; the import takes it away again\n"
    "Exit 0 when written, 1 when SNMP_Agent.xml cannot be read or FILE cannot be written.\n";

const char* const Import_Usage =
    "usage: sw51820-cli import PROJECT_FOLDER FILE\n"
    "Replaces the SNMP requests of PROJECT_FOLDER/SNMP_Agent.xml with those of FILE, as the request\n"
    "editor's import does: a workbook (.xlsx, told by its content: the first sheet) or CSV (separator\n"
    "\",\", \";\" or tab, UTF-8, UTF-16 or Windows-1252). Columns are found by their header names in any\n"
    "order; IP_Address and OID must be there, another missing column gives every row its default value\n"
    "(a warning on standard error says which). At most 900 rows. Refused: a value under no request\n"
    "column, a NUL character, a row with an empty IP Address followed by rows with data (a save would\n"
    "drop them), and a table the request editor's OK would refuse (its first message on standard error).\n"
    "SNMP_Agent.xml is replaced whole, or left as it was when anything fails.\n"
    "Exit 0 imported (the number of rows read on standard output), 1 refused or SNMP_Agent.xml cannot be\n"
    "written, 2 usage error.\n";

int Usage_Error(QTextStream& err, const char* usage, const QString& what)
{
    if (!what.isEmpty())
        err << "sw51820-cli: " << what << '\n';
    err << usage;
    return 2;
}

int Fail(QTextStream& err, const QString& message)
{
    err << "sw51820-cli: " << message << '\n';
    return 1;
}

// PROJECT_FOLDER [--output FILE]: the reason when the arguments are not that, else empty.
QString Read_Folder_And_Output(const QStringList& args, QString& folder, QString& output)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--output")) {
            if (i + 1 >= args.size())
                return QStringLiteral("--output needs a file");
            output = args[++i];
        } else if (a.startsWith(QLatin1String("--output="))) {
            output = a.mid(9);
        } else if (a.startsWith(QLatin1Char('-')) || !folder.isEmpty()) {
            return QStringLiteral("unexpected argument: ") + a;
        } else {
            folder = a;
        }
    }
    return folder.isEmpty() ? QStringLiteral("missing PROJECT_FOLDER") : QString();
}

int Compile_Command(const QStringList& args, const QString& program_folder, QTextStream& out, QTextStream& err)
{
    QString folder;
    QString output;
    QStringList rest = args;
    const Project_Checks checks = rest.removeAll(QStringLiteral("--no-check")) > 0 ? Project_Checks::Skip
                                                                                 : Project_Checks::Run;
    if (const QString wrong = Read_Folder_And_Output(rest, folder, output); !wrong.isEmpty())
        return Usage_Error(err, Compile_Usage, wrong);
    const Image_Target target = output.isEmpty() ? Image_Target::Project_Image : Image_Target::User_Named_File;
    if (output.isEmpty())
        output = Set_Files(folder).bank_bin;
    const UI_Text_Table texts;
    const Project_Compile_Result result =
        Compile_Project(folder, Locate_Workspace(program_folder).compiler_settings_file, output, texts, target, checks);
    if (!result.ok())
        return Fail(err, result.error);
    if (!result.warning.isEmpty())
        err << "warning: " << result.warning << '\n';
    const auto count = qFromLittleEndian<uint32_t>(result.image.constData() + Request_Area_Size + Request_Count_Offset);
    out << output << ": " << result.image.size() << " bytes, " << count << " requests\n";
    return 0;
}

// A project file that cannot be read: what the editor would refuse to open.
constexpr int Exit_Unreadable = 3;

bool Option_Value(const QStringList& args, qsizetype& i, const char* name, QString* value);
QStringList MIB_Folders(const Application_Settings& settings, const QStringList& given);

int Validate_Command(const QStringList& args, const QString& program_folder, QTextStream& out, QTextStream& err)
{
    QString folder;
    QStringList mib_dirs;
    QString value;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--mib-dir") || a.startsWith(QLatin1String("--mib-dir="))) {
            if (!Option_Value(args, i, "--mib-dir", &value))
                return Usage_Error(err, Validate_Usage, QStringLiteral("--mib-dir needs a folder"));
            mib_dirs << value;
            continue;
        }
        if (a.startsWith(QLatin1Char('-')) || !folder.isEmpty())
            return Usage_Error(err, Validate_Usage, QStringLiteral("unexpected argument: ") + a);
        folder = a;
    }
    if (folder.isEmpty())
        return Usage_Error(err, Validate_Usage, QStringLiteral("missing PROJECT_FOLDER"));
    if (!QFileInfo(folder).isDir()) {
        err << "sw51820-cli: " << folder << ": no such folder\n";
        return Exit_Unreadable;
    }

    // The messages as the editors show them: in the language the configurator uses.
    const Workspace workspace = Locate_Workspace(program_folder);
    Application_Settings settings = Load_Setting(workspace.settings_file);
    UI_Text_Table texts;
    // A refused language file leaves the English texts; say why rather than switch in silence.
    if (const QString refused = Load_Language(texts, settings, workspace.Language_Folders()); !refused.isEmpty())
        err << "sw51820-cli: " << refused << '\n';

    const Project_Files files = Set_Files(folder);
    const Par_Gen_Load_Result parameters = Load_Par_Gen(files.par_gen);
    if (!parameters.values) {
        err << "sw51820-cli: " << parameters.error << '\n';
        return Exit_Unreadable;
    }
    const auto table = std::make_unique<SNMP_Request_Table>();
    QString error;
    bool first_node_not_root = false;
    if (!Load_SNMP_Table(*table, files.snmp_agent, &error, &first_node_not_root)) {
        err << "sw51820-cli: " << error << '\n';
        return Exit_Unreadable;
    }
    if (first_node_not_root)
        err << "warning: " << texts[Text_First_Node_Not_Root] << files.snmp_agent << '\n';
    // XML makes a default of the DOCTYPE part of every row, so it reaches the image unseen in the file.
    for (const QString& d : SNMP_Doctype_Defaults(files.snmp_agent))
        err << "warning: " << files.snmp_agent << ": a value the rows do not hold comes from the DOCTYPE's default: "
            << d << '\n';
    if (!QFileInfo::exists(files.par_gen))
        err << "sw51820-cli: " << files.par_gen << ": no such file, the default values are checked\n";
    if (!QFileInfo::exists(files.snmp_agent))
        err << "sw51820-cli: " << files.snmp_agent << ": no such file, an empty request table is checked\n";

    // What the device would not store as typed is reported whatever the checks say.
    std::vector<Storage_Warning> warnings = Par_Gen_Warnings(*parameters.values, texts);
    for (Storage_Warning& w : SNMP_Table_Warnings(*table, texts))
        warnings.push_back(std::move(w));
    // As the probe: only the user's MIB files, since net-snmp's own modules alone do not load on Debian.
    if (const QStringList mib_folders = MIB_Folders(settings, mib_dirs); !mib_folders.isEmpty()) {
        const MIB_Objects mib = Read_MIB_Objects(mib_folders);
        for (Storage_Warning& w : MIB_Checks(mib.objects).Table_Warnings(*table, texts))
            warnings.push_back(std::move(w));
        std::stable_sort(warnings.begin(), warnings.end(), [](const Storage_Warning& a, const Storage_Warning& b) {
            return a.row != b.row ? a.row < b.row : a.field < b.field;
        });
    }
    for (const Storage_Warning& w : warnings)
        err << "warning: " << w.text << '\n';

    if (const std::optional<Par_Gen_Failure> failure = Controllo_Dati(*parameters.values)) {
        out << texts[failure->message] << '\n';
        err << "sw51820-cli: " << files.par_gen << ": not valid\n";
        return 1;
    }
    if (const auto failure = Controllo_dati(*table, texts)) {
        out << failure->message << '\n';
        err << "sw51820-cli: " << files.snmp_agent << ": not valid\n";
        return 1;
    }
    out << "OK\n";
    return 0;
}

int Dump_Command(const QStringList& args, QTextStream& out, QTextStream& err)
{
    bool json = false;
    QString path;
    for (const QString& a : args) {
        if (a == QLatin1String("--json"))
            json = true;
        else if (a.startsWith(QLatin1Char('-')) || !path.isEmpty())
            return Usage_Error(err, Dump_Usage, QStringLiteral("unexpected argument: ") + a);
        else
            path = a;
    }
    if (path.isEmpty())
        return Usage_Error(err, Dump_Usage, QStringLiteral("missing IMAGE"));
    // Every image has the same length, so anything else is refused before a byte is read.
    const Input_Bytes input = Read_Input_File_Of_Size(path, Image_Size);
    if (!input.ok())
        return Fail(err, input.error);
    const Image_Dump dump = Decode_Image(input.bytes);
    if (json)
        out << QString::fromUtf8(Image_Dump_Json(dump));
    else
        out << Image_Dump_Text(dump);
    if (!dump.Valid())
        return Fail(err, path + QStringLiteral(": not a valid configuration image: ") + dump.problems.join(QStringLiteral("; ")));
    return 0;
}

int Settings_Command(const QStringList& all_args, const QString& program_folder, QTextStream& out, QTextStream& err)
{
    // "--" lets a value start with a dash.
    QStringList args;
    bool options_done = false;
    for (const QString& a : all_args) {
        if (!options_done && a == QLatin1String("--"))
            options_done = true;
        else if (!options_done && a.startsWith(QLatin1Char('-')))
            return Usage_Error(err, Settings_Usage, QStringLiteral("unexpected argument: ") + a);
        else
            args << a;
    }
    if (args.size() > 2)
        return Usage_Error(err, Settings_Usage, QStringLiteral("too many arguments"));

    // Saving one value over a broken file would silently put the factory values back for the others.
    const Workspace workspace = Locate_Workspace(program_folder);
    const Compiler_Settings_Load_Result loaded = Load_Compiler_Settings(workspace.compiler_settings_file);
    if (!loaded.settings)
        return Fail(err, QStringLiteral("the settings cannot be read: ") + loaded.error);
    Compiler_Settings settings = *loaded.settings;
    if (args.isEmpty()) {
        for (const Compiler_Setting& s : Compiler_Setting_Names)
            out << s.name << '=' << settings.*s.value << '\n';
        return 0;
    }
    const Compiler_Setting* chosen = nullptr;
    for (const Compiler_Setting& s : Compiler_Setting_Names)
        if (args[0] == QLatin1String(s.name))
            chosen = &s;
    if (!chosen)
        return Usage_Error(err, Settings_Usage, QStringLiteral("unknown setting: ") + args[0]);
    if (args.size() == 2) {
        settings.*chosen->value = args[1];
        QString error;
        QDir().mkpath(workspace.data_folder); // the first save may come before the GUI ever ran
        if (!Save_Compiler_Settings(settings, workspace.compiler_settings_file, &error))
            return Fail(err, QStringLiteral("the settings could not be saved: ") + error);
    }
    out << chosen->name << '=' << settings.*chosen->value << '\n';
    return 0;
}

// "1-20,35" as table row indexes from 0; false for anything else.
bool Parse_Rows(const QString& text, QSet<int>* rows)
{
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        bool ok_first = false;
        bool ok_last = false;
        const int first = ends[0].trimmed().toInt(&ok_first);
        const int last = ends.size() == 2 ? ends[1].trimmed().toInt(&ok_last) : first;
        if (ends.size() > 2 || !ok_first || (ends.size() == 2 && !ok_last) || first < 1 || last < first
            || last > SNMP_Table_Rows)
            return false;
        for (int r = first; r <= last; ++r)
            rows->insert(r - 1);
    }
    return true;
}

// A value that takes the next argument or follows "=".
bool Option_Value(const QStringList& args, qsizetype& i, const char* name, QString* value)
{
    const QString option = QString::fromLatin1(name);
    if (args[i] == option) {
        if (i + 1 >= args.size())
            return false;
        *value = args[++i];
        return true;
    }
    if (args[i].startsWith(option + QLatin1Char('='))) {
        *value = args[i].mid(option.size() + 1);
        return true;
    }
    return false;
}

QStringList MIB_Folders(const Application_Settings& settings, const QStringList& given)
{
    QStringList folders;
    if (!settings.mib_folder.isEmpty())
        folders << settings.mib_folder;
    return folders + given;
}

int Probe_Command(const QStringList& args, const QString& program_folder, QTextStream& out, QTextStream& err)
{
    QString folder;
    std::optional<QString> rows_text; // given but empty is an error, not every row
    QString value;
    QStringList mib_dirs;
    bool json = false;
    bool verbose = false;
    std::optional<int> timeout;
    Probe_Options options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--rows") || a.startsWith(QLatin1String("--rows="))) {
            if (!Option_Value(args, i, "--rows", &value))
                return Usage_Error(err, Probe_Usage, QStringLiteral("--rows needs a list of rows"));
            rows_text = value;
        } else if (a == QLatin1String("--timeout") || a.startsWith(QLatin1String("--timeout="))) {
            bool ok = false;
            const int ms = Option_Value(args, i, "--timeout", &value) ? value.toInt(&ok) : 0;
            if (!ok || ms < Application_Settings::Min_Probe_Timeout_Ms || ms > Application_Settings::Max_Probe_Timeout_Ms)
                return Usage_Error(err, Probe_Usage,
                                   QStringLiteral("--timeout needs a number of ms from %1 to %2")
                                       .arg(Application_Settings::Min_Probe_Timeout_Ms)
                                       .arg(Application_Settings::Max_Probe_Timeout_Ms));
            timeout = ms;
        } else if (a == QLatin1String("--port") || a.startsWith(QLatin1String("--port="))) {
            bool ok = false;
            options.port = Option_Value(args, i, "--port", &value) ? value.toInt(&ok) : 0;
            if (!ok || options.port < 1 || options.port > 65535)
                return Usage_Error(err, Probe_Usage, QStringLiteral("--port needs a UDP port from 1 to 65535"));
        } else if (a == QLatin1String("--mib-dir") || a.startsWith(QLatin1String("--mib-dir="))) {
            if (!Option_Value(args, i, "--mib-dir", &value))
                return Usage_Error(err, Probe_Usage, QStringLiteral("--mib-dir needs a folder"));
            mib_dirs << value;
        } else if (a == QLatin1String("--verbose")) {
            verbose = true;
        } else if (a.startsWith(QLatin1Char('-')) || !folder.isEmpty()) {
            return Usage_Error(err, Probe_Usage, QStringLiteral("unexpected argument: ") + a);
        } else {
            folder = a;
        }
    }
    if (folder.isEmpty())
        return Usage_Error(err, Probe_Usage, QStringLiteral("missing PROJECT_FOLDER"));
    QSet<int> rows;
    if (rows_text && !Parse_Rows(*rows_text, &rows))
        return Usage_Error(err, Probe_Usage, QStringLiteral("--rows takes rows from 1 to 900, e.g. 1-20,35: ") + *rows_text);

    const Workspace workspace = Locate_Workspace(program_folder);
    const Application_Settings settings = Load_Setting(workspace.settings_file);
    options.timeout_ms = timeout.value_or(settings.probe_timeout_ms);
    const UI_Text_Table texts;
    Probe_Requests_Result built = Build_Probe_Requests_For_Project(folder, workspace.compiler_settings_file, texts);
    if (!built.ok())
        return Fail(err, built.error);
    std::vector<Probe_Request> requests;
    QSet<int> compiled;
    for (const Probe_Request& r : built.requests) {
        compiled.insert(r.table_row);
        if (rows.isEmpty() || rows.contains(r.table_row))
            requests.push_back(r);
    }
    QList<int> skipped(rows.begin(), rows.end());
    std::sort(skipped.begin(), skipped.end());
    for (int r : skipped)
        if (!compiled.contains(r))
            err << "sw51820-cli: row " << r + 1 << " is not tested: it is disabled or after the end of the table\n";

    // Nothing tested proves nothing: a script must not take it for success.
    if (requests.empty())
        return Fail(err, QStringLiteral("no request to test: no enabled row before the first empty IP Address")
                             + (rows.isEmpty() ? QString() : QStringLiteral(" among the rows asked for")));

    // Names only when the user has MIB files: net-snmp's own modules alone do not load on Debian.
    const QStringList folders = MIB_Folders(settings, mib_dirs);
    QHash<QByteArray, QString> names;
    if (!folders.isEmpty()) {
        // Each problem once in the run, and only those that keep a name from being found.
        QStringList problems;
        for (const Probe_Request& r : requests) {
            if (names.contains(r.oid))
                continue;
            const OID_Translation t = Translate_OID(QString::fromLatin1(r.oid), folders, verbose);
            names.insert(r.oid, t.name);
            for (const QString& p : verbose ? t.all_problems + t.problems : t.problems)
                if (!problems.contains(p))
                    problems << p;
        }
        for (const QString& p : problems)
            err << "warning: " << p << '\n';
    }

    std::vector<Probe_Result> results = Probe_And_Wait(requests, options);
    std::sort(results.begin(), results.end(),
              [](const Probe_Result& a, const Probe_Result& b) { return a.table_row < b.table_row; });
    QHash<int, const Probe_Request*> request_of;
    for (const Probe_Request& r : requests)
        request_of.insert(r.table_row, &r);
    bool all_fit = true;
    QJsonArray array;
    for (const Probe_Result& r : results) {
        all_fit = all_fit && r.Fits();
        const Probe_Request& q = *request_of.value(r.table_row);
        const QString name = names.value(q.oid);
        const QString remark = Remark_Text(r, texts);
        if (json) {
            QJsonObject o;
            o[QStringLiteral("row")] = r.table_row + 1;
            o[QStringLiteral("agent")] = q.agent;
            o[QStringLiteral("oid")] = QString::fromLatin1(q.oid);
            if (!name.isEmpty())
                o[QStringLiteral("name")] = name;
            o[QStringLiteral("outcome")] = QString::fromLatin1(Outcome_Name(r.outcome));
            if (!r.value.type.isEmpty()) {
                o[QStringLiteral("type")] = r.value.type;
                o[QStringLiteral("value")] = r.value.text;
                // "00 FF" the text and 00 FF the bytes differ here, whatever the value line shows.
                if (r.value.kind == Value_Kind::Text)
                    o[QStringLiteral("form")] = r.value.hex ? QStringLiteral("hex") : QStringLiteral("text");
                if (r.value.kind == Value_Kind::Text || !r.value.octets.isEmpty())
                    o[QStringLiteral("hex")] = Hex_Bytes(r.value.octets);
            }
            if (r.Sent())
                o[QStringLiteral("round_trip_ms")] = qRound(r.round_trip_ms * 10) / 10.0;
            if (r.fit != Fit_Problem::None)
                o[QStringLiteral("misfit")] = QString::fromLatin1(Fit_Name(r.fit));
            o[QStringLiteral("read_with_get")] = r.mode != Probe_Mode::Get;
            if (!r.detail.isEmpty())
                o[QStringLiteral("detail")] = r.detail;
            if (!remark.isEmpty())
                o[QStringLiteral("remark")] = remark;
            o[QStringLiteral("fits")] = r.Fits();
            array.append(o);
            continue;
        }
        out << "row " << r.table_row + 1 << ' ' << q.agent << ' ' << q.oid;
        if (!name.isEmpty())
            out << " (" << name << ')';
        out << ": " << Outcome_Name(r.outcome);
        if (!r.value.type.isEmpty())
            out << ", " << r.value.type << ' ' << Value_Line(r.value);
        if (r.Sent())
            out << ", " << QString::number(r.round_trip_ms, 'f', 1) << " ms";
        if (!remark.isEmpty())
            out << "; " << remark;
        out << '\n';
    }
    if (json)
        out << QString::fromUtf8(QJsonDocument(array).toJson());
    return all_fit ? 0 : 1;
}

int Oid_Command(const QStringList& args, const QString& program_folder, QTextStream& out, QTextStream& err)
{
    QStringList mib_dirs;
    QString text;
    QString value;
    bool verbose = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--mib-dir") || a.startsWith(QLatin1String("--mib-dir="))) {
            if (!Option_Value(args, i, "--mib-dir", &value))
                return Usage_Error(err, Oid_Usage, QStringLiteral("--mib-dir needs a folder"));
            mib_dirs << value;
        } else if (a == QLatin1String("--verbose")) {
            verbose = true;
        } else if (a.startsWith(QLatin1Char('-')) || !text.isEmpty()) {
            return Usage_Error(err, Oid_Usage, QStringLiteral("unexpected argument: ") + a);
        } else {
            text = a;
        }
    }
    if (text.isEmpty())
        return Usage_Error(err, Oid_Usage, QStringLiteral("missing TEXT"));
    const Application_Settings settings = Load_Setting(Locate_Workspace(program_folder).settings_file);
    const OID_Translation t = Translate_OID(text, MIB_Folders(settings, mib_dirs), verbose);
    QStringList problems = verbose ? t.all_problems : QStringList();
    for (const QString& p : t.problems)
        if (!problems.contains(p))
            problems << p;
    for (const QString& p : problems)
        err << "warning: " << p << '\n';
    if (!t.ok())
        return Fail(err, t.error);
    out << (Read_Numeric_OID(text).numbers ? t.name : t.numeric) << '\n';
    return 0;
}

int Export_Command(QStringList args, QTextStream& out, QTextStream& err)
{
    const bool protect_formulas = args.removeAll(QStringLiteral("--protect-formulas")) > 0;
    QString folder;
    QString output;
    if (const QString wrong = Read_Folder_And_Output(args, folder, output); !wrong.isEmpty())
        return Usage_Error(err, Export_Usage, wrong);
    if (!QFileInfo(folder).isDir())
        return Fail(err, folder + QStringLiteral(": no such folder"));
    const QString snmp_agent = Set_Files(folder).snmp_agent;
    const auto table = std::make_unique<SNMP_Request_Table>();
    QString error;
    bool first_node_not_root = false;
    if (!Load_SNMP_Table(*table, snmp_agent, &error, &first_node_not_root))
        return Fail(err, error);
    if (first_node_not_root)
        err << "warning: " << UI_Text_Table()[Text_First_Node_Not_Root] << snmp_agent << '\n';
    if (!QFileInfo::exists(snmp_agent))
        err << "sw51820-cli: " << snmp_agent << ": no such file, an empty request table is exported\n";
    if (output.isEmpty()) {
        // The same bytes as the file: written past the text stream, whose decoding drops the mark.
        const QByteArray csv = SNMP_Table_Csv(*table, protect_formulas);
        out.flush();
        if (QIODevice* device = out.device())
            device->write(csv);
        else
            out << QString::fromUtf8(csv);
        return 0;
    }
    // The CSV writer names the file in its error already; the workbook writer does not.
    const bool workbook = Is_Workbook_Name(output);
    const bool saved = workbook ? Save_SNMP_Table_Workbook(*table, output, &error)
                                : Save_SNMP_Table_Csv(*table, output, &error, protect_formulas);
    if (!saved)
        return Fail(err, workbook ? output + QStringLiteral(": ") + error : error);
    return 0;
}

// "The IP Address of row N is empty, so the table would end there...": a save keeps only the rows before it.
constexpr int Text_Rows_After_End = 1048;

int Import_Command(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList paths;
    for (const QString& a : args) {
        if (a.startsWith(QLatin1Char('-')) || paths.size() == 2)
            return Usage_Error(err, Import_Usage, QStringLiteral("unexpected argument: ") + a);
        paths << a;
    }
    if (paths.size() < 2)
        return Usage_Error(err, Import_Usage,
                           paths.isEmpty() ? QStringLiteral("missing PROJECT_FOLDER") : QStringLiteral("missing FILE"));
    const QString& folder = paths[0];
    if (!QFileInfo(folder).isDir())
        return Fail(err, folder + QStringLiteral(": no such folder"));
    const UI_Text_Table texts;
    const SNMP_Table_Import imported = Read_SNMP_Table_File(paths[1], texts);
    if (!imported.ok())
        return Fail(err, paths[1] + QStringLiteral(": ") + imported.message);
    for (const QString& warning : imported.warnings)
        err << "warning: " << paths[1] << ": " << warning << '\n';
    // The editor asks before its OK drops rows; here nobody is asked, so nothing is dropped.
    const SNMP_Request_Table& table = *imported.table;
    if (const int dropped = table.Rows_After_End_In_Use(); dropped > 0)
        return Fail(err, paths[1] + QStringLiteral(": ")
                             + texts[Text_Rows_After_End].arg(table.Leading_Run() + 1).arg(dropped));
    if (const auto failure = Controllo_dati(table, texts))
        return Fail(err, paths[1] + QStringLiteral(": ") + failure->message);
    QString error;
    if (!Save_SNMP_Table(table, Set_Files(folder).snmp_agent, &error))
        return Fail(err, texts[Text_Requests_Not_Saved] + error);
    out << imported.message << '\n';
    return 0;
}

} // namespace

int Run_Cli(const QStringList& arguments, const QString& program_folder, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty())
        return Usage_Error(err, General_Usage, QStringLiteral("missing COMMAND"));
    const QString& command = arguments[0];
    const QStringList args = arguments.mid(1);
    // "--help" after "--" is a value, not a request for help.
    const bool help = args.mid(0, args.indexOf(QLatin1String("--"))).contains(QLatin1String("--help"));
    if (command == QLatin1String("--help") || command == QLatin1String("help")) {
        out << General_Usage;
        return 0;
    }
    if (command == QLatin1String("walk"))
        return Walk_Command(args, program_folder, out, err);
    if (command == QLatin1String("--version")) {
        out << Software_Version << '\n';
        return 0;
    }
    struct Command {
        const char* name;
        const char* usage;
        bool reads_data_folder;
    };
    const Command commands[] = {{"compile", Compile_Usage, true},
                                {"validate", Validate_Usage, true},
                                {"dump", Dump_Usage, false},
                                {"settings", Settings_Usage, true},
                                {"probe", Probe_Usage, true},
                                {"oid", Oid_Usage, true},
                                {"export", Export_Usage, false},
                                {"import", Import_Usage, false}};
    for (const Command& c : commands) {
        if (command != QLatin1String(c.name))
            continue;
        if (help) {
            out << c.usage;
            return 0;
        }
        // The team's credentials and texts come from there: another place would give other ones.
        if (c.reads_data_folder) {
            if (const QString wrong = Locate_Workspace(program_folder).error; !wrong.isEmpty())
                return Fail(err, QStringLiteral("the data folder cannot be used: ") + wrong);
        }
        if (command == QLatin1String("compile"))
            return Compile_Command(args, program_folder, out, err);
        if (command == QLatin1String("validate"))
            return Validate_Command(args, program_folder, out, err);
        if (command == QLatin1String("dump"))
            return Dump_Command(args, out, err);
        if (command == QLatin1String("export"))
            return Export_Command(args, out, err);
        if (command == QLatin1String("import"))
            return Import_Command(args, out, err);
        if (command == QLatin1String("probe"))
            return Probe_Command(args, program_folder, out, err);
        if (command == QLatin1String("oid"))
            return Oid_Command(args, program_folder, out, err);
        return Settings_Command(args, program_folder, out, err);
    }
    return Usage_Error(err, General_Usage, QStringLiteral("unknown command: ") + command);
}
