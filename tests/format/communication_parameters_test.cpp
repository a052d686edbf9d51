/*
 * Tests the SNMP agent and Modbus TCP slave settings held in Communication_Parameters on their way
 * to and from an XML file, and the check of their values. One hand-written document and the
 * matching object serve as the fixed point: reading cases edit both in the same place and compare
 * what Load_Par_Gen returns. Par_Gen_Bytes is compared with a literal document, and Save_Par_Gen
 * with Par_Gen_Bytes, so the file on disk is tied to that literal too. Reading and writing keep
 * texts that are not valid numbers; judging them is left to Controllo_Dati, whose failures are
 * compared as a message number plus the field at fault.
 */
#include "support/read_only_folder.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "format/communication_parameters.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Change = std::function<void(Communication_Parameters&)>;

// The change is applied to a copy, so one const base can serve a whole table of cases, and each
// case states just what differs from it.
Communication_Parameters With(const Communication_Parameters& base, const Change& change)
{
    Communication_Parameters p = base;
    change(p);
    return p;
}

// Every value differs from its default, so a value taken from the wrong place shows.
Communication_Parameters Sample()
{
    // The last bytes also differ between the two halves: address 3 and 4, mask 0 and 128, gateway
    // 254 and 253. A reader that mixed up the SNMP and Modbus elements would therefore fail the
    // comparison. This object must stay in step with Sample_File, value for value.
    Communication_Parameters p;
    p.SNMP_Agent_IP = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    p.SNMP_Agent_SM = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("254"), QStringLiteral("0")};
    p.SNMP_Agent_GAT = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("254")};
    p.SNMP_Agent_EN_GAT = true;
    p.SNMP_Name_of_Station = QStringLiteral("Plant-A");
    p.Modbus_TCP_Slave_IP = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
    p.Modbus_TCP_Slave_SM = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("128")};
    p.Modbus_TCP_Slave_GAT = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("253")};
    p.Modbus_TCP_Slave_EN_GAT = true;
    p.Modbus_TCP_Slave_Port = QStringLiteral("1502");
    return p;
}

// Written by hand, not by the writer under test.
const QByteArray Sample_File =
    "<Par_Gen><SNMP_Agent_IP1>10</SNMP_Agent_IP1><SNMP_Agent_IP2>1</SNMP_Agent_IP2>"
    "<SNMP_Agent_IP3>2</SNMP_Agent_IP3><SNMP_Agent_IP4>3</SNMP_Agent_IP4>"
    "<SNMP_Agent_SM1>255</SNMP_Agent_SM1><SNMP_Agent_SM2>255</SNMP_Agent_SM2>"
    "<SNMP_Agent_SM3>254</SNMP_Agent_SM3><SNMP_Agent_SM4>0</SNMP_Agent_SM4>"
    "<SNMP_Agent_GAT1>10</SNMP_Agent_GAT1><SNMP_Agent_GAT2>1</SNMP_Agent_GAT2>"
    "<SNMP_Agent_GAT3>2</SNMP_Agent_GAT3><SNMP_Agent_GAT4>254</SNMP_Agent_GAT4>"
    "<SNMP_Agent_EN_GAT>1</SNMP_Agent_EN_GAT><SNMP_Name_of_Station>Plant-A</SNMP_Name_of_Station>"
    "<Modbus_TCP_Slave_IP1>10</Modbus_TCP_Slave_IP1><Modbus_TCP_Slave_IP2>1</Modbus_TCP_Slave_IP2>"
    "<Modbus_TCP_Slave_IP3>2</Modbus_TCP_Slave_IP3><Modbus_TCP_Slave_IP4>4</Modbus_TCP_Slave_IP4>"
    "<Modbus_TCP_Slave_SM1>255</Modbus_TCP_Slave_SM1><Modbus_TCP_Slave_SM2>255</Modbus_TCP_Slave_SM2>"
    "<Modbus_TCP_Slave_SM3>255</Modbus_TCP_Slave_SM3><Modbus_TCP_Slave_SM4>128</Modbus_TCP_Slave_SM4>"
    "<Modbus_TCP_Slave_GAT1>10</Modbus_TCP_Slave_GAT1><Modbus_TCP_Slave_GAT2>1</Modbus_TCP_Slave_GAT2>"
    "<Modbus_TCP_Slave_GAT3>2</Modbus_TCP_Slave_GAT3><Modbus_TCP_Slave_GAT4>253</Modbus_TCP_Slave_GAT4>"
    "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT><Modbus_TCP_Slave_Port>1502</Modbus_TCP_Slave_Port>"
    "</Par_Gen><!--SW_VERSION = 1.103-->";

// Gives the sample document with each occurrence of before replaced by after. The search text
// usually includes a tag or the angle brackets round a value, as in ">1502<", because a bare "1"
// would also hit many other elements.
QByteArray Sample_With(const char* before, const char* after)
{
    QByteArray file = Sample_File;
    // replace() does nothing when the text is not found, and the case would then test the
    // unchanged sample. This check makes a mistyped search text visible and prints it.
    EXPECT_TRUE(file.contains(before)) << before;
    return file.replace(before, after);
}

struct Par_Gen_Fixture : ::testing::Test {
    // dir has to stay declared before path, since members are initialised in order of declaration
    // and path is built from dir. GoogleTest creates a new fixture for each test, so no file
    // passes from one test to another, and QTemporaryDir removes the folder at the end.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("ParGen.xml"));
};

} // namespace

TEST_F(Par_Gen_Fixture, reading_takes_each_value_on_its_own)
{
    const Communication_Parameters defaults;
    const Communication_Parameters sample = Sample();
    struct Case {
        const char* name;
        std::optional<QByteArray> file; // nullopt: no file at all
        Communication_Parameters expected;
    };
    // Text is kept as it stands, so " 003 " and "abc" come back unchanged, and an empty element
    // gives an empty text, not the default. An element holding a child or a comment does give the
    // default, even in "10<!--x-->", where a number is present. A flag is on for exactly "1":
    // "true", "01" and " 1" all read as off. An XML declaration may precede the root, but a
    // comment or processing instruction there yields every default. The indented case puts line
    // breaks between elements only, because the sample has no empty element whose tags touch.
    const Case cases[] = {
        {"no file", std::nullopt, defaults},
        {"every value", Sample_File, sample},
        {"one element missing", Sample_With("<SNMP_Agent_IP2>1</SNMP_Agent_IP2>", ""),
         With(sample, [](auto& p) { p.SNMP_Agent_IP[1] = QStringLiteral("168"); })},
        {"not a number is kept", Sample_With(">1502<", ">abc<"),
         With(sample, [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("abc"); })},
        {"leading zeros and blanks are kept", Sample_With("<SNMP_Agent_IP4>3<", "<SNMP_Agent_IP4> 003 <"),
         With(sample, [](auto& p) { p.SNMP_Agent_IP[3] = QStringLiteral(" 003 "); })},
        {"blank only", Sample_With("<SNMP_Agent_IP4>3<", "<SNMP_Agent_IP4> <"),
         With(sample, [](auto& p) { p.SNMP_Agent_IP[3] = QStringLiteral(" "); })},
        {"empty element gives an empty text", Sample_With("<SNMP_Agent_SM3>254</SNMP_Agent_SM3>", "<SNMP_Agent_SM3/>"),
         With(sample, [](auto& p) { p.SNMP_Agent_SM[2] = QStringLiteral(""); })},
        {"flag true", Sample_With("<SNMP_Agent_EN_GAT>1<", "<SNMP_Agent_EN_GAT>true<"),
         With(sample, [](auto& p) { p.SNMP_Agent_EN_GAT = false; })},
        {"flag 01", Sample_With("<SNMP_Agent_EN_GAT>1<", "<SNMP_Agent_EN_GAT>01<"),
         With(sample, [](auto& p) { p.SNMP_Agent_EN_GAT = false; })},
        {"flag blank 1", Sample_With("<Modbus_TCP_Slave_EN_GAT>1<", "<Modbus_TCP_Slave_EN_GAT> 1<"),
         With(sample, [](auto& p) { p.Modbus_TCP_Slave_EN_GAT = false; })},
        {"flag missing", Sample_With("<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>", ""),
         With(sample, [](auto& p) { p.Modbus_TCP_Slave_EN_GAT = false; })},
        {"child element gives the default",
         Sample_With("<SNMP_Name_of_Station>Plant-A<", "<SNMP_Name_of_Station><b>Plant-A</b><"),
         With(sample, [](auto& p) { p.SNMP_Name_of_Station = QStringLiteral("devicename1"); })},
        {"text mixed with a comment gives the default",
         Sample_With("<SNMP_Agent_IP1>10<", "<SNMP_Agent_IP1>10<!--x--><"),
         With(sample, [](auto& p) { p.SNMP_Agent_IP[0] = QStringLiteral("192"); })},
        {"comment alone gives the default", Sample_With("<SNMP_Agent_IP1>10<", "<SNMP_Agent_IP1><!--x--><"),
         With(sample, [](auto& p) { p.SNMP_Agent_IP[0] = QStringLiteral("192"); })},
        {"a processing instruction named like an element is not it",
         Sample_With("<SNMP_Agent_IP1>10</SNMP_Agent_IP1>", "<?SNMP_Agent_IP1 10?>"),
         With(sample, [](auto& p) { p.SNMP_Agent_IP[0] = QStringLiteral("192"); })},
        {"escaped characters", Sample_With(">Plant-A<", ">a&lt;b&amp;c&gt;&quot;&apos;<"),
         With(sample, [](auto& p) { p.SNMP_Name_of_Station = QStringLiteral("a<b&c>\"'"); })},
        {"long station name is read whole", Sample_With(">Plant-A<", ">Station-with-a-long-name-of-40-chars-xx<"),
         With(sample, [](auto& p) { p.SNMP_Name_of_Station = QStringLiteral("Station-with-a-long-name-of-40-chars-xx"); })},
        {"order and foreign elements do not matter",
         Sample_With("<SNMP_Agent_IP1>10</SNMP_Agent_IP1>", "<Extra>5</Extra>")
             .replace("</Par_Gen>", "<SNMP_Agent_IP1>10</SNMP_Agent_IP1></Par_Gen>"),
         sample},
        {"first of two equal elements wins", Sample_With("</Par_Gen>", "<SNMP_Agent_IP1>99</SNMP_Agent_IP1></Par_Gen>"),
         sample},
        {"element names are case sensitive", Sample_With("<SNMP_Agent_IP1>10</SNMP_Agent_IP1>", "<snmp_agent_ip1>10</snmp_agent_ip1>"),
         With(sample, [](auto& p) { p.SNMP_Agent_IP[0] = QStringLiteral("192"); })},
        {"root name is not checked", QByteArray(Sample_File).replace("Par_Gen>", "Other>"), sample},
        {"declaration is not the first node", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Sample_File, sample},
        {"byte-order mark", "\xEF\xBB\xBF" + Sample_File, sample},
        {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Sample_With(">Plant-A<", ">Citt\xE0 \xA7<"),
         With(sample, [](auto& p) { p.SNMP_Name_of_Station = QString::fromUtf8("Citt\xC3\xA0 \xC2\xA7"); })},
        {"characters of every UTF-8 length", Sample_With(">Plant-A<", ">a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA7<"),
         With(sample, [](auto& p) { p.SNMP_Name_of_Station = QString::fromUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA7"); })},
        {"indented file", QByteArray(Sample_File).replace("><", ">\r\n  <"), sample},
        {"comment before the root gives every default", "<!-- saved by hand -->" + Sample_File, defaults},
        {"processing instruction before the root gives every default", "<?style x?>" + Sample_File, defaults},
        {"root without children", "<Par_Gen/>", defaults},
    };
    for (const Case& c : cases) {
        // The cases share one path. Without the removal, a case with no file would read the one
        // left by the case before it, if it were moved down the table.
        QFile::remove(path);
        if (c.file)
            Write_Test_File(path, *c.file);
        const Result<Communication_Parameters> r = Load_Par_Gen(path);
        // ASSERT ends the whole test here, because the next line dereferences the result and may
        // do so only after a successful load.
        ASSERT_TRUE(r) << c.name << ": " << Error_Line(r.error()).toStdString();
        EXPECT_EQ(*r, c.expected) << c.name;
    }
}

// Broken XML is treated differently from a missing file or element: the load fails as a whole
// instead of falling back to defaults. The sentence shown to the user must contain both the path
// and the position.
TEST_F(Par_Gen_Fixture, a_file_that_cannot_be_parsed_gives_no_values_and_says_where)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* position;
    };
    // In the last case the byte E0 is followed by "<", which is not valid UTF-8, the encoding XML
    // assumes when none is declared. The same byte is accepted in the reading test, where the
    // document declares ISO-8859-1.
    const Case cases[] = {
        {"empty file", "", "line 1, column 1"},
        {"unclosed element", "<Par_Gen>\n<SNMP_Agent_IP1>10</SNMP_Agent_IP2>", "line 2"},
        {"not XML", "hello", "line 1"},
        {"second root element", Sample_File + "\n<Par_Gen/>", "line 2"},
        {"Latin-1 without a declaration", Sample_With(">Plant-A<", ">Citt\xE0<"), "line 1"},
    };
    for (const Case& c : cases) {
        Write_Test_File(path, c.file);
        const Result<Communication_Parameters> r = Load_Par_Gen(path);
        ASSERT_FALSE(r) << c.name;
        const QString error = Error_Sentence(r.error(), UI_Text_Table());
        EXPECT_TRUE(error.contains(QLatin1String(c.position))) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << c.name << ": " << error.toStdString();
        // A failed load must leave the file as it was, so that the user can still repair it by
        // hand.
        EXPECT_EQ(Read_Test_File(path), c.file) << c.name;
    }
}

// Pins the output byte for byte: the order of the elements, no XML declaration, no line breaks,
// and the version comment after the root. A change to any of these fails here even if the reader
// would still accept the file.
TEST(Par_Gen_Bytes, writes_the_exact_document)
{
    const QByteArray expected =
        "<Par_Gen><SNMP_Agent_IP1>192</SNMP_Agent_IP1><SNMP_Agent_IP2>168</SNMP_Agent_IP2>"
        "<SNMP_Agent_IP3>0</SNMP_Agent_IP3><SNMP_Agent_IP4>10</SNMP_Agent_IP4>"
        "<SNMP_Agent_SM1>255</SNMP_Agent_SM1><SNMP_Agent_SM2>255</SNMP_Agent_SM2>"
        "<SNMP_Agent_SM3>255</SNMP_Agent_SM3><SNMP_Agent_SM4>0</SNMP_Agent_SM4>"
        "<SNMP_Agent_GAT1>999</SNMP_Agent_GAT1><SNMP_Agent_GAT2>168</SNMP_Agent_GAT2>"
        "<SNMP_Agent_GAT3>0</SNMP_Agent_GAT3><SNMP_Agent_GAT4>1</SNMP_Agent_GAT4>"
        "<SNMP_Agent_EN_GAT>0</SNMP_Agent_EN_GAT><SNMP_Name_of_Station>a&lt;b&amp;c&gt;\xC3\xA8</SNMP_Name_of_Station>"
        "<Modbus_TCP_Slave_IP1>192</Modbus_TCP_Slave_IP1><Modbus_TCP_Slave_IP2>168</Modbus_TCP_Slave_IP2>"
        "<Modbus_TCP_Slave_IP3>0</Modbus_TCP_Slave_IP3><Modbus_TCP_Slave_IP4>11</Modbus_TCP_Slave_IP4>"
        "<Modbus_TCP_Slave_SM1>255</Modbus_TCP_Slave_SM1><Modbus_TCP_Slave_SM2>255</Modbus_TCP_Slave_SM2>"
        "<Modbus_TCP_Slave_SM3>255</Modbus_TCP_Slave_SM3><Modbus_TCP_Slave_SM4>0</Modbus_TCP_Slave_SM4>"
        "<Modbus_TCP_Slave_GAT1/><Modbus_TCP_Slave_GAT2>168</Modbus_TCP_Slave_GAT2>"
        "<Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3><Modbus_TCP_Slave_GAT4>1</Modbus_TCP_Slave_GAT4>"
        "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT><Modbus_TCP_Slave_Port>502</Modbus_TCP_Slave_Port>"
        "</Par_Gen><!--SW_VERSION = 1.103-->";
    Communication_Parameters p;
    p.SNMP_Agent_GAT[0] = QStringLiteral("999"); // written although its gateway is off
    // The three markup characters must come out as entities, while the accented letter stays as
    // its two UTF-8 bytes C3 A8 and does not become a numeric reference.
    p.SNMP_Name_of_Station = QString::fromUtf8("a<b&c>\xC3\xA8");
    // An empty text is written as the self-closing element Modbus_TCP_Slave_GAT1. Leaving the
    // element out would make the reader put the default back in place of the empty text.
    p.Modbus_TCP_Slave_GAT[0] = QStringLiteral("");
    p.Modbus_TCP_Slave_EN_GAT = true;
    EXPECT_EQ(Par_Gen_Bytes(p), expected);
}

// Saving does not validate: values Controllo_Dati would refuse, such as "abc", "-1" or an empty
// byte, have to survive the round trip too, and so do leading and trailing blanks.
TEST_F(Par_Gen_Fixture, what_is_written_reads_back_the_same)
{
    // Each change is applied to the defaults, so the empty first one is the round trip of the
    // defaults themselves. The text with "]]>" and both kinds of quote checks that escaping and
    // reading undo each other.
    const Change cases[] = {
        [](auto&) {},
        [](auto& p) { p = Sample(); },
        [](auto& p) { p.SNMP_Agent_IP = {QStringLiteral("010"), QStringLiteral("+1"), QStringLiteral(" 12"), QStringLiteral("12 ")}; },
        [](auto& p) { p.SNMP_Agent_SM = {QStringLiteral(""), QStringLiteral(" "), QStringLiteral("abc"), QStringLiteral("-1")}; },
        [](auto& p) { p.SNMP_Name_of_Station = QString::fromUtf8("<&>\"' ]]> \xC3\xA8\xE2\x82\xAC"); },
        [](auto& p) { p.SNMP_Name_of_Station = QStringLiteral("A-station-name-longer-than-fifteen"); },
        [](auto& p) { p.Modbus_TCP_Slave_GAT = {QStringLiteral("999"), QStringLiteral(""), QStringLiteral("x.y"), QStringLiteral("1")}; p.Modbus_TCP_Slave_EN_GAT = false; },
        [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("  0502  "); },
    };
    // These cases have no names, so the running number tells which one failed, counted from 0.
    int n = 0;
    for (const Change& change : cases) {
        const Communication_Parameters written = With(Communication_Parameters{}, change);
        // The path is not cleared between cases, so from the second one on the save has to replace
        // an existing file.
        ASSERT_TRUE(Succeeded(Save_Par_Gen(written, path))) << "case " << n;
        // Comparing the raw bytes catches what the read-back alone would miss, such as an error
        // that writer and reader make in the same way or remains of the previous file.
        EXPECT_EQ(Read_Test_File(path), Par_Gen_Bytes(written)) << "case " << n;
        const Result<Communication_Parameters> r = Load_Par_Gen(path);
        ASSERT_TRUE(r) << "case " << n << ": " << Error_Line(r.error()).toStdString();
        EXPECT_EQ(*r, written) << "case " << n;
        ++n;
    }
}

// Goes through three causes of failure in turn on the same temporary folder. Each step leaves the
// folder ready for the next, so their order matters.
TEST_F(Par_Gen_Fixture, a_failed_save_reports_and_keeps_what_was_there)
{
    // A directory where the file should be.
    QDir().mkpath(path);
    const Result<void> over_folder = Save_Par_Gen(Sample(), path);
    ASSERT_FALSE(over_folder);
    EXPECT_EQ(over_folder.error().file, path);
    // The failed save must not have removed the directory to make room for the file.
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Frees the path again, since the last part needs an ordinary file there.
    QDir(path).removeRecursively();

    // The project folder is gone: the error names it alone.
    const Result<void> into_missing = Save_Par_Gen(Sample(), dir.filePath(QStringLiteral("missing/ParGen.xml")));
    ASSERT_FALSE(into_missing);
    // The whole error is compared, so the folder without the file name, the two zeros and the text
    // are all fixed. It also shows that saving does not create a missing folder.
    EXPECT_EQ(into_missing.error(), (Error{dir.filePath(QStringLiteral("missing")), 0, 0, QStringLiteral("no such folder")}));

    // A folder that takes no new files: the old file stays as it was.
    const QByteArray old_file = Par_Gen_Bytes(Communication_Parameters{});
    // The old file holds the defaults and the save below tries to write the sample. The two
    // differ, so a replaced or half-written file would show in the last comparison.
    Write_Test_File(path, old_file);
    {
        // The inner block ends the life of read_only before the file is read back and before the
        // fixture removes the temporary folder.
        Read_Only_Folder read_only(dir.path());
        // GTEST_SKIP returns from the test at once, so the two parts above have already run, while
        // the rest, including the final comparison, is left out.
        if (!read_only.Blocks_Writing())
            GTEST_SKIP() << "cannot make a folder read-only here";
        const Result<void> saved = Save_Par_Gen(Sample(), path);
        ASSERT_FALSE(saved);
        // The test asks only that some text is given and does not fix its wording.
        EXPECT_FALSE(saved.error().Text().isEmpty());
    }
    EXPECT_EQ(Read_Test_File(path), old_file);
}

namespace {

// A failure of Controllo_Dati as the dialog uses it: the text of its message and the value to go to.
struct Failure_Seen {
    int message = 0;
    Par_Gen_Field field;
    // Compares both members, so a right message with the wrong field still counts as a mismatch.
    bool operator==(const Failure_Seen&) const = default;
};

// Turns the result into a value that EXPECT_EQ can compare in one step: nullopt when the check
// passed, otherwise the message number together with the field that Failed_Par_Gen_Field derives
// from the same failure.
std::optional<Failure_Seen> Seen(const Result<void, Validation_Failure>& checked)
{
    if (checked)
        return std::nullopt;
    return Failure_Seen{checked.error().Text_Index(), Failed_Par_Gen_Field(checked.error())};
}

} // namespace

TEST(Controllo_Dati, passes_the_defaults_and_ignores_the_station_name)
{
    EXPECT_EQ(Seen(Controllo_Dati(Communication_Parameters{})), std::nullopt);
    // The same object is changed step by step, so the later checks run with the station name
    // already cleared.
    Communication_Parameters p;
    p.SNMP_Name_of_Station = QStringLiteral("any text at all, even <this> long one");
    EXPECT_EQ(Seen(Controllo_Dati(p)), std::nullopt);
    p.SNMP_Name_of_Station.clear();
    EXPECT_EQ(Seen(Controllo_Dati(p)), std::nullopt);
    // No check relates one value to another.
    p.SNMP_Agent_IP = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    p.SNMP_Agent_SM = {QStringLiteral("0"), QStringLiteral("255"), QStringLiteral("0"), QStringLiteral("255")};
    p.Modbus_TCP_Slave_IP = p.SNMP_Agent_IP;
    EXPECT_EQ(Seen(Controllo_Dati(p)), std::nullopt);
}

// Puts 13 texts into each of the 4 bytes of 6 fields, 312 checks in all, and expects either a pass
// or exactly the message and field that belong to that byte.
TEST(Controllo_Dati, names_each_byte_that_is_out_of_range)
{
    // Every byte field, with both gateways on, in the order of the checks.
    using Bytes = std::array<QString, 4> Communication_Parameters::*;
    using F = Par_Gen_Field;
    struct Field_Case {
        // A pointer to member, so the loop can reach the same array in any object through
        // p.*f.bytes.
        Bytes bytes;
        // The message for byte 0; the other three follow without a gap. For the SNMP gateway, 452
        // gives 452 to 455, and the next field starts at 456.
        int first_message;
        F::Group group;
    };
    const Field_Case fields[] = {
        {&Communication_Parameters::SNMP_Agent_IP, 444, F::SNMP_Agent_IP},
        {&Communication_Parameters::SNMP_Agent_SM, 448, F::SNMP_Agent_SM},
        {&Communication_Parameters::SNMP_Agent_GAT, 452, F::SNMP_Agent_GAT},
        {&Communication_Parameters::Modbus_TCP_Slave_IP, 456, F::Modbus_TCP_Slave_IP},
        {&Communication_Parameters::Modbus_TCP_Slave_SM, 460, F::Modbus_TCP_Slave_SM},
        {&Communication_Parameters::Modbus_TCP_Slave_GAT, 464, F::Modbus_TCP_Slave_GAT},
    };
    struct Text_Case {
        const char* text;
        bool passes;
    };
    // A leading blank, a plus sign and leading zeros are accepted, but a trailing blank is not.
    // 255 and 256 mark the upper limit, 0 and -1 the lower. The eleven-digit number exceeds a
    // 32-bit int and must be refused, not wrapped round into the range.
    const Text_Case texts[] = {
        {"0", true},  {"255", true},  {" 12", true}, {"+12", true}, {"007", true},
        {"", false},  {"256", false}, {"-1", false}, {"1a", false}, {"12 ", false},
        {" ", false}, {"1.5", false}, {"99999999999", false},
    };
    for (const Field_Case& f : fields) {
        for (int byte = 0; byte < 4; ++byte) {
            for (const Text_Case& t : texts) {
                // A new object for each text keeps one byte at most out of range. As the check
                // stops at its first failure, a bad byte left over from an earlier round would
                // hide the one under test.
                Communication_Parameters p;
                // Gateway bytes are checked only while their flag is on, and both flags are off by
                // default. Without this line, bad texts in the two gateway fields would pass.
                p.SNMP_Agent_EN_GAT = p.Modbus_TCP_Slave_EN_GAT = true;
                (p.*f.bytes)[static_cast<size_t>(byte)] = QString::fromLatin1(t.text);
                // For byte 2 of the Modbus gateway a bad text gives message 464 + 2 = 466 and the
                // field with index 2. The index counts from 0, while the element names in the file
                // count from 1.
                const std::optional<Failure_Seen> expected =
                    t.passes ? std::nullopt : std::optional(Failure_Seen{f.first_message + byte, {f.group, byte}});
                EXPECT_EQ(Seen(Controllo_Dati(p)), expected) << "message " << f.first_message + byte << " \"" << t.text << "\"";
            }
        }
    }
}

// The order of the checks is SNMP address, mask and gateway, then the same for Modbus, then the
// port. A case with several bad values therefore expects the message of the earliest one.
TEST(Controllo_Dati, checks_the_port_and_stops_at_the_first_failure)
{
    struct Case {
        const char* name;
        Change change;
        // nullopt means that the values pass.
        std::optional<int> message;
    };
    // Ports from 0 to 65535 pass except 10000, whose neighbours 9999 and 10001 are accepted. The
    // form with a leading blank is refused too, so the number counts and not its spelling. The
    // byte messages follow from the first message of the field: a bad fourth address byte gives
    // 444 + 3 = 447, and a bad second Modbus mask byte gives 460 + 1 = 461.
    const Case cases[] = {
        {"port 0", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("0"); }, std::nullopt},
        {"port 65535", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("65535"); }, std::nullopt},
        {"port 9999", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("9999"); }, std::nullopt},
        {"port 10001", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("10001"); }, std::nullopt},
        {"port 10000", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("10000"); }, 468},
        {"port  10000 with a blank", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral(" 10000"); }, 468},
        {"port 65536", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("65536"); }, 468},
        {"port -1", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("-1"); }, 468},
        {"port empty", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral(""); }, 468},
        {"port 502 with a trailing blank", [](auto& p) { p.Modbus_TCP_Slave_Port = QStringLiteral("502 "); }, 468},
        {"gateway off: its bytes are not looked at",
         [](auto& p) { p.SNMP_Agent_GAT = {QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("999"), QStringLiteral("-5")}; p.Modbus_TCP_Slave_GAT[2] = QStringLiteral("abc"); }, std::nullopt},
        {"Modbus gateway on", [](auto& p) { p.Modbus_TCP_Slave_GAT[2] = QStringLiteral("abc"); p.Modbus_TCP_Slave_EN_GAT = true; }, 466},
        {"first in order wins: IP4 before mask and port",
         [](auto& p) { p.SNMP_Agent_IP[3] = QStringLiteral("x"); p.SNMP_Agent_SM[0] = QStringLiteral("x"); p.Modbus_TCP_Slave_Port = QStringLiteral("x"); }, 447},
        {"SNMP gateway before the Modbus side",
         [](auto& p) { p.Modbus_TCP_Slave_IP[0] = QStringLiteral("x"); p.SNMP_Agent_GAT[3] = QStringLiteral("x"); p.SNMP_Agent_EN_GAT = true; }, 455},
        {"Modbus mask before the port", [](auto& p) { p.Modbus_TCP_Slave_SM[1] = QStringLiteral("x"); p.Modbus_TCP_Slave_Port = QStringLiteral("x"); }, 461},
    };
    for (const Case& c : cases) {
        const std::optional<Failure_Seen> failure = Seen(Controllo_Dati(With(Communication_Parameters{}, c.change)));
        // Only the message is compared here; the fields that go with the byte messages are covered
        // by the test before this one.
        EXPECT_EQ(failure ? std::optional(failure->message) : std::nullopt, c.message) << c.name;
        // The port has no entry in the table of byte fields, so its field is checked here. It is a
        // single text, hence index 0.
        if (failure && failure->message == 468) {
            EXPECT_EQ(failure->field, (Par_Gen_Field{Par_Gen_Field::Modbus_TCP_Slave_Port, 0})) << c.name;
        }
    }
}
