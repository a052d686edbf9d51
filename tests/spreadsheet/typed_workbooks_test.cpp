// Workbooks as engineers make them, by the programs themselves: LibreOffice and Gnumeric take
// typed values (the CSV import that detects numbers and dates types them as a user would), openpyxl
// writes a cover sheet, a title, merged, hidden and formula cells. The import reads what the sheet
// shows, or refuses, and names what a spreadsheet made of the cells.
#include "format/snmp_workbook.h"

#include "support/error_printer.h"
#include "support/qstring_printer.h"
#include "support/test_context.h"

#include "workspace/ui_text_table.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// In milliseconds, and for one run of a tool; a test that runs several tools can take a multiple
// of it.
constexpr int Tool_Ms = 10 * 60 * 1000;

// Starts the program without a shell, so paths with spaces need no quoting. The result is false
// when the program cannot start, runs out of time, crashes or returns a code other than 0. The
// output is filled in whichever way it ends, so that callers can print it with a failure.
bool Run_Tool(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    // Errors and normal output arrive in one stream, so the single readAll below gets both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(Tool_Ms);
    *output = QString::fromLocal8Bit(process.readAll());
    // Reached after the output has been read, so what a stuck tool printed so far still gets into
    // the failure message.
    if (!finished)
        process.kill();
    // The exit code means something only after a normal exit, hence the check of the status before
    // it.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Gives a printable line for either state of the result: the import's own message when it
// succeeded, the error when it did not.
std::string Why(const Result<Imported_Table>& result)
{
    return result ? result->message.toStdString() : Error_Line(result.error()).toStdString();
}

// The warning that starts with the text `index`, or nothing.
QString Warning(const Imported_Table& imported, int index)
{
    const UI_Text_Table texts;
    // Only the first 20 characters are compared, because some texts have placeholders that the
    // finished warning has already filled in. The texts must therefore differ from each other, and
    // hold no placeholder, within that length.
    for (const QString& w : imported.warnings)
        if (w.startsWith(texts[index].left(20)))
            return w;
    return QString();
}

// What a user types, one request per line; Time holds numbers, Mnemonic a date and a long number.
const QByteArray Typed_Csv = "Enable,IP_Address,OID,Time,On_Timer,Community_String,Mnemonic\n"
                             "TRUE,10.0.0.1,1.3.6.1.2.1.1.5.0,100000,1,public,2024-01-01\n"
                             "yes,10.0.0.2,1.3.6.1.2.1.1.6.0,300000,x,12:30,pump 2\n"
                             "FALSE,10.0.0.3,1.3.6.1.2.1.1.7.0,3600000,0,public,12345678901234567890\n";

// Each test gets a fresh directory, removed with the fixture, for its inputs, the converted files
// and the LibreOffice profile. A tool that is not on the PATH leaves its string empty, which the
// tests check before they run it. The output member holds what the latest tool run printed.
struct Spreadsheet_Clients : ::testing::Test {
    QTemporaryDir dir;
    const UI_Text_Table texts;
    QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    QString output;

    QString Path(const QString& name) const { return dir.filePath(name); }

    // LibreOffice's CSV import with the given character set (76 UTF-8, 1 Windows-1252), numbers and
    // dates detected as when typed, saved as .xlsx; or any file saved again as .xlsx.
    QString Libre_Office(const QString& file, const char* filter = nullptr)
    {
        QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(Path(QStringLiteral("profile"))).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--norestore")};
        // Without a filter LibreOffice recognises the format itself, as it does for the openpyxl
        // workbook.
        if (filter)
            arguments << QStringLiteral("--infilter=") + QLatin1String(filter);
        // The result goes to a folder of its own because it keeps the base name: openpyxl.xlsx
        // becomes lo/openpyxl.xlsx and the source stays as it was.
        arguments << QStringLiteral("--convert-to") << QStringLiteral("xlsx") << QStringLiteral("--outdir") << Path(QStringLiteral("lo")) << file;
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a string. After a failure the path is still returned, and the
        // import then reports the absent file.
        EXPECT_TRUE(Run_Tool(soffice, arguments, &output)) << output.toStdString();
        return Path(QStringLiteral("lo/")) + QFileInfo(file).completeBaseName() + QStringLiteral(".xlsx");
    }
};

} // namespace

TEST_F(Spreadsheet_Clients, libreoffice_and_gnumeric_typed_values_read_as_the_sheet_shows_them)
{
    ASSERT_FALSE(soffice.isEmpty()) << "scripts/install_deps.sh installs libreoffice-calc-nogui";
    ASSERT_FALSE(ssconvert.isEmpty()) << "scripts/install_deps.sh installs gnumeric";
    Write_Test_File(Path(QStringLiteral("typed.csv")), Typed_Csv);
    // The last item, true, switches on the detection of special numbers, which turns dates and
    // times into typed cells; the character set test passes false.
    const QString from_libreoffice = Libre_Office(Path(QStringLiteral("typed.csv")), "CSV:44,34,76,1,,1033,false,true");
    const QString from_gnumeric = Path(QStringLiteral("gnumeric.xlsx"));
    ASSERT_TRUE(Run_Tool(ssconvert, {Path(QStringLiteral("typed.csv")), from_gnumeric}, &output)) << output.toStdString();

    // LibreOffice keeps 15 digits of a number, Gnumeric 17; each shows a date in a format of its own.
    struct Case { QString file; const char* time_of_day; const char* date; const char* long_number; };
    // The long number typed was 12345678901234567890. Rounded to 15 digits it ends in 346 and five
    // zeros. As a double it is 12345678901234567168, as doubles lie 2048 apart at this size, and
    // 17 digits of that end in 567 and three zeros.
    const Case cases[] = {
        {from_libreoffice, "12:30:00 PM", "2024-01-01", "12345678901234600000"},
        {from_gnumeric, "12:30", "2024-Jan-01", "12345678901234567000"},
    };
    for (const Case& c : cases) {
        const Result<Imported_Table> imported = Read_SNMP_Table_File(c.file, texts);
        ASSERT_TRUE(imported) << Why(imported);
        const auto& rows = imported->table.rows;
        const std::string name = c.file.toStdString();
        EXPECT_EQ(rows[0][SNMP_Field::Time], QStringLiteral("100000")) << name;
        EXPECT_EQ(rows[1][SNMP_Field::Time], QStringLiteral("300000")) << name;
        EXPECT_EQ(rows[2][SNMP_Field::Time], QStringLiteral("3600000")) << name;
        for (int r = 0; r < 3; ++r) {
            // The first two requests tick their boxes in different ways, TRUE and yes for Enable,
            // 1 and x for On_Timer; FALSE and 0 clear them.
            EXPECT_EQ(rows[static_cast<size_t>(r)][SNMP_Field::Enable], QLatin1String(r < 2 ? "Y" : "N")) << name << " row " << r;
            EXPECT_EQ(rows[static_cast<size_t>(r)][SNMP_Field::On_Timer], QLatin1String(r < 2 ? "Y" : "N")) << name << " row " << r;
        }
        EXPECT_EQ(rows[1][SNMP_Field::Community_String], QLatin1String(c.time_of_day)) << name;
        EXPECT_EQ(rows[0][SNMP_Field::Mnemonic], QLatin1String(c.date)) << name;
        EXPECT_EQ(rows[2][SNMP_Field::Mnemonic], QLatin1String(c.long_number)) << name;
        // Cells are named as in the sheet, where the header is row 1 and request r is row r + 2.
        // The list runs row by row, then by column, so E2 comes before A3.
        EXPECT_EQ(Warning(*imported, 1302), texts[1302] + QStringLiteral("A2 (TRUE), E2 (1), A3 (yes), E3 (x), A4 (FALSE), E4 (0).")) << name;
        EXPECT_EQ(Warning(*imported, 1309), texts[1309] + QStringLiteral("G4 (%1).").arg(QLatin1String(c.long_number)))
            << name << ": the typed times are not named";
        // A date or time in a free text field is taken as shown and only warned about, unlike the
        // date in an OID below, which refuses the file.
        EXPECT_EQ(Warning(*imported, 1300), texts[1300] + QStringLiteral("G2 (%1), F3 (%2).").arg(QLatin1String(c.date), QLatin1String(c.time_of_day)))
            << name;
    }

    // Gnumeric makes a date of the OID 1.3.6.
    QByteArray with_oid = Typed_Csv;
    // Only the third request changes, so the error must point to row 4, column 3, which is C4.
    with_oid.replace("1.3.6.1.2.1.1.7.0", "1.3.6");
    Write_Test_File(Path(QStringLiteral("oid.csv")), with_oid);
    ASSERT_TRUE(Run_Tool(ssconvert, {Path(QStringLiteral("oid.csv")), Path(QStringLiteral("oid.xlsx"))}, &output)) << output.toStdString();
    const Result<Imported_Table> refused = Read_SNMP_Table_File(Path(QStringLiteral("oid.xlsx")), texts);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), (Error{Path(QStringLiteral("oid.xlsx")), 4, 3, QStringLiteral("C4: ") + texts[1301].arg(QStringLiteral("1/3/2006"))}));
}

TEST_F(Spreadsheet_Clients, a_utf8_file_libreoffice_read_as_windows_1252_is_decoded_again)
{
    ASSERT_FALSE(soffice.isEmpty()) << "scripts/install_deps.sh installs libreoffice-calc-nogui";
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows, and the E of Enable is one. The last line's letters end in the bytes 9D, 81,
    // 8D, 8F and 90, which Windows-1252 does not define.
    Write_Test_File(Path(QStringLiteral("utf8.csv")), "\xEF\xBB\xBF" "Enable,IP_Address,OID,Mnemonic\n"
                                                      "Y,10.0.0.1,1.3.6,Caff\xC3\xA8 \xE2\x82\xAC 5\n"
                                                      "Y,10.0.0.2,1.3.7,\xE6\x97\xA5\xE6\x9C\xAC\n"
                                                      "Y,10.0.0.3,1.3.8,\xC3\x9D\xC3\x81\xC3\x8D\xC3\x8F\xC3\x90 ok\n");
    const Result<Imported_Table> imported = Read_SNMP_Table_File(Libre_Office(Path(QStringLiteral("utf8.csv")), "CSV:44,34,1,1,,1033,false,false"), texts);
    ASSERT_TRUE(imported) << Why(imported);
    const auto& rows = imported->table.rows;
    EXPECT_EQ(rows[0][SNMP_Field::Mnemonic], QStringLiteral("Caff\u00E8 \u20AC 5"));
    EXPECT_EQ(rows[1][SNMP_Field::Mnemonic], QStringLiteral("\u65E5\u672C"));
    EXPECT_EQ(rows[2][SNMP_Field::Mnemonic], QStringLiteral("\u00DD\u00C1\u00CD\u00CF\u00D0 ok")) << "the five bytes Windows leaves undefined";
    EXPECT_EQ(rows[0][SNMP_Field::Enable], QStringLiteral("Y")) << "the header's first name read";
    // The count is three, one for the Mnemonic of each request.
    EXPECT_EQ(Warning(*imported, 1307), texts[1307].arg(3));
}

TEST_F(Spreadsheet_Clients, an_openpyxl_workbook_is_refused_for_its_formula_and_read_once_a_spreadsheet_saved_it)
{
    ASSERT_FALSE(soffice.isEmpty()) << "scripts/install_deps.sh installs libreoffice-calc-nogui";
    const QString made = Path(QStringLiteral("openpyxl.xlsx"));
    // The raw string is handed to Python as it stands, so its lines must start at the margin.
    // append writes below the last used row: the title is in row 1, the header in row 2 and the
    // requests in rows 3 to 5. The formula is thus in D4 and refers to the 100000 above it.
    const QString script = QStringLiteral(R"(
import sys, openpyxl
book = openpyxl.Workbook()
book.active.title = "Cover"
book.active["A1"] = "Point list, plant A"
sheet = book.create_sheet("Points")
sheet["A1"] = "Point list"
sheet.append(["Enable", "IP_Address", "OID", "Time", "Community_String"])
sheet.append([True, "10.0.0.1", "1.3.6.1", 100000, "plant"])
sheet.append([True, "10.0.0.2", "1.3.6.2", "=D3"])
sheet.append([True, "10.0.0.3", "1.3.6.3", 60000])
sheet.merge_cells("E3:E5")
sheet.row_dimensions[5].hidden = True
sheet.column_dimensions["C"].hidden = True
book.save(sys.argv[1])
)");
    // With -c, the argument after the script is sys.argv[1], the path to save to. The interpreter
    // is named by its full path so that another python3 on the PATH, perhaps without openpyxl, is
    // not picked up.
    ASSERT_TRUE(Run_Tool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, made}, &output))
        << "python3-openpyxl: " << output.toStdString();
    const Result<Imported_Table> refused = Read_SNMP_Table_File(made, texts);
    ASSERT_FALSE(refused);
    // openpyxl stores a formula without a computed value, so there is no result to read in D4.
    EXPECT_EQ(refused.error(), (Error{made, 4, 4, QStringLiteral("D4: ") + texts[1303]}));

    // LibreOffice calculates the formula and saves its result with it, which is what lets the same
    // sheet through now.
    const Result<Imported_Table> saved = Read_SNMP_Table_File(Libre_Office(made), texts);
    ASSERT_TRUE(saved) << Why(saved);
    // Row 5 is hidden but counts as a request like the others.
    EXPECT_EQ(saved->rows_read, 3);
    const auto& rows = saved->table.rows;
    EXPECT_EQ(rows[1][SNMP_Field::Time], QStringLiteral("100000")) << "the formula's value";
    // Only E3 holds the text; the merge covers E4 and E5, and the import gives them the same
    // value.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rows[static_cast<size_t>(r)][SNMP_Field::Community_String], QStringLiteral("plant")) << "row " << r + 3;
    EXPECT_EQ(Warning(*saved, 1304), texts[1304] + QStringLiteral("E3:E5."));
    EXPECT_EQ(Warning(*saved, 1305), texts[1305].arg(1).arg(1));
    // The cover sheet is passed over: the warning names the sheet that was read and its header
    // row, 2, below the title.
    EXPECT_EQ(Warning(*saved, 1306), texts[1306].arg(QStringLiteral("Points")).arg(2));
}
