// Reading an image back: the decoded fields and the checks that find a damaged image.
#include "compiler_fixture.h"

#include "compiler/image_dump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The damage cases depend on this shape. Record 0 is a version 2 request, whose password addresses
// point at the shared empty string; record 1 is a version 3 request with authentication and
// privacy, whose absent passwords come from the factory settings. Records from 2 on are unused,
// and ParGen.xml leaves out the manager address, so the block holds the compiler's default for it.
QByteArray Sample_Image()
{
    Compiler_Project p;
    p.Write_Par_Gen("<SNMP_Name_of_Station>plant-7</SNMP_Name_of_Station><Modbus_TCP_Slave_Port>1502</Modbus_TCP_Slave_Port>");
    p.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0", "2", "public")
                 + "<row IP_Address=\"192.168.0.10\" Version=\"3\" OID=\"1.3.6.1\" On_Change=\"Y\" On_Timer=\"Y\""
                   " Type=\"Int\" User=\"op\" Security_Level=\"Auth Priv\" Auth_Mode=\"SHA\" Priv_Mode=\"AES\"/>");
    return p.Image();
}

// Stores a fresh sum after a block byte was changed, so that a case meant for the layout check
// does not fail on the checksum as well. The sum stops before the checksum field, so storing it
// does not alter it.
void Fix_Checksum(QByteArray& image)
{
    Put_U32_At(image, Block(Checksum_Offset), Block_Sum(image));
}

} // namespace

TEST(Decode_Image, reads_back_what_the_compiler_wrote)
{
    const Image_Dump d = Decode_Image(Sample_Image());
    ASSERT_TRUE(d.Verdict()) << d.problems.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(d.station_name, u"plant-7"_s);
    EXPECT_EQ(d.block.modbus_port, 1502);
    EXPECT_EQ(d.block.request_count, 2u);
    ASSERT_EQ(d.requests.size(), 2u);
    EXPECT_EQ(d.requests[0].strings[Community_Or_User].text, u"public"_s);
    EXPECT_EQ(d.requests[0].strings[OID_Field].text, u"1.3.6.1.2.1.1.5.0"_s);
    // A version 2 request has no passwords, so the field holds the address of the shared empty
    // string instead of a pool entry.
    EXPECT_EQ(d.requests[0].strings[Auth_Pass_Field].address, 0x53C90u);
    EXPECT_EQ(d.requests[1].strings[Community_Or_User].text, u"op"_s);
    // The row gives no privacy password, so this text shows that the factory setting reached the
    // pool.
    EXPECT_EQ(d.requests[1].strings[Priv_Pass_Field].text, u"Quelfarnstep"_s);
    EXPECT_EQ(Flag_Names(d.requests[1].fields.flags), u"ON_CHANGE|TIMER|INT|V3|AUTH|PRIV|SHA|AES"_s);

    const QString text = Image_Dump_Text(d);
    // Only fragments are searched for, so the spacing and order of the dump can change without
    // breaking the test.
    for (const char* part : {"192.168.0.10", "\"plant-7\"", "checksum", "V3|AUTH|PRIV|SHA|AES", "\"Quelfarnstep\"",
                             "first_request_address  0x4BE00", "valid: yes"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();

    const QJsonObject json = QJsonDocument::fromJson(Image_Dump_Json(d)).object();
    EXPECT_TRUE(json[QStringLiteral("valid")].toBool());
    EXPECT_EQ(json[QStringLiteral("parameter_block")][QStringLiteral("snmp_manager_ip")].toString(), u"192.168.0.10"_s);
    EXPECT_EQ(json[QStringLiteral("request_count")].toInt(), 2);
    const QJsonObject second = json[QStringLiteral("requests")].toArray()[1].toObject();
    EXPECT_EQ(second[QStringLiteral("agent_address")].toString(), u"192.168.0.10"_s);
    EXPECT_EQ(second[QStringLiteral("oid")][QStringLiteral("text")].toString(), u"1.3.6.1"_s);
    EXPECT_EQ(second[QStringLiteral("flag_names")].toString(), u"ON_CHANGE|TIMER|INT|V3|AUTH|PRIV|SHA|AES"_s);
}

TEST(Decode_Image, finds_what_is_wrong_with_a_damaged_image)
{
    // The order of these names must match the order of the results array below, which is indexed
    // by them.
    enum Check { Length, Layout, Addresses, Checksum };
    // The checksum covers only the parameter block. Damage to records or strings therefore leaves
    // it valid, and only the layout cases that touch the block need Fix_Checksum. Among the
    // addresses, 0x53C92 lies one byte inside the string that starts at 0x53C91, and 0x68000 is
    // 0x4BE00 + 115200, the first address after the request area. The last case points at a
    // genuine string start and is still wrong, because a version 2 request may not have a
    // password. The value 0x30 sets the flags of versions 1 and 2 together.
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        Check fails;
    } cases[] = {
        {"one byte short", [](QByteArray& i) { i.chop(1); }, Length},
        {"one byte more", [](QByteArray& i) { i.append('\0'); }, Length},
        {"stored checksum off by one", [](QByteArray& i) { ++i.data()[Block(Checksum_Offset)]; }, Checksum},
        {"block byte changed without the checksum", [](QByteArray& i) { ++i.data()[Block(40)]; }, Checksum},
        {"reserved block byte", [](QByteArray& i) { i[Block(100)] = 1; Fix_Checksum(i); }, Layout},
        {"fixed value", [](QByteArray& i) { i[Block(16)] = 9; Fix_Checksum(i); }, Layout},
        {"first request address", [](QByteArray& i) { i[Block(368)] = 4; Fix_Checksum(i); }, Layout},
        {"request count above 900", [](QByteArray& i) { Put_U32_At(i, Block(364), 901); Fix_Checksum(i); }, Layout},
        {"unused record not empty", [](QByteArray& i) { i[Record(5) + 30] = 1; }, Layout},
        {"unused record address", [](QByteArray& i) { Put_U32_At(i, Record(5) + 12, 0x53C91); }, Layout},
        {"reserved record byte", [](QByteArray& i) { i[Record(0) + 31] = 1; }, Layout},
        {"two version flags", [](QByteArray& i) { i[Record(0) + 8] = 0x30; }, Layout},
        {"byte in the zero fill", [](QByteArray& i) { i[Request_Area_Size - 1] = 'x'; }, Layout},
        {"empty string not empty", [](QByteArray& i) { i[Empty_String_Offset] = 'x'; }, Layout},
        {"address inside a string", [](QByteArray& i) { Put_U32_At(i, Record(0) + 32, 0x53C92); }, Addresses},
        {"address before the strings", [](QByteArray& i) { Put_U32_At(i, Record(0) + 32, 0x4BE00); }, Addresses},
        {"address past the area", [](QByteArray& i) { Put_U32_At(i, Record(1) + 12, 0x68000); }, Addresses},
        {"version 2 with a password", [](QByteArray& i) { Put_U32_At(i, Record(0) + 16, 0x53C91); }, Addresses},
    };
    for (const auto& c : cases) {
        // A fresh image for each case keeps one damage from hiding or causing another.
        QByteArray image = Sample_Image();
        c.damage(image);
        const Image_Dump d = Decode_Image(image);
        EXPECT_FALSE(d.Verdict()) << c.name;
        EXPECT_FALSE(d.problems.isEmpty()) << c.name;
        const bool results[] = {d.length_ok, d.layout_ok, d.addresses_ok, d.checksum_ok};
        EXPECT_FALSE(results[c.fails]) << c.name << ": " << d.problems.join(QStringLiteral("; ")).toStdString();
        // A wrong address also leaves its string unused, so layout and addresses may fail together.
        if (c.fails == Checksum) {
            // A wrong sum must not spill over into the other three checks. After a wrong length
            // nothing is asked of them.
            EXPECT_TRUE(d.length_ok && d.layout_ok && d.addresses_ok) << c.name;
        } else if (c.fails != Length) {
            EXPECT_TRUE(d.checksum_ok) << c.name;
        }
    }
}

TEST(Flag_Names, spells_every_bit)
{
    // No flags at all give "-". Bits without a name are gathered into one hexadecimal number at
    // the end: 0x100 and 0x80000000 become 0x80000100, so no set bit is lost from the output.
    const struct {
        uint32_t flags;
        const char* names;
    } cases[] = {
        {0, "-"},
        {0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x80, "ON_CHANGE|ON_COMMAND|TIMER|INT|V1|CANCEL"},
        {0x20, "V2"},
        {0x40 | 0x1000 | 0x4000, "V3|AUTH|MD5"},
        {0x40 | 0x1000 | 0x2000 | 0x4000 | 0x10000, "V3|AUTH|PRIV|MD5|DES"},
        {0x10 | 0x100 | 0x80000000, "V1|0x80000100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Flag_Names(c.flags), QString::fromLatin1(c.names)) << c.names;
}
