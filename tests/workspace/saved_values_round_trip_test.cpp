// Every file the program writes gives back, once read, the values it was written from.
#include "support/qstring_printer.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "compiler/compiler_settings.h"
#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"
#include "workspace/application_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// Values made of what a reader may change or trip on: line ends, tabs, blanks at either end,
// markup characters, "]]>", and characters beyond ASCII.
class Value_Maker {
public:
    // The same seed gives the same run of values each time, so a failing round can be repeated.
    explicit Value_Maker(unsigned seed) : random_(seed) {}

    // Joins zero to five pieces drawn at random, so the result can be empty, and neighbouring
    // pieces can form something new: "]]>" after "<", or "\r" before "\n", which then reads as one
    // CRLF.
    QString Next()
    {
        // "&amp;" is here as five plain characters: a writer that left its "&" alone would get
        // back a single "&".
        static const QString pieces[] = {
            QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"),
            QStringLiteral(" "), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("&"),
            QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("]]>"), QStringLiteral("&amp;"),
            QStringLiteral("a"), QStringLiteral("Z9"), QStringLiteral("\u00E9"), QStringLiteral("\u20AC"),
            QStringLiteral("\U0001F527"), QStringLiteral("\uFFFD"), QStringLiteral("-->"),
        };
        QString value;
        // The count is drawn once, before the first piece. A draw of 14 gives 14 % 6 = 2 pieces.
        for (auto n = random_() % 6; n > 0; --n)
            value += pieces[random_() % std::size(pieces)];
        return value;
    }

private:
    std::mt19937 random_;
};

} // namespace

// Saves, loads and compares four kinds of file, one after another, with fresh random values in
// each of 60 rounds. The saves are asserted first because the same paths are used in each round:
// after a failed save, the load would read the file of the round before.
TEST(Saved_Values, read_back_the_same_from_every_file_the_program_writes)
{
    QTemporaryDir dir;
    const QString par_gen = dir.filePath(QStringLiteral("ParGen.xml"));
    const QString snmp_agent = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    const QString corbalt = dir.filePath(QStringLiteral("Corbalt.xml"));
    // One generator serves the whole test, so the rounds differ from each other while the run as a
    // whole stays the same.
    Value_Maker make(51820);
    for (int round = 0; round < 60; ++round) {
        Communication_Parameters p;
        p.SNMP_Name_of_Station = make.Next();
        p.SNMP_Agent_IP[0] = make.Next();
        p.Modbus_TCP_Slave_Port = make.Next();
        ASSERT_TRUE(Succeeded(Save_Par_Gen(p, par_gen)));
        const Result<Communication_Parameters> loaded = Load_Par_Gen(par_gen);
        ASSERT_TRUE(loaded) << Error_Line(loaded.error()).toStdString();
        EXPECT_EQ(loaded->SNMP_Name_of_Station, p.SNMP_Name_of_Station);
        EXPECT_EQ(loaded->SNMP_Agent_IP[0], p.SNMP_Agent_IP[0]);
        EXPECT_EQ(loaded->Modbus_TCP_Slave_Port, p.Modbus_TCP_Slave_Port);

        SNMP_Request_Table table;
        // Only the first two rows are given values; they are also the only ones compared below.
        for (size_t r = 0; r < 2; ++r) {
            for (QString& field : table.rows[r].field)
                field = make.Next();
            // Replaces the value the loop gave this field, so that it is never empty, even when
            // Next returns nothing.
            table.rows[r][SNMP_Field::IP_Address] = QStringLiteral("10.0.0.1") + make.Next();
        }
        ASSERT_TRUE(Succeeded(Save_SNMP_Table(table, snmp_agent)));
        // A new table for each round, so values left from an earlier load cannot make the
        // comparison pass.
        SNMP_Request_Table read;
        ASSERT_TRUE(Load_SNMP_Table(read, snmp_agent));
        for (size_t r = 0; r < 2; ++r)
            EXPECT_EQ(read.rows[r].field, table.rows[r].field) << "row " << r;

        Application_Settings s;
        s.projectname = make.Next();
        s.ipaddress = make.Next();
        s.language = make.Next();
        ASSERT_TRUE(Succeeded(Save_Setting(s, corbalt)));
        const Application_Settings settings = Load_Setting(corbalt).value();
        EXPECT_EQ(settings.projectname, s.projectname);
        EXPECT_EQ(settings.ipaddress, s.ipaddress);
        EXPECT_EQ(settings.language, s.language);

        // The three values are given by position but compared by name below, so a writer or reader
        // that swaps two fields is caught.
        const Compiler_Settings c{make.Next(), make.Next(), make.Next()};
        const QString compiler_xml = dir.filePath(QStringLiteral("Compiler.xml"));
        ASSERT_TRUE(Succeeded(Save_Compiler_Settings(c, compiler_xml)));
        const Compiler_Settings compiler = Load_Compiler_Settings(compiler_xml).value();
        EXPECT_EQ(compiler.community, c.community);
        EXPECT_EQ(compiler.auth_pass, c.auth_pass);
        EXPECT_EQ(compiler.priv_pass, c.priv_pass);
    }
}

// Puts a good file in place, then tries to replace it with a value that XML 1.0 cannot hold even
// as a character reference. The save has to fail, name the field and the character, and leave the
// bytes on disk as they were.
TEST(Saved_Values, a_character_xml_cannot_hold_fails_the_save_and_keeps_the_old_file)
{
    QTemporaryDir dir;
    const QString par_gen = dir.filePath(QStringLiteral("ParGen.xml"));
    ASSERT_TRUE(Succeeded(Save_Par_Gen(Communication_Parameters{}, par_gen)));
    // Bytes are compared, not loaded values, so even a rewrite with the same content in another
    // form would show.
    const QByteArray old_bytes = Read_Test_File(par_gen);
    Communication_Parameters p;
    // The control character is added apart from the texts: in a single literal, \x01cd would be
    // read as one escape, since c and d are hex digits too.
    p.SNMP_Name_of_Station = QStringLiteral("ab") + QChar(0x01) + QStringLiteral("cd");
    const Result<void> par_gen_saved = Save_Par_Gen(p, par_gen);
    ASSERT_FALSE(par_gen_saved);
    const QString why = Error_Line(par_gen_saved.error());
    EXPECT_TRUE(why.contains(QLatin1String("SNMP_Name_of_Station"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QLatin1String("U+0001"))) << why.toStdString();
    EXPECT_EQ(Read_Test_File(par_gen), old_bytes);

    Application_Settings s;
    // U+FFFF is a noncharacter that XML leaves out, at the other end of the range from U+0001
    // above.
    s.projectname = QString(QChar(0xFFFF));
    const Result<void> settings_saved = Save_Setting(s, dir.filePath(QStringLiteral("Corbalt.xml")));
    ASSERT_FALSE(settings_saved);
    EXPECT_TRUE(settings_saved.error().Text().contains(QLatin1String("U+FFFF"))) << Error_Line(settings_saved.error()).toStdString();
}
