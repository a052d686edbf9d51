// Request records and the string pool: which rows are compiled, their flags and fields, the order
// and addresses of the pooled strings, and the defaults for absent attributes.
#include "compiler_fixture.h"

#include "workspace/text_ids.h"

#include <gtest/gtest.h>

namespace {

namespace F = Request_Flags;

// The address of the shared empty string, which lies directly after the records: 0x4BE00 + 900
// records of 36 bytes = 0x4BE00 + 32400. Pooled strings begin one byte later, so the tests give
// their addresses as distances from here.
constexpr uint32_t Empty_Address = 0x53C90;

Result<QByteArray> Compile_Rows(const QByteArray& rows, const Compiler_Settings& settings = Factory_Compiler_Settings())
{
    Compiler_Project p;
    p.settings = settings;
    p.Write_Rows(rows);
    return p.Compile();
}

uint32_t Count(const QByteArray& image) { return U32_At(image, Block(Request_Count_Offset)); }
// The offset counts from the start of the record. The field must be 32 bits wide; narrower ones
// are read with U16_At or U8_At.
uint32_t Field(const QByteArray& image, int record, int offset) { return U32_At(image, Record(record) + offset); }
// Follows the address stored in a record to its text. Reading stops at the first zero, so a pooled
// empty string and the shared empty string both give ""; only their addresses tell them apart.
std::string Text_Of(const QByteArray& image, int record, int offset)
{
    return String_At(image, Field(image, record, offset));
}

} // namespace

TEST(Read_Requests_For_Image, compiles_only_enabled_rows)
{
    // The value is trimmed and compared without case, and only a single Y enables. A missing
    // attribute also enables the row, while an empty one disables it.
    const struct {
        const char* enable; // nullptr: no attribute
        bool compiled;
    } cases[] = {{"Y", true}, {"y", true}, {" Y ", true}, {nullptr, true}, {"N", false}, {"", false}, {"YES", false}};
    for (const auto& c : cases) {
        const QByteArray enable = c.enable ? QByteArray(" Enable=\"") + c.enable + "\"" : QByteArray();
        const Result<QByteArray> r = Compile_Rows("<row" + enable + " IP_Address=\"1.2.3.4\" OID=\"1\"/>");
        ASSERT_TRUE(r);
        EXPECT_EQ(Count(*r), c.compiled ? 1u : 0u) << (c.enable ? c.enable : "(absent)");
    }
}

TEST(Read_Requests_For_Image, turns_the_attributes_into_the_record_fields)
{
    // The member defaults are the record expected from a row that gives only an address and an
    // OID: version 1, mode 2, a time of 1000 and one byte. A case therefore names just the fields
    // its attributes change, and an unexpected effect on any other field still fails.
    struct Case {
        const char* name;
        QByteArray attributes;
        uint32_t flags = F::Version_1;
        uint8_t mode = 2;
        uint8_t conversion = 0;
        uint32_t time = 1000;
        uint16_t position = 0;
        uint8_t number_bytes = 1;
        uint32_t agent = 0x01020304;
    };
    // Texts are matched without case, but trimming depends on the attribute: " md5" is recognised,
    // while On_Change=" Y" and Type="INT " set no flag. Blanks inside a conversion count, so
    // "float*10" is unknown and gives 0. Numbers keep the low bits of their field: 300 becomes 44
    // in one byte and 70000 becomes 4464 in two. The security level applies to version 3 alone,
    // and a missing mode then counts as SHA or AES. An address part above 255 becomes 0 without
    // spoiling the other three.
    const Case cases[] = {
        {.name = "nothing but the address gives every default", .attributes = ""},
        {.name = "agent address, first part most significant", .attributes = "IP_Address=\"192.168.0.10\"",
         .agent = 0xC0A8000A},
        {.name = "invalid address field stores 0", .attributes = "IP_Address=\"300.1.2.3\"", .agent = 0x00010203},
        {.name = "version 2", .attributes = "Version=\"2\"", .flags = F::Version_2},
        {.name = "version 4 counts as 3", .attributes = "Version=\"4\"", .flags = F::Version_3},
        {.name = "version abc reads as 1", .attributes = "Version=\"abc\"", .flags = F::Version_1},
        {.name = "empty version reads as 1", .attributes = "Version=\"\"", .flags = F::Version_1},
        {.name = "v3 Auth Priv SHA AES", .attributes = "Version=\"3\" Security_Level=\"Auth Priv\" Auth_Mode=\"SHA\" Priv_Mode=\"AES\"",
         .flags = F::Version_3 | F::Auth | F::Priv | F::Auth_SHA | F::Priv_AES},
        {.name = "v3 Auth Priv MD5 DES", .attributes = "Version=\"3\" Security_Level=\"auth priv\" Auth_Mode=\" md5\" Priv_Mode=\"des\"",
         .flags = F::Version_3 | F::Auth | F::Priv | F::Auth_MD5 | F::Priv_DES},
        {.name = "v3 Auth NoPriv", .attributes = "Version=\"3\" Security_Level=\"Auth NoPriv\" Auth_Mode=\"MD5\" Priv_Mode=\"DES\"",
         .flags = F::Version_3 | F::Auth | F::Auth_MD5},
        {.name = "v3 auth without a mode counts as SHA", .attributes = "Version=\"3\" Security_Level=\"Auth Priv\"",
         .flags = F::Version_3 | F::Auth | F::Priv | F::Auth_SHA | F::Priv_AES},
        {.name = "v3 NoAuth NoPriv", .attributes = "Version=\"3\" Security_Level=\"NoAuth NoPriv\" Auth_Mode=\"MD5\"",
         .flags = F::Version_3},
        {.name = "v3 blank level", .attributes = "Version=\"3\" Security_Level=\"  \" Auth_Mode=\"MD5\"", .flags = F::Version_3},
        {.name = "security level on version 2 is ignored", .attributes = "Version=\"2\" Security_Level=\"Auth Priv\"",
         .flags = F::Version_2},
        {.name = "trigger flags", .attributes = "On_Change=\"y\" On_Command=\"Y\" On_Timer=\"Y\" Cancel=\"y\"",
         .flags = F::Version_1 | F::On_Change | F::On_Command | F::On_Timer | F::Cancel},
        {.name = "flags are not trimmed", .attributes = "On_Change=\" Y\" Type=\"INT \"", .flags = F::Version_1},
        {.name = "type Int", .attributes = "Type=\"Int\"", .flags = F::Version_1 | F::Int_Type},
        {.name = "type String", .attributes = "Type=\"String\"", .flags = F::Version_1},
        {.name = "mode get", .attributes = "Mode=\"get\"", .mode = 0},
        {.name = "mode Set", .attributes = "Mode=\"Set\"", .mode = 1},
        {.name = "mode Trap", .attributes = "Mode=\"Trap\"", .mode = 2},
        {.name = "conversion float * 10 with blanks", .attributes = "ConvertFrom=\"  float * 10  \"", .conversion = 2},
        {.name = "conversion float*10", .attributes = "ConvertFrom=\"float*10\"", .conversion = 0},
        {.name = "conversion Float", .attributes = "ConvertFrom=\"Float\"", .conversion = 1},
        {.name = "conversion Float * 100", .attributes = "ConvertFrom=\"Float * 100\"", .conversion = 3},
        {.name = "conversion None", .attributes = "ConvertFrom=\"None\"", .conversion = 0},
        {.name = "number bytes 300 wraps", .attributes = "Number_Bytes=\"300\"", .number_bytes = 44},
        {.name = "number bytes empty", .attributes = "Number_Bytes=\"\"", .number_bytes = 1},
        {.name = "position 70000 wraps", .attributes = "Position=\"70000\"", .position = 4464},
        {.name = "time -1", .attributes = "Time=\"-1\"", .time = 0xFFFFFFFF},
        {.name = "time with blanks", .attributes = "Time=\"  250\"", .time = 250},
        {.name = "time abc", .attributes = "Time=\"abc\"", .time = 1000},
        {.name = "namespaced attribute is another name", .attributes = "x:Version=\"2\" xmlns:x=\"urn:x\""},
    };
    for (const Case& c : cases) {
        // The address is added only when the case has none of its own, because an attribute given
        // twice makes the XML malformed.
        const QByteArray address = c.attributes.contains("IP_Address") ? "" : "IP_Address=\"1.2.3.4\" ";
        const Result<QByteArray> r = Compile_Rows("<row " + address + "OID=\"1\" " + c.attributes + "/>");
        ASSERT_TRUE(r) << c.name << ": " << Error_Line(r.error()).toStdString();
        ASSERT_EQ(Count(*r), 1u) << c.name;
        EXPECT_EQ(Field(*r, 0, 8), c.flags) << c.name;
        // Record 0 starts at offset 0 of the image, so offsets inside the record serve directly as
        // image offsets here.
        EXPECT_EQ(U8_At(*r, 29), c.mode) << c.name;
        EXPECT_EQ(U8_At(*r, 28), c.conversion) << c.name;
        EXPECT_EQ(Field(*r, 0, 0), c.time) << c.name;
        EXPECT_EQ(U16_At(*r, 24), c.position) << c.name;
        EXPECT_EQ(U8_At(*r, 30), c.number_bytes) << c.name;
        EXPECT_EQ(Field(*r, 0, 4), c.agent) << c.name;
        // These two bytes and the one at offset 31 belong to no attribute and must stay zero.
        EXPECT_EQ(U16_At(*r, 26), 0) << c.name;
        EXPECT_EQ(U8_At(*r, 31), 0) << c.name;
    }
}

TEST(Read_Requests_For_Image, writes_a_record_byte_for_byte)
{
    // Almost every attribute differs from its default, so two swapped fields would show in the
    // bytes. The community is given although version 3 does not use it, and it must not appear in
    // the pool.
    const Result<QByteArray> r = Compile_Rows(
        "<row Enable=\"Y\" IP_Address=\"192.168.0.10\" Version=\"3\" Community_String=\"unused\" OID=\"1.3.6\""
        " Type=\"Int\" Mode=\"Set\" On_Change=\"Y\" On_Command=\"N\" On_Timer=\"Y\" Time=\"2500\" Position=\"1999\""
        " Number_Bytes=\"4\" ConvertFrom=\"Float * 10\" Cancel=\"Y\" User=\"op\" Auth_Pass=\"secret1\""
        " Priv_Pass=\"secret2\" Security_Level=\"Auth Priv\" Auth_Mode=\"SHA\" Priv_Mode=\"AES\" Mnemonic=\"m\"/>");
    ASSERT_TRUE(r);
    // Pool: "1.3.6" at 0x53C91, "op" at 0x53C97, "secret1" at 0x53C9A, "secret2" at 0x53CA2.
    const QByteArray expected = QByteArray::fromHex(
        "c4090000"   // time 2500
        "0a00a8c0"   // 192.168.0.10, first part most significant
        "cdb00200"   // ON_CHANGE|TIMER|INT|V3|CANCEL|AUTH|PRIV|SHA|AES = 0x2B0CD
        "973c0500"   // user
        "9a3c0500"   // authentication password
        "a23c0500"   // privacy password
        "cf07"       // position 1999
        "0000"
        "02" "01" "04" "00" // conversion, mode, number of bytes, zero
        "913c0500"); // OID
    EXPECT_EQ(r->mid(0, Request_Record_Size).toHex(), expected.toHex());
    // Each string takes its length plus a terminator: 6 + 3 + 8 + 8 = 25 bytes.
    EXPECT_EQ(r->mid(First_String_Offset, 25), QByteArray("1.3.6\0op\0secret1\0secret2\0", 25));
    EXPECT_EQ(U8_At(*r, First_String_Offset + 25), 0);
}

TEST(Read_Requests_For_Image, pools_strings_in_row_order_with_packed_addresses)
{
    // The first row is version 2 and also names a user; the third is version 3 and also names a
    // community. In both the credential of the other version must be dropped, and the disabled row
    // between them must take neither a record nor room in the pool.
    const Result<QByteArray> r = Compile_Rows(
        "<row IP_Address=\"1.1.1.1\" Version=\"2\" OID=\"1.3.6\" Community_String=\"abc\" User=\"nouser\"/>"
        "<row Enable=\"N\" IP_Address=\"1.1.1.2\" OID=\"9.9.9\" Community_String=\"disabled\"/>"
        "<row IP_Address=\"1.1.1.3\" Version=\"3\" OID=\"1.3.7\" Community_String=\"nocomm\" User=\"u\" Auth_Pass=\"\""
        " Security_Level=\"NoAuth NoPriv\"/>");
    ASSERT_TRUE(r);
    ASSERT_EQ(Count(*r), 2u);
    // First string at offset 32401; a 5-character string puts the next one 6 bytes further.
    EXPECT_EQ(Field(*r, 0, 32), Empty_Address + 1);
    // Within a row the OID is pooled first, then the community or user, then the two passwords.
    // "1.3.6" takes 6 bytes, so the community follows at 1 + 6 = 7, and "abc" takes 4, so the next
    // row's OID starts at 11.
    EXPECT_EQ(Field(*r, 0, 12), Empty_Address + 7);
    // Version 2 has no passwords, so both fields keep the shared empty string.
    EXPECT_EQ(Field(*r, 0, 16), Empty_Address);
    EXPECT_EQ(Field(*r, 0, 20), Empty_Address);
    EXPECT_EQ(Field(*r, 1, 32), Empty_Address + 11);
    EXPECT_EQ(Field(*r, 1, 12), Empty_Address + 17);
    EXPECT_EQ(Field(*r, 1, 16), Empty_Address + 19); // the present-empty password has an address of its own
    // An empty password takes just its terminator, so the default privacy password follows one
    // byte later. Passwords are pooled for version 3 even when the level asks for neither
    // authentication nor privacy.
    EXPECT_EQ(Field(*r, 1, 20), Empty_Address + 20);
    // The literal is split before "1.3.7" because \0 followed directly by 1 would be read as a
    // single octal escape. The 31 bytes end with the last letter of the password; its terminator
    // is the first byte of the zero check further down.
    const QByteArray pool("1.3.6\0abc\0" "1.3.7\0u\0\0Quelfarnstep\0", 31);
    EXPECT_EQ(r->mid(First_String_Offset, pool.size()), pool);
    // Neither the disabled row nor the other version's credentials reach the pool.
    for (const char* absent : {"disabled", "9.9.9", "nouser", "nocomm", "admin"})
        EXPECT_EQ(r->indexOf(absent), -1) << absent;
    // Covers the rest of the request area up to the parameter block, so nothing is left behind the
    // last string.
    EXPECT_TRUE(std::all_of(r->begin() + First_String_Offset + pool.size(), r->begin() + Request_Area_Size,
                            [](char c) { return c == 0; }));
}

TEST(Read_Requests_For_Image, stores_a_string_shared_by_many_rows_once)
{
    QByteArray rows;
    // The agent differs in every row, with i split over the last two parts, while OID and
    // community stay the same. 900 is also the number of records available, so the table is full.
    for (int i = 0; i < 900; ++i)
        rows += Editor_Row("10.0." + QByteArray::number(i / 256) + "." + QByteArray::number(i % 256), "1.3.6.1", "2",
                           "public");
    rows += Editor_Row("10.9.9.9", "1.3.6.1", "1", "Public"); // another case, another string
    // Editor_Row writes Enable="Y", so the 901st row is switched off afterwards, found by its
    // address. Left enabled, it would exceed the 900 records and the compile would be refused.
    rows.replace("Enable=\"Y\" IP_Address=\"10.9.9.9\"", "Enable=\"N\" IP_Address=\"10.9.9.9\"");
    const Result<QByteArray> r = Compile_Rows(rows);
    ASSERT_TRUE(r);
    ASSERT_EQ(Count(*r), 900u);
    for (int i = 0; i < 900; ++i) {
        ASSERT_EQ(Field(*r, i, 32), Empty_Address + 1) << i;
        ASSERT_EQ(Field(*r, i, 12), Empty_Address + 9) << i;
    }
    // The 16th byte is one past "public" and its terminator. It must be zero, which shows that the
    // disabled row's "Public" was not added.
    EXPECT_EQ(r->mid(First_String_Offset, 16), QByteArray("1.3.6.1\0public\0\0", 16));

    const Result<QByteArray> two = Compile_Rows(Editor_Row("1.1.1.1", "1.3", "2", "public")
                                                + Editor_Row("1.1.1.2", "1.3", "2", "Public"));
    ASSERT_TRUE(two);
    // "1.3" takes 4 bytes and "public" 7, so "Public" starts at 1 + 4 + 7 = 12.
    EXPECT_EQ(Field(*two, 1, 12), Empty_Address + 12) << "strings differing in case are two entries";
}

TEST(Read_Requests_For_Image, uses_the_defaults_only_for_absent_attributes)
{
    // The values differ from the factory ones, so a match shows that the settings passed in were
    // used.
    Compiler_Settings settings;
    settings.community = QStringLiteral("site-community");
    settings.auth_pass = QStringLiteral("site-auth");
    settings.priv_pass = QStringLiteral("site-priv");
    // The offset picks the field: 12 is the community or user, depending on the version, 16 and 20
    // are the passwords and 32 is the OID. The default user comes from the compiler and not from
    // these settings, and an absent OID is simply empty.
    const struct {
        const char* name;
        QByteArray row;
        int offset;
        std::string text;
    } cases[] = {
        {"absent community", "<row IP_Address=\"1.1.1.1\" Version=\"1\"/>", 12, "site-community"},
        {"empty community", "<row IP_Address=\"1.1.1.1\" Version=\"1\" Community_String=\"\"/>", 12, ""},
        {"absent user", "<row IP_Address=\"1.1.1.1\" Version=\"3\"/>", 12, "admin"},
        {"empty user", "<row IP_Address=\"1.1.1.1\" Version=\"3\" User=\"\"/>", 12, ""},
        {"absent auth password", "<row IP_Address=\"1.1.1.1\" Version=\"3\"/>", 16, "site-auth"},
        {"empty auth password", "<row IP_Address=\"1.1.1.1\" Version=\"3\" Auth_Pass=\"\"/>", 16, ""},
        {"absent priv password", "<row IP_Address=\"1.1.1.1\" Version=\"3\"/>", 20, "site-priv"},
        {"absent OID", "<row IP_Address=\"1.1.1.1\"/>", 32, ""},
        {"escaped text", "<row IP_Address=\"1.1.1.1\" Community_String=\"a&amp;b&quot;\"/>", 12, "a&b\""},
        {"low byte of each character", "<row IP_Address=\"1.1.1.1\" Community_String=\"caf\xC3\xA9\xE2\x82\xAC\"/>", 12,
         "caf\xE9\xAC"},
    };
    for (const auto& c : cases) {
        const Result<QByteArray> r = Compile_Rows(c.row, settings);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(Text_Of(*r, 0, c.offset), c.text) << c.name;
        // A pooled empty text is its own entry, never the shared empty string.
        EXPECT_NE(Field(*r, 0, c.offset), Empty_Address) << c.name;
    }
    const Result<QByteArray> factory = Compile_Rows("<row IP_Address=\"1.1.1.1\" Version=\"3\"/>");
    ASSERT_TRUE(factory);
    EXPECT_EQ(Text_Of(*factory, 0, 16), "Brindlemoxer");
    EXPECT_EQ(Text_Of(*factory, 0, 20), "Quelfarnstep");
    // A row without a version reads as version 1, so offset 12 holds the community.
    EXPECT_EQ(Text_Of(*Compile_Rows("<row/>"), 0, 12), "vantor");
}

TEST(Read_Requests_For_Image, gives_a_row_without_an_address_0_0_0_0)
{
    // An unusable address does not drop the row: all four are counted, and an absent or empty
    // address stores 0. In "10.0.5" the 10 goes to the top byte and the last part to the lowest,
    // giving 0x0A000005.
    const Result<QByteArray> r = Compile_Rows("<row IP_Address=\"10.0.0.1\"/><row IP_Address=\"\"/><row/>"
                                          "<row IP_Address=\"10.0.5\"/>");
    ASSERT_TRUE(r);
    ASSERT_EQ(Count(*r), 4u);
    EXPECT_EQ(Field(*r, 0, 4), 0x0A000001u);
    EXPECT_EQ(Field(*r, 1, 4), 0u);
    EXPECT_EQ(Field(*r, 2, 4), 0u);
    EXPECT_EQ(Field(*r, 3, 4), 0x0A000005u);
}

TEST(Read_Requests_For_Image, takes_only_elements_of_the_root_as_rows)
{
    // Any child element counts as a row whatever its name, so <other> adds one; text, comments and
    // instructions do not. As in ParGen.xml, a comment ahead of the root element takes its place,
    // and the rows are then not found.
    const struct {
        const char* name;
        QByteArray file;
        uint32_t count;
    } cases[] = {
        {"root without children", "<SNMP_Agent_Access/>", 0},
        {"comments and instructions among the rows are skipped",
         "<SNMP_Agent_Access><!--c--><row OID=\"1\"/><?pi x?><other OID=\"2\"/></SNMP_Agent_Access>", 2},
        {"text in the root is no row", "<SNMP_Agent_Access>  text  </SNMP_Agent_Access>", 0},
        {"a comment before the root gives no request", "<!--c--><SNMP_Agent_Access><row/></SNMP_Agent_Access>", 0},
        {"an XML declaration is not the root", "<?xml version=\"1.0\"?><SNMP_Agent_Access><row/></SNMP_Agent_Access>", 1},
    };
    for (const auto& c : cases) {
        Compiler_Project p;
        // The whole file is written here, because Write_Rows would supply the root that these
        // cases vary.
        Write_Test_File(p.Snmp_Agent(), c.file);
        const Result<QByteArray> r = p.Compile();
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(Count(*r), c.count) << c.name;
        // The address of the first record is stored even when the count is 0.
        EXPECT_EQ(U32_At(*r, Block(First_Request_Address_Offset)), Image_Base_Address) << c.name;
    }
}

TEST(Compile_Configuration, refuses_more_than_900_enabled_rows)
{
    QByteArray rows;
    for (int i = 0; i < 900; ++i)
        rows += "<row OID=\"1\"/>";
    // The limit applies to enabled rows: a disabled 901st row must not cause a refusal. All rows
    // share the same short strings, so the string room plays no part.
    const Result<QByteArray> full = Compile_Rows(rows + "<row Enable=\"N\"/>");
    ASSERT_TRUE(full);
    EXPECT_EQ(Count(*full), 900u);

    // The project is kept in the test because the expected message ends with the path of its
    // SNMP_Agent.xml.
    Compiler_Project p;
    p.Write_Rows(rows + "<row OID=\"1\"/>");
    const Result<QByteArray> over = p.Compile();
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().Text(), Default_UI_Text(Text_Too_Many_Requests) + QStringLiteral("900") + Default_UI_Text(Text_In_File) + p.Snmp_Agent());
}

TEST(Compile_Configuration, refuses_strings_that_do_not_fit_the_string_room)
{
    // The OID is made of '1' and the community of 'c', so the two cannot share a pool entry and
    // their sizes add up exactly.
    const auto row = [](int oid_length, int community_length) {
        return "<row OID=\"" + QByteArray(oid_length, '1') + "\" Community_String=\"" + QByteArray(community_length, 'c')
            + "\"/>";
    };
    // 41400 + 41399 bytes with terminators: the last terminator lands on offset 115199.
    const Result<QByteArray> fits = Compile_Rows(row(41399, 41398));
    // The room runs from offset 32401 to the end of the request area: 115200 - 32401 = 82799
    // bytes, which is exactly 41400 + 41399.
    ASSERT_TRUE(fits) << Error_Line(fits.error()).toStdString();
    ASSERT_EQ(fits->size(), Image_Size);
    EXPECT_EQ((*fits)[Request_Area_Size - 2], 'c');
    EXPECT_EQ((*fits)[Request_Area_Size - 1], 0);
    // The parameter block starts on the next byte after the full pool, so this also shows that its
    // contents were not overwritten.
    EXPECT_EQ(U32_At(*fits, Block(First_Request_Address_Offset)), Image_Base_Address);

    // One more character in the community makes 82800 bytes, one above the room. The message gives
    // both the bytes needed and the bytes available.
    const Result<QByteArray> over = Compile_Rows(row(41399, 41399));
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().Text(), Default_UI_Text(Text_Strings_Too_Long) + QStringLiteral("82800") + Default_UI_Text(Text_Bytes_Available)
                              + QStringLiteral("82799"));
}

TEST(Compile_Configuration, gives_the_same_bytes_for_the_same_files)
{
    Compiler_Project p;
    p.Write_Par_Gen("<SNMP_Agent_IP4>20</SNMP_Agent_IP4><SNMP_Name_of_Station>plant</SNMP_Name_of_Station>");
    // One version 2 row and one version 3 row bring communities, users and passwords into the
    // pool, so its order is covered by the comparison as well.
    p.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0") + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0", "3"));
    // Both compiles read the same unchanged files, so any difference would have to come from the
    // compiler itself, such as a time stamp or an unstable order of the strings.
    const Result<QByteArray> first = p.Compile();
    const Result<QByteArray> second = p.Compile();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
}
