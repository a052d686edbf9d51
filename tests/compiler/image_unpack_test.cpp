// A project recovered from an image compiles to that image byte for byte, over random tables
// and the spellings the compiler reads loosely; an image no project gives is refused, and then
// nothing is written.
#include "compiler_fixture.h"

#include "compiler/image_unpack.h"
#include "support/succeeded.h"
#include "workspace/workspace.h"
#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Round trips from random settings to an image and back, then single altered bytes, then one
// hand-written table. The first test draws parameters and a table per seed, compiles them, unpacks
// the image, writes the result to a folder and compiles that folder again; the two images must be
// equal. The second test matches error numbers and words against images altered in one byte, and
// the third looks at the unpacked fields themselves. A Random_Project keeps only its generator, so
// a seed fixes the whole project as long as the draws keep their order.
class Random_Project {
public:
    explicit Random_Project(uint32_t seed) : random_(seed) {}

    // Texts as a hand or another tool may spell them, not only as the editor offers them.
    SNMP_Request Row(bool long_texts)
    {
        // Each field mixes the editor's spelling with padded, wrongly cased, empty, out-of-range
        // and senseless ones, so a row may hold values the compiler has to correct, replace or
        // ignore.
        SNMP_Request r;
        using S = SNMP_Field;
        // Repeating "Y" weights the draw: five of the seven entries spell yes in some form, so
        // tables keep plenty of enabled rows.
        r[S::Enable] = Pick({"Y", "Y", "Y", "y", " Y ", "N", ""});
        r[S::IP_Address] = QStringLiteral("%1.%2.%3.%4").arg(Number(0, 255)).arg(Number(0, 255)).arg(Number(0, 3)).arg(Number(0, 255));
        r[S::Version] = Pick({"1", "2", "3", "02", "4", "abc", ""});
        r[S::Community_String] = Text(long_texts);
        // The number is appended without a dot, which varies the last part: "1.3.6.1.4.1.9.2.1"
        // with 7 becomes "1.3.6.1.4.1.9.2.17". After the empty option, the number alone is the
        // whole OID.
        r[S::OID] = Pick({"1.3.6.1.2.1.1.5.0", "1.3.6.1.4.1.9.2.1", ""}) + (Chance(2) ? QString::number(Number(0, 40)) : QString());
        r[S::Type] = Pick({"Int", "String", "int", "INT", "", "float"});
        r[S::Mode] = Pick({"Get", "Set", "Trap", "get", "SET", "", "other"});
        for (const S flag : {S::On_Change, S::On_Command, S::On_Timer, S::Cancel})
            r[flag] = Pick({"Y", "N", "y", "", "yes"});
        // Includes both ends of the 32-bit signed range, so a slip in sign or width shows up as a
        // difference between the two images.
        r[S::Time] = Pick({"1000", "1", "100000000", "-1", "2147483647", "-2147483648", "", "x", " 42"});
        r[S::Position] = Pick({"0", "1999", "70000", "-1", "12", ""});
        // 255 is the most one byte holds; 300 and 1024 lie beyond it.
        r[S::Number_Bytes] = Pick({"1", "2", "255", "300", "0", "", "1024"});
        r[S::ConvertFrom] = Pick({"None", "Float", "Float * 10", "Float * 100", " float * 10 ", "float*10", ""});
        r[S::User] = Text(long_texts);
        r[S::Auth_Pass] = Text(long_texts);
        r[S::Priv_Pass] = Text(long_texts);
        r[S::Security_Level] = Pick({"NoAuth NoPriv", "Auth NoPriv", "Auth Priv", "auth priv", "", "x"});
        r[S::Auth_Mode] = Pick({"MD5", "SHA", "md5", "", "x"});
        r[S::Priv_Mode] = Pick({"DES", "AES", "des", "", "x"});
        r[S::Mnemonic] = Text(false);
        return r;
    }

    SNMP_Request_Table Table(int rows, bool long_texts)
    {
        SNMP_Request_Table t;
        // Rows from `rows` onward keep the table's defaults. `rows` must not exceed the size of
        // the fixed table.
        for (int i = 0; i < rows; ++i)
            t.rows[static_cast<size_t>(i)] = Row(long_texts);
        return t;
    }

    Communication_Parameters Parameters()
    {
        Communication_Parameters p;
        for (auto* bytes : {&p.SNMP_Agent_IP, &p.SNMP_Agent_SM, &p.SNMP_Agent_GAT, &p.Modbus_TCP_Slave_IP,
                            &p.Modbus_TCP_Slave_SM, &p.Modbus_TCP_Slave_GAT})
            for (QString& b : *bytes)
                b = Chance(10) ? Pick({"300", "-1", "abc", ""}) : QString::number(Number(0, 255));
        p.SNMP_Agent_EN_GAT = Chance(2);
        p.Modbus_TCP_Slave_EN_GAT = Chance(2);
        // The station names bracket a length of sixteen: one has exactly 16 characters, the next
        // 19. The last has 4 characters but 5 bytes in UTF-8, so counting characters and counting
        // bytes give different results.
        p.SNMP_Name_of_Station = Pick({"", "devicename1", "sixteen-chars-16", "longer than sixteen", "caf\u00e9"});
        p.Modbus_TCP_Slave_Port = Chance(5) ? Pick({"70000", "", "x"}) : QString::number(Number(0, 65535));
        return p;
    }

private:
    // Both ends are included, and `low` must not exceed `high`. The generator's sequence is fixed
    // by the C++ standard but the distribution's is not, so a seed may stand for another project
    // under another standard library.
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // True once in `one_in` calls on average: Chance(10) draws 1 to 10 and succeeds on 1. `one_in`
    // must be at least 1.
    bool Chance(int one_in) { return Number(1, one_in) == 1; }
    // The options are read as UTF-8, which the accented ones depend on. An empty list is not
    // allowed, since it would ask for a number between 0 and -1.
    QString Pick(std::initializer_list<const char*> options)
    {
        return QString::fromUtf8(options.begin()[Number(0, static_cast<int>(options.size()) - 1)]);
    }
    // Few distinct texts, so that rows share strings; some empty, some beyond ASCII.
    QString Text(bool long_texts)
    {
        // Long texts run from 24 characters ("t0-" eight times) to 91 ("t12345-" thirteen times)
        // and seldom repeat, so rows share few of them and the string room fills up.
        if (long_texts)
            return QStringLiteral("t%1-").arg(Number(0, 99999)).repeated(Number(8, 13));
        return Pick({"public", "private", "", "admin", " blank around ", "\u00e0\u00ff", "a&b<c>\"d'", "Public"});
    }

    std::mt19937 random_;
};

// The image of a project folder holding these two files.
QByteArray Compile_Folder(const QString& folder, const UI_Text_Table& texts)
{
    const Project_Files files = Set_Files(folder);
    const Result<QByteArray> compiled = Compile_Configuration(files.par_gen, files.snmp_agent, Factory_Compiler_Settings(), texts);
    if (!compiled) {
        // ASSERT macros need a function returning void, so the failure is recorded here and an
        // empty image returned, which the caller's comparison then rejects as well.
        ADD_FAILURE() << Error_Line(compiled.error()).toStdString();
        return {};
    }
    return *compiled;
}

} // namespace

TEST(Unpack_Image, gives_back_projects_that_compile_to_the_same_bytes)
{
    const UI_Text_Table texts;
    Compiler_Project original;
    QTemporaryDir into;
    int recovered = 0;
    qsizetype fullest_pool = 0;
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        Random_Project random(seed);
        // Every hundredth table is full, its strings filling most of the room.
        const bool full = seed % 100 == 0;
        // Parameters are drawn before the table from the same generator; swapping these two lines
        // would change the project behind every seed.
        Write_Test_File(original.Par_Gen(), Par_Gen_Bytes(random.Parameters()));
        // Ordinary tables have 0 to 22 rows: seed 23 gives an empty table, seed 24 a single row.
        // Seeds 100, 200 and so on to 2000 give 900 rows of long texts.
        Write_Test_File(original.Snmp_Agent(), SNMP_Table_Bytes(random.Table(full ? 900 : static_cast<int>(seed % 23), full)));
        const Result<QByteArray> image = original.Compile();
        if (!image)
            continue; // strings beyond the room: no image to recover
        const Result<Unpacked_Project> unpacked = Unpack_Image(*image, texts);
        ASSERT_TRUE(unpacked) << "seed " << seed << ": " << Error_Line(unpacked.error()).toStdString();

        // A folder of its own for each seed, because writing an unpacked project over an existing
        // folder is refused.
        const QString folder = into.filePath(QString::number(seed));
        ASSERT_TRUE(Succeeded(Write_Unpacked_Project(*unpacked, folder))) << "seed " << seed;
        ASSERT_EQ(Compile_Folder(folder, texts), *image) << "seed " << seed;
        ASSERT_TRUE(QFileInfo(Set_Files(folder).bank_bin).dir().exists()) << "seed " << seed;
        ++recovered;
        // Walks back over trailing zeros to the last byte in use. If that byte is the hundredth of
        // the string area, the pool counts as 100; the lower bound stops the walk at an empty pool
        // before it reaches the records.
        qsizetype pool_end = Request_Area_Size;
        while (pool_end > First_String_Offset && (*image)[pool_end - 1] == 0)
            --pool_end;
        fullest_pool = std::max(fullest_pool, pool_end - First_String_Offset);
    }
    // At most 99 of the 2000 seeds may be skipped. The 20 full tables could all hide among those,
    // so the next check demands that one nearly full pool did come through.
    EXPECT_GT(recovered, 1900);
    EXPECT_GT(fullest_pool, String_Room * 9 / 10) << "the string room nearly full at least once";
}

TEST(Unpack_Image, says_what_stands_in_the_way_and_writes_nothing)
{
    Compiler_Project p;
    p.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    const QByteArray good = p.Image();
    QByteArray bad_checksum = good;
    // The stored checksum stays as it was, so the block no longer adds up.
    bad_checksum[Block(Station_Name_Offset)] = 'x';
    QByteArray reserved_set = good; // the request area has no checksum
    reserved_set[Record(0) + 26] = 1;
    QByteArray mode_seven = good;
    // The row compiles to mode 2, and the expected message names both numbers: what the image
    // holds and what a project would give.
    mode_seven[Record(0) + 29] = 7;
    QByteArray control_character = good;
    control_character[First_String_Offset] = 1; // the OID's first character
    struct Case {
        const char* name;
        QByteArray image;
        int text;
        const char* says;
    } const cases[] = {
        {"a broken checksum", bad_checksum, 1548, "the bytes of its parameter block sum to"},
        {"a reserved byte set", reserved_set, 1531, "record 0: reserved bytes are not zero"},
        {"a mode the compiler never writes", mode_seven, 1532, "request #0, mode: the image holds 7, a project would give 2"},
        {"a text XML cannot carry", control_character, 1532, "(code 1)"},
    };
    for (const Case& c : cases) {
        const Result<Unpacked_Project> unpacked = Unpack_Image(c.image, UI_Text_Table());
        ASSERT_FALSE(unpacked) << c.name;
        EXPECT_EQ(unpacked.error().Text_Index(), c.text) << c.name;
        EXPECT_TRUE(unpacked.error().Text().contains(QLatin1String(c.says))) << c.name << ": " << unpacked.error().Text().toStdString();
    }

    const Result<Unpacked_Project> unpacked = Unpack_Image(good, UI_Text_Table());
    ASSERT_TRUE(unpacked);
    QTemporaryDir into;
    // The folder exists but is empty, so its mere existence must be enough for a refusal.
    const QString taken = into.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkdir(taken));
    const Result<void> over_existing = Write_Unpacked_Project(*unpacked, taken);
    ASSERT_FALSE(over_existing);
    EXPECT_EQ(over_existing.error().Text_Index(), 1535);
    EXPECT_TRUE(QDir(taken).isEmpty());
}

TEST(Unpack_Image, keeps_what_the_image_holds_and_nothing_it_does_not)
{
    Compiler_Project p;
    // The first row is disabled and must leave no trace, so the second one comes back as row 0.
    // That row sets no community string and uses loose spellings throughout.
    p.Write_Rows("<row Enable=\"N\" IP_Address=\"10.0.0.9\" OID=\"1.3\"/>"
                 "<row Enable=\" y \" IP_Address=\"10.0.0.1\" Version=\"02\" OID=\"1.3.6.1\" Type=\"int\" Mode=\"get\""
                 " ConvertFrom=\" float * 10 \" Mnemonic=\"pump 1\"/>");
    const Result<Unpacked_Project> unpacked = Unpack_Image(p.Image(), UI_Text_Table());
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked->requests, 1);
    const SNMP_Request& row = unpacked->table->rows[0];
    EXPECT_EQ(row[SNMP_Field::IP_Address], u"10.0.0.1"_s);
    // Spellings come back in the editor's form, since the image holds values and not the text they
    // were read from: "02" returns as "2" and " float * 10 " as "Float * 10".
    EXPECT_EQ(row[SNMP_Field::Version], u"2"_s);
    EXPECT_EQ(row[SNMP_Field::Type], u"Int"_s);
    EXPECT_EQ(row[SNMP_Field::Mode], u"Get"_s);
    EXPECT_EQ(row[SNMP_Field::ConvertFrom], u"Float * 10"_s);
    EXPECT_EQ(row[SNMP_Field::Community_String], u"vantor"_s) << "the default the compiler put in";
    // The mnemonic "pump 1" is not kept in the image, so it returns empty.
    EXPECT_EQ(row[SNMP_Field::Mnemonic], QString());
    EXPECT_EQ(unpacked->table->Leading_Run(), 1);
}
