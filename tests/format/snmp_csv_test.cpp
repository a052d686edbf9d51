/*
 * Exercises the way of an SNMP request table out to CSV or clipboard text and back. SNMP_Table_Csv
 * and Save_SNMP_Table_Csv write the table; Import_SNMP_Table_Csv reads bytes and
 * Read_SNMP_Table_File a path, and each gives an Imported_Table or an Error that can name a line
 * and column. Clipboard_Text and Parse_Clipboard_Text do the same for blocks of tab-separated
 * cells. Where the wording of a message is compared, Name_Every_Text must have filled the text
 * table before the import, since the expected messages are built from text indexes. The round trip
 * joins both directions by comparing the XML bytes before and after.
 */
#include "format/snmp_csv.h"
#include "format/snmp_workbook.h"

#include "support/awkward_table.h"
#include "support/error_printer.h"
#include "support/hostile_files.h"
#include "support/indexed_texts.h"
#include "support/qstring_printer.h"
#include "support/read_only_folder.h"
#include "support/test_context.h"

#include "workspace/product_identity.h"
#include "workspace/ui_text_table.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The slash at the end lets a file name be appended directly. SW_SOURCE_DIR has to expand to a
// string literal, because it is joined with the text after it at compile time.
const QString Fixtures = QStringLiteral(SW_SOURCE_DIR "/tests/format/fixtures/");

// Joins the column names in field order, with the separator before each name but the first. The
// line end is left to the caller, so that a test can add its own or use the names as a data row.
QByteArray Header_Line(char separator = ',')
{
    QByteArray line;
    for (int f = 0; f < SNMP_Field_Count; ++f)
        line += (f > 0 ? QByteArray(1, separator) : QByteArray()) + SNMP_Field_Name(f);
    return line;
}

// Fills the fields from the first one on, in the order of the list, and leaves the fields past its
// end as a new SNMP_Request has them. The list must not be longer than the row has fields, as the
// index is not checked.
SNMP_Request Row_Of(std::initializer_list<const char*> values)
{
    SNMP_Request row;
    size_t f = 0;
    for (const char* v : values)
        row.field[f++] = QString::fromUtf8(v);
    return row;
}

SNMP_Request Full_Row(int n)
{
    SNMP_Request row = Row_Of({"Y", "", "3", "public", "1.3.6.1.2.1.1.5.0", "Int", "Set", "Y", "N", "Y", "1000", "12", "2",
                               "Float * 10", "Y", "operator", "secret1", "secret2", "Auth Priv", "SHA", "AES", ""});
    row[SNMP_Field::IP_Address] = QStringLiteral("10.0.%1.%2").arg(n / 250).arg(n % 250 + 1);
    row[SNMP_Field::Mnemonic] = QStringLiteral("request %1").arg(n + 1);
    return row;
}

// The table that imports read: every texts' index shown as "<index>".
struct Csv_Import : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so a text that one test replaces with Set
    // does not reach the next.
    UI_Text_Table texts;
    Csv_Import() { Name_Every_Text(texts); }

    Result<Imported_Table> Import(const QByteArray& bytes) const { return Import_SNMP_Table_Csv(bytes, texts); }
};

// The bytes alone name no file; the line and column are those of the record and field to blame.
Error Refusal(int line, int column, int reason, const QString& detail = {})
{
    // The detail follows the text without a gap, as for the name of a repeated column. A line of 0
    // stands for the file as a whole and a column of 0 for the whole line.
    return Error{{}, line, column, Indexed_Text(reason) + detail};
}

// Reads error() only from a failed result and gives an empty string for a success, so it can be
// streamed into an assertion whatever the outcome.
std::string Why(const Result<Imported_Table>& result)
{
    return result ? std::string() : Error_Line(result.error()).toStdString();
}

} // namespace

TEST(SNMP_Table_Csv, writes_the_leading_run_under_a_header_with_a_mark_and_crlf)
{
    SNMP_Request_Table t;
    t.rows[0] = Full_Row(0);
    t.rows[1] = Full_Row(1);
    t.rows[2] = Full_Row(2);
    // Two blanks count as no address. The third row is therefore left out although its other
    // fields are filled.
    t.rows[2][SNMP_Field::IP_Address] = QStringLiteral("  "); // the run ends here, as for a save
    const QByteArray expected = "\xEF\xBB\xBF" + Header_Line() + "\r\n"
        "Y,10.0.0.1,3,public,1.3.6.1.2.1.1.5.0,Int,Set,Y,N,Y,1000,12,2,Float * 10,Y,operator,secret1,secret2,Auth Priv,SHA,AES,request 1\r\n"
        "Y,10.0.0.2,3,public,1.3.6.1.2.1.1.5.0,Int,Set,Y,N,Y,1000,12,2,Float * 10,Y,operator,secret1,secret2,Auth Priv,SHA,AES,request 2\r\n";
    EXPECT_EQ(SNMP_Table_Csv(t), expected);
    // An empty table still gives a file with the mark and the header line, which an import can
    // read as a table of no rows.
    EXPECT_EQ(SNMP_Table_Csv(SNMP_Request_Table{}), "\xEF\xBB\xBF" + Header_Line() + "\r\n");
}

TEST(SNMP_Table_Csv, quotes_a_field_only_where_a_reader_would_misread_it)
{
    // A semicolon and a tab are quoted although the separator written is a comma, since the import
    // accepts all three as separators. Blanks inside a value need no quotes, blanks at either end
    // do. '=1+1 gets a second apostrophe because the import takes one away before a formula; 'x
    // keeps its single one because the import leaves it alone.
    struct Case { const char* value; const char* field; };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\ronly", "\"cr\ronly\""},
        {" lead", "\" lead\""},
        {"trail\t", "\"trail\t\""},
        {"   ", "\"   \""},
        {"in side", "in side"},
        {"semi;colon", "\"semi;colon\""},
        {"in\ttab", "\"in\ttab\""},
        {"=1+1", "=1+1"},
        {"'=1+1", "''=1+1"},
        {"'x", "'x"},
        {"Caff\xC3\xA8", "Caff\xC3\xA8"},
    };
    for (const Case& c : cases) {
        // One row with an address gives one data line. Mnemonic is the last column, so the end of
        // the file shows how it was written, and the comma put before the expected field also pins
        // down where the field starts.
        SNMP_Request_Table t;
        t.rows[0][SNMP_Field::IP_Address] = QStringLiteral("10.0.0.1");
        t.rows[0][SNMP_Field::Mnemonic] = QString::fromUtf8(c.value);
        const QByteArray csv = SNMP_Table_Csv(t);
        EXPECT_TRUE(csv.endsWith(QByteArray(",") + c.field + "\r\n")) << c.value << " gave " << csv.toStdString();
    }
}

TEST(SNMP_Table_Csv, protects_formulas_with_an_apostrophe_only_when_asked)
{
    // Values starting with =, +, -, @, a tab or a CR get an apostrophe only in the protected form,
    // and it goes inside the quotes where there are any. A value that already has apostrophes
    // before such a character gets one more in both forms: ''-1 is written '''-1, and the import
    // takes one away to give ''-1 again.
    struct Case { const char* value; const char* exact; const char* is_protected; };
    const Case cases[] = {
        {"=1+1", "=1+1", "'=1+1"}, {"+1", "+1", "'+1"}, {"-1", "-1", "'-1"}, {"@x", "@x", "'@x"},
        {"\tx", "\"\tx\"", "\"'\tx\""}, {"\rx", "\"\rx\"", "\"'\rx\""}, {"a=1", "a=1", "a=1"},
        {"'=1", "''=1", "''=1"}, {"''-1", "'''-1", "'''-1"}, {"'a", "'a", "'a"},
    };
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        t.rows[0][SNMP_Field::IP_Address] = QStringLiteral("10.0.0.1");
        t.rows[0][SNMP_Field::Mnemonic] = QString::fromUtf8(c.value);
        EXPECT_TRUE(SNMP_Table_Csv(t).endsWith(QByteArray(",") + c.exact + "\r\n")) << c.value;
        EXPECT_TRUE(SNMP_Table_Csv(t, true).endsWith(QByteArray(",") + c.is_protected + "\r\n")) << c.value;
    }
}

TEST(SNMP_Table_Csv, a_save_replaces_the_file_whole_or_keeps_the_old_one)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    SNMP_Request_Table t;
    t.rows[0] = Full_Row(0);
    const Result<void> saved = Save_SNMP_Table_Csv(t, path);
    ASSERT_TRUE(saved) << saved.error().Text().toStdString();
    EXPECT_EQ(Read_Test_File(path), SNMP_Table_Csv(t));

    t.rows[1] = Full_Row(1);
    // Declared after dir, so it is destroyed first and the folder is removed last.
    const Read_Only_Folder read_only(dir.path());
    // Some accounts, such as root, can write in spite of the folder's permissions. The refusal
    // cannot be provoked there, so the rest of the test is skipped.
    if (!read_only.Blocks_Writing())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    const Result<void> refused = Save_SNMP_Table_Csv(t, path);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(Error_Line(refused.error()).contains(path)) << Error_Line(refused.error()).toStdString();
    // Two line ends are the header and the one row of the first save. The table now has two rows,
    // so a file written by the second save would have three.
    EXPECT_EQ(Read_Test_File(path).count("\r\n"), 2) << "the old file stays";
}

TEST_F(Csv_Import, reads_the_files_spreadsheets_write)
{
    // Rows are counted from 0 here. An empty cell under a column the file has stays empty, as Time
    // in libreoffice_tab.csv, and a single blank stays a blank. A column the file lacks gives its
    // fallback in every row read, as None for ConvertFrom in other_column_order.csv.
    struct Cell { int row; SNMP_Field field; const char* value; };
    struct Case { const char* file; int rows; std::vector<Cell> cells; };
    const Case cases[] = {
        {"excel_semicolon_windows_1252.csv", 2,
         {{0, SNMP_Field::Community_String, "Societ\xC3\xA0"},
          {0, SNMP_Field::Mnemonic, "Caff\xC3\xA8 \xE2\x82\xAC 5"},
          {1, SNMP_Field::Enable, "N"},
          {1, SNMP_Field::Auth_Pass, "p\xC3\xA0ss;word"},
          {1, SNMP_Field::Priv_Pass, "x\"y"},
          {1, SNMP_Field::ConvertFrom, "Float * 10"},
          {1, SNMP_Field::Mnemonic, "Pompa n\xC2\xB0 2 \xE2\x80\x93 \xC2\xABnord\xC2\xBB"}}},
        {"libreoffice_tab.csv", 2,
         {{0, SNMP_Field::Mnemonic, "Uptime, main"},
          {0, SNMP_Field::Time, ""},
          {1, SNMP_Field::Time, "60000"},
          {1, SNMP_Field::Auth_Mode, " "},
          {1, SNMP_Field::Mnemonic, "Descr; \"quoted\""}}},
        {"excel_utf8_line_breaks.csv", 2,
         {{0, SNMP_Field::Community_String, "pub,lic"},
          {0, SNMP_Field::Mnemonic, "First line\nsecond \"line\"\nthird"},
          {1, SNMP_Field::IP_Address, "10.0.0.6"},
          {1, SNMP_Field::Mnemonic, "after"}}},
        {"other_column_order.csv", 2,
         {{0, SNMP_Field::IP_Address, "10.1.1.1"},
          {0, SNMP_Field::OID, "1.3.6.1.2.1.1.5.0"},
          {0, SNMP_Field::Version, "2"},
          {0, SNMP_Field::Mnemonic, "first"},
          {1, SNMP_Field::IP_Address, "10.1.1.2"},
          {1, SNMP_Field::Mnemonic, "second"},
          {1, SNMP_Field::Version, "1"},
          {1, SNMP_Field::ConvertFrom, "None"},
          {1, SNMP_Field::On_Timer, "N"}}},
        // Gnumeric 1.12 writes a CR inside a value unquoted, in a file of LF lines.
        {"gnumeric_bare_cr.csv", 2,
         {{0, SNMP_Field::Mnemonic, "first"},
          {1, SNMP_Field::IP_Address, "127.0.0.2"},
          {1, SNMP_Field::Mnemonic, "cr\ronly"}}},
    };
    // Rows past those read must look as in a new table, not like the fallback row that fills
    // missing columns.
    const SNMP_Request reset_row = SNMP_Request_Table{}.rows[0];
    for (const Case& c : cases) {
        const Result<Imported_Table> result = Read_SNMP_Table_File(Fixtures + QLatin1String(c.file), texts);
        ASSERT_TRUE(result) << c.file << ": " << Why(result);
        EXPECT_EQ(result->rows_read, c.rows) << c.file;
        for (const Cell& cell : c.cells)
            EXPECT_EQ(result->table.rows[static_cast<size_t>(cell.row)][cell.field], QString::fromUtf8(cell.value))
                << c.file << " row " << cell.row + 1 << ' ' << SNMP_Field_Name(cell.field);
        // The table has its full number of rows however few the file holds. The loop below relies
        // on this to reach each row that was not read.
        ASSERT_EQ(result->table.rows.size(), size_t{SNMP_Table_Rows});
        for (size_t r = static_cast<size_t>(c.rows); r < result->table.rows.size(); ++r)
            ASSERT_EQ(result->table.rows[r], reset_row) << c.file << " row " << r + 1 << " as reset";
    }
}

TEST_F(Csv_Import, names_ignored_and_missing_columns_and_fills_the_missing_ones_with_fallbacks)
{
    const Result<Imported_Table> read = Read_SNMP_Table_File(Fixtures + QLatin1String("other_column_order.csv"), texts);
    ASSERT_TRUE(read) << Why(read);
    const Imported_Table& result = *read;
    EXPECT_EQ(result.ignored_columns, QStringList{QStringLiteral("Notes")});
    // The file has four known columns, IP_Address, OID, Version and Mnemonic. Notes is unknown and
    // is listed as ignored, not as missing.
    EXPECT_EQ(result.missing_columns.size(), SNMP_Field_Count - 4);
    SNMP_Request expected = SNMP_Fallback_Row();
    expected[SNMP_Field::IP_Address] = QStringLiteral("10.1.1.2");
    expected[SNMP_Field::OID] = QStringLiteral("1.3.6.1.2.1.1.6.0");
    expected[SNMP_Field::Version] = QStringLiteral("1");
    expected[SNMP_Field::Mnemonic] = QStringLiteral("second");
    EXPECT_EQ(result.table.rows[1], expected);
    // Rebuilds the list as the message shows it, each missing column followed by its fallback in
    // quotes, such as Enable "Y". It keeps the order of missing_columns, so this checks the
    // wording and not the order.
    QStringList missing_values;
    for (const QString& name : result.missing_columns)
        for (int f = 0; f < SNMP_Field_Count; ++f)
            if (name == QLatin1String(SNMP_Field_Name(f)))
                missing_values << name + QStringLiteral(" \"") + QLatin1String(SNMP_Column_Of(f).fallback) + u'"';
    EXPECT_TRUE(missing_values.contains(QStringLiteral("Enable \"Y\""))) << missing_values.join(u',').toStdString();
    EXPECT_EQ(result.message, Indexed_Text(1204) + QStringLiteral("2") + Indexed_Text(1205) + QStringLiteral("Notes") + Indexed_Text(1206)
                                  + missing_values.join(Indexed_Text(1207)) + Indexed_Text(1208));
    // The same sentence alone, for a warning line.
    EXPECT_EQ(result.warnings, QStringList{Indexed_Text(1049) + missing_values.join(Indexed_Text(1207)) + Indexed_Text(1208)});
    EXPECT_FALSE(result.missing_columns.contains(QStringLiteral("IP_Address")));

    // The column names serve again as the data row, with Enable turned into Y. With no column
    // missing or ignored, the message shrinks to the row count and its closing text.
    const Result<Imported_Table> complete = Import(Header_Line() + "\r\n" + Header_Line().replace("Enable", "Y"));
    ASSERT_TRUE(complete) << Why(complete);
    EXPECT_EQ(complete->message, Indexed_Text(1204) + QStringLiteral("1") + Indexed_Text(1208));
}

TEST_F(Csv_Import, keeps_values_exactly_and_reads_any_line_end)
{
    // addresses holds the IP_Address expected in each row, and its size is the expected rows_read.
    // An empty line between data lines counts as a row, which gives a, an empty address and b.
    // Empty lines at the end do not count, nor does a last line of bare separators.
    struct Case { const char* name; QByteArray bytes; std::vector<const char*> addresses; };
    const Case cases[] = {
        {"CRLF", "IP_Address,Mnemonic,OID\r\na,1\r\nb,2\r\n", {"a", "b"}},
        {"LF without a final one", "IP_Address,Mnemonic,OID\na,1\nb,2", {"a", "b"}},
        {"CR", "IP_Address,Mnemonic,OID\ra,1\rb,2\r", {"a", "b"}},
        // Gnumeric leaves a CR inside a value unquoted: where lines end otherwise it is the value's.
        {"a CR alone in the last value of LF lines", "IP_Address,OID\na,1\ncr\ronly", {"a", "cr\ronly"}},
        {"a CR alone in a value of CRLF lines", "IP_Address,OID\r\na\rb,1\r\nc,2\r\n", {"a\rb", "c"}},
        {"blanks kept", "IP_Address,Mnemonic,OID\r\n  a ,1\r\n\tb,2\r\n", {"  a ", "\tb"}},
        {"quoted line ends kept", "IP_Address,OID\r\n\"a\r\nb\"\r\n\"c\rd\ne\"\r\n", {"a\r\nb", "c\rd\ne"}},
        {"empty lines at the end ignored", "IP_Address,OID\r\na\r\n\r\n\r\n,\r\n", {"a"}},
        {"an empty line inside is a row", "IP_Address,OID\r\na\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a short line leaves its last cells empty", "Mnemonic,IP_Address,OID\r\nm\r\n", {""}},
        {"a header line alone", "IP_Address,OID\r\n", {}},
        {"a leading U+FEFF in a field kept", "\xEF\xBB\xBFIP_Address,OID\r\n\xEF\xBB\xBF" "a\r\n", {"\xEF\xBB\xBF" "a"}},
        {"one apostrophe before a formula taken away", "IP_Address,OID\r\n'=1+1\r\n''-x\r\n'a\r\n'\r\n\"'\t\"\r\n", {"=1+1", "'-x", "'a", "'", "\t"}},
    };
    for (const Case& c : cases) {
        const Result<Imported_Table> result = Import(c.bytes);
        ASSERT_TRUE(result) << c.name << ": " << Why(result);
        // The count is checked as well as the cells, since comparing the listed addresses alone
        // would not notice an extra row at the end.
        EXPECT_EQ(result->rows_read, static_cast<int>(c.addresses.size())) << c.name;
        for (size_t r = 0; r < c.addresses.size(); ++r) {
            // QString::fromUtf8 would drop a leading U+FEFF.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            EXPECT_EQ(result->table.rows[r][SNMP_Field::IP_Address], QString(utf8(c.addresses[r]))) << c.name << " row " << r + 1;
        }
    }
}

TEST_F(Csv_Import, says_which_rows_at_the_end_the_table_does_not_keep)
{
    // Rows after the last address that hold nothing a save writes: once counted as read, then gone.
    // (The columns whose fallbacks are not empty are there: such a row is work to keep otherwise.)
    const QByteArray header = "Enable,IP_Address,OID,On_Change,On_Command,On_Timer,Cancel,ConvertFrom\r\nY,a,1,N,N,N,N,None\r\n";
    const Result<Imported_Table> result = Import(header + "only,,,,,,,\r\nN,  ,,,,,,\r\n");
    ASSERT_TRUE(result) << Why(result);
    EXPECT_EQ(result->rows_read, 3);
    const QString left_out = Indexed_Text(1358) + QStringLiteral("3") + Indexed_Text(1207) + QStringLiteral("4") + Indexed_Text(1208);
    EXPECT_TRUE(result->warnings.contains(left_out)) << result->message.toStdString();
    EXPECT_TRUE(result->message.contains(left_out));
    // The string called header also holds the row with address a. Imported alone it has nothing
    // after the last address, so the warning must be absent.
    const Result<Imported_Table> kept = Import(header);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->message.contains(Indexed_Text(1358)));
}

TEST_F(Csv_Import, refuses_what_it_cannot_read_naming_the_line_and_column)
{
    QByteArray full = "IP_Address,OID\r\n";
    for (int r = 0; r < SNMP_Table_Rows; ++r)
        full += "10.0.0.1\r\n";
    // One character past the limit for a field. The same value one character shorter is imported
    // after the table of refusals, so the two fix the limit from both sides.
    const QByteArray long_value = "IP_Address,OID\r\n10.0.0.1," + QByteArray(SNMP_Field_Limit + 1, '1') + "\r\n";
    // What the save writes is measured: 900 Mnemonics of 2048 letters take 2 MB and are read, of
    // 2048 "&" (each written as "&amp;") 9 MB.
    QByteArray large = "IP_Address,OID,Mnemonic\r\n";
    // Copied before the loop so that both files start with the same header. Each value is half the
    // field limit, so no single field can cause the refusal, only the size of the whole.
    QByteArray letters = large;
    for (int r = 0; r < SNMP_Table_Rows; ++r) {
        large += "10.0.0.1,1.3," + QByteArray(SNMP_Field_Limit / 2, '&') + "\r\n";
        letters += "10.0.0.1,1.3," + QByteArray(SNMP_Field_Limit / 2, 'm') + "\r\n";
    }
    EXPECT_TRUE(Import_SNMP_Table_Csv(letters, texts));
    // When no request column is found, the detail names the column needed and then the header
    // names that were not understood, here Name and Address.
    const QString not_understood = Indexed_Text(1045) + QStringLiteral("Name") + Indexed_Text(1207) + QStringLiteral("Address");
    struct Case { const char* name; QByteArray bytes; Error error; };
    const Case cases[] = {
        {"stray quote", "IP_Address,OID,Mnemonic\r\na,1.3,x\r\nb,1.\"3,y\r\n", Refusal(3, 2, 1194)},
        {"text after a closing quote", "IP_Address,OID\r\n\"a\"b,1\r\n", Refusal(2, 1, 1194)},
        {"quote never closed", "IP_Address,OID\r\na,1\r\nb,\"1.3\r\nc,2\r\n", Refusal(3, 2, 1195)},
        {"line after a multi-line field", "Mnemonic,OID,IP_Address\r\n\"a\nb\nc\",1\r\nx\"y,2\r\n", Refusal(5, 1, 1194)},
        {"901 data lines", full + "10.0.0.2\r\n", Refusal(902, 0, 1196)},
        // At the line that holds data, not at the empty one before it.
        {"901st line empty, data after it", full + "\r\nlast\r\n", Refusal(903, 0, 1196)},
        {"column named twice", "IP_Address,OID,ip_address\r\n", Refusal(1, 3, 1197, QStringLiteral("ip_address"))},
        {"no request column", "Name;Address\r\na;b\r\n", Refusal(1, 0, 1198, QStringLiteral("IP_Address") + not_understood)},
        {"a misspelt address column", "IP Address,OID\r\na,b\r\n", Refusal(1, 0, 1198, QStringLiteral("IP_Address") + Indexed_Text(1045) + QStringLiteral("IP Address"))},
        {"no OID column", "IP_Address\r\na\r\n", Refusal(1, 0, 1198, QStringLiteral("OID"))},
        {"a NUL in a header name", "IP_Address,O\0ID\r\na,b\r\n"_qba, Refusal(1, 2, 1040)},
        {"more fields than the header", "IP_Address,OID\r\na,1,\r\nb,2,extra\r\n", Refusal(3, 3, 1199)},
        {"a value under an empty header cell", "IP_Address,,OID\r\na,x,1\r\n", Refusal(2, 2, 1199)},
        {"a value under an unknown header cell", "IP_Address;OID;Notes\r\na;1;call Anna\r\n", Refusal(2, 3, 1199)},
        {"a row shifted by a separator", "IP_Address;OID;Mnemonic\r\na;1;x;y\r\n", Refusal(2, 4, 1199)},
        {"a NUL in a field", "IP_Address,OID,Community_String\r\na,1,pub\0lic\r\n"_qba, Refusal(2, 3, 1040)},
        {"a value too long", long_value + "\r\n", Refusal(2, 2, 1041)},
        {"a table too large to read back", large, Refusal(0, 0, 1042)},
        {"UTF-16 without a mark", QByteArray("I\0P\0_\0A\0d\0d\0r\0e\0s\0s\0,\0O\0I\0D\0\r\0\n\0", 32), Refusal(0, 0, 1043)},
        {"UTF-32 with a mark", QByteArray("\xFF\xFE\0\0I\0\0\0P\0\0\0", 12), Refusal(0, 0, 1043)},
        {"empty", "", Refusal(0, 0, 1202)},
        {"mark only", "\xEF\xBB\xBF", Refusal(0, 0, 1202)},
    };
    for (const Case& c : cases) {
        const Result<Imported_Table> result = Import(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error(), c.error) << c.name;
    }

    // A value at the limit is read.
    ASSERT_TRUE(Import("IP_Address,OID\r\n10.0.0.1," + QByteArray(SNMP_Field_Limit, '1')));

    // Exactly 900 lines, empty lines after them: read.
    const Result<Imported_Table> at_limit = Import(full + "\r\n\r\n");
    // Empty lines past the last row are accepted because no data follows them. The case with data
    // after an empty 901st line is refused.
    ASSERT_TRUE(at_limit) << Why(at_limit);
    EXPECT_EQ(at_limit->rows_read, SNMP_Table_Rows);
}

TEST_F(Csv_Import, finds_the_separator_and_the_encoding_and_names_any_other_than_utf8)
{
    // Writes the byte-order mark and then each 16-bit unit in the order asked for: U+20AC becomes
    // AC 20 in little-endian and 20 AC in big-endian. A character beyond 16 bits, such as the
    // emoji below, is already two units in the QStringView and needs no special step.
    const auto utf16 = [](QStringView text, bool little) {
        QByteArray bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const QChar c : text) {
            const char low = static_cast<char>(c.unicode() & 0xFF), high = static_cast<char>(c.unicode() >> 8);
            bytes.append(little ? low : high).append(little ? high : low);
        }
        return bytes;
    };
    // The opening words of the encoding note. Looking for them alone finds a note for any
    // encoding, so the UTF-8 cases can show that they have none.
    const QString read_as = Indexed_Text(1044);
    // An empty note means the file must be read as UTF-8 without a remark. The Windows-1252 case
    // starts its value with the byte 80, which cannot begin a character in UTF-8, so the bytes are
    // no valid UTF-8 and have to be read the other way.
    struct Case { const char* name; QByteArray bytes; const char* mnemonic; QString note; };
    const Case cases[] = {
        {"comma", "IP_Address,OID,Mnemonic\r\na,1,\"x;y\tz\"\r\n", "x;y\tz", {}},
        {"semicolon", "IP_Address;OID;Mnemonic\r\na;1;x,y\tz\r\n", "x,y\tz", {}},
        {"tab", "IP_Address\tOID\tMnemonic\r\na\t1\tx,y;z\r\n", "x,y;z", {}},
        {"semicolon inside a quoted name is no separator", "\"IP_Address\",OID,\"Mne;mo;nic\",Mnemonic\r\na,1,,c\r\n", "c", {}},
        {"UTF-8 with a mark", "\xEF\xBB\xBFIP_Address,OID,Mnemonic\r\na,1,\xE2\x82\xAC\r\n", "\xE2\x82\xAC", {}},
        {"UTF-8 without a mark", "IP_Address,OID,Mnemonic\r\na,1,\xC3\xA8\r\n", "\xC3\xA8", {}},
        {"Windows-1252", "IP_Address,OID,Mnemonic\r\na,1,\x80\x93\xE8\x9F\r\n", "\xE2\x82\xAC\xE2\x80\x9C\xC3\xA8\xC5\xB8",
         read_as + QStringLiteral("Windows-1252") + Indexed_Text(1208)},
        {"UTF-16 little-endian with its mark", utf16(u"IP_Address,OID,Mnemonic\na,1,\u20AC\U0001F600", true),
         "\xE2\x82\xAC\xF0\x9F\x98\x80", read_as + QStringLiteral("UTF-16") + Indexed_Text(1208)},
        {"UTF-16 big-endian with its mark", utf16(u"IP_Address,OID,Mnemonic\na,1,\u20AC", false), "\xE2\x82\xAC",
         read_as + QStringLiteral("UTF-16") + Indexed_Text(1208)},
        // LibreOffice opening our file as Windows-1252 and saving it: the mark as text, the name quoted.
        {"a mark read as Windows-1252, saved as UTF-8, and a quoted name",
         "\"\xC3\xAF\xC2\xBB\xC2\xBF\"\"Enable\"\"\",IP_Address,OID,Mnemonic\r\nN,a,1,m\r\n", "m", {}},
        {"a mark inside quotes, saved as Windows-1252",
         "\"\xEF\xBB\xBF\"\"Enable\"\"\",IP_Address,OID,Mnemonic\r\nN,a,1,\xE8\r\n", "\xC3\xA8", read_as + QStringLiteral("Windows-1252") + Indexed_Text(1208)},
    };
    for (const Case& c : cases) {
        const Result<Imported_Table> result = Import(c.bytes);
        ASSERT_TRUE(result) << c.name << ": " << Why(result);
        EXPECT_EQ(result->table.rows[0][SNMP_Field::Mnemonic], QString::fromUtf8(c.mnemonic)) << c.name;
        EXPECT_EQ(result->message.contains(read_as), !c.note.isEmpty()) << c.name;
        if (!c.note.isEmpty()) {
            EXPECT_TRUE(result->warnings.contains(c.note)) << c.name << ": " << result->message.toStdString();
        }
        // Only the cases whose names start with "a mark" have an Enable column, so the name
        // decides what is expected here. A new or renamed case must keep to this.
        EXPECT_EQ(result->missing_columns.contains(QStringLiteral("Enable")), !QByteArray(c.name).startsWith("a mark")) << c.name;
    }
    // The two cases are found by their place at the end of the table and must stay last. N shows
    // that the header cell with the misread mark and the extra quotes was taken as Enable; a
    // missing column would have given the fallback Y.
    EXPECT_EQ(Import(cases[std::size(cases) - 1].bytes)->table.rows[0][SNMP_Field::Enable], QStringLiteral("N"));
    EXPECT_EQ(Import(cases[std::size(cases) - 2].bytes)->table.rows[0][SNMP_Field::Enable], QStringLiteral("N"));
}

// A spreadsheet saves a ticked box as TRUE, and engineers type 1, x or yes: the device would read
// them as N. The import reads them as the editor's paste does and names each cell.
TEST_F(Csv_Import, reads_check_boxes_as_a_paste_reads_them_and_names_the_cells)
{
    // Gives the text for one cell two places, the column name and the line, so the expected list
    // can be built without the real wording.
    texts.Set(1310, QStringLiteral("%1@%2"));
    struct Case { const char* text; const char* read; };
    const Case cases[] = {
        {"TRUE", "Y"}, {"true", "Y"}, {"1", "Y"}, {"x", "Y"}, {"Yes", "Y"}, {" y", "Y"}, {"Y", "Y"},
        {"FALSE", "N"}, {"0", "N"}, {"no", "N"}, {"N", "N"}, {"", ""}, {"  ", "  "}, {"maybe", "maybe"},
    };
    // Each text goes into three check-box columns, the third in quotes, to show that quoting does
    // not change how it is read.
    QByteArray csv = "IP_Address,OID,Enable,On_Timer,Cancel\r\n";
    for (const Case& c : cases)
        csv += QByteArray("10.0.0.1,1.3,") + c.text + ',' + c.text + ",\"" + c.text + "\"\r\n";
    const Result<Imported_Table> result = Import(csv);
    ASSERT_TRUE(result) << Why(result);
    QStringList named;
    for (size_t r = 0; r < std::size(cases); ++r) {
        const QString text = QString::fromUtf8(cases[r].text);
        for (const SNMP_Field f : {SNMP_Field::Enable, SNMP_Field::On_Timer, SNMP_Field::Cancel})
            EXPECT_EQ(result->table.rows[r][f], QString::fromUtf8(cases[r].read)) << SNMP_Field_Name(f) << " '" << cases[r].text << "'";
        if (text != QString::fromUtf8(cases[r].read))
            for (const char* name : {"Enable", "On_Timer", "Cancel"})
                named << QStringLiteral("%1@%2 (%3)").arg(QLatin1String(name)).arg(r + 2).arg(text);
    }
    // The warning lists the first ten cells and then the number of all. Nine of the texts change,
    // in three columns each, so the list ends with "... (27)".
    QString listed = named.mid(0, 10).join(Indexed_Text(1207)) + QStringLiteral("... (%1)").arg(named.size());
    EXPECT_TRUE(result->warnings.contains(Indexed_Text(1302) + listed + Indexed_Text(1208))) << result->message.toStdString();
    // Other columns keep such texts.
    const Result<Imported_Table> text = Import("IP_Address,OID,Mnemonic,Mode\r\n10.0.0.1,1.3,TRUE,get\r\n");
    ASSERT_TRUE(text) << Why(text);
    EXPECT_EQ(text->table.rows[0][SNMP_Field::Mnemonic], QStringLiteral("TRUE"));
    EXPECT_EQ(text->table.rows[0][SNMP_Field::Mode], QStringLiteral("get"));
    EXPECT_FALSE(text->message.contains(Indexed_Text(1302))) << text->message.toStdString();
}

// LibreOffice opening a UTF-8 file as Windows-1252 shows the byte-order mark as "ï»¿" and "Caffè"
// as "CaffÃ¨"; saved again as UTF-8, that is what the file holds.
TEST_F(Csv_Import, decodes_again_text_a_spreadsheet_read_as_windows_1252)
{
    // The place takes the number of values decoded again. The import further down that expects
    // <1307 2> has two such values in its single row.
    texts.Set(1307, QStringLiteral("<1307 %1>"));
    // The mark EF BB BF read as Windows-1252 gives three characters, which UTF-8 stores as C3 AF,
    // C2 BB and C2 BF. The literal is split before Enable because E is a hex digit and would
    // otherwise be taken into the escape.
    const QByteArray header = "\xC3\xAF\xC2\xBB\xC2\xBF" "Enable,IP_Address,OID,Mnemonic,Community_String\r\n";
    // The letter è is C3 A8 in UTF-8. Read as Windows-1252 that is two characters, saved as C3 83
    // C2 A8. Decoding undoes both steps: UTF-8 to characters, characters to Windows-1252 bytes,
    // and those bytes as UTF-8 again. The second row does the same for characters of three bytes.
    const Result<Imported_Table> repaired = Import(header + "Y,10.0.0.1,1.3,Caff\xC3\x83\xC2\xA8 \xC3\xA2\xE2\x80\x9A\xC2\xAC 5,public\r\n"
                                                           "Y,10.0.0.2,1.4,\xC3\xA6\xE2\x80\x94\xC2\xA5\xC3\xA6\xC5\x93\xC2\xAC,\r\n");
    ASSERT_TRUE(repaired) << Why(repaired);
    EXPECT_EQ(repaired->table.rows[0][SNMP_Field::Mnemonic], QStringLiteral("Caff\u00E8 \u20AC 5"));
    EXPECT_EQ(repaired->table.rows[1][SNMP_Field::Mnemonic], QStringLiteral("\u65E5\u672C"));
    EXPECT_EQ(repaired->table.rows[0][SNMP_Field::Community_String], QStringLiteral("public"));
    EXPECT_FALSE(repaired->missing_columns.contains(QStringLiteral("Enable")));
    EXPECT_TRUE(Import(header + "Y,10.0.0.1,1.3,Caff\xC3\x83\xC2\xA8,\xC3\x83\xC2\xA8\r\n")->warnings.contains(QStringLiteral("<1307 2>")));

    // "è" typed into the misread sheet is no such reading: nobody can tell what it should be.
    const Result<Imported_Table> refused = Import(header + "Y,10.0.0.1,1.3,Caff\xC3\x83\xC2\xA8,\r\nY,10.0.0.2,1.4,,Caff\xC3\xA8\r\n");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), Refusal(3, 5, 1308));
    // Without the mark in the header, such text is taken as it stands.
    const Result<Imported_Table> plain = Import("IP_Address,OID,Mnemonic\r\n10.0.0.1,1.3,Caff\xC3\x83\xC2\xA8\r\n");
    // The misread mark in the header is what allows the decoding. A file without it may hold these
    // characters on purpose, so they are kept and no value is changed.
    ASSERT_TRUE(plain) << Why(plain);
    EXPECT_EQ(plain->table.rows[0][SNMP_Field::Mnemonic], QStringLiteral("Caff\u00C3\u00A8"));
}

TEST(Csv_Import_File, refuses_what_is_not_a_plain_file)
{
    UI_Text_Table texts;
    Name_Every_Text(texts);
    for (const Hostile_File& h : Hostile_Files()) {
        // A new folder for each case, so that nothing one case leaves at the path can affect the
        // next.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.csv"));
        ASSERT_TRUE(h.make(path, SNMP_Csv_File_Limit)) << h.name;
        Run_Unblockable(path, [&] {
            // A failing ASSERT leaves just the lambda it stands in, so the loop still goes on to
            // the next kind of file.
            const Result<Imported_Table> result = Read_SNMP_Table_File(path, texts);
            ASSERT_FALSE(result) << h.name;
            EXPECT_EQ(result.error().file, path) << h.name;
            EXPECT_FALSE(result.error().Text().isEmpty()) << h.name;
        });
    }
    // A file that does not exist is refused with its path in the error, as the files above are.
    QTemporaryDir dir;
    const QString none = dir.filePath(QStringLiteral("none.csv"));
    const Result<Imported_Table> missing = Read_SNMP_Table_File(none, texts);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().file, none);

    // A refusal of the content keeps its line and column beside the file.
    const QString broken = dir.filePath(QStringLiteral("broken.csv"));
    Write_Test_File(broken, "IP_Address,OID\r\na,1\r\nb,1.\"3\r\n");
    const Result<Imported_Table> refused = Read_SNMP_Table_File(broken, texts);
    ASSERT_FALSE(refused);
    // The same position and text as for an import from bytes, with the path added. Comparing the
    // whole Error shows that adding the file changes nothing else.
    EXPECT_EQ(refused.error(), (Error{broken, 3, 2, Indexed_Text(1194)}));
}

TEST(Csv_Round_Trip, xml_then_csv_then_xml_gives_the_same_bytes_but_for_check_boxes_read_as_pasted)
{
    QByteArray reserved = Read_Test_File(Fixtures + QLatin1String("SNMP_Agent.xml"));
    // Puts the comment that Project_File_Comment gives in place of the fixture's own. replace
    // changes nothing if the fixture does not hold exactly this text, so the two must be kept in
    // step.
    reserved.replace("<!--SW_VERSION = 1.103-->", QByteArray("<!--") + Project_File_Comment + "-->");

    SNMP_Request_Table awkward;
    const char* values[] = {"& < > \" ' &amp; ]]>", "  pub lic  ", "\tuser\t", "\na\nb\r\nc\rd\n", "   ", "",
                            "\"quoted\", and more", "Pompa n\xC2\xB0 3 \xE2\x82\xAC \xE4\xB8\xAD", " y "};
    // Value r goes into field r + 2 of its own row, so the nine values pass through fields 2 to
    // 10, and each is also tried as the Mnemonic. Enable and IP_Address are left alone: a blank
    // address would end the run and drop the rows after it.
    for (size_t r = 0; r < std::size(values); ++r) {
        awkward.rows[r] = Full_Row(static_cast<int>(r));
        awkward.rows[r].field[r + 2] = QString::fromUtf8(values[r]);
        awkward.rows[r][SNMP_Field::Mnemonic] = QString::fromUtf8(values[r]);
    }
    SNMP_Request_Table full;
    for (int r = 0; r < SNMP_Table_Rows; ++r)
        full.rows[static_cast<size_t>(r)] = Full_Row(r);

    struct Case { const char* name; QByteArray xml; };
    const Case cases[] = {
        {"reserved characters fixture", reserved},
        {"blanks, line breaks, quotes", SNMP_Table_Bytes(awkward)},
        {"900 rows", SNMP_Table_Bytes(full)},
        {"900 rows of values spreadsheets change", SNMP_Table_Bytes(Awkward_Table())},
        {"no rows", SNMP_Table_Bytes(SNMP_Request_Table{})},
    };
    // Left without Name_Every_Text, since this test compares tables and no wording.
    const UI_Text_Table texts;
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
        Write_Test_File(path, c.xml);
        SNMP_Request_Table loaded;
        QString error;
        // The table is loaded from XML first, and what the load gives is the reference for the
        // import. Differences between the values set above and a loaded table thus do not count
        // against the CSV.
        ASSERT_TRUE(Load_SNMP_Table(loaded, path)) << c.name;
        // Both forms must come back as the same table, because the import takes away the
        // apostrophe that protection adds.
        for (const bool protect : {false, true}) {
            const Result<Imported_Table> imported = Import_SNMP_Table_Csv(SNMP_Table_Csv(loaded, protect), texts);
            ASSERT_TRUE(imported) << c.name << ": " << Why(imported);
            // The export stops at the first row without an address, so the rows read must equal
            // the leading run.
            EXPECT_EQ(imported->rows_read, loaded.Leading_Run()) << c.name;
            // The tables are compared as the XML a save would write. Check_Boxes_As_Pasted is
            // applied to the reference because the import turns texts such as TRUE into Y, the one
            // change allowed here.
            EXPECT_EQ(SNMP_Table_Bytes(imported->table), SNMP_Table_Bytes(Check_Boxes_As_Pasted(loaded)))
                << c.name << (protect ? ", formulas protected" : "");
        }
    }
}

TEST(Clipboard_Text, parses_what_spreadsheets_copy)
{
    // One line end at the very end is dropped and no more, so a line end alone is one empty cell
    // while an empty text is no block at all. A quote opens a quoted cell only if its closing
    // quote is followed by a tab or a line end: "a tab b" in quotes is one cell, but "Main" pump
    // keeps its quotes as characters.
    struct Case { const char* name; const char* text; std::vector<std::vector<const char*>> rows; };
    const Case cases[] = {
        {"one value", "get", {{"get"}}},
        {"one value and its line end", "get\r\n", {{"get"}}},
        {"one empty cell", "\n", {{""}}},
        {"nothing", "", {}},
        {"block with LF", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"block with CRLF", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"only the final line end dropped", "a\n\n", {{"a"}, {""}}},
        {"empty cells kept", "\ta\t\n\t\t\n", {{"", "a", ""}, {"", "", ""}}},
        {"empty row in one column", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"short rows padded", "a\tb\tc\nd\n", {{"a", "b", "c"}, {"d", "", ""}}},
        {"quoted line break and tab", "\"x\ny\"\t\"p\tq\"\n", {{"x\ny", "p\tq"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\"\tz\n", {{"say \"hi\"", "z"}}},
        {"quote inside an unquoted cell", "5\" pipe\ta\"b\n", {{"5\" pipe", "a\"b"}}},
        // Gnumeric copies a cell starting with a quote so: the quote is a character, the block goes on.
        {"a cell starting with a quote it does not end with", "\"Main\" pump\tx\ny\tz\n", {{"\"Main\" pump", "x"}, {"y", "z"}}},
        {"a quote never closed", "\"open\tx\ny\tz\n", {{"\"open", "x"}, {"y", "z"}}},
        {"a quoted cell next to one starting with a quote", "\"a\tb\"\t\"c\" d\n", {{"a\tb", "\"c\" d"}}},
        {"blanks kept", " a \t  \n", {{" a ", "  "}}},
        {"non-ASCII", "Caff\xC3\xA8\t\xE2\x82\xAC\n", {{"Caff\xC3\xA8", "\xE2\x82\xAC"}}},
    };
    for (const Case& c : cases) {
        const SNMP_Block block = Parse_Clipboard_Text(QString::fromUtf8(c.text));
        const int rows = static_cast<int>(c.rows.size());
        ASSERT_EQ(block.rows, rows) << c.name;
        // Short rows are padded to the widest one, so the width of the first expected row is taken
        // for the whole block. Each expected row must therefore be written at full width.
        ASSERT_EQ(block.fields, rows ? static_cast<int>(c.rows[0].size()) : 0) << c.name;
        for (int r = 0; r < rows; ++r)
            for (int f = 0; f < block.fields; ++f)
                EXPECT_EQ(block.At(r, f), QString::fromUtf8(c.rows[size_t(r)][size_t(f)])) << c.name << ' ' << r << ',' << f;
    }
}

TEST(Clipboard_Text, formats_a_block_as_spreadsheets_paste_it_and_reads_it_back)
{
    // Each row ends with LF, the last one too. Quotes are put round a tab, a line break or a quote
    // only; blanks at the ends, commas and semicolons stay bare, unlike in the CSV file.
    struct Case { const char* name; std::vector<std::vector<const char*>> rows; const char* text; };
    const Case cases[] = {
        {"plain", {{"a", "b"}, {"c", "d"}}, "a\tb\nc\td\n"},
        {"empty cells", {{"", ""}}, "\t\n"},
        {"one empty cell", {{""}}, "\n"},
        {"tab", {{"p\tq"}}, "\"p\tq\"\n"},
        {"line breaks", {{"x\ny", "u\r\nv"}}, "\"x\ny\"\t\"u\r\nv\"\n"},
        {"quotes", {{"say \"hi\""}}, "\"say \"\"hi\"\"\"\n"},
        {"blanks and separators of CSV", {{" a ", "x,y;z"}}, " a \tx,y;z\n"},
    };
    for (const Case& c : cases) {
        // The first row gives the width, so the rows of a case must all be equally long.
        SNMP_Block block(static_cast<int>(c.rows.size()), static_cast<int>(c.rows[0].size()));
        for (int r = 0; r < block.rows; ++r)
            for (int f = 0; f < block.fields; ++f)
                block.At(r, f) = QString::fromUtf8(c.rows[size_t(r)][size_t(f)]);
        EXPECT_EQ(Clipboard_Text(block), QString::fromUtf8(c.text)) << c.name;
        // Reading back must give a block of the same size, not just the same texts. One empty cell
        // is written as a single LF and has to return as a block of one cell, not as an empty
        // block.
        EXPECT_EQ(Parse_Clipboard_Text(Clipboard_Text(block)), block) << c.name;
    }
    EXPECT_EQ(Clipboard_Text(SNMP_Block{}), QString());
}

TEST(Clipboard_Text, keeps_only_what_a_table_holds_and_counts_the_rest)
{
    // all_rows and all_fields are the size of the text itself, before it is cut to the table. 100
    // tabs make 101 fields, and of the 1000 line breaks the first ends that row and the others add
    // 999 empty ones.
    struct Case {
        const char* name;
        QString text;
        qsizetype all_rows;
        qsizetype all_fields;
    };
    const Case cases[] = {
        {"a little past both edges", QString(100, QLatin1Char('\t')) + QString(1000, QLatin1Char('\n')), 1000, 101},
        // Rows times widest row would be 2.5 billion cells, past what an int counts.
        {"100 KB of tabs and line breaks", QString(49999, QLatin1Char('\t')) + QString(50000, QLatin1Char('\n')), 50000,
         50000},
        {"exactly a table", (QString(21, QLatin1Char('\t')) + QLatin1Char('\n')).repeated(900), 900, 22},
    };
    for (const Case& c : cases) {
        // Set to 0 first, so that a call that leaves them alone fails the comparison.
        qsizetype all_rows = 0;
        qsizetype all_fields = 0;
        const SNMP_Block block = Parse_Clipboard_Text(c.text, &all_rows, &all_fields);
        EXPECT_EQ(block.rows, SNMP_Table_Rows) << c.name;
        EXPECT_EQ(block.fields, SNMP_Field_Count) << c.name;
        EXPECT_EQ(all_rows, c.all_rows) << c.name;
        EXPECT_EQ(all_fields, c.all_fields) << c.name;
    }
}

TEST(SNMP_Table_Document, a_block_of_any_claimed_size_lands_only_inside_the_table)
{
    SNMP_Table_Document document;
    // Claims 2147483647 rows but has no fields, and so no cells. Placed at row 5, its end row
    // would not fit an int, so the limits cannot be found by simply adding the two.
    SNMP_Block tall(std::numeric_limits<int>::max(), 0);
    document.Set_Block(5, 0, tall);
    SNMP_Block one(1, 1);
    one.At(0, 0) = QStringLiteral("x");
    // A block that starts outside the table is dropped without harm to the cells inside. The next
    // call, at the last row and field, shows that the edge itself can still be written.
    document.Set_Block(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), one);
    document.Set_Block(SNMP_Table_Rows - 1, SNMP_Field_Count - 1, one);
    EXPECT_EQ(document.Cell(SNMP_Table_Rows - 1, SNMP_Field_Count - 1), QStringLiteral("x"));
    // A start before the first row gives an empty block; it is not moved to row 0. A count past
    // the end is cut instead: from the last row, however many rows are asked for, one comes back.
    EXPECT_EQ(document.Block(-1, 0, 2, 2).rows, 0);
    EXPECT_EQ(document.Block(SNMP_Table_Rows - 1, 0, std::numeric_limits<int>::max(), 1).rows, 1);
}
