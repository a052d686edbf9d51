/*
 * Tests a 900-row table of SNMP requests: how many rows count as in use, what bytes a save writes,
 * and what a load makes of good, odd and broken XML. Row builders give the three states that
 * expectations are made of: filled, reset, and read from a node without attributes. File tests run
 * in a fixture that owns a temporary folder and one path in it. They write bytes or save a table
 * there, load into a table already full of old data, and compare whole rows, so leftovers and
 * misplaced values both show.
 */
#include "format/snmp_request_table.h"

#include "support/succeeded.h"
#include "support/test_context.h"
#include "support/qstring_printer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <utility>
#include <vector>
#include <sys/resource.h>

// Failure messages show a row as its 22 texts.
static void PrintTo(const SNMP_Request& row, std::ostream* out)
{
    // GoogleTest picks up this overload for a failed row comparison. The inner call goes to an
    // overload for QString.
    for (const QString& f : row.field) {
        PrintTo(f, out);
        *out << ' ';
    }
}

namespace {

// Builds a row with data in every field, so that a field lost or swapped on the way through a file
// breaks equality.
SNMP_Request Filled_Row(const QString& ip, const QString& mnemonic = QStringLiteral("pump"))
{
    SNMP_Request r;
    // Values stand in field order, the same order in which a save writes the attributes. The
    // entries for IP_Address and Mnemonic are left empty here because the arguments overwrite them
    // below. A field added in the middle shifts the later values; one added at the end gets a null
    // pointer, which fromUtf8 turns into an empty string.
    const char* values[SNMP_Field_Count] = {
        "Y", "", "3", "Vantor", "1.3.6.1.2.1.1.5.0", "Int", "Set", "Y", "N", "Y", "1000", "12", "2",
        "Float * 10", "Y", "operator", "secret1", "secret2", "Auth Priv", "SHA", "AES", "",
    };
    for (int f = 0; f < SNMP_Field_Count; ++f)
        r.field[static_cast<size_t>(f)] = QString::fromUtf8(values[f]);
    r[SNMP_Field::IP_Address] = ip;
    r[SNMP_Field::Mnemonic] = mnemonic;
    return r;
}

// The state of a row that no node in the file reached: Enable is "Y" and the rest is empty. It
// differs from SNMP_Request{}, where Enable is empty too.
SNMP_Request Reset_Row()
{
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    return r;
}

// The state of a row whose node exists but carries no attributes. Unlike a reset row it has "N" in
// the four flags below and "None" in ConvertFrom, so comparing with the right one of the two tells
// whether a node took the row.
SNMP_Request Fallback_Row()
{
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    for (SNMP_Field f : {SNMP_Field::On_Change, SNMP_Field::On_Command, SNMP_Field::On_Timer, SNMP_Field::Cancel})
        r[f] = QStringLiteral("N");
    r[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    return r;
}

// A table whose every cell differs from the reset state, so a load that keeps anything shows.
SNMP_Request_Table Junk_Table()
{
    SNMP_Request_Table t;
    for (size_t r = 0; r < t.rows.size(); ++r)
        t.rows[r] = Filled_Row(QStringLiteral("10.0.0.1"), QStringLiteral("old %1").arg(r));
    return t;
}

struct SNMP_File : ::testing::Test {
    // Must stay above path, whose initializer calls it. The folder and its contents go away with
    // the fixture, which GoogleTest builds anew for each test.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));

    SNMP_Request_Table Load_Bytes(const QByteArray& bytes)
    {
        Write_Test_File(path, bytes);
        // Starting from old data proves that the load clears what the file does not mention; a
        // fresh table would hide a forgotten reset.
        SNMP_Request_Table t = Junk_Table();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(Load_SNMP_Table(t, path));
        return t;
    }

    // Saves the table and loads the file into a different, already filled table, so the result can
    // come from nowhere but the file. Rows behind the first blank address do not come back.
    SNMP_Request_Table Round_Trip(const SNMP_Request_Table& table)
    {
        EXPECT_TRUE(Succeeded(Save_SNMP_Table(table, path)));
        SNMP_Request_Table back = Junk_Table();
        EXPECT_TRUE(Load_SNMP_Table(back, path));
        return back;
    }
};

// The trailer a save puts right behind the root element, with no line break between them.
const QByteArray Comment = "<!--SW_VERSION = 1.103-->";

} // namespace

TEST(SNMP_Request_Table, a_fresh_table_holds_900_enabled_empty_rows)
{
    SNMP_Request_Table t;
    ASSERT_EQ(t.rows.size(), size_t{900});
    // ASSERT stops at the first wrong row instead of reporting up to 900 failures.
    for (const SNMP_Request& r : t.rows)
        ASSERT_EQ(r, Reset_Row());
    EXPECT_EQ(t.Leading_Run(), 0);
    // Dirties one row so that Reset has something to undo. Version must become empty again, not
    // take a default.
    t.rows[0][SNMP_Field::IP_Address] = QStringLiteral("x");
    t.rows[0][SNMP_Field::Version] = QStringLiteral("2");
    t.Reset();
    EXPECT_EQ(t.rows[0], Reset_Row());
}

// Blank means empty or made of spaces and tabs. With index 2 blanked the run is 2, although the
// seven rows behind it have addresses.
TEST(SNMP_Request_Table, the_leading_run_ends_at_the_first_blank_address)
{
    struct Case { const char* blank; };
    const Case cases[] = {{""}, {" "}, {"   "}, {"\t"}, {" \t "}};
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        for (size_t r = 0; r < 10; ++r)
            t.rows[r] = Filled_Row(QStringLiteral("192.168.1.%1").arg(r + 1));
        t.rows[2][SNMP_Field::IP_Address] = QString::fromLatin1(c.blank);
        EXPECT_EQ(t.Leading_Run(), 2) << '"' << c.blank << '"';
    }
    SNMP_Request_Table full;
    // The address is not checked for form: any text that is not blank extends the run, here up to
    // the full 900.
    for (SNMP_Request& r : full.rows)
        r[SNMP_Field::IP_Address] = QStringLiteral("not an address, but not blank");
    EXPECT_EQ(full.Leading_Run(), 900);
}

// A row counts when it lies at or behind the first blank address and some field other than Enable
// holds text that is not blank. Even "N" in a flag counts, since a reset row has nothing there.
TEST(SNMP_Request_Table, counts_the_rows_in_use_that_a_save_would_drop)
{
    // Rows 1 and 2 filled, row 3 has no address; the edits go to the rows given.
    struct Case { const char* name; std::vector<std::pair<int, SNMP_Field>> filled; const char* text; int dropped; };
    // Row numbers here are indexes from 0, so 2 is the row that ends the run. The last case edits
    // row 4 twice and row 899 once, and gives 2 because rows are counted, not cells.
    const Case cases[] = {
        {"reset rows only", {}, "", 0},
        {"Enable alone is no data", {{5, SNMP_Field::Enable}}, "N", 0},
        {"blanks are no data", {{5, SNMP_Field::Mnemonic}}, "  ", 0},
        {"the blank row itself", {{2, SNMP_Field::Mnemonic}}, "x", 1},
        {"a cleared check box", {{6, SNMP_Field::On_Change}}, "N", 1},
        {"rows further down, each once", {{4, SNMP_Field::OID}, {4, SNMP_Field::Mnemonic}, {899, SNMP_Field::User}}, "x", 2},
    };
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        t.rows[0] = Filled_Row(QStringLiteral("192.168.1.1"));
        t.rows[1] = Filled_Row(QStringLiteral("192.168.1.2"));
        for (const auto& [row, field] : c.filled)
            t.rows[static_cast<size_t>(row)][field] = QString::fromLatin1(c.text);
        EXPECT_EQ(t.Rows_After_End_In_Use(), c.dropped) << c.name;
    }
    // An inserted empty row on top of a full table leaves 899 behind it.
    SNMP_Request_Table full;
    for (size_t r = 0; r < 900; ++r)
        full.rows[r] = Filled_Row(QStringLiteral("10.0.0.1"));
    // The run now ends at index 0. That row is empty itself and does not count, which leaves the
    // 899 behind it.
    full.rows[0] = SNMP_Request{};
    EXPECT_EQ(full.Rows_After_End_In_Use(), 899);
}

// Pins the file format byte by byte: attribute order, escaping, no layout between nodes, and the
// trailing comment.
TEST_F(SNMP_File, writes_the_exact_bytes)
{
    SNMP_Request_Table t;
    const char* values[SNMP_Field_Count] = {
        "Y", "192.168.1.10", "1", "Vantor", "1.3.6.1.2.1.1.5.0", "String", "Get", "N", "N", "Y", "1000", "0",
        "16", "None", "N", "", "", "", "", "", "", "Caff\xc3\xa8 A&B <\"x\"> 'q'",
    };
    for (int f = 0; f < SNMP_Field_Count; ++f)
        t.rows[0].field[static_cast<size_t>(f)] = QString::fromUtf8(values[f]);
    // A disabled row is still saved, and the blanks around its address are kept. Its unset fields
    // must appear as empty attributes: left out, the flags would load as "N" and ConvertFrom as
    // "None".
    t.rows[1][SNMP_Field::Enable] = QStringLiteral("N");
    t.rows[1][SNMP_Field::IP_Address] = QStringLiteral(" 10.0.0.2 ");

    // Inside a value &, < and the double quote are escaped, while > and the apostrophe stay as
    // they are. Non-ASCII text goes out as plain UTF-8.
    const QByteArray expected =
        "<SNMP_Agent_Access>"
        "<row Enable=\"Y\" IP_Address=\"192.168.1.10\" Version=\"1\" Community_String=\"Vantor\""
        " OID=\"1.3.6.1.2.1.1.5.0\" Type=\"String\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\""
        " Time=\"1000\" Position=\"0\" Number_Bytes=\"16\" ConvertFrom=\"None\" Cancel=\"N\" User=\"\""
        " Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\" Auth_Mode=\"\" Priv_Mode=\"\""
        " Mnemonic=\"Caff\xc3\xa8 A&amp;B &lt;&quot;x&quot;> 'q'\"/>"
        "<row Enable=\"N\" IP_Address=\" 10.0.0.2 \" Version=\"\" Community_String=\"\" OID=\"\" Type=\"\""
        " Mode=\"\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" Time=\"\" Position=\"\" Number_Bytes=\"\""
        " ConvertFrom=\"\" Cancel=\"\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\""
        " Auth_Mode=\"\" Priv_Mode=\"\" Mnemonic=\"\"/>"
        "</SNMP_Agent_Access>"
        "<!--SW_VERSION = 1.103-->";
    EXPECT_EQ(SNMP_Table_Bytes(t), expected);
    ASSERT_TRUE(Succeeded(Save_SNMP_Table(t, path)));
    EXPECT_EQ(Read_Test_File(path), expected);

    // With no row in the run, the root collapses to a self-closing tag, and the comment still
    // follows.
    EXPECT_EQ(SNMP_Table_Bytes(SNMP_Request_Table{}), "<SNMP_Agent_Access/>" + Comment);
}

TEST_F(SNMP_File, saves_only_the_leading_run)
{
    SNMP_Request_Table t;
    for (size_t r = 0; r < 10; ++r)
        t.rows[r] = Filled_Row(QStringLiteral("192.168.1.%1").arg(r + 1));
    // Blanks the third of ten filled rows, so two rows reach the file and rows 4 to 10 are lost
    // despite their data.
    t.rows[2][SNMP_Field::IP_Address] = QStringLiteral("   ");

    const SNMP_Request_Table back = Round_Trip(t);
    EXPECT_EQ(Read_Test_File(path).count("<row "), 2);
    EXPECT_EQ(back.rows[0], t.rows[0]);
    EXPECT_EQ(back.rows[1], t.rows[1]);
    for (size_t r = 2; r < back.rows.size(); ++r)
        ASSERT_EQ(back.rows[r], Reset_Row()) << "row " << r + 1;
}

TEST_F(SNMP_File, values_read_back_unchanged)
{
    // One field per row is replaced with a hard value. XML turns raw tabs and line breaks in an
    // attribute into spaces on reading, so those cases need the writer to escape them.
    struct Case { const char* name; SNMP_Field field; QString value; };
    const Case cases[] = {
        {"reserved characters", SNMP_Field::Mnemonic, QStringLiteral("& < > \" ' &amp; ]]> <!-- -->")},
        {"leading and trailing blanks", SNMP_Field::Community_String, QStringLiteral("  pub lic  ")},
        {"address with blanks", SNMP_Field::IP_Address, QStringLiteral(" 192.168.0.1 ")},
        {"tab", SNMP_Field::User, QStringLiteral("\tuser\t")},
        {"line breaks", SNMP_Field::Auth_Pass, QStringLiteral("\na\nb\r\nc\rd\n")},
        {"blanks only", SNMP_Field::Priv_Pass, QStringLiteral("   ")},
        {"empty", SNMP_Field::OID, QString()},
        {"disabled", SNMP_Field::Enable, QStringLiteral("N")},
        {"odd flag", SNMP_Field::Cancel, QStringLiteral(" y ")},
        {"non-ASCII", SNMP_Field::Mnemonic, QStringLiteral(u"Pompa n\u00b0 3 \u20ac \u4e2d")},
    };
    SNMP_Request_Table t;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Every row needs an address that is not blank, or the run would end there and the later
        // cases would never be saved.
        t.rows[i] = Filled_Row(QStringLiteral("10.0.0.%1").arg(i + 1));
        t.rows[i][cases[i].field] = cases[i].value;
    }
    const SNMP_Request_Table back = Round_Trip(t);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(back.rows[i][cases[i].field], cases[i].value) << cases[i].name;
    // Comparing the whole tables also catches a value that spilled into a neighbouring field, and
    // old data left behind the last case.
    EXPECT_EQ(back, t);

    // A table loaded from a saved file saves to the same bytes.
    EXPECT_EQ(SNMP_Table_Bytes(back), Read_Test_File(path));
}

TEST_F(SNMP_File, a_missing_attribute_takes_its_fallback_and_an_empty_one_stays_empty)
{
    const SNMP_Request_Table t = Load_Bytes(
        "<SNMP_Agent_Access>"
        "<row IP_Address=\"1.2.3.4\"/>"
        "<row Enable=\"\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" Cancel=\"\" ConvertFrom=\"\" IP_Address=\"\"/>"
        "<row Mnemonic=\"last\" OID=\"1.3\" Enable=\"N\"/>"
        "</SNMP_Agent_Access>");

    // Only IP_Address was given, so the other fields must show their fallbacks.
    SNMP_Request only_address = Fallback_Row();
    only_address[SNMP_Field::IP_Address] = QStringLiteral("1.2.3.4");
    EXPECT_EQ(t.rows[0], only_address);

    // All six fields that have a fallback are present but empty, and they stay empty, Enable
    // included. The blank address does not stop the load either: the next node still lands in row
    // 3.
    EXPECT_EQ(t.rows[1], SNMP_Request{}) << "present but empty attributes";

    // Attributes are matched by name, so their order in the node does not matter.
    SNMP_Request out_of_order = Fallback_Row();
    out_of_order[SNMP_Field::Enable] = QStringLiteral("N");
    out_of_order[SNMP_Field::OID] = QStringLiteral("1.3");
    out_of_order[SNMP_Field::Mnemonic] = QStringLiteral("last");
    EXPECT_EQ(t.rows[2], out_of_order);
    EXPECT_EQ(t.rows[3], Reset_Row());
}

// Rows are filled by position among the root's children. A comment or processing instruction uses
// up a row and gives it the fallbacks; element names and nested elements make no difference, and
// white space between nodes takes no row.
TEST_F(SNMP_File, every_child_of_the_root_takes_a_row_whatever_its_kind)
{
    const SNMP_Request_Table t = Load_Bytes(
        "<SNMP_Agent_Access>\n"
        "  <row IP_Address=\"10.0.0.1\"/>\n"
        "  <!-- a note -->\n"
        "  <request IP_Address=\"10.0.0.3\"/>\n"
        "  <?pi data?>\n"
        "  <row IP_Address=\"10.0.0.5\"><child/></row>\n"
        "</SNMP_Agent_Access>\n" + Comment);
    // A null entry marks a child without attributes, here the comment and the processing
    // instruction.
    const char* ips[] = {"10.0.0.1", nullptr, "10.0.0.3", nullptr, "10.0.0.5"};
    for (size_t r = 0; r < std::size(ips); ++r) {
        SNMP_Request expected = Fallback_Row();
        if (ips[r])
            expected[SNMP_Field::IP_Address] = QString::fromLatin1(ips[r]);
        EXPECT_EQ(t.rows[r], expected) << "row " << r + 1;
    }
    EXPECT_EQ(t.rows[5], Reset_Row());

    // Text that is more than layout takes a row as well, which pushes the element after it to the
    // second row.
    const SNMP_Request_Table with_text = Load_Bytes("<SNMP_Agent_Access>text<row IP_Address=\"1.1.1.1\"/></SNMP_Agent_Access>");
    EXPECT_EQ(with_text.rows[0], Fallback_Row());
    EXPECT_EQ(with_text.rows[1][SNMP_Field::IP_Address], QStringLiteral("1.1.1.1"));
}

// A declaration or byte-order mark is passed over, but a comment or processing instruction in
// front is taken as the root. It has no children, so the load succeeds and gives a reset table.
// The root's name is not checked.
TEST_F(SNMP_File, the_first_node_at_document_level_is_the_root)
{
    const QByteArray rows = "<SNMP_Agent_Access><row IP_Address=\"10.0.0.1\"/></SNMP_Agent_Access>";
    struct Case { const char* name; QByteArray bytes; bool loads_rows; };
    const Case cases[] = {
        {"declaration before the root", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + rows, true},
        {"byte-order mark", "\xef\xbb\xbf" + rows, true},
        {"comment before the root", Comment + rows, false},
        {"processing instruction before the root", "<?note x?>" + rows, false},
        {"other root name", "<Other><row IP_Address=\"10.0.0.1\"/></Other>", true},
        {"root without rows", "<SNMP_Agent_Access/>" + Comment, false},
        {"root holding only layout", "<SNMP_Agent_Access>\n  \n</SNMP_Agent_Access>", false},
    };
    for (const Case& c : cases) {
        const SNMP_Request_Table t = Load_Bytes(c.bytes);
        SNMP_Request first = Reset_Row();
        if (c.loads_rows) {
            first = Fallback_Row();
            first[SNMP_Field::IP_Address] = QStringLiteral("10.0.0.1");
        }
        EXPECT_EQ(t.rows[0], first) << c.name;
        EXPECT_EQ(t.rows[1], Reset_Row()) << c.name;
    }
}

TEST_F(SNMP_File, children_beyond_the_900th_are_ignored)
{
    QByteArray bytes = "<SNMP_Agent_Access>";
    // The running number is split over two address parts to keep each below 256: 905 becomes
    // 10.0.3.137. Mnemonic holds the number itself, so index 899 must read "900".
    for (int r = 1; r <= 905; ++r)
        bytes += QStringLiteral("<row IP_Address=\"10.0.%1.%2\" Mnemonic=\"%3\"/>").arg(r / 256).arg(r % 256).arg(r).toUtf8();
    bytes += "</SNMP_Agent_Access>";
    const SNMP_Request_Table t = Load_Bytes(bytes);
    ASSERT_EQ(t.rows.size(), size_t{900});
    EXPECT_EQ(t.rows[0][SNMP_Field::Mnemonic], QStringLiteral("1"));
    EXPECT_EQ(t.rows[899][SNMP_Field::Mnemonic], QStringLiteral("900"));
    EXPECT_EQ(t.Leading_Run(), 900);
}

// A file that does not exist counts as success, yet the old contents must still be cleared.
TEST_F(SNMP_File, a_missing_file_gives_the_reset_table)
{
    SNMP_Request_Table t = Junk_Table();
    EXPECT_TRUE(Load_SNMP_Table(t, dir.filePath(QStringLiteral("none.xml"))));
    EXPECT_EQ(t, SNMP_Request_Table{});
}

// A rejected file must leave three things behind: an error that names path and position, a reset
// table without the rows read so far, and the file itself unchanged.
TEST_F(SNMP_File, an_unparsable_file_is_reported_with_its_position_and_the_table_reset)
{
    struct Case { const char* name; QByteArray bytes; const char* position; };
    const Case cases[] = {
        {"unclosed row", "<SNMP_Agent_Access>\n<row IP_Address=\"1.2.3.4\">\n</SNMP_Agent_Access>", "line 3"},
        {"bad attribute", "<SNMP_Agent_Access><row IP_Address=1.2.3.4/></SNMP_Agent_Access>", "line 1"},
        {"empty file", "", "line 1, column 1"},
        {"comment only", Comment, "line 1"},
        // The parser takes these quietly; reading them would drop the rest at the next save.
        {"second root element", "<SNMP_Agent_Access><row IP_Address=\"1.2.3.4\"/></SNMP_Agent_Access>\n"
                                "<SNMP_Agent_Access><row IP_Address=\"1.2.3.5\"/></SNMP_Agent_Access>", "line 2"},
        {"text after the root", "<SNMP_Agent_Access/>\n\nrow", "line 3"},
        {"text before the root", "rows<SNMP_Agent_Access/>", "line 1"},
        {"duplicate attribute", "<SNMP_Agent_Access>\n<row Version=\"2\" IP_Address=\"1.2.3.4\" Version=\"3\"/>"
                                "</SNMP_Agent_Access>", "line 2"},
        {"byte that is not UTF-8", "<SNMP_Agent_Access>\n<row Mnemonic=\"Citt\xE0\"/></SNMP_Agent_Access>", "line 2"},
        {"encoded surrogate", "<SNMP_Agent_Access><row Mnemonic=\"\xED\xA0\x80\"/></SNMP_Agent_Access>", "line 1"},
    };
    for (const Case& c : cases) {
        Write_Test_File(path, c.bytes);
        SNMP_Request_Table t = Junk_Table();
        const Result<SNMP_Table_File> loaded = Load_SNMP_Table(t, path);
        ASSERT_FALSE(loaded) << c.name;
        const QString sentence = Error_Sentence(loaded.error(), UI_Text_Table());
        EXPECT_TRUE(sentence.contains(path)) << c.name << ": " << sentence.toStdString();
        EXPECT_TRUE(sentence.contains(QString::fromLatin1(c.position))) << c.name << ": " << sentence.toStdString();
        EXPECT_EQ(t, SNMP_Request_Table{}) << c.name;
        EXPECT_EQ(Read_Test_File(path), c.bytes) << c.name;
    }
}

TEST_F(SNMP_File, a_failed_save_reports_and_keeps_the_old_file)
{
    SNMP_Request_Table old_table;
    old_table.rows[0] = Filled_Row(QStringLiteral("10.0.0.1"));
    ASSERT_TRUE(Succeeded(Save_SNMP_Table(old_table, path)));
    const QByteArray old_bytes = Read_Test_File(path);

    SNMP_Request_Table big;
    for (size_t r = 0; r < big.rows.size(); ++r)
        big.rows[r] = Filled_Row(QStringLiteral("10.0.%1.%2").arg(r / 256).arg(r % 256));

    // The disk "fills up" half-way through the write.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error that the save can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Room for the old one-row file plus 100 bytes, far too little for 900 filled rows. Lowering
    // just the soft limit lets the process raise it again without privileges.
    small.rlim_cur = static_cast<rlim_t>(old_bytes.size() + 100);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Result<void> half_written = Save_SNMP_Table(big, path);
    // The limit holds for the whole process, so it is restored before the assertions: a failing
    // ASSERT leaves the test at once, and later tests would inherit it.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    ASSERT_FALSE(half_written);
    EXPECT_EQ(half_written.error().file, path);
    // The old bytes must survive a write that broke off, so a save cannot truncate and rewrite the
    // file in place.
    EXPECT_EQ(Read_Test_File(path), old_bytes);

    EXPECT_FALSE(Save_SNMP_Table(big, dir.filePath(QStringLiteral("no/such/folder.xml"))));

    // More than the reader takes back is refused before anything is written.
    SNMP_Request_Table huge = big;
    // Each & is written as five bytes, so the mnemonics alone take 2000 * 5 * 900 = 9,000,000
    // bytes. Should SNMP_Table_Byte_Limit grow past the size of this table, the test needs longer
    // text.
    for (SNMP_Request& row : huge.rows)
        row[SNMP_Field::Mnemonic] = QString(2000, QLatin1Char('&'));
    const Result<void> too_big = Save_SNMP_Table(huge, path);
    ASSERT_FALSE(too_big);
    EXPECT_EQ(too_big.error().file, path);
    EXPECT_TRUE(too_big.error().Text().contains(QString::number(SNMP_Table_Byte_Limit))) << too_big.error().Text().toStdString();
    // The path travels in the error's file member, so the text has to state the limit without
    // repeating the path.
    EXPECT_FALSE(too_big.error().Text().contains(path)) << too_big.error().Text().toStdString();
    EXPECT_EQ(Read_Test_File(path), old_bytes);
}
