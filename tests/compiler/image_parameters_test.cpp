// The parameter block: defaults without ParGen.xml, the compiler's own defaults with it, and the
// wrap-around and gateway rules of its reading.
#include "compiler_fixture.h"

#include <gtest/gtest.h>

namespace {

// A run of expected bytes, with its offset counted from the start of the parameter block and not
// of the image. Numbers are written low byte first, as the image stores them: 9600 is 0x2580 and
// appears as 80 25 00 00.
struct Block_Bytes {
    int offset;
    std::vector<uint8_t> bytes;
};

// Every byte of the block a project without files gives; all others are zero.
const Block_Bytes Default_Block[] = {
    {0, {0x48, 0xE8, 0x01, 0x00}},   // 125000
    {12, {0x80, 0x25, 0x00, 0x00}},  // 9600
    {16, {8, 0}},
    {40, {192, 168, 2, 205}},
    {44, {255, 255, 255, 0}},
    {48, {255, 255, 255, 255}},
    {52, {0x10, 0x27}},              // 10000
    {54, {0x11, 0x27}},              // 10001
    {56, {0x11, 0x27}},
    {60, {0x80, 0x25, 0x00, 0x00}},
    {64, {8, 0}},
    {368, {0x00, 0xBE, 0x04, 0x00}}, // 0x4BE00
    {2044, {0x24, 0x0D, 0x00, 0x00}}, // 3364
};

} // namespace

TEST(Compile_Configuration, project_without_files_gives_the_default_image)
{
    Compiler_Project p;
    const Result<QByteArray> r = p.Compile();
    ASSERT_TRUE(r) << Error_Line(r.error()).toStdString();
    const QByteArray& image = *r;
    // The request area of 115200 bytes is followed directly by the block of 2048 bytes, 117248 in
    // all.
    ASSERT_EQ(image.size(), 115200 + 2048);

    // Unused records are zero except their four addresses, which all point at the empty string.
    QByteArray unused(Request_Record_Size, '\0');
    // These are the offsets of the user or community, the two passwords and the OID. The bytes are
    // 0x53C90 with the low byte first. The length 4 is needed because the address ends in a zero
    // byte; without it only three bytes would be put in and the record would shrink.
    for (const int at : {12, 16, 20, 32})
        unused.replace(at, 4, QByteArray("\x90\x3C\x05\x00", 4));
    // Compared as hexadecimal text, so a failure prints readable bytes, and the first bad record
    // stops the test instead of repeating the message up to 900 times.
    for (int i = 0; i < Request_Records; ++i)
        ASSERT_EQ(image.mid(Record(i), Request_Record_Size).toHex(), unused.toHex()) << "record " << i;
    // With no rows, this stretch is the terminator of the empty string followed by an unused
    // string area.
    for (int i = Empty_String_Offset; i < Request_Area_Size; ++i)
        ASSERT_EQ(image[i], 0) << "offset " << i;

    // Starting from zeros makes every byte that Default_Block does not list an expectation too, so
    // a stray write into a reserved part of the block is found.
    std::vector<uint8_t> expected(Parameter_Block_Size, 0);
    for (const Block_Bytes& b : Default_Block)
        std::copy(b.bytes.begin(), b.bytes.end(), expected.begin() + b.offset);
    for (int i = 0; i < Parameter_Block_Size; ++i)
        ASSERT_EQ(U8_At(image, Block(i)), expected[static_cast<size_t>(i)]) << "block offset " << i;
    // The byte sum of the listed values up to the checksum: 125000, for example, adds 0x48 + 0xE8
    // + 0x01 = 305.
    EXPECT_EQ(U32_At(image, Block(Checksum_Offset)), 3364u);
}

// A file that is present but empty is not the same as no file. The manager address, the station
// name, the Modbus addresses and the ports all differ from the default image above, because a
// missing element takes the compiler's default and not the value of the default block.
TEST(Compile_Configuration, par_gen_with_only_its_root_gives_the_compiler_defaults)
{
    Compiler_Project p;
    Write_Test_File(p.Par_Gen(), "<Par_Gen/>");
    const Result<QByteArray> r = p.Compile();
    ASSERT_TRUE(r) << Error_Line(r.error()).toStdString();
    EXPECT_EQ(Ip_At_Block(*r, 40), "192.168.0.10");
    EXPECT_EQ(Ip_At_Block(*r, 44), "255.255.255.0");
    EXPECT_EQ(Ip_At_Block(*r, 48), "255.255.255.255");
    // The name has 11 characters and the field 16 bytes, so five zeros follow. Both strings are
    // built with a length because zeros inside would otherwise end them early.
    EXPECT_EQ(std::string(r->constData() + Block(440), 16), std::string("devicename1\0\0\0\0\0", 16));
    EXPECT_EQ(Ip_At_Block(*r, 304), "192.168.0.5");
    EXPECT_EQ(Ip_At_Block(*r, 308), "255.255.255.0");
    EXPECT_EQ(Ip_At_Block(*r, 312), "255.255.255.255");
    EXPECT_EQ(U16_At(*r, Block(54)), 502);
    EXPECT_EQ(U16_At(*r, Block(56)), 502);
    // This follows from 3364 for the default block: the manager address lowers the sum by 197, the
    // station name adds 1090, the Modbus address, mask and gateway add 365, 765 and 1020, and the
    // two ports add 382.
    EXPECT_EQ(U32_At(*r, Block(Checksum_Offset)), 6789u);
}

TEST(Compile_Configuration, reads_each_parameter_by_its_own_rule)
{
    struct Case {
        const char* name;
        QByteArray elements; // inside the root
        int offset;          // in the block
        std::string expected;
    };
    // Carries no enable flag, so each case can add its own form of it after these four parts.
    const QByteArray gat = "<SNMP_Agent_GAT1>10</SNMP_Agent_GAT1><SNMP_Agent_GAT2>1</SNMP_Agent_GAT2>"
                           "<SNMP_Agent_GAT3>2</SNMP_Agent_GAT3><SNMP_Agent_GAT4>3</SNMP_Agent_GAT4>";
    const QByteArray modbus_gat = "<Modbus_TCP_Slave_GAT1>172</Modbus_TCP_Slave_GAT1>";
    const Case cases[] = {
        {"gateway flag 1 keeps the gateway", gat + "<SNMP_Agent_EN_GAT>1</SNMP_Agent_EN_GAT>", 48, "10.1.2.3"},
        {"gateway flag true keeps it", gat + "<SNMP_Agent_EN_GAT>true</SNMP_Agent_EN_GAT>", 48, "10.1.2.3"},
        {"empty gateway flag keeps it", gat + "<SNMP_Agent_EN_GAT></SNMP_Agent_EN_GAT>", 48, "10.1.2.3"},
        {"gateway flag 0 replaces it", gat + "<SNMP_Agent_EN_GAT>0</SNMP_Agent_EN_GAT>", 48, "255.255.255.255"},
        {"gateway flag ' 0' keeps it", gat + "<SNMP_Agent_EN_GAT> 0</SNMP_Agent_EN_GAT>", 48, "10.1.2.3"},
        {"absent gateway flag replaces it", gat, 48, "255.255.255.255"},
        {"gateway flag with markup counts as absent",
         gat + "<SNMP_Agent_EN_GAT>1<b/></SNMP_Agent_EN_GAT>", 48, "255.255.255.255"},
        {"modbus gateway flag 1", modbus_gat + "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>", 312,
         "172.168.0.1"},
        {"modbus gateway flag 0", modbus_gat + "<Modbus_TCP_Slave_EN_GAT>0</Modbus_TCP_Slave_EN_GAT>", 312,
         "255.255.255.255"},
        {"byte 300 wraps to 44", "<SNMP_Agent_IP4>300</SNMP_Agent_IP4>", 40, "192.168.0.44"},
        {"byte abc takes the default", "<SNMP_Agent_IP4>abc</SNMP_Agent_IP4>", 40, "192.168.0.10"},
        {"byte -1 gives 255", "<SNMP_Agent_IP1>-1</SNMP_Agent_IP1>", 40, "255.168.0.10"},
        {"byte 256 gives 0", "<SNMP_Agent_IP1>256</SNMP_Agent_IP1>", 40, "0.168.0.10"},
        {"leading blanks and sign are read", "<SNMP_Agent_IP3>  +7</SNMP_Agent_IP3>", 40, "192.168.7.10"},
        {"empty byte takes the default", "<SNMP_Agent_SM4></SNMP_Agent_SM4>", 44, "255.255.255.0"},
        {"element names are case-sensitive", "<snmp_agent_ip4>1</snmp_agent_ip4>", 40, "192.168.0.10"},
        {"a processing instruction of that name is no element",
         "<?SNMP_Agent_IP4 9?><SNMP_Agent_IP4>8</SNMP_Agent_IP4>", 40, "192.168.0.8"},
        {"the first element of a name counts", "<SNMP_Agent_IP4>1</SNMP_Agent_IP4><SNMP_Agent_IP4>2</SNMP_Agent_IP4>",
         40, "192.168.0.1"},
        {"modbus address", "<Modbus_TCP_Slave_IP1>10</Modbus_TCP_Slave_IP1><Modbus_TCP_Slave_SM4>128</Modbus_TCP_Slave_SM4>",
         304, "10.168.0.5"},
        {"modbus mask", "<Modbus_TCP_Slave_SM4>128</Modbus_TCP_Slave_SM4>", 308, "255.255.255.128"},
    };
    for (const Case& c : cases) {
        Compiler_Project p;
        p.Write_Par_Gen(c.elements);
        const Result<QByteArray> r = p.Compile();
        ASSERT_TRUE(r) << c.name << ": " << Error_Line(r.error()).toStdString();
        EXPECT_EQ(Ip_At_Block(*r, c.offset), c.expected) << c.name;
        // The sum is recomputed from the finished image, so the stored checksum must have been
        // taken after the parameter was written.
        EXPECT_EQ(U32_At(*r, Block(Checksum_Offset)), Block_Sum(*r)) << c.name;
    }
}

TEST(Compile_Configuration, stores_the_port_twice_in_its_low_16_bits)
{
    const struct {
        const char* text;
        // Ports keep their low 16 bits: 70000 - 65536 = 4464, and -1 gives 65535. Empty or
        // unreadable text falls back to 502.
        uint16_t port;
    } cases[] = {{"502", 502}, {"70000", 4464}, {"-1", 65535}, {"abc", 502}, {"", 502}, {"10000", 10000}};
    for (const auto& c : cases) {
        Compiler_Project p;
        p.Write_Par_Gen(QByteArray("<Modbus_TCP_Slave_Port>") + c.text + "</Modbus_TCP_Slave_Port>");
        const Result<QByteArray> r = p.Compile();
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(U16_At(*r, Block(54)), c.port) << c.text;
        EXPECT_EQ(U16_At(*r, Block(56)), c.port) << c.text;
    }
}

TEST(Compile_Configuration, copies_the_station_name_into_its_16_bytes)
{
    // Seventeen bytes are compared for a field of 16. The extra one shows that a long name does
    // not run into the byte after it, and that a name of 16 characters fills the field with no
    // terminator inside. Characters beyond one byte keep only their low byte: U+00E9 becomes E9
    // and U+20AC becomes AC.
    const struct {
        const char* name;
        QByteArray element;
        std::string bytes; // offsets 440 to 456
    } cases[] = {
        {"15 characters", "<SNMP_Name_of_Station>ABCDEFGHIJKLMNO</SNMP_Name_of_Station>",
         std::string("ABCDEFGHIJKLMNO\0\0", 17)},
        {"16 characters", "<SNMP_Name_of_Station>ABCDEFGHIJKLMNOP</SNMP_Name_of_Station>",
         std::string("ABCDEFGHIJKLMNOP\0", 17)},
        {"longer names are cut to 16 bytes", "<SNMP_Name_of_Station>ABCDEFGHIJKLMNOPQRSTUVWXYZ</SNMP_Name_of_Station>",
         std::string("ABCDEFGHIJKLMNOP\0", 17)},
        {"empty name stays empty", "<SNMP_Name_of_Station></SNMP_Name_of_Station>", std::string(17, '\0')},
        {"escaped characters", "<SNMP_Name_of_Station>a&amp;b&lt;c</SNMP_Name_of_Station>", std::string("a&b<c", 5) + std::string(12, '\0')},
        {"low byte of each character", "<SNMP_Name_of_Station>\xC3\xA9\xE2\x82\xAC</SNMP_Name_of_Station>",
         std::string("\xE9\xAC", 2) + std::string(15, '\0')},
    };
    for (const auto& c : cases) {
        Compiler_Project p;
        p.Write_Par_Gen(c.element);
        const Result<QByteArray> r = p.Compile();
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(std::string(r->constData() + Block(440), 17), c.bytes) << c.name;
    }
}

TEST(Compile_Configuration, takes_the_first_top_level_node_as_the_root)
{
    // The name of the root does not matter, but its place does. A comment ahead of the root
    // element is taken as the root; it has no child elements, so every parameter falls back to its
    // default and the 7 in the file is not seen.
    const struct {
        const char* name;
        QByteArray file;
        std::string snmp_manager_ip;
    } cases[] = {
        {"an XML declaration is not the root", "<?xml version=\"1.0\"?><Par_Gen><SNMP_Agent_IP4>7</SNMP_Agent_IP4></Par_Gen>",
         "192.168.0.7"},
        {"any root name", "<Other><SNMP_Agent_IP4>7</SNMP_Agent_IP4></Other>", "192.168.0.7"},
        {"a comment before the root is the root",
         "<!--x--><Par_Gen><SNMP_Agent_IP4>7</SNMP_Agent_IP4></Par_Gen>", "192.168.0.10"},
    };
    for (const auto& c : cases) {
        Compiler_Project p;
        // Written directly, because Write_Par_Gen would put its own root around the text under
        // test.
        Write_Test_File(p.Par_Gen(), c.file);
        const Result<QByteArray> r = p.Compile();
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(Ip_At_Block(*r, 40), c.snmp_manager_ip) << c.name;
    }
}
