/*
 * Checks both directions of the workbook exchange: writing a request table as an xlsx file and
 * reading one back, including files as other spreadsheet programs write them. Parts_Of takes a
 * written archive apart so that its XML can be searched. For the import, cells are put into rows,
 * rows into a sheet with Parts, and Workbook_Of packs the parts into an archive for
 * Import_SNMP_Table_Workbook. A result is either an Imported_Table with its rows and warnings or
 * an Error with line, column and text. Expected sentences are made from text indexes, so they do
 * not depend on the wording.
 */
#include "format/snmp_workbook.h"

#include "support/awkward_table.h"
#include "support/error_printer.h"
#include "support/indexed_texts.h"
#include "support/qstring_printer.h"
#include "support/read_only_folder.h"
#include "support/test_context.h"

#include "workspace/ui_text_table.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

// The parts of a workbook, by name.
std::map<QString, QByteArray> Parts_Of(const QByteArray& workbook)
{
    std::map<QString, QByteArray> parts;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip neither to copy nor to free the bytes, so workbook has to live until
    // zip_discard below.
    zip_source_t* source = zip_source_buffer_create(workbook.constData(), static_cast<zip_uint64_t>(workbook.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        // ADD_FAILURE marks the test as failed and goes on, so the caller gets an empty map.
        ADD_FAILURE() << "not a zip archive";
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
        // stat.size is the unpacked length, so one read fills the buffer.
        QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        parts[QString::fromUtf8(stat.name)] = bytes;
    }
    // Closes the archive without writing and frees the source that it took over when it was
    // opened.
    zip_discard(zip);
    return parts;
}

// A workbook made of the given parts, as another spreadsheet program may write one; `stored`
// leaves them uncompressed, so a test can change their bytes in the archive.
QByteArray Workbook_Of(const std::map<QString, QByteArray>& parts, bool stored = false)
{
    // The folder and the file in it go away at the return, after the bytes have been read.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("w.xlsx")).toUtf8();
    int error = 0;
    zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : parts) {
        // libzip keeps a pointer to the bytes and reads them in zip_close; they stay valid because
        // parts belongs to the caller and outlives this call.
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
        if (stored)
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The archive is written here and not earlier, so the file can be read only after this call.
    zip_close(zip);
    return Read_Test_File(QString::fromUtf8(path));
}

// The sheet order is that of this list: Other comes first and Second after it, though Other has
// the higher relationship number. A reader has to follow r:id to the part instead of going by ids
// or part names.
const QByteArray Workbook_Xml =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Other\" sheetId=\"1\" r:id=\"rId7\"/><sheet name=\"Second\" sheetId=\"2\" r:id=\"rId1\"/></sheets></workbook>";
// The targets come in the two forms the format allows: relative to the folder xl, and absolute
// from the root of the archive. The shared strings lie in strings.xml, so that part has to be
// found through its relationship.
const QByteArray Relationships_Xml =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/second.xml\"/>"
    "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/xl/worksheets/first.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"strings.xml\"/>"
    "</Relationships>";

QByteArray Sheet_Xml(const QByteArray& rows)
{
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rows
           + "</sheetData></worksheet>";
}

std::map<QString, QByteArray> Parts(const QByteArray& strings, const QByteArray& rows)
{
    // rows go to the sheet Other, which is the first one. The second sheet has an IP_Address cell
    // without an OID beside it. strings holds ready si elements; with {} the list of shared
    // strings is empty.
    return {{QStringLiteral("xl/workbook.xml"), Workbook_Xml},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), Relationships_Xml},
            {QStringLiteral("xl/strings.xml"), "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + strings + "</sst>"},
            {QStringLiteral("xl/worksheets/first.xml"), Sheet_Xml(rows)},
            {QStringLiteral("xl/worksheets/second.xml"), Sheet_Xml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>IP_Address</t></is></c></row>")}};
}

// A sheet's part with more than its rows (merged ranges, columns), as spreadsheets write it.
QByteArray Sheet_Xml(const QByteArray& columns, const QByteArray& rows, const QByteArray& after)
{
    // The schema fixes the order: columns before the rows, merged ranges after them.
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + columns + "<sheetData>" + rows
           + "</sheetData>" + after + "</worksheet>";
}

// Styles 1 and 2 show a date and a time, as LibreOffice writes them; 3 is a plain number format.
std::map<QString, QByteArray> With_Styles(std::map<QString, QByteArray> parts)
{
    QByteArray& rels = parts[QStringLiteral("xl/_rels/workbook.xml.rels")];
    // Adds the relationship that leads to the styles part; without it a reader has no way to find
    // the part.
    rels.replace("</Relationships>", "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                     "relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    // A cell's s attribute counts the xf elements of cellXfs from 0: 1 leads to format 164, a
    // date, 2 to the built-in time format 20 and 3 to 165. The xf in cellStyleXfs must not be
    // counted with them, or style 1 would lead to format 0. The format in dxfs belongs to no cell
    // style either.
    parts[QStringLiteral("xl/styles.xml")] =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/><numFmt numFmtId=\"165\" formatCode=\"0.00\"/></numFmts>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"20\"/></cellStyleXfs>"
        "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"20\"/><xf numFmtId=\"165\"/></cellXfs>"
        "<dxfs><dxf><numFmt numFmtId=\"166\" formatCode=\"d/m\"/></dxf></dxfs></styleSheet>";
    return parts;
}

// The text goes into the XML as it is, so it must not hold an ampersand or an opening angle
// bracket, which would need escaping.
QByteArray Text_Cell(const QByteArray& reference, const char* text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Without a t attribute a cell is a number by default. style picks one of the formats of
// With_Styles, and 0 is the general one.
QByteArray Number_Cell(const QByteArray& reference, const char* stored, int style = 0)
{
    return "<c r=\"" + reference + "\" s=\"" + QByteArray::number(style) + "\"><v>" + stored + "</v></c>";
}

// GoogleTest builds a new object for each test, so a text that one test replaces with Set does not
// reach the next.
struct Workbook_Import : ::testing::Test {
    UI_Text_Table texts;
    Workbook_Import() { Name_Every_Text(texts); }
};

// Gives an empty string for a success; error() is read only where there is one.
std::string Why(const Result<Imported_Table>& result)
{
    return result ? std::string() : Error_Line(result.error()).toStdString();
}

} // namespace

// Writes one request and searches the XML of its sheet and styles. Values have to stay text,
// because a spreadsheet would turn a typed 05000 into 5000 and run a formula that begins with an
// equals sign.
TEST(SNMP_Table_Workbook, writes_every_value_as_text_under_a_frozen_bold_header_with_the_lists)
{
    SNMP_Request_Table table;
    table.rows[0] = Awkward_Row(0);
    table.rows[0][SNMP_Field::Time] = QStringLiteral("05000");
    table.rows[0][SNMP_Field::Mnemonic] = QStringLiteral("=HYPERLINK(\"http://127.0.0.1/\")");
    const Result<QByteArray> workbook = SNMP_Table_Workbook(table, UI_Text_Table());
    ASSERT_TRUE(workbook) << workbook.error().Text().toStdString();
    const auto parts = Parts_Of(*workbook);
    // at throws when the part is missing, which fails the test.
    const QString sheet = QString::fromUtf8(parts.at(QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString styles = QString::fromUtf8(parts.at(QStringLiteral("xl/styles.xml")));

    // Every cell a shared string or a blank: no number, no formula.
    const QRegularExpression cell(QStringLiteral("<c [^>]*>"));
    int cells = 0;
    for (const auto& m : cell.globalMatch(sheet)) {
        ++cells;
        // A cell either refers to a shared string or has no content, in which case its tag closes
        // itself.
        EXPECT_TRUE(m.captured().contains(QLatin1String("t=\"s\"")) || m.captured().endsWith(QLatin1String("/>")))
            << m.captured().toStdString();
    }
    // The header and one request, with a cell for each field, also where the value is empty.
    EXPECT_EQ(cells, 2 * SNMP_Field_Count);
    EXPECT_FALSE(sheet.contains(QLatin1String("<f>")));
    EXPECT_TRUE(styles.contains(QLatin1String("numFmtId=\"49\""))) << "the text number format";
    EXPECT_TRUE(styles.contains(QLatin1String("<b/>"))) << "a bold header";
    EXPECT_TRUE(sheet.contains(QLatin1String("ySplit=\"1\""))) << "the header row frozen";
    EXPECT_TRUE(sheet.contains(QLatin1String("state=\"frozen\"")));
    // Every column text-formatted and sized; the closed lists as drop-downs.
    EXPECT_EQ(sheet.count(QLatin1String("<col ")), SNMP_Field_Count);
    // The quotes are part of the rule: they mark a list written out in the rule itself rather than
    // a range of cells.
    const QStringList lists = {QStringLiteral("\"Y,N\""), QStringLiteral("\"1,2,3\""), QStringLiteral("\"String,Int\""),
                               QStringLiteral("\"Get,Set,Trap\""), QStringLiteral("\"None,Float,Float * 10,Float * 100\""),
                               QStringLiteral("\"NoAuth NoPriv,Auth NoPriv,Auth Priv\""), QStringLiteral("\"MD5,SHA\""),
                               QStringLiteral("\"DES,AES\"")};
    for (const QString& list : lists)
        EXPECT_TRUE(sheet.contains(QStringLiteral("<formula1>") + list + QStringLiteral("</formula1>"))) << list.toStdString();
    // Y,N stands in five rules, one per check box column, and the seven other lists in one each,
    // 12 in all.
    EXPECT_EQ(sheet.count(QLatin1String("type=\"list\"")), 5 + 7) << "5 check boxes, 7 lists (Position's 2000 numbers are too many)";
}

// Saves once, then saves a changed table into a folder that refuses writing. The second save has
// to fail with the path in its message and leave the bytes of the first.
TEST(SNMP_Table_Workbook, a_save_replaces_the_file_whole_or_keeps_the_old_one)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.xlsx"));
    SNMP_Request_Table t;
    t.rows[0] = Awkward_Row(0);
    const UI_Text_Table texts;
    const Result<void> saved = Save_SNMP_Table_Workbook(t, path, texts);
    ASSERT_TRUE(saved) << saved.error().Text().toStdString();
    const QByteArray first = Read_Test_File(path);
    EXPECT_TRUE(Is_Workbook(first));

    // With a second row the new bytes would differ from the old ones, so an overwritten file could
    // not go unseen.
    t.rows[1] = Awkward_Row(1);
    const Read_Only_Folder read_only(dir.path());
    // Some accounts may write in spite of the folder's mode, root for one; the refusal cannot be
    // tried then and the rest is skipped.
    if (!read_only.Blocks_Writing())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    const Result<void> refused = Save_SNMP_Table_Workbook(t, path, texts);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(Error_Line(refused.error()).contains(path)) << Error_Line(refused.error()).toStdString();
    EXPECT_EQ(Read_Test_File(path), first) << "the old file stays";
}

// Writes a table as a workbook, imports it and compares the SNMP_Table_Bytes of both tables. A
// check box text such as TRUE does not come back as it was, so the original goes through
// Check_Boxes_As_Pasted before the comparison, and warnings about such texts are the ones allowed.
TEST(Workbook_Round_Trip, xml_then_workbook_then_xml_gives_the_same_bytes_but_for_check_boxes_read_as_pasted)
{
    SNMP_Request_Table line_ends;
    line_ends.rows[0] = Awkward_Row(0);
    // The workbook format writes a character that XML cannot carry as an escape such as _x0001_,
    // so a text that already looks like _x0041_ must have its underscore escaped or it comes back
    // as A. The literal is cut after \x01 because the d that follows would be read as another hex
    // digit.
    line_ends.rows[0][SNMP_Field::Mnemonic] = QStringLiteral("a\r\nb\rc\x01" "d_x0041_e_x005F_");
    const struct {
        const char* name;
        SNMP_Request_Table table;
    } cases[] = {{"900 awkward rows", Awkward_Table()}, {"CR, a control character, escapes", line_ends}, {"no rows", {}}};
    const UI_Text_Table texts;
    for (const auto& c : cases) {
        const Result<QByteArray> workbook = SNMP_Table_Workbook(c.table, texts);
        ASSERT_TRUE(workbook) << c.name << ": " << workbook.error().Text().toStdString();
        const Result<Imported_Table> imported = Import_SNMP_Table_Workbook(*workbook, texts);
        ASSERT_TRUE(imported) << c.name << ": " << Why(imported);
        // Only the check boxes that say TRUE are named: they read as ticked, as a paste reads them.
        for (const QString& warning : imported->warnings)
            EXPECT_TRUE(warning.startsWith(texts[1302])) << c.name << ": " << warning.toStdString();
        EXPECT_EQ(imported->rows_read, c.table.Leading_Run()) << c.name;
        EXPECT_EQ(SNMP_Table_Bytes(imported->table), SNMP_Table_Bytes(Check_Boxes_As_Pasted(c.table))) << c.name;
    }
}

// Feeds one sheet that mixes the ways in which programs store a cell, and checks the text that
// arrives for each of them.
TEST_F(Workbook_Import, reads_the_cells_other_programs_write)
{
    // A text with places for arguments shows what the import puts in: the sheet's name and the
    // header's row.
    texts.Set(1306, QStringLiteral("<1306 %1 %2>"));
    // The first sheet of the workbook (not the first part), shared strings with runs and phonetic
    // hints, inline strings, numbers, booleans, cells and rows without references, a gap of rows.
    const QByteArray strings = "<si><t>IP_Address</t></si><si><t>OID</t></si>"
                               "<si><r><t>Mne</t></r><r><rPr><b/></rPr><t>monic</t></r></si>"
                               "<si><t xml:space=\"preserve\"> 10.0.0.1 </t><rPh><t>x</t></rPh></si><si><t>Time</t></si>"
                               "<si><t>Enable</t></si>";
    // The header is on row 3, its names being shared strings 0, 1, 2, 4 and 5. The row without a
    // number follows row 4 and becomes row 5, and its cells become A5 and B5. Rows 6 and 7 are not
    // written at all but still count, which makes five requests: rows 4 to 8.
    const QByteArray rows =
        "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c><c r=\"B3\" t=\"s\"><v>1</v></c><c r=\"C3\" t=\"s\"><v>2</v></c>"
        "<c r=\"D3\" t=\"s\"><v>4</v></c><c r=\"E3\" t=\"s\"><v>5</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>3</v></c><c r=\"B4\"><v>1.1000000000000001</v></c>"
        "<c r=\"C4\" t=\"inlineStr\"><is><r><t>pump</t></r><r><t xml:space=\"preserve\"> _x0033_</t></r></is></c>"
        "<c r=\"D4\" t=\"n\"><v>5000</v></c><c r=\"E4\" t=\"b\"><v>1</v></c></row>"
        "<row><c t=\"inlineStr\"><is><t>10.0.0.2</t></is></c><c t=\"str\"><f>A5</f><v>1.3.6</v></c></row>"
        "<row r=\"8\"><c r=\"A8\" t=\"inlineStr\"><is><t>10.0.0.3</t></is></c><c r=\"B8\"><v>1E+20</v></c></row>";
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(Parts(strings, rows)), texts);
    ASSERT_TRUE(result) << Why(result);
    EXPECT_EQ(result->rows_read, 5);
    const auto& r = result->table.rows;
    EXPECT_EQ(r[0][SNMP_Field::IP_Address], QStringLiteral(" 10.0.0.1 "));
    // 1.1000000000000001 is the same double as 1.1, and the shorter text is taken.
    EXPECT_EQ(r[0][SNMP_Field::OID], QStringLiteral("1.1"));
    // The runs are joined and the escape _x0033_ is read as the digit 3.
    EXPECT_EQ(r[0][SNMP_Field::Mnemonic], QStringLiteral("pump 3"));
    EXPECT_EQ(r[0][SNMP_Field::Time], QStringLiteral("5000"));
    EXPECT_EQ(r[0][SNMP_Field::Enable], QStringLiteral("Y")) << "a boolean read as a paste reads it";
    EXPECT_EQ(r[1][SNMP_Field::IP_Address], QStringLiteral("10.0.0.2"));
    EXPECT_EQ(r[1][SNMP_Field::OID], QStringLiteral("1.3.6"));
    EXPECT_EQ(r[2], SNMP_Request(r[3])) << "rows 6 and 7 are empty rows";
    EXPECT_TRUE(r[2][SNMP_Field::IP_Address].isEmpty());
    EXPECT_EQ(r[4][SNMP_Field::OID], QStringLiteral("100000000000000000000")) << "the digits, not 1e+20";
    // Time's 5000 is what was typed; an OID of 1.1 or of 21 digits is not.
    EXPECT_EQ(result->warnings.last(), Indexed_Text(1309) + QStringLiteral("B4 (1.1)") + Indexed_Text(1207)
                                           + QStringLiteral("B8 (100000000000000000000)") + Indexed_Text(1208));
    EXPECT_TRUE(result->warnings.contains(QStringLiteral("<1306 Other 3>"))) << "the header is not on row 1";
}

// The references decide the place of a cell, not its position in the XML. Here row 3 comes before
// the header, B3 before A3, and A2 is written twice, so a reader that went by position would take
// the wrong header and swap the address with the OID.
TEST_F(Workbook_Import, takes_rows_and_cells_in_sheet_order_whatever_order_they_are_written_in)
{
    const QByteArray rows =
        "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>1.3.6.1.2</t></is></c>"
        "<c r=\"A3\" t=\"inlineStr\"><is><t>10.0.0.2</t></is></c></row>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>IP_Address</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>OID</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>10.0.0.9</t></is></c><c r=\"B2\" t=\"inlineStr\"><is><t>1.3.6.1.1</t></is></c>"
        "<c r=\"A2\" t=\"inlineStr\"><is><t>10.0.0.1</t></is></c></row>";
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, rows)), texts);
    ASSERT_TRUE(result) << Why(result);
    ASSERT_EQ(result->rows_read, 2);
    const auto& r = result->table.rows;
    EXPECT_EQ(r[0][SNMP_Field::IP_Address], QStringLiteral("10.0.0.1")) << "of a cell written twice the last counts";
    EXPECT_EQ(r[0][SNMP_Field::OID], QStringLiteral("1.3.6.1.1"));
    EXPECT_EQ(r[1][SNMP_Field::IP_Address], QStringLiteral("10.0.0.2"));
    EXPECT_EQ(r[1][SNMP_Field::OID], QStringLiteral("1.3.6.1.2"));
}

// Runs unreadable files past the import and compares text, line and column. A line and column of 0
// mean that no place is given.
TEST_F(Workbook_Import, refuses_what_it_cannot_read)
{
    // Cells without references take their places in order, here A1 and B1.
    const QByteArray header = "<row r=\"1\"><c t=\"inlineStr\"><is><t>IP_Address</t></is></c><c t=\"inlineStr\"><is><t>OID</t></is></c></row>";
    auto no_workbook = Parts({}, header);
    no_workbook.erase(QStringLiteral("xl/workbook.xml"));
    auto broken_sheet = Parts({}, header);
    broken_sheet[QStringLiteral("xl/worksheets/first.xml")] = "<worksheet><sheetData><row>";
    // The signature of a zip member followed by filler: it looks like an archive at the start and
    // cannot be opened as one.
    QByteArray zip_like = "PK\x03\x04";
    zip_like += QByteArray(100, 'x');
    texts.Set(1094, QStringLiteral("<1094 row %1, column %2>"));
    auto no_sheet = Parts({}, header);
    no_sheet[QStringLiteral("xl/workbook.xml")] = "<workbook><sheets/></workbook>";
    // Reasons the archive or the XML reader give are only checked to begin as shown. The line and
    // column are the sheet's row and column, so a cell is named too where both are known.
    struct Case { const char* name; QByteArray bytes; int line; int column; QString text; bool whole; };
    const QString not_a_workbook = Indexed_Text(1047);
    // Shared string 9 is asked for where the list is empty, so the error names A2 as row 2, column
    // 1. With two header columns D2 lies beside the table, at column 4. The requests fill rows 2
    // to 901 when the header is on row 1, which makes row 902 the 901st.
    const Case cases[] = {
        {"not a zip archive", zip_like, 0, 0, not_a_workbook, false},
        {"no workbook part", Workbook_Of(no_workbook), 0, 0,
         not_a_workbook + QStringLiteral("xl/workbook.xml") + Indexed_Text(1193) + Indexed_Text(1091), true},
        {"no sheet", Workbook_Of(no_sheet), 0, 0,
         not_a_workbook + QStringLiteral("xl/workbook.xml") + Indexed_Text(1193) + Indexed_Text(1093), true},
        // The part's own line and column stay in the sentence of text 1050.
        {"a sheet that is not XML", Workbook_Of(broken_sheet), 0, 0, not_a_workbook + Indexed_Text(1050), false},
        {"a shared string that is not there", Workbook_Of(Parts({}, header + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>9</v></c></row>")),
         2, 1, not_a_workbook + QStringLiteral("A2") + Indexed_Text(1193) + Indexed_Text(1095), true},
        {"a cell beyond the sheet", Workbook_Of(Parts({}, header + "<row r=\"2\"><c r=\"ZZZZ2\" t=\"inlineStr\"><is><t>x</t></is></c></row>")),
         0, 0, not_a_workbook + QStringLiteral("<1094 row 2, column 0>"), true},
        {"no OID column", Workbook_Of(Parts({}, "<row r=\"1\"><c t=\"inlineStr\"><is><t>IP_Address</t></is></c></row>")),
         1, 0, Indexed_Text(1198) + QStringLiteral("OID"), true},
        {"a value beside the table", Workbook_Of(Parts({}, header + "<row r=\"2\"><c r=\"D2\" t=\"inlineStr\"><is><t>x</t></is></c></row>")),
         2, 4, QStringLiteral("D2") + Indexed_Text(1193) + Indexed_Text(1199), true},
        {"a 901st row", Workbook_Of(Parts({}, header + "<row r=\"902\"><c r=\"A902\" t=\"inlineStr\"><is><t>x</t></is></c></row>")),
         902, 0, Indexed_Text(1196), true},
    };
    for (const Case& c : cases) {
        const Result<Imported_Table> result = Import_SNMP_Table_Workbook(c.bytes, texts);
        ASSERT_FALSE(result) << c.name;
        const Error& e = result.error();
        // The import sees bytes and no path; a file name appears only when the table is read
        // through Read_SNMP_Table_File.
        EXPECT_TRUE(e.file.isEmpty()) << c.name;
        EXPECT_EQ(e.line, c.line) << c.name;
        EXPECT_EQ(e.column, c.column) << c.name;
        if (c.whole)
            EXPECT_EQ(e.Text(), c.text) << c.name;
        else
            EXPECT_TRUE(e.Text().startsWith(c.text)) << c.name << ": " << e.Text().toStdString();
    }
}

// The names are crossed: the workbook is called table.csv and the comma-separated text table.xlsx.
// The content decides which reader is used, so both must be read in spite of their endings.
TEST_F(Workbook_Import, a_file_is_read_as_a_workbook_or_as_csv_by_its_content)
{
    QTemporaryDir dir;
    SNMP_Request_Table table;
    table.rows[0] = Awkward_Row(3);
    const QString workbook = dir.filePath(QStringLiteral("table.csv"));
    ASSERT_TRUE(Save_SNMP_Table_Workbook(table, workbook, texts));
    const QString csv = dir.filePath(QStringLiteral("table.xlsx"));
    Write_Test_File(csv, "IP_Address,OID\r\n10.0.0.9,1.3\r\n");
    const Result<Imported_Table> from_workbook = Read_SNMP_Table_File(workbook, texts);
    ASSERT_TRUE(from_workbook) << Why(from_workbook);
    EXPECT_EQ(from_workbook->table.rows[0], table.rows[0]);
    const Result<Imported_Table> from_csv = Read_SNMP_Table_File(csv, texts);
    ASSERT_TRUE(from_csv) << Why(from_csv);
    EXPECT_EQ(from_csv->table.rows[0][SNMP_Field::IP_Address], QStringLiteral("10.0.0.9"));
    EXPECT_FALSE(Read_SNMP_Table_File(dir.filePath(QStringLiteral("none.xlsx")), texts));

    // A refusal names the file, and the sheet's row and column.
    const QString beside = dir.filePath(QStringLiteral("beside.xlsx"));
    Write_Test_File(beside, Workbook_Of(Parts({}, "<row r=\"1\"><c t=\"inlineStr\"><is><t>IP_Address</t></is></c>"
                                                  "<c t=\"inlineStr\"><is><t>OID</t></is></c></row>"
                                                  "<row r=\"5\"><c r=\"C5\" t=\"inlineStr\"><is><t>x</t></is></c></row>")));
    const Result<Imported_Table> refused = Read_SNMP_Table_File(beside, texts);
    ASSERT_FALSE(refused);
    // C5 lies beside a header of two columns: row 5 becomes the line and C becomes column 3.
    EXPECT_EQ(refused.error(), (Error{beside, 5, 3, QStringLiteral("C5") + Indexed_Text(1193) + Indexed_Text(1199)}));
}

// A date cell as LibreOffice and Gnumeric store a typed 2024-01-01 or 12:30: the day's number in a
// date format. It is read as the sheet shows it and named; where an OID belongs it is refused.
TEST_F(Workbook_Import, reads_a_date_as_the_sheet_shows_it_and_refuses_one_for_an_oid)
{
    const QByteArray header = "<row r=\"1\">" + Text_Cell("A1", "IP_Address") + Text_Cell("B1", "OID") + Text_Cell("C1", "Mnemonic")
                              + Text_Cell("D1", "Community_String") + Text_Cell("E1", "Time") + "</row>";
    // 45292 is the day number of 2024-01-01, and 0.520833333333333 of a day is 12.5 hours, 12:30.
    // E2 has the number format 0.00 and no date, so it stays 5000.
    const QByteArray dates = "<row r=\"2\">" + Text_Cell("A2", "10.0.0.1") + Text_Cell("B2", "1.3") + Number_Cell("C2", "45292", 1)
                             + Number_Cell("D2", "0.520833333333333", 2) + Number_Cell("E2", "5000", 3) + "</row>";
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(With_Styles(Parts({}, header + dates))), texts);
    ASSERT_TRUE(result) << Why(result);
    const SNMP_Request& row = result->table.rows[0];
    EXPECT_EQ(row[SNMP_Field::Mnemonic], QStringLiteral("2024-01-01"));
    EXPECT_EQ(row[SNMP_Field::Community_String], QStringLiteral("12:30"));
    EXPECT_EQ(row[SNMP_Field::Time], QStringLiteral("5000")) << "a number format that is no date";
    EXPECT_TRUE(result->warnings.contains(Indexed_Text(1300) + QStringLiteral("C2 (2024-01-01)") + Indexed_Text(1207)
                                          + QStringLiteral("D2 (12:30)") + Indexed_Text(1208)))
        << result->message.toStdString();

    texts.Set(1301, QStringLiteral("<1301 %1>"));
    // A date cell in ISO form, as some writers store one, is a date too.
    struct Case { QByteArray cell; const char* shown; };
    // Once as a day number in a date format, 38720 being 2006-01-03, and once as ISO text of type
    // d. The ISO form is shown as it is stored, with its time.
    const Case oids[] = {{Number_Cell("B3", "38720", 1), "2006-01-03"},
                         {"<c r=\"B3\" t=\"d\"><v>2006-01-03T00:00:00</v></c>", "2006-01-03T00:00:00"}};
    for (const Case& c : oids) {
        // The sound rows stay in front, so row 3 alone can be the reason; the dates in row 2 give
        // no more than a warning.
        const QByteArray oid = "<row r=\"3\">" + Text_Cell("A3", "10.0.0.2") + c.cell + "</row>";
        const Result<Imported_Table> refused = Import_SNMP_Table_Workbook(Workbook_Of(With_Styles(Parts({}, header + dates + oid))), texts);
        ASSERT_FALSE(refused) << c.shown;
        EXPECT_EQ(refused.error(), (Error{{}, 3, 2, QStringLiteral("B3") + Indexed_Text(1193) + QStringLiteral("<1301 %1>").arg(QLatin1String(c.shown))}));
    }
}

// Only numbers that cannot be what was typed are named: not a hand-typed list of times.
TEST_F(Workbook_Import, names_only_the_numbers_a_spreadsheet_may_have_changed)
{
    struct Case { const char* column; const char* stored; const char* read; bool named; };
    // named is true where the number may not be what was typed: a fraction or a negative number
    // for a time, 5 for a check box, a number in free text or as an OID. The 16-digit time is
    // named as well, since spreadsheets commonly keep 15 digits. Enable 1 is read as Y and is not
    // named.
    const Case cases[] = {
        {"C", "100000", "100000", false},  {"C", "2.5", "2.5", true},          {"C", "-3", "-3", true},
        {"D", "12", "12", false},          {"E", "2", "2", false},            {"F", "4", "4", false},
        {"G", "1", "Y", false},            {"G", "5", "5", true},             {"B", "1.1", "1.1", true},
        {"H", "7", "7", true},             {"C", "1234567890123456", "1234567890123456", true},
    };
    QByteArray rows = "<row r=\"1\">" + Text_Cell("A1", "IP_Address") + Text_Cell("B1", "OID") + Text_Cell("C1", "Time")
                      + Text_Cell("D1", "Position") + Text_Cell("E1", "Version") + Text_Cell("F1", "Number_Bytes")
                      + Text_Cell("G1", "Enable") + Text_Cell("H1", "Mnemonic") + "</row>";
    QStringList named;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Case i stands on sheet row i + 2, below the header; its cell joins the case's column
        // letter and that row, so the second case is C3.
        const QByteArray row = QByteArray::number(static_cast<int>(i) + 2);
        const QByteArray cell = cases[i].column + row;
        rows += "<row r=\"" + row + "\">" + Text_Cell("A" + row, "10.0.0.1") + Number_Cell(cell, cases[i].stored) + "</row>";
        // The warning names the cell and the text as read, C3 (2.5) for the second case.
        if (cases[i].named)
            named << QString::fromLatin1(cell) + QStringLiteral(" (") + QString::fromLatin1(cases[i].read) + QLatin1Char(')');
    }
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, rows)), texts);
    ASSERT_TRUE(result) << Why(result);
    const QString columns = QStringLiteral("ABCDEFGH");
    // In the order of the header written above, since the letter's place in ABCDEFGH is the index.
    const SNMP_Field field_of[] = {SNMP_Field::IP_Address, SNMP_Field::OID, SNMP_Field::Time, SNMP_Field::Position,
                                   SNMP_Field::Version, SNMP_Field::Number_Bytes, SNMP_Field::Enable, SNMP_Field::Mnemonic};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(result->table.rows[i][field_of[columns.indexOf(QLatin1Char(cases[i].column[0]))]], QString::fromLatin1(cases[i].read))
            << cases[i].column << " " << cases[i].stored;
    EXPECT_TRUE(result->warnings.contains(Indexed_Text(1309) + named.join(Indexed_Text(1207)) + Indexed_Text(1208)))
        << result->message.toStdString();
}

// openpyxl writes a formula without its value; a spreadsheet that saved the file wrote the value.
TEST_F(Workbook_Import, refuses_a_formula_without_a_computed_value_and_takes_the_value_of_one_with)
{
    const QByteArray header = "<row r=\"2\">" + Text_Cell("A2", "IP_Address") + Text_Cell("B2", "OID") + Text_Cell("C2", "Time") + "</row>";
    // A formula above the header (a title) is no part of the table.
    const QByteArray title = "<row r=\"1\"><c r=\"A1\"><f>TODAY()</f><v></v></c></row>";
    // 5000 is the stored result; the import takes it and does not work out 1000*5 itself.
    const QByteArray computed = "<row r=\"3\">" + Text_Cell("A3", "10.0.0.1") + Text_Cell("B3", "1.3")
                                + "<c r=\"C3\"><f>1000*5</f><v>5000</v></c></row>";
    const Result<Imported_Table> taken = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, title + header + computed)), texts);
    ASSERT_TRUE(taken) << Why(taken);
    EXPECT_EQ(taken->table.rows[0][SNMP_Field::Time], QStringLiteral("5000"));

    // A formula without a result comes in two shapes, with an empty value element and with none;
    // reading either as an empty Time would lose data without a word.
    for (const QByteArray& cell : {QByteArray("<c r=\"C4\"><f>C3</f><v></v></c>"), QByteArray("<c r=\"C4\"><f>C3</f></c>")}) {
        const QByteArray row = "<row r=\"4\">" + Text_Cell("A4", "10.0.0.2") + Text_Cell("B4", "1.4") + cell + "</row>";
        const Result<Imported_Table> refused = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, title + header + computed + row)), texts);
        ASSERT_FALSE(refused) << cell.constData();
        EXPECT_EQ(refused.error(), (Error{{}, 4, 3, QStringLiteral("C4") + Indexed_Text(1193) + Indexed_Text(1303)})) << cell.constData();
    }
}

// Community merged over D2:D4 for a group of rows: every row shows it, so every row takes it.
TEST_F(Workbook_Import, gives_every_cell_of_a_merged_range_the_value_it_shows)
{
    const QByteArray rows = "<row r=\"1\">" + Text_Cell("A1", "IP_Address") + Text_Cell("B1", "OID") + Text_Cell("C1", "Community_String")
                            + Text_Cell("D1", "Mnemonic") + "</row>"
                            "<row r=\"2\">" + Text_Cell("A2", "10.0.0.1") + Text_Cell("B2", "1.2") + Text_Cell("C2", "plant") + Text_Cell("D2", "wide") + "</row>"
                            // A covered cell may keep a value of its own that the sheet does not show.
                            "<row r=\"3\">" + Text_Cell("A3", "10.0.0.2") + Text_Cell("B3", "1.3") + Text_Cell("C3", "hidden") + "</row>"
                            "<row r=\"4\">" + Text_Cell("A4", "10.0.0.3") + Text_Cell("B4", "1.4") + "</row>";
    // C2:C6 reaches rows 5 and 6, which hold nothing of their own; D2:F2 reaches columns without a
    // header, and H9:H12 lies beside the table.
    const QByteArray merges = "<mergeCells count=\"3\"><mergeCell ref=\"C2:C6\"/><mergeCell ref=\"D2:F2\"/><mergeCell ref=\"H9:H12\"/></mergeCells>";
    auto parts = Parts({}, {});
    parts[QStringLiteral("xl/worksheets/first.xml")] = Sheet_Xml({}, rows, merges);
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(parts), texts);
    ASSERT_TRUE(result) << Why(result);
    EXPECT_EQ(result->rows_read, 3) << "rows 5 and 6 show only the range";
    // C3 holds hidden and C4 nothing; both take plant, the value of the range's first cell C2.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(result->table.rows[static_cast<size_t>(r)][SNMP_Field::Community_String], QStringLiteral("plant")) << "row " << r + 2;
    EXPECT_EQ(result->table.rows[0][SNMP_Field::Mnemonic], QStringLiteral("wide"));
    EXPECT_TRUE(result->table.rows[1][SNMP_Field::Mnemonic].isEmpty());
    // D2:F2 and H9:H12 are not in the warning, as they gave no other cell of the table a value.
    EXPECT_TRUE(result->warnings.contains(Indexed_Text(1304) + QStringLiteral("C2:C6") + Indexed_Text(1208))) << result->message.toStdString();

    // Ranges written over each other, as many as are taken: each cell is given once, by the last
    // range written, and only the ranges that gave a value are named, once each.
    const QByteArray over = "<mergeCells>" + QByteArray("<mergeCell ref=\"C3:D4\"/>").repeated(999) + "<mergeCell ref=\"C2:C4\"/></mergeCells>";
    // That makes 1000 ranges, 999 of them the same. C3:D4 spreads hidden from C3 over both
    // columns, then C2:C4 puts plant over column C, so column D keeps hidden.
    parts[QStringLiteral("xl/worksheets/first.xml")] = Sheet_Xml({}, rows, over);
    const Result<Imported_Table> overlapping = Import_SNMP_Table_Workbook(Workbook_Of(parts), texts);
    ASSERT_TRUE(overlapping) << Why(overlapping);
    for (const auto& [row, field, value] : {std::tuple{1, SNMP_Field::Community_String, "plant"}, std::tuple{2, SNMP_Field::Community_String, "plant"},
                                            std::tuple{1, SNMP_Field::Mnemonic, "hidden"}, std::tuple{2, SNMP_Field::Mnemonic, "hidden"}})
        EXPECT_EQ(overlapping->table.rows[static_cast<size_t>(row)][field], QString::fromLatin1(value)) << "row " << row + 2;
    EXPECT_TRUE(overlapping->warnings.contains(Indexed_Text(1304) + QStringLiteral("C3:D4") + Indexed_Text(1207) + QStringLiteral("C2:C4") + Indexed_Text(1208)))
        << overlapping->message.toStdString();

    // Each range is looked at for every cell: a file of more than a table has use for is refused.
    QByteArray many = "<mergeCells>";
    // 1001 ranges of two rows each, J1:J2, J3:J4 and so on, which is one more than the number
    // accepted above.
    for (int r = 0; r < 1001; ++r)
        many += "<mergeCell ref=\"J" + QByteArray::number(2 * r + 1) + ":J" + QByteArray::number(2 * r + 2) + "\"/>";
    parts[QStringLiteral("xl/worksheets/first.xml")] = Sheet_Xml({}, rows, many + "</mergeCells>");
    const Result<Imported_Table> refused = Import_SNMP_Table_Workbook(Workbook_Of(parts), texts);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), (Error{{}, 0, 0, Indexed_Text(1047) + QStringLiteral("xl/worksheets/first.xml") + Indexed_Text(1193) + Indexed_Text(1311)}));
}

// Hidden rows and columns are imported like the others, and the warning gives their counts. Those
// without content are left out of the count: row 2 and column C are in it, while the empty row 4
// and the columns from Z on are not, so the text ends up with 1 and 1.
TEST_F(Workbook_Import, says_how_many_hidden_rows_and_columns_it_imported)
{
    texts.Set(1305, QStringLiteral("<1305 %1 %2>"));
    const QByteArray rows = "<row r=\"1\">" + Text_Cell("A1", "IP_Address") + Text_Cell("B1", "OID") + Text_Cell("C1", "Mnemonic") + "</row>"
                            "<row r=\"2\" hidden=\"1\">" + Text_Cell("A2", "10.0.0.1") + Text_Cell("B2", "1.2") + "</row>"
                            "<row r=\"3\" hidden=\"false\">" + Text_Cell("A3", "10.0.0.2") + Text_Cell("B3", "1.3") + "</row>"
                            "<row r=\"4\" hidden=\"true\"/>";
    // Column C is hidden, and every column from Z on, which hold nothing.
    const QByteArray columns = "<cols><col min=\"1\" max=\"2\" width=\"9\"/><col min=\"3\" max=\"3\" hidden=\"1\"/>"
                               "<col min=\"26\" max=\"16384\" hidden=\"true\"/></cols>";
    auto parts = Parts({}, {});
    parts[QStringLiteral("xl/worksheets/first.xml")] = Sheet_Xml(columns, rows, {});
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(parts), texts);
    ASSERT_TRUE(result) << Why(result);
    EXPECT_EQ(result->rows_read, 2);
    EXPECT_TRUE(result->warnings.contains(QStringLiteral("<1305 1 1>"))) << result->message.toStdString();
}

// A cover page first, a title above the header: the header is looked for in the first 10 rows of
// each sheet, and the sheet and row read are named.
TEST_F(Workbook_Import, finds_the_header_below_a_title_or_on_a_later_sheet)
{
    texts.Set(1306, QStringLiteral("<1306 %1 %2>"));
    const QByteArray table = "<row r=\"1\">" + Text_Cell("A1", "Point list, plant A") + "</row>"
                             "<row r=\"3\">" + Text_Cell("A3", "IP_Address") + Text_Cell("B3", "OID") + "</row>"
                             "<row r=\"4\">" + Text_Cell("A4", "10.0.0.1") + Text_Cell("B4", "1.3") + "</row>";
    // The text begins with the column's name but is not equal to it, so the cover must not be
    // taken for a header.
    const QByteArray cover = "<row r=\"1\">" + Text_Cell("A1", "Plant A") + "</row><row r=\"2\">" + Text_Cell("B2", "IP_Address: see next sheet") + "</row>";
    struct Case { const char* name; QByteArray first; QByteArray second; QString note; };
    // The table is on one sheet and the cover on the other; the note names the sheet that was read
    // and the header's row 3.
    const Case cases[] = {
        {"a title above the header", table, cover, QStringLiteral("<1306 Other 3>")},
        {"a cover sheet", cover, table, QStringLiteral("<1306 Second 3>")},
    };
    for (const Case& c : cases) {
        auto parts = Parts({}, {});
        parts[QStringLiteral("xl/worksheets/first.xml")] = Sheet_Xml({}, c.first, {});
        parts[QStringLiteral("xl/worksheets/second.xml")] = Sheet_Xml({}, c.second, {});
        const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(parts), texts);
        ASSERT_TRUE(result) << c.name << ": " << Why(result);
        EXPECT_EQ(result->rows_read, 1) << c.name;
        EXPECT_EQ(result->table.rows[0][SNMP_Field::IP_Address], QStringLiteral("10.0.0.1")) << c.name;
        EXPECT_TRUE(result->warnings.contains(c.note)) << c.name << ": " << result->message.toStdString();
    }
    // No sheet has a header: the first sheet's first row is judged, and its names are told.
    auto parts = Parts({}, {});
    parts[QStringLiteral("xl/worksheets/first.xml")] = Sheet_Xml({}, cover, {});
    parts[QStringLiteral("xl/worksheets/second.xml")] = Sheet_Xml({}, cover, {});
    const Result<Imported_Table> refused = Import_SNMP_Table_Workbook(Workbook_Of(parts), texts);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().line, 1);
    EXPECT_TRUE(refused.error().Text().startsWith(Indexed_Text(1198))) << refused.error().Text().toStdString();
}

namespace {

// The archive's bytes with the 4-byte little-endian field at `offset` of every header (local and
// central) of the member `name` set to `value`.
QByteArray With_Header_Field(QByteArray zip, const QByteArray& name, int local_offset, int central_offset, quint32 value)
{
    // The member's name begins 30 bytes into a local header and 46 bytes into a central one, and
    // the field's offset differs too, so each kind is searched with its own figures.
    for (const auto& [signature, offset, name_at] : {std::tuple{QByteArray("PK\x03\x04"), local_offset, 30},
                                                     std::tuple{QByteArray("PK\x01\x02"), central_offset, 46}}) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
            // Skips headers of other members, and chance matches of the signature within packed
            // data.
            if (zip.mid(at + name_at, name.size()) != name)
                continue;
            // Lowest byte first, as zip stores its numbers: 300 becomes 2C 01 00 00.
            for (int k = 0; k < 4; ++k)
                zip[at + offset + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
        }
    }
    return zip;
}

const QByteArray Header_Row = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>IP_Address</t></is></c>"
                              "<c r=\"B1\" t=\"inlineStr\"><is><t>OID</t></is></c></row>";

QByteArray Inline_Cell(const QByteArray& reference, const QByteArray& text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

} // namespace

// Faults a reliability attack on the import found: each was read as another table, or refused
// with a reason that said nothing.
TEST_F(Workbook_Import, refuses_an_archive_or_a_sheet_that_is_not_what_it_says)
{
    const QByteArray rows = Header_Row + "<row r=\"2\">" + Inline_Cell("A2", "127.0.0.1") + Inline_Cell("B2", "1.3.6") + "</row>";
    // Stored uncompressed, so that the address stands readable in the archive and can be changed
    // by position.
    const QByteArray stored = Workbook_Of(Parts({}, rows), true);
    // The untouched archive has to pass, or the refusals below would prove nothing.
    ASSERT_TRUE(Import_SNMP_Table_Workbook(stored, texts));
    const qsizetype address = stored.indexOf("127.0.0.1");
    ASSERT_GT(address, 0);
    QByteArray changed = stored;
    changed[address + 8] = '9';
    // The member's declared length, in its local header (offset 22) and the central directory (24).
    const QByteArray first = "xl/worksheets/first.xml";
    const quint32 length = static_cast<quint32>(Sheet_Xml(rows).size());
    // Both headers are changed alike, so they do not contradict each other and the fault shows
    // only against the data itself.
    const QByteArray longer = With_Header_Field(Workbook_Of(Parts({}, rows)), first, 22, 24, length + 100);
    const QByteArray shorter = With_Header_Field(stored, first, 22, 24, length - 10);
    // A second member of the sheet's name, as a name changed in the archive makes one.
    auto two = Parts({}, rows);
    // firsu has as many letters as first, so renaming it in the bytes moves nothing and the
    // offsets in the directory stay right.
    two[QStringLiteral("xl/worksheets/firsu.xml")] = Sheet_Xml(Header_Row);
    QByteArray twice = Workbook_Of(two);
    twice.replace("xl/worksheets/firsu.xml", first);

    struct Case { const char* name; QByteArray bytes; QString text; };
    const QString sheet = Indexed_Text(1047) + QString::fromLatin1(first) + Indexed_Text(1193);
    // The first three name the sheet's part; the doubled name is an error of the archive as a
    // whole and names none.
    const Case cases[] = {
        {"a byte changed after the CRC was taken", changed, sheet + Indexed_Text(1350)},
        {"declared longer than its data", longer, sheet + Indexed_Text(1351)},
        {"declared shorter than its data", shorter, sheet + Indexed_Text(1352)},
        {"two members of one name", twice, Indexed_Text(1047) + Indexed_Text(1353)},
    };
    for (const Case& c : cases) {
        const Result<Imported_Table> result = Import_SNMP_Table_Workbook(c.bytes, texts);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().Text(), c.text) << c.name;
    }
}

TEST_F(Workbook_Import, refuses_a_cell_that_is_not_in_the_row_it_is_written_in)
{
    // Each was taken as another cell of the sheet, and overwrote it.
    struct Case { const char* name; QByteArray reference; };
    // The row part of a reference must be plain digits without a leading zero and equal to the
    // row's own number, here 2. A99999999999 is too large for a 32-bit number and must not wrap
    // round to a row that exists.
    const Case cases[] = {
        {"row 0", "A0"}, {"another row", "V3"}, {"a sign", "A-1"}, {"past any sheet", "A99999999999"},
        {"a leading zero", "A02"}, {"no row", "A"}, {"something after the row", "A2B"},
    };
    for (const Case& c : cases) {
        const QByteArray rows = Header_Row + "<row r=\"2\">" + Inline_Cell("B2", "1.3") + Inline_Cell(c.reference, "10.0.0.1") + "</row>";
        const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, rows)), texts);
        ASSERT_FALSE(result) << c.name;
        // The line is the row the cell is written in, not the one it names. For the column, V is
        // the 22nd letter; the other references begin with A.
        EXPECT_EQ(result.error().line, 2) << c.name;
        EXPECT_EQ(result.error().column, c.reference == "V3" ? 22 : 1) << c.name;
        EXPECT_TRUE(result.error().Text().endsWith(Indexed_Text(1354))) << c.name << ": " << result.error().Text().toStdString();
    }
    // A row without a number takes the one after the row before; its cells must name that one.
    const QByteArray unnumbered = Header_Row + "<row>" + Inline_Cell("A2", "10.0.0.1") + Inline_Cell("B2", "1.3") + "</row>";
    EXPECT_TRUE(Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, unnumbered)), texts));
}

// The escape _xHHHH_ names one UTF-16 unit. A unit from D800 to DFFF is half of a character and
// means something only as a high unit followed by a low one; a lone one, or a pair the wrong way
// round, is refused with the place of the cell that uses it.
TEST_F(Workbook_Import, refuses_half_of_a_character_and_reads_a_whole_one)
{
    // "_xD800_" alone became "?" in the project file.
    const QByteArray lone_inline = Header_Row + "<row r=\"2\">" + Inline_Cell("A2", "10.0.0.1") + Inline_Cell("B2", "1.3_xD800_") + "</row>";
    // Shared string 1 holds the halves in the wrong order. The error is reported at B3, where the
    // string is used, since the list of strings has no sheet row of its own.
    const QByteArray lone_shared = Header_Row + "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>1</v></c></row>";
    const QByteArray strings = "<si><t>x</t></si><si><t>_xDC00__xD83D_</t></si>";
    for (const auto& [bytes, line] : {std::pair{Workbook_Of(Parts({}, lone_inline)), 2}, std::pair{Workbook_Of(Parts(strings, lone_shared)), 3}}) {
        const Result<Imported_Table> result = Import_SNMP_Table_Workbook(bytes, texts);
        ASSERT_FALSE(result) << line;
        EXPECT_EQ(result.error().line, line);
        EXPECT_EQ(result.error().column, 2);
        EXPECT_TRUE(result.error().Text().endsWith(Indexed_Text(1355))) << result.error().Text().toStdString();
    }
    // The two arguments are the escape as it was written and the unit's number.
    texts.Set(1355, QStringLiteral("%1 is %2"));
    EXPECT_TRUE(Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, lone_inline)), texts).error().Text().endsWith(u"_xD800_ is U+D800"));

    // D83D and DE00 join to 10000 + 3D x 400 + 200 = 1F600 in hex, which is the four UTF-8 bytes
    // expected below.
    const QByteArray pair = Header_Row + "<row r=\"2\">" + Inline_Cell("A2", "10.0.0.1") + Inline_Cell("B2", "_xD83D__xDE00_") + "</row>";
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, pair)), texts);
    ASSERT_TRUE(result) << Why(result);
    EXPECT_EQ(result->table.rows[0][SNMP_Field::OID], QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST_F(Workbook_Import, keeps_no_more_cells_than_a_table_can_have)
{
    // One cell written again and again counts once in the table, but each is held while the sheet
    // is read: past two sheets' widths and every request's fields the rest is not read.
    const QByteArray again = Inline_Cell("A2", "10.0.0.1").repeated(2 * 16384 + SNMP_Table_Rows * SNMP_Field_Count);
    // The header's two cells and B2 come on top of the repeated ones, so the sheet goes past that
    // number.
    const QByteArray rows = Header_Row + "<row r=\"2\">" + Inline_Cell("B2", "1.3") + again + "</row>";
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, rows)), texts);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().Text(), Indexed_Text(1047) + Indexed_Text(1356));
}

TEST_F(Workbook_Import, names_the_row_past_the_table_where_it_is)
{
    // Refused once as row 902, which was empty.
    const QByteArray rows = Header_Row + "<row r=\"2\">" + Inline_Cell("A2", "10.0.0.1") + Inline_Cell("B2", "1.3") + "</row>"
                            + "<row r=\"1048576\">" + Inline_Cell("A1048576", "10.0.0.2") + "</row>";
    // With the header on row 1 the requests may stand on rows 2 to 901. The error's line is the
    // row that holds the content, even though only two rows below the header hold anything.
    const Result<Imported_Table> result = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, rows)), texts);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), (Error{{}, 1048576, 0, Indexed_Text(1196)}));

    // Written before the header, the header row still counts from its own place.
    const QByteArray early = "<row r=\"950\">" + Inline_Cell("A950", "10.0.0.2") + "</row>" + Header_Row;
    // Row 950 is read before the header is known; it is judged by its sheet row, 949 below the
    // header, and not by its place in the XML.
    const Result<Imported_Table> out_of_order = Import_SNMP_Table_Workbook(Workbook_Of(Parts({}, early)), texts);
    ASSERT_FALSE(out_of_order);
    EXPECT_EQ(out_of_order.error(), (Error{{}, 950, 0, Indexed_Text(1196)}));
}

TEST_F(Workbook_Import, takes_one_apostrophe_off_a_protected_formula_as_the_csv_import_does)
{
    // A CSV exported with protected formulas, saved as a workbook by LibreOffice 7.4: its cells hold
    // the apostrophes, which came in as part of the values.
    const Result<Imported_Table> saved = Read_SNMP_Table_File(
        QStringLiteral(SW_SOURCE_DIR "/tests/format/fixtures/libreoffice_protected_formulas.xlsx"), texts);
    ASSERT_TRUE(saved) << Why(saved);
    const auto& r = saved->table.rows;
    EXPECT_EQ(r[0][SNMP_Field::Mnemonic], QStringLiteral("=1+1"));
    EXPECT_EQ(r[1][SNMP_Field::Mnemonic], QStringLiteral("+cmd"));
    EXPECT_EQ(r[2][SNMP_Field::Mnemonic], QStringLiteral("=kept"));

    // Our own workbook keeps a value that starts so as it is.
    SNMP_Request_Table table;
    // Values with no, one and two apostrophes before a formula sign have to survive writing and
    // reading. Taking one off without regard to how the workbook was written would turn '=1+1 into
    // =1+1.
    table.rows[0][SNMP_Field::IP_Address] = QStringLiteral("10.0.0.1");
    table.rows[0][SNMP_Field::Mnemonic] = QStringLiteral("'=1+1");
    table.rows[0][SNMP_Field::User] = QStringLiteral("''+x");
    table.rows[0][SNMP_Field::OID] = QStringLiteral("=1");
    const Result<QByteArray> workbook = SNMP_Table_Workbook(table, texts);
    ASSERT_TRUE(workbook);
    const Result<Imported_Table> back = Import_SNMP_Table_Workbook(*workbook, texts);
    ASSERT_TRUE(back) << Why(back);
    EXPECT_EQ(back->table.rows[0], table.rows[0]);
}

// Where the header search meets the rows kept while a sheet is read: a cover sheet's strings are
// not the table's, and a title above the header still leaves room for every one of the 900 rows.
TEST_F(Workbook_Import, reads_a_later_sheet_by_its_own_strings_and_all_its_rows_below_a_title)
{
    texts.Set(1306, QStringLiteral("<1306 %1 %2>"));
    const auto shared = [](const QByteArray& reference, int index) {
        return "<c r=\"" + reference + "\" t=\"s\"><v>" + QByteArray::number(index) + "</v></c>";
    };
    // Strings 0 and 1 are the cover's; the table's come after them.
    const QByteArray strings = "<si><t>Plant A</t></si><si><t>see next sheet</t></si>"
                               "<si><t>IP_Address</t></si><si><t>OID</t></si><si><t>1.3.6</t></si>";
    const QByteArray cover = "<row r=\"1\">" + shared("A1", 0) + shared("B1", 1) + "</row>";
    // Row 10 is the last of the rows in which a header is looked for, so the table takes rows 11
    // to 910.
    const int header = 10;
    QByteArray table = "<row r=\"1\">" + shared("A1", 0) + "</row><row r=\"10\">" + shared("A10", 2) + shared("B10", 3) + "</row>";
    for (int r = header + 1; r <= header + SNMP_Table_Rows; ++r) {
        const QByteArray row = QByteArray::number(r);
        table += "<row r=\"" + row + "\">" + Inline_Cell("A" + row, "10.0." + QByteArray::number(r / 256) + '.' + QByteArray::number(r % 256))
                 + shared("B" + row, 4) + "</row>";
    }
    // Packs the cover as the first sheet and the table as the second, with after appended to the
    // table's rows.
    const auto import = [&](const QByteArray& after) {
        auto parts = Parts(strings, {});
        parts[QStringLiteral("xl/worksheets/first.xml")] = Sheet_Xml({}, cover, {});
        parts[QStringLiteral("xl/worksheets/second.xml")] = Sheet_Xml({}, table + after, {});
        return Import_SNMP_Table_Workbook(Workbook_Of(parts), texts);
    };
    const Result<Imported_Table> result = import({});
    ASSERT_TRUE(result) << Why(result);
    EXPECT_EQ(result->rows_read, SNMP_Table_Rows);
    EXPECT_EQ(result->table.rows[0][SNMP_Field::IP_Address], QStringLiteral("10.0.0.11"));
    EXPECT_EQ(result->table.rows[SNMP_Table_Rows - 1][SNMP_Field::IP_Address], QStringLiteral("10.0.3.142"));
    EXPECT_EQ(result->table.rows[SNMP_Table_Rows - 1][SNMP_Field::OID], QStringLiteral("1.3.6"));
    EXPECT_TRUE(result->warnings.contains(QStringLiteral("<1306 Second 10>"))) << result->message.toStdString();

    // One row more is the 901st, wherever it stands, and is named at its own row.
    for (const int past : {header + SNMP_Table_Rows + 1, 1048576}) {
        // The first try is row 911, straight below the full table, the second the last row a sheet
        // can have.
        const QByteArray row = QByteArray::number(past);
        // A row with an OID and no address still counts as a row past the table.
        const Result<Imported_Table> refused = import("<row r=\"" + row + "\">" + shared("B" + row, 4) + "</row>");
        ASSERT_FALSE(refused) << past;
        EXPECT_EQ(refused.error().line, past);
        EXPECT_EQ(refused.error().Text(), Indexed_Text(1196)) << refused.error().Text().toStdString();
    }
}
