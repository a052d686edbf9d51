/*
 * Checks how objects picked from the MIB or from a walk become rows of the SNMP request table.
 * Picked_Rows takes the OID, Type, Num Bytes and Mnemonic from the object, the address and
 * credentials from the agent, and most of what is left from the current row. Given the MIB objects
 * as well, it reads a walked object through its definition. Take_Free_Positions then numbers the
 * new rows around the Positions already used in the table.
 */
#include "snmp/picked_rows.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Makes an object as the MIB gives it: a leaf without a value. A size_max of -1 stands for an
// object without a SIZE.
SNMP_Object Object(const char* oid, const char* name, const char* syntax, const char* base, bool scalar, int size_max = -1)
{
    SNMP_Object o;
    o.oid = QString::fromLatin1(oid);
    o.name = QString::fromLatin1(name);
    o.syntax = QString::fromLatin1(syntax);
    o.base_type = QString::fromLatin1(base);
    o.scalar = scalar;
    o.leaf = true;
    o.size_max = size_max;
    return o;
}

// Works on its own copy and returns it with a value, as a walk would give it. The kind follows the
// object's base type, not the type passed in, and the byte count is the length of the text: "eth0"
// gives 4.
SNMP_Object Walked(SNMP_Object o, const char* type, const char* text)
{
    Probe_Value v;
    v.type = QString::fromLatin1(type);
    v.text = QString::fromLatin1(text);
    v.kind = o.base_type == QLatin1String("OCTET STRING") ? Value_Kind::Text : Value_Kind::Number;
    v.bytes = v.text.size();
    o.value = v;
    return o;
}

// The current row is filled with values that a pick is seen to replace or keep: Mode Set has to
// turn into Get, while Num Bytes 9 survives only where the object gives no size of its own.
SNMP_Request Current()
{
    SNMP_Request row;
    row[SNMP_Field::Enable] = QStringLiteral("Y");
    row[SNMP_Field::Type] = QStringLiteral("String");
    row[SNMP_Field::Mode] = QStringLiteral("Set");
    row[SNMP_Field::On_Change] = QStringLiteral("Y");
    row[SNMP_Field::On_Command] = QStringLiteral("N");
    row[SNMP_Field::On_Timer] = QStringLiteral("Y");
    row[SNMP_Field::Time] = QStringLiteral("30");
    row[SNMP_Field::Position] = QStringLiteral("12");
    row[SNMP_Field::Number_Bytes] = QStringLiteral("9");
    return row;
}

// One object and what its row must hold. The agent and the current row are the same for each case,
// so a difference can come only from the object.
struct Pick_Case {
    const char* name;
    SNMP_Object object;
    const char* oid;
    const char* type;
    const char* bytes;
    const char* kept; // the syntax named when the Type is kept
    const char* mnemonic;
};

TEST(Picked_Rows, take_oid_type_bytes_and_mnemonic_from_the_object)
{
    // A scalar from the MIB gets .0 added, so 1.3.6.1.2.1.1.3 becomes 1.3.6.1.2.1.1.3.0, while a
    // walked one already ends in it and must not get a second. The Mnemonic loses the module's
    // name, and a scalar's .0 too, but ifDescr.3 keeps its index. An OBJECT IDENTIFIER leaves
    // String and 9 from the current row and reports its syntax as the reason.
    const Pick_Case cases[] = {
        {"MIB scalar gets its instance", Object("1.3.6.1.2.1.1.3", "DISMAN-EVENT-MIB::sysUpTimeInstance", "TimeTicks", "TimeTicks", true),
         "1.3.6.1.2.1.1.3.0", "Int", "4", "", "sysUpTimeInstance"},
        {"MIB column stays as named", Object("1.3.6.1.2.1.2.2.1.10", "IF-MIB::ifInOctets", "Counter32", "Counter32", false),
         "1.3.6.1.2.1.2.2.1.10", "Int", "4", "", "ifInOctets"},
        {"Counter64 takes 8", Object("1.3.6.1.2.1.31.1.1.1.6", "IF-MIB::ifHCInOctets", "Counter64", "Counter64", false),
         "1.3.6.1.2.1.31.1.1.1.6", "Int", "8", "", "ifHCInOctets"},
        {"string by its SIZE", Object("1.3.6.1.2.1.1.5", "SNMPv2-MIB::sysName", "DisplayString", "OCTET STRING", true, 255),
         "1.3.6.1.2.1.1.5.0", "String", "255", "", "sysName"},
        {"walked instance keeps its OID, string by its value",
         Walked(Object("1.3.6.1.2.1.2.2.1.2.3", "IF-MIB::ifDescr.3", "DisplayString", "OCTET STRING", false), "OCTET STRING", "eth0"),
         "1.3.6.1.2.1.2.2.1.2.3", "String", "4", "", "ifDescr.3"},
        {"walked scalar is an instance already",
         Walked(Object("1.3.6.1.2.1.1.7.0", "SNMPv2-MIB::sysServices.0", "INTEGER", "INTEGER", true), "INTEGER", "72"),
         "1.3.6.1.2.1.1.7.0", "Int", "4", "", "sysServices"},
        {"an OID keeps the row's Type and Num Bytes", Object("1.3.6.1.2.1.1.2", "SNMPv2-MIB::sysObjectID", "OBJECT IDENTIFIER", "OBJECT IDENTIFIER", true),
         "1.3.6.1.2.1.1.2.0", "String", "9", "OBJECT IDENTIFIER", "sysObjectID"},
        {"a nameless object leaves the Mnemonic empty", Object("1.3.6.1.4.1.99.1", "", "Gauge32", "", true),
         "1.3.6.1.4.1.99.1.0", "Int", "4", "", ""},
    };
    Pick_Agent agent;
    agent.ip_address = QStringLiteral("127.0.0.1");
    agent.version = QStringLiteral("2");
    agent.community = QStringLiteral("public");
    for (const Pick_Case& c : cases) {
        const std::vector<Picked_Row> rows = Picked_Rows({c.object}, agent, Current());
        // Has to stop the test on a wrong count, because rows[0] is read next.
        ASSERT_EQ(rows.size(), 1u) << c.name;
        const SNMP_Request& row = rows[0].row;
        EXPECT_EQ(row[SNMP_Field::OID], QString::fromLatin1(c.oid)) << c.name;
        EXPECT_EQ(row[SNMP_Field::Type], QString::fromLatin1(c.type)) << c.name;
        EXPECT_EQ(row[SNMP_Field::Number_Bytes], QString::fromLatin1(c.bytes)) << c.name;
        EXPECT_EQ(rows[0].kept_type_syntax, QString::fromLatin1(c.kept)) << c.name;
        EXPECT_EQ(row[SNMP_Field::Mnemonic], QString::fromLatin1(c.mnemonic)) << c.name;
    }
}

TEST(Picked_Rows, take_the_agent_of_the_dialog_and_the_rest_from_the_current_row)
{
    const SNMP_Object object = Object("1.3.6.1.2.1.1.5", "SNMPv2-MIB::sysName", "DisplayString", "OCTET STRING", true, 255);
    Pick_Agent v2;
    v2.ip_address = QStringLiteral("127.0.0.1");
    v2.version = QStringLiteral("2");
    v2.community = QStringLiteral("public");
    // A user typed for version 3 may still be in the dialog; with version 2 it must not reach the
    // row.
    v2.user = QStringLiteral("left over");
    // Copied, not bound by reference: the vector returned by Picked_Rows is gone at the end of
    // this statement.
    const SNMP_Request row = Picked_Rows({object}, v2, Current())[0].row;
    // Starts from the current row and changes only what a pick may change, so a field touched by
    // mistake shows up as a difference.
    SNMP_Request expected = Current();
    expected[SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
    expected[SNMP_Field::Version] = QStringLiteral("2");
    expected[SNMP_Field::Community_String] = QStringLiteral("public");
    expected[SNMP_Field::OID] = QStringLiteral("1.3.6.1.2.1.1.5.0");
    expected[SNMP_Field::Mode] = QStringLiteral("Get");
    expected[SNMP_Field::Number_Bytes] = QStringLiteral("255");
    expected[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    expected[SNMP_Field::Cancel] = QStringLiteral("N");
    expected[SNMP_Field::Mnemonic] = QStringLiteral("sysName");
    // Compares field by field rather than the rows as a whole, so that a failure names the field.
    for (int f = 0; f < SNMP_Field_Count; ++f)
        EXPECT_EQ(row.field[static_cast<size_t>(f)], expected.field[static_cast<size_t>(f)]) << SNMP_Field_Name(f);

    struct Level_Case {
        const char* level;
        bool auth, priv;
    };
    // The level alone decides what is passed on. Both passwords are filled in for each level, so
    // "Auth NoPriv" has to keep SHA and its password and leave the two privacy fields empty.
    for (const Level_Case& c : {Level_Case{"NoAuth NoPriv", false, false}, Level_Case{"Auth NoPriv", true, false},
                                Level_Case{"Auth Priv", true, true}}) {
        // Starts from the version 2 agent on purpose: its community "public" is still set and has
        // to be cleared from a version 3 row.
        Pick_Agent v3 = v2;
        v3.version = QStringLiteral("3");
        v3.user = QStringLiteral("admin");
        v3.security_level = QString::fromLatin1(c.level);
        v3.auth_mode = QStringLiteral("SHA");
        v3.auth_pass = QStringLiteral("authsecret");
        v3.priv_mode = QStringLiteral("AES");
        v3.priv_pass = QStringLiteral("privsecret");
        const SNMP_Request r = Picked_Rows({object}, v3, Current())[0].row;
        EXPECT_TRUE(r[SNMP_Field::Community_String].isEmpty()) << c.level;
        EXPECT_EQ(r[SNMP_Field::User], QStringLiteral("admin")) << c.level;
        EXPECT_EQ(r[SNMP_Field::Security_Level], QString::fromLatin1(c.level)) << c.level;
        EXPECT_EQ(r[SNMP_Field::Auth_Mode], c.auth ? QStringLiteral("SHA") : QString()) << c.level;
        EXPECT_EQ(r[SNMP_Field::Auth_Pass], c.auth ? QStringLiteral("authsecret") : QString()) << c.level;
        EXPECT_EQ(r[SNMP_Field::Priv_Mode], c.priv ? QStringLiteral("AES") : QString()) << c.level;
        EXPECT_EQ(r[SNMP_Field::Priv_Pass], c.priv ? QStringLiteral("privsecret") : QString()) << c.level;
    }
}

TEST(Picked_Rows, a_walked_object_is_read_through_the_mib_object_as_in_the_mib_tab)
{
    // labName: a string of at most 64 whose walked value holds 8; the walk names it with its instance.
    SNMP_Object node = Object("1.3.6.1.4.1.99.1", "LAB-MIB::lab", "", "", false);
    // An inner node of the tree. Its OID is a prefix of both walked OIDs in this MIB, yet the rows
    // must take their names and sizes from the leaves below it.
    node.leaf = false;
    const std::vector<SNMP_Object> mib = {
        node,
        Object("1.3.6.1.4.1.99.1.1", "LAB-MIB::labName", "DisplayString", "OCTET STRING", true, 64),
        Object("1.3.6.1.4.1.99.1.2.1.2", "LAB-MIB::labPortName", "DisplayString", "OCTET STRING", false, 32),
    };
    const SNMP_Object walked_scalar =
        Walked(Object("1.3.6.1.4.1.99.1.1.0", "LAB-MIB::labName.0", "OCTET STRING", "OCTET STRING", false), "OCTET STRING", "bench-01");
    const SNMP_Object walked_column =
        Walked(Object("1.3.6.1.4.1.99.1.2.1.2.3", "LAB-MIB::labPortName.3", "OCTET STRING", "OCTET STRING", false), "OCTET STRING", "p3");
    // Lies outside the MIB above, so there is no definition to ask and only the walked value is
    // left to go by.
    const SNMP_Object unknown =
        Walked(Object("1.3.6.1.4.1.42.7.0", "", "OCTET STRING", "OCTET STRING", false), "OCTET STRING", "abc");
    Pick_Agent agent;
    agent.ip_address = QStringLiteral("127.0.0.1");
    agent.version = QStringLiteral("2");
    struct Case {
        const char* name;
        SNMP_Object object;
        const char* oid;
        const char* bytes;
        const char* mnemonic;
    };
    // The SIZE of the definition wins over the length of the value: "bench-01" has 8 bytes but the
    // row takes 64, and "p3" has 2 but the row takes 32. Without a definition "abc" gives 3. The
    // walked labName.0 is not marked as a scalar; the MIB object is, so the .0 leaves its name.
    const Case cases[] = {
        {"a scalar takes the SIZE and the MIB name", walked_scalar, "1.3.6.1.4.1.99.1.1.0", "64", "labName"},
        {"a column's instance keeps its index in the name", walked_column, "1.3.6.1.4.1.99.1.2.1.2.3", "32", "labPortName.3"},
        {"an object no module defines keeps its value's length", unknown, "1.3.6.1.4.1.42.7.0", "3", ""},
    };
    for (const Case& c : cases) {
        const SNMP_Request row = Picked_Rows({c.object}, agent, Current(), &mib)[0].row;
        EXPECT_EQ(row[SNMP_Field::OID], QString::fromLatin1(c.oid)) << c.name;
        EXPECT_EQ(row[SNMP_Field::Type], QStringLiteral("String")) << c.name;
        EXPECT_EQ(row[SNMP_Field::Number_Bytes], QString::fromLatin1(c.bytes)) << c.name;
        EXPECT_EQ(row[SNMP_Field::Mnemonic], QString::fromLatin1(c.mnemonic)) << c.name;
    }
    // The same object from the MIB tab gives the same row.
    const SNMP_Request from_mib = Picked_Rows({mib[1]}, agent, Current(), &mib)[0].row;
    const SNMP_Request from_walk = Picked_Rows({walked_scalar}, agent, Current(), &mib)[0].row;
    // Compares whole rows: the MIB object gains .0 and the walked one has it already, so both end
    // at 1.3.6.1.4.1.99.1.1.0 with 64 bytes and the name labName.
    EXPECT_EQ(from_mib, from_walk);
}

// The search begins one after the given Position, passes over those in use and goes on from 0
// after the last one, 1999.
TEST(Picked_Rows, take_the_first_free_positions_after_the_current_one)
{
    SNMP_Request_Table table;
    // 11 and 13 leave a gap at 12, 1999 takes the last Position, and the blank one uses up none.
    const char* positions[] = {"10", "11", "13", "1999", " ", "5"};
    for (size_t r = 0; r < std::size(positions); ++r) {
        table.rows[r][SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
        table.rows[r][SNMP_Field::Position] = QString::fromLatin1(positions[r]);
    }
    // Past the end of the table nothing is saved, so its Positions are free.
    table.rows[7][SNMP_Field::Position] = QStringLiteral("12");
    struct Case {
        const char* name;
        int after;
        int count;
        QStringList expected;
    };
    // After 10 the search meets 11 in use, takes 12, meets 13 in use and takes 14 and 15. After
    // 1998 it meets 1999 in use and wraps to 0 and 1. Both -1 and 70000 lead to a start at 0.
    const Case cases[] = {
        {"skip the used ones", 10, 3, {QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("15")}},
        {"a blank current Position starts at 0", -1, 2, {QStringLiteral("0"), QStringLiteral("1")}},
        {"past the last Position, from 0 again", 1998, 2, {QStringLiteral("0"), QStringLiteral("1")}},
        {"a Position beyond the list starts at 0", 70000, 1, {QStringLiteral("0")}},
    };
    for (const Case& c : cases) {
        // The rows start out empty and are numbered in place, so the Positions come back in the
        // order of the rows.
        std::vector<Picked_Row> rows(static_cast<size_t>(c.count));
        Take_Free_Positions(rows, table, c.after);
        QStringList got;
        for (const Picked_Row& p : rows)
            got << p.row[SNMP_Field::Position];
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

} // namespace
