/*
 * Turns the arguments of the report command into one PDF on disk. The command line is checked
 * before the project is read, and the document is rendered wholly in memory before the output file
 * is touched, so a usage error or an unreadable project leaves an existing output file as it was.
 * A step that fails returns its exit code at once, and the line on out is written only after the
 * file is.
 */
#include "cli/cli_report.h"

#include "cli/cli_parser.h"
#include "report/commissioning_report.h"
#include "workspace/atomic_file.h"
#include "workspace/ui_text_table.h"

#include <QLocale>

namespace {

const QString Project_Folder_Help = QStringLiteral("a project folder (with ParGen.xml and SNMP_Agent.xml)");

QCommandLineOption Mib_Dir_Option()
{
    return QCommandLineOption(QStringLiteral("mib-dir"),
                              QStringLiteral("a folder of MIB files; may be given again; after the MIB folder of\n"
                                             "the configurator's options"),
                              QStringLiteral("DIR"));
}

QStringList MIB_Folders(const Application_Settings& settings, const QStringList& given)
{
    // The folder of the settings comes first and the --mib-dir folders follow in the order given;
    // with neither, the list is empty.
    QStringList folders;
    if (!settings.mib_folder.isEmpty())
        folders << settings.mib_folder;
    return folders + given;
}

} // namespace

int Report_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                   QTextStream& out, QTextStream& err)
{
    Cli_Command_Line line(
        QStringLiteral("report"), QStringLiteral("Writes a commissioning report of a project as a PDF file."),
        QStringLiteral("The report holds the project's name, the date, the configurator's version, the communication\n"
                       "parameters, the image (size and checksum, compiled in memory: nothing is written to the\n"
                       "project), the outcome of the editors' checks with every warning, the updates sent from the\n"
                       "project and every enabled request as the device performs it, with the MIB name of its OID\n"
                       "where the MIB modules give one. Communities and passwords are never printed, only whether\n"
                       "they are set. Pages are A4, or Letter where the locale measures in US units (--page). FILE is\n"
                       "replaced whole.\n"));
    line.Add_Argument(QStringLiteral("PROJECT_FOLDER"), Project_Folder_Help);
    line.Add_Option(QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("the PDF file to write (required)"), QStringLiteral("FILE")));
    line.Add_Option(QCommandLineOption(QStringLiteral("page"), QStringLiteral("a4 or letter; default by the locale"),
                                       QStringLiteral("SIZE")));
    line.Add_Option(Mib_Dir_Option());
    // Exactly one positional argument is asked for, which is why Positional()[0] below needs no
    // check of its own.
    if (const auto code = line.Parse(args, 1, 1, out, err))
        return *code;
    const QString output = line.Value(QStringLiteral("output"));
    // A missing --output and an empty one look the same here, and both are refused.
    if (output.isEmpty())
        return line.Usage_Error(QStringLiteral("--output FILE is required"), out, err);
    const QString page = line.Value(QStringLiteral("page")).toLower();
    // The comparison uses the lower-cased text, so "A4" and "Letter" pass, while the message
    // quotes what the user typed. An empty value leaves the choice to the locale.
    if (!page.isEmpty() && page != QLatin1String("a4") && page != QLatin1String("letter"))
        return line.Usage_Error(QStringLiteral("--page takes a4 or letter, not ") + line.Value(QStringLiteral("page")), out, err);
    Cli_Report report(out, err, false);
    UI_Text_Table texts;
    const Application_Settings settings =
        Load_Cli_Settings(texts, workspace, program_folder, line.Value(QStringLiteral("lang")), report);
    const QString folder = line.Positional()[0];
    // The workspace is dereferenced without a test, so the caller must pass one that was located;
    // the report program's main returns before this call otherwise.
    const Result<Commissioning_Report> gathered = Gather_Commissioning_Report(
        folder, workspace->compiler_settings_file, MIB_Folders(settings, line.Values(QStringLiteral("mib-dir"))), texts);
    if (!gathered)
        return report.Fail(gathered.error(), Exit_Unreadable);
    const QPageSize::PageSizeId size = page == QLatin1String("letter") ? QPageSize::Letter
                                       : page == QLatin1String("a4")   ? QPageSize::A4
                                                                       : Report_Page_Size(QLocale());
    const QByteArray pdf = Commissioning_Report_Pdf(*gathered, texts, size);
    // The error names why the write failed; the rendered bytes are simply dropped and no success
    // line appears.
    if (const Result<void> written = Write_File_Atomically(output, pdf); !written)
        return report.Fail(written.error(), Exit_Failed);
    out << output << ": " << gathered->requests.size() << " enabled requests, " << pdf.size() << " bytes\n";
    return Exit_Done;
}
