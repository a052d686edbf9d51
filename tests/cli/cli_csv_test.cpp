// The request table in and out of a project as CSV from the command line.
#include "compiler/compiler_fixture.h"
#include "support/read_only_folder.h"

#include "cli/cli_commands.h"
#include "format/snmp_csv.h"
#include "format/snmp_request_table.h"
#include "format/snmp_vocabulary.h"
#include "format/snmp_workbook.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Exports the request table of a temporary project to CSV or a workbook and imports such files
// back, judging exit codes, messages and bytes. The fixture writes a project of two rows; a test
// exports it or builds a file of its own, runs import through Run_Cli_In_Process, then reads
// SNMP_Agent.xml again. Where an import must fail, the bytes of that file are taken beforehand and
// compared afterwards. Exit code 1 stands for refused content or a target that cannot be written,
// 2 for wrong arguments and 3 for input that cannot be read.
struct Cli_Result {
    int exit_code = -1;
    QString out;
    QString err;
};

// Passes an empty program folder. The two streams write straight into the strings of r, so r is
// declared before them and outlives them.
Cli_Result Run_Cli_In_Process(const QStringList& arguments)
{
    Cli_Result r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.exit_code = Run_Cli(arguments, QString(), out, err);
    out.flush();
    err.flush();
    return r;
}

// project must stay the first member: folder and csv are initialised from its path, in the order
// of declaration. The second row's community is a,"b", whose comma and quotes make the CSV writer
// quote the cell, and its position 2 lies behind the two bytes the first row fills from 0.
struct Cli_Csv : ::testing::Test {
    Compiler_Project project;
    QString folder = project.dir.path();
    QString csv = project.dir.filePath(QStringLiteral("table.csv"));

    Cli_Csv()
    {
        // Apart in the exchange memory: a clean table imports without a warning.
        project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0")
                           + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0", "1", "a,&quot;b&quot;", "2"));
    }

    // Builds the expected bytes from the project file as it is now, so call it before a test
    // changes that file. A failed load is reported with EXPECT_TRUE because ASSERT_TRUE cannot be
    // used in a function that returns a value.
    QByteArray Expected_Csv() const
    {
        SNMP_Request_Table table;
        QString error;
        EXPECT_TRUE(Load_SNMP_Table(table, project.Snmp_Agent()));
        return SNMP_Table_Csv(table);
    }
};

} // namespace

TEST_F(Cli_Csv, exports_the_same_bytes_to_standard_output_and_to_a_file)
{
    // The built program is started here because Run_Cli_In_Process gives decoded text; the exact
    // bytes on standard output can be compared only at a real process.
    QProcess process;
    process.start(QStringLiteral(SW_BIN_DIR "/sw51820-cli"), {QStringLiteral("export"), folder});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray expected = Expected_Csv();
    // The community a,"b" becomes "a,""b""": the whole cell in quotes, each inner quote doubled.
    // Without this check both exports could agree on a table that never needed quoting.
    EXPECT_TRUE(expected.contains("\"a,\"\"b\"\"\"")) << expected.toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), expected);

    const Cli_Result to_file = Run_Cli_In_Process({QStringLiteral("export"), folder, QStringLiteral("--output"), csv});
    EXPECT_EQ(to_file.exit_code, 0) << to_file.err.toStdString();
    EXPECT_TRUE(to_file.out.isEmpty());
    EXPECT_EQ(Read_Test_File(csv), expected);
}

TEST_F(Cli_Csv, imports_a_file_into_the_project_and_back_to_the_same_bytes)
{
    // The reference for the round trip: after each import the project file must equal these bytes,
    // not just hold the same cells.
    const QByteArray xml = Read_Test_File(project.Snmp_Agent());
    const QString workbook = project.dir.filePath(QStringLiteral("table.XLSX"));
    // The three rounds cover the value joined to --output by an equals sign, the value as the next
    // argument together with --protect-formulas, and a workbook whose ending is in capitals.
    for (const QStringList& export_args :
         {QStringList{QStringLiteral("--output=") + csv}, QStringList{QStringLiteral("--protect-formulas"), QStringLiteral("--output"), csv},
          QStringList{QStringLiteral("--output"), workbook}}) {
        // In each list the last argument ends with the file's name, so its ending tells which file
        // this round wrote.
        const QString& file = export_args.last().endsWith(QLatin1String("XLSX")) ? workbook : csv;
        ASSERT_EQ(Run_Cli_In_Process(QStringList{QStringLiteral("export"), folder} + export_args).exit_code, 0);
        // A workbook is a ZIP archive and begins with PK; the CSV must not.
        EXPECT_EQ(Read_Test_File(file).startsWith("PK"), file == workbook) << "the format told by the name";
        // The table is emptied first, so an import that wrote nothing could not pass the
        // comparison below.
        Write_Test_File(project.Snmp_Agent(), "<SNMP_Agent_Access/>");

        const Cli_Result back = Run_Cli_In_Process({QStringLiteral("import"), folder, file});
        EXPECT_EQ(back.exit_code, 0) << back.err.toStdString();
        // The 2 between the two texts is the number of rows the fixture wrote.
        EXPECT_EQ(back.out, Default_UI_Text(1204) + QStringLiteral("2") + Default_UI_Text(1208) + QStringLiteral("\n"));
        EXPECT_TRUE(back.err.isEmpty()) << back.err.toStdString();
        EXPECT_EQ(Read_Test_File(project.Snmp_Agent()), xml) << export_args.join(u' ').toStdString();
    }
}

TEST_F(Cli_Csv, names_on_standard_error_the_columns_a_file_lacks_and_the_value_every_row_takes)
{
    QByteArray header;
    QByteArray row;
    for (int f = 0; f < SNMP_Field_Count; ++f) {
        if (f == static_cast<int>(SNMP_Field::Enable) || f == static_cast<int>(SNMP_Field::Cancel))
            continue; // left to their fallbacks
        header += QByteArray(SNMP_Field_Name(f)) + ';';
        row += (f == static_cast<int>(SNMP_Field::IP_Address) ? QByteArray("10.9.9.9") : f == static_cast<int>(SNMP_Field::Mnemonic) ? QByteArray("boiler") : QByteArray()) + ';';
    }
    SNMP_Request_Table table;
    ASSERT_TRUE(Load_SNMP_Table(table, project.Snmp_Agent()));
    // The mnemonic boiler gives the last column a value to find again after the import.
    table.rows[0][SNMP_Field::IP_Address] = QStringLiteral("10.9.9.9");
    table.rows[0][SNMP_Field::Mnemonic] = QStringLiteral("boiler");
    // A row of a fresh table takes the place of the second one. That leaves one request, and it
    // also removes the community with a comma, which the plain split below would cut in two.
    table.rows[1] = SNMP_Request_Table{}.rows[0];
    ASSERT_TRUE(Save_SNMP_Table_Csv(table, csv));
    QByteArray file = Read_Test_File(csv);
    // The export's own file, without its Enable and Cancel columns.
    const QList<QByteArray> lines = file.mid(3).split('\n');
    QByteArray trimmed;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        // Splitting at each comma works only while no cell is quoted.
        QList<QByteArray> cells = line.split(',');
        // Removing a cell moves those behind it one place to the left. Cancel goes first so that
        // the index of Enable still fits, which needs Enable to stand before Cancel in the field
        // order.
        cells.removeAt(static_cast<int>(SNMP_Field::Cancel));
        cells.removeAt(static_cast<int>(SNMP_Field::Enable));
        // Joined with semicolons although the export used commas, so the import has to find out
        // the separator by itself.
        trimmed += cells.join(';') + '\n';
    }
    // Mnemonic ends the header line, so its carriage return marks the place for one more column.
    // Notes is no field of the table, and the data rows get no cell for it.
    trimmed.replace("Mnemonic\r", "Mnemonic;Notes\r");
    Write_Test_File(csv, trimmed);

    const Cli_Result r = Run_Cli_In_Process({QStringLiteral("import"), folder, csv});
    EXPECT_EQ(r.exit_code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Notes"))) << r.out.toStdString();
    // The whole of standard error is compared: the missing columns give one warning, and the
    // unknown Notes column is reported on standard output instead.
    EXPECT_EQ(r.err, QStringLiteral("warning: ") + csv + QStringLiteral(": ") + Default_UI_Text(1049)
                         + QStringLiteral("Enable \"Y\", Cancel \"N\".\n"));
    ASSERT_TRUE(Load_SNMP_Table(table, project.Snmp_Agent()));
    // The blank second row does not count, so the leading run ends after row 1.
    EXPECT_EQ(table.Leading_Run(), 1);
    EXPECT_EQ(table.rows[0][SNMP_Field::Mnemonic], QStringLiteral("boiler"));
    EXPECT_EQ(table.rows[0][SNMP_Field::Enable], QStringLiteral("Y"));
    EXPECT_EQ(table.rows[0][SNMP_Field::Cancel], QStringLiteral("N"));
}

TEST_F(Cli_Csv, an_import_names_the_cells_the_device_would_read_otherwise)
{
    // "authPriv" is no entry of the list: the device would send this row without authentication.
    Write_Test_File(csv, "IP_Address,Version,OID,Type,Mode,Time,Position,Number_Bytes,User,Auth_Pass,Priv_Pass,"
                         "Security_Level,Auth_Mode,Priv_Mode\r\n"
                         "10.0.0.1,3,1.3.6.1.2.1.1.5.0,Int,Get,1000,0,2,u1,authpass12,privpass12,authPriv,SHA,AES\r\n");
    const Cli_Result r = Run_Cli_In_Process({QStringLiteral("import"), folder, csv});
    EXPECT_EQ(r.exit_code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(csv + QStringLiteral(":2:12: ") + Default_UI_Text(Text_Warning_Row) + QStringLiteral("1")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(Default_UI_Text(Text_Device_Reads_As) + QStringLiteral("NoAuth NoPriv\n"))) << r.err.toStdString();
    SNMP_Request_Table table;
    ASSERT_TRUE(Load_SNMP_Table(table, project.Snmp_Agent()));
    // The import warns but does not correct: the cell keeps the text of the file, not the value
    // the device would take.
    EXPECT_EQ(table.rows[0][SNMP_Field::Security_Level], QStringLiteral("authPriv")) << "kept as written";
}

TEST_F(Cli_Csv, a_failed_import_says_why_and_leaves_the_project_file_as_it_was)
{
    QByteArray valid;
    ASSERT_EQ(Run_Cli_In_Process({QStringLiteral("export"), folder, QStringLiteral("--output"), csv}).exit_code, 0);
    valid = Read_Test_File(csv);
    const QList<QByteArray> lines = valid.split('\n'); // header, two rows, ""
    QByteArray too_long = "IP_Address,OID\r\n";
    for (int r = 0; r <= SNMP_Table_Rows; ++r)
        too_long += "10.0.0.1\r\n";
    QByteArray gap = lines[0] + '\n' + lines[1] + '\n' + "\r\n" + lines[2] + '\n' + lines[2] + '\n';
    QByteArray merged_address = valid;
    merged_address.replace("10.0.0.2", "10002");
    // A refusal of the content begins with the file, line and column, as editors jump to.
    struct Case { const char* name; QByteArray bytes; QString message; int exit_code = 1; };
    // The bytes of the false workbook are two literals because a hex escape takes in every hex
    // digit that follows: in one literal the b of broken would become part of \x04. The file is
    // still called table.csv, so its first bytes mark it as a workbook, not its name.
    const Case cases[] = {
        {"broken quote", "IP_Address,OID\r\n10.0.0.1,1.\"3\r\n", csv + QStringLiteral(":2:2: ") + Default_UI_Text(1194) + u'\n'},
        {"901 data lines", too_long, csv + QStringLiteral(":902: ") + Default_UI_Text(1196) + u'\n'},
        {"no request column", "A,B\r\n1,2\r\n", QStringLiteral("no column IP_Address. Header cells not understood: A, B")},
        {"not there", QByteArray(), QStringLiteral("missing.csv"), 3},
        // Named by the file's line, not the table's row: they differ by the header.
        {"a blank line between groups", gap, csv + QStringLiteral(":3: ") + Default_UI_Text(1048).arg(3).arg(2)},
        {"an address a spreadsheet made a number", merged_address, csv + QStringLiteral(":3:2: Error row 2!!")},
        {"a workbook that is not one", "PK\x03\x04" "broken", Default_UI_Text(1047)},
    };
    const QByteArray xml = Read_Test_File(project.Snmp_Agent());
    for (const Case& c : cases) {
        QString path = csv;
        // Null bytes, unlike empty ones, stand for a file that does not exist; missing.csv is not
        // written by any case.
        if (c.bytes.isNull())
            path = project.dir.filePath(QStringLiteral("missing.csv"));
        else
            Write_Test_File(path, c.bytes);
        const Cli_Result r = Run_Cli_In_Process({QStringLiteral("import"), folder, path});
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name;
        EXPECT_TRUE(r.err.contains(c.message)) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(Read_Test_File(project.Snmp_Agent()), xml) << c.name;
    }

    // With --json the error object holds them apart.
    Write_Test_File(csv, cases[0].bytes);
    const Cli_Result json = Run_Cli_In_Process({QStringLiteral("import"), QStringLiteral("--json"), folder, csv});
    EXPECT_EQ(json.exit_code, 1);
    const QJsonObject error{{QStringLiteral("file"), csv},
                            {QStringLiteral("line"), 2},
                            {QStringLiteral("column"), 2},
                            {QStringLiteral("message"), Default_UI_Text(1194)}};
    // Comparing the whole array also shows that there is exactly one error and that its message
    // carries no file or line prefix.
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("errors")), QJsonArray{error})
        << json.out.toStdString();

    // A good table again, so that writing the project is the one step that can fail.
    Write_Test_File(csv, valid);
    const Read_Only_Folder read_only(folder);
    // Root, for one, may write despite the folder's permissions. The checks above have run by
    // then.
    if (!read_only.Blocks_Writing())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    const Cli_Result unwritable = Run_Cli_In_Process({QStringLiteral("import"), folder, csv});
    EXPECT_EQ(unwritable.exit_code, 1);
    // The message starts with the project file, the one that could not be written, and not with
    // the CSV that was read.
    EXPECT_TRUE(unwritable.err.startsWith(project.Snmp_Agent() + QStringLiteral(": ") + Default_UI_Text(1115)))
        << unwritable.err.toStdString();
    EXPECT_EQ(Read_Test_File(project.Snmp_Agent()), xml);
}

TEST_F(Cli_Csv, a_check_that_fails_names_the_sheet_row_and_cell_of_a_workbook)
{
    // Table row 7 is sheet row 8, under the header; its address stands in column B.
    SNMP_Request_Table table;
    for (int r = 0; r < 7; ++r) {
        table.rows[static_cast<size_t>(r)][SNMP_Field::IP_Address] = QStringLiteral("10.0.0.%1").arg(r + 1);
        table.rows[static_cast<size_t>(r)][SNMP_Field::OID] = QStringLiteral("1.3.6.%1").arg(r + 1);
        table.rows[static_cast<size_t>(r)][SNMP_Field::Number_Bytes] = QStringLiteral("2");
        table.rows[static_cast<size_t>(r)][SNMP_Field::ConvertFrom] = QStringLiteral("None");
    }
    // The last number is beyond 255, so row 7 fails after six rows with valid addresses.
    table.rows[6][SNMP_Field::IP_Address] = QStringLiteral("10.0.0.300");
    const QString plant = project.dir.filePath(QStringLiteral("plant.xlsx"));
    ASSERT_TRUE(Save_SNMP_Table_Workbook(table, plant, UI_Text_Table()));
    const QByteArray xml = Read_Test_File(project.Snmp_Agent());

    const Cli_Result r = Run_Cli_In_Process({QStringLiteral("import"), folder, plant});
    EXPECT_EQ(r.exit_code, 1);
    // The place counts sheet rows and the text counts table rows, so 8 and 7 in one message mean
    // the same row.
    EXPECT_TRUE(r.err.contains(plant + QStringLiteral(":8:2: B8: ") + Default_UI_Text(637) + QStringLiteral("7") + Default_UI_Text(638)))
        << r.err.toStdString();
    EXPECT_EQ(Read_Test_File(project.Snmp_Agent()), xml);

    const Cli_Result json = Run_Cli_In_Process({QStringLiteral("import"), QStringLiteral("--json"), folder, plant});
    // A missing key or an empty array yields an undefined or empty value here, so a wrong answer
    // fails the comparisons below without a crash.
    const QJsonObject error = QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("errors")).toArray().at(0).toObject();
    EXPECT_EQ(error.value(QStringLiteral("line")), 8) << json.out.toStdString();
    EXPECT_EQ(error.value(QStringLiteral("column")), 2);
}

TEST_F(Cli_Csv, an_export_fails_on_an_unreadable_project_or_output)
{
    // The export does not create missing folders for its output.
    const QString output = project.dir.filePath(QStringLiteral("no/such/folder/table.csv"));
    const Cli_Result unwritable =
        Run_Cli_In_Process({QStringLiteral("export"), folder, QStringLiteral("--output"), output});
    EXPECT_EQ(unwritable.exit_code, 1);
    EXPECT_TRUE(unwritable.err.contains(output)) << unwritable.err.toStdString();

    const Cli_Result no_folder =
        Run_Cli_In_Process({QStringLiteral("export"), project.dir.filePath(QStringLiteral("gone"))});
    EXPECT_EQ(no_folder.exit_code, 3);

    Write_Test_File(project.Snmp_Agent(), "<SNMP_Agent_Access>\n<row");
    const Cli_Result broken = Run_Cli_In_Process({QStringLiteral("export"), folder, QStringLiteral("--output"), csv});
    EXPECT_EQ(broken.exit_code, 3);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("SNMP_Agent.xml:2:"))) << broken.err.toStdString();
    // No earlier step of this test writes csv, so its absence shows that the failed export left no
    // file.
    EXPECT_FALSE(QFile::exists(csv));
}

TEST(Cli_Csv_Usage, wrong_arguments_give_the_usage_and_exit_2)
{
    // Neither a nor b is set up as a project, and a missing folder would give 3, so the 2 shows
    // that the arguments are judged first. --protect-formulas is valid for export but not for
    // import.
    const QStringList cases[] = {
        {QStringLiteral("export")},
        {QStringLiteral("export"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("export"), QStringLiteral("a"), QStringLiteral("--output")},
        {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("a")},
        {QStringLiteral("import")},
        {QStringLiteral("import"), QStringLiteral("a")},
        {QStringLiteral("import"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
        {QStringLiteral("import"), QStringLiteral("--force"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("import"), QStringLiteral("--protect-formulas"), QStringLiteral("a"), QStringLiteral("b")},
    };
    for (const QStringList& args : cases) {
        const Cli_Result r = Run_Cli_In_Process(args);
        EXPECT_EQ(r.exit_code, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: sw51820-cli ") + args[0])) << args.join(u' ').toStdString();
    }
    // Help that was asked for is a result, so it goes to standard output with exit code 0, unlike
    // the same usage after a mistake.
    const Cli_Result help = Run_Cli_In_Process({QStringLiteral("import"), QStringLiteral("--help")});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: sw51820-cli import [options] PROJECT_FOLDER FILE")));
}
