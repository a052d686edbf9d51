// The objects of net-snmp's parsed MIB tree, and the request rows checked against them.
#include "support/mib_checks_run.h"

#include "snmp/mib_checks.h"
#include "snmp/mib_objects.h"
#include "snmp/mib_translator.h"
#include "workspace/ui_text_table.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Parses two folders of MIB modules into a list of objects, then tests that list in three ways:
// its contents and order, the lookup of an object by OID, and the warnings for request rows that
// do not fit their object. The lookup tests and the row checks all work on what Read_MIB_Objects
// returns, so a fault in the reading shows up in them as well. The tests of the row checks share
// one parsed list, while the other tests read their own. No agent is asked for anything here.
const QString Test_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
const QString Fixture_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/fixtures");
// The OID of swFixture, the root of the fixture module. Expected OIDs are built by appending to
// it, so ".1.2" stands for 1.3.6.1.4.1.59992.1.2 and an empty suffix for the root itself.
const QString Fixture = QStringLiteral("1.3.6.1.4.1.59992");

// Gives one line of text per problem, for failure messages and for searching; no problems give an
// empty string.
QString Lines(const QList<Error>& problems)
{
    QStringList lines;
    for (const Error& p : problems)
        lines << p.Text();
    return lines.join(u'\n');
}

// Takes the full name with its module, as in SW-FIXTURE-MIB::swFixLabel, and compares it exactly.
// The pointer leads into read.objects, so it holds only while that list lives and stays unchanged;
// nullptr means no such object.
const SNMP_Object* Object_Named(const MIB_Objects& read, const QString& name)
{
    const auto at = std::find_if(read.objects.begin(), read.objects.end(),
                                 [&name](const SNMP_Object& o) { return o.name == name; });
    return at == read.objects.end() ? nullptr : &*at;
}

TEST(Read_MIB_Objects, gives_each_object_as_the_parser_reads_it)
{
    // The OID here is the part after Fixture, and a size_max of -1 means the object has no SIZE. A
    // column is a leaf but not a scalar; tables, entries and the root are neither, and have no
    // syntax.
    struct Case {
        const char* name;
        const char* oid;
        const char* syntax;
        const char* base_type;
        MIB_Access access;
        const char* units;
        bool leaf;
        bool scalar;
        int size_max;
    };
    const Case cases[] = {
        {"swFixture", "", "", "", MIB_Access::Unknown, "", false, false, -1},
        {"swFixUptime", ".1.1", "Counter64", "Counter64", MIB_Access::Read_Only, "seconds", true, true, -1},
        // A textual convention gives its name and its SIZE.
        {"swFixLabel", ".1.2", "SwFixName", "OCTET STRING", MIB_Access::Read_Write, "", true, true, 32},
        {"swFixCode", ".1.3", "OCTET STRING", "OCTET STRING", MIB_Access::Read_Only, "", true, true, 12},
        {"swFixLevel", ".1.4", "Integer32", "Integer32", MIB_Access::Read_Only, "dBm", true, true, -1},
        {"swFixAddress", ".1.5", "IpAddress", "IpAddress", MIB_Access::Read_Only, "", true, true, -1},
        {"swFixEvent", ".1.6", "Unsigned32", "Unsigned32", MIB_Access::Accessible_For_Notify, "", true, true, -1},
        {"swFixTable", ".2", "", "", MIB_Access::Not_Accessible, "", false, false, -1},
        {"swFixEntry", ".2.1", "", "", MIB_Access::Not_Accessible, "", false, false, -1},
        {"swFixIndex", ".2.1.1", "Integer32", "Integer32", MIB_Access::Not_Accessible, "", true, false, -1},
        {"swFixValue", ".2.1.2", "Gauge32", "Gauge32", MIB_Access::Read_Only, "mV", true, false, -1},
        {"swFixName", ".2.1.3", "SwFixName", "OCTET STRING", MIB_Access::Read_Only, "", true, false, 32},
    };
    const MIB_Objects read = Read_MIB_Objects({Test_MIBs, Fixture_MIBs});
    for (const Case& c : cases) {
        const QString name = QStringLiteral("SW-FIXTURE-MIB::") + QString::fromLatin1(c.name);
        const SNMP_Object* o = Object_Named(read, name);
        // Stops the test before o is dereferenced. The parser's problems go into the message,
        // because a module that failed to load is a likely reason for a missing object.
        ASSERT_NE(o, nullptr) << c.name << "\n" << Lines(read.problems).toStdString();
        EXPECT_EQ(o->oid, Fixture + QString::fromLatin1(c.oid)) << c.name;
        EXPECT_EQ(o->syntax, QString::fromLatin1(c.syntax)) << c.name;
        EXPECT_EQ(o->base_type, QString::fromLatin1(c.base_type)) << c.name;
        EXPECT_EQ(o->access, c.access) << c.name;
        EXPECT_EQ(o->units, QString::fromLatin1(c.units)) << c.name;
        EXPECT_EQ(o->leaf, c.leaf) << c.name;
        EXPECT_EQ(o->scalar, c.scalar) << c.name;
        EXPECT_EQ(o->size_max, c.size_max) << c.name;
        // A MIB module defines objects but holds no readings of them, so the value stays unset
        // after reading.
        EXPECT_FALSE(o->value.has_value()) << c.name;
    }
    // Dereferenced without a check: the loop above has already asserted that swFixUptime is in the
    // list.
    EXPECT_EQ(Object_Named(read, QStringLiteral("SW-FIXTURE-MIB::swFixUptime"))->description,
              QStringLiteral("Time since the start."));
    // The other module of the folders is there too, under its own name.
    ASSERT_NE(Object_Named(read, QStringLiteral("SW-TEST-MIB::swTestTemperature")), nullptr);
}

TEST(Read_MIB_Objects, lists_every_node_once_in_oid_order)
{
    const MIB_Objects read = Read_MIB_Objects({Test_MIBs, Fixture_MIBs});
    // The test above looks up 12 objects of the fixture module alone, so the whole tree must hold
    // more. It also has to stop here on an empty list, as front() below needs an element.
    ASSERT_GT(read.objects.size(), 12u);
    // The tree's roots have one number: no OID to send, but the top of the tree.
    const auto numbers = [](const QString& oid) {
        // Compares OIDs number by number, since text would put "1.10" before "1.9". Vectors
        // compare lexicographically, so a node also comes before its own children: 1.3 before
        // 1.3.6.
        std::vector<uint32_t> parts;
        for (const QString& p : oid.split(u'.'))
            parts.push_back(p.toUInt());
        return parts;
    };
    EXPECT_EQ(read.objects.front().oid, QStringLiteral("0"));
    // Strictly less, so a node listed twice fails here just as one out of order does.
    for (size_t k = 1; k < read.objects.size(); ++k)
        EXPECT_LT(numbers(read.objects[k - 1].oid), numbers(read.objects[k].oid))
            << read.objects[k - 1].oid.toStdString() << " then " << read.objects[k].oid.toStdString();
}

// The parser keeps descriptions only when told so before it reads the modules: a translation
// that read them first must not leave the browser without them.
TEST(Read_MIB_Objects, has_descriptions_after_a_translation_read_the_modules)
{
    // Must come before Read_MIB_Objects: the case under test is a parser that has already loaded
    // these modules. The assertion makes sure the translation really did read them.
    ASSERT_TRUE(Translate_OID(QStringLiteral("SW-FIXTURE-MIB::swFixLabel.0"), {Test_MIBs, Fixture_MIBs}, true));
    const MIB_Objects read = Read_MIB_Objects({Test_MIBs, Fixture_MIBs});
    const SNMP_Object* label = Object_Named(read, QStringLiteral("SW-FIXTURE-MIB::swFixLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->description, QStringLiteral("The label of the station."));
    // And the translation goes on working over the modules read again.
    const Translated_OID again = Translate_OID(QStringLiteral("swFixLabel.0"), {Test_MIBs, Fixture_MIBs});
    ASSERT_TRUE(again) << again.error().Text().toStdString();
    // The name was given without its module this time; swFixLabel is .1.2 under the fixture root
    // and the instance .0 is kept, which makes 1.3.6.1.4.1.59992.1.2.0.
    EXPECT_EQ(again->numeric, Fixture + QStringLiteral(".1.2.0"));
}

// Debian ships net-snmp's own modules without the standard ones they import. Without the base
// modules of the program (a broken installation) the problems say so, nothing stands in for the
// missing definitions, and so nothing is checked.
TEST(Read_MIB_Objects, with_the_systems_modules_alone_names_what_is_missing_and_checks_nothing)
{
    // The expectations below hold only where SNMPv2-SMI cannot be found, so a machine that has it
    // in either folder skips the test. The wildcard accepts the file with or without an extension.
    for (const char* folder : {"/usr/share/snmp/mibs", "/usr/share/snmp/mibs/ietf"})
        if (!QDir(QString::fromLatin1(folder)).entryList({QStringLiteral("SNMPv2-SMI*")}, QDir::Files).isEmpty())
            GTEST_SKIP() << "this machine has the standard modules in " << folder;
    const MIB_Objects read = Read_MIB_Objects({});
    const QString problems = Lines(read.problems);
    EXPECT_TRUE(problems.contains(QLatin1String("SNMPv2-SMI"))) << problems.toStdString();
    // Without the base definitions no object gets a syntax that makes it a leaf, and with no leaf
    // in the list the checks stay off.
    EXPECT_TRUE(std::none_of(read.objects.begin(), read.objects.end(), [](const SNMP_Object& o) { return o.leaf; }));
    EXPECT_FALSE(MIB_Checks_Run(MIB_Checks(read.objects)));
}

TEST(Find_MIB_Object, gives_the_nearest_object_and_the_instance)
{
    // The suffix is what remains of the OID after the found object's own numbers, without a
    // leading dot; it is empty when the OID is the object itself.
    struct Case {
        const char* oid;
        const char* found; // nullptr: none
        const char* suffix;
    };
    // Matching goes by whole numbers: 59992.10 belongs to swFixture with the suffix 10, although
    // its text begins like 59992.1, the OID of swFixScalars. For 59992.1.9.0 there is no node
    // .1.9, so the nearest one is swFixScalars and 9.0 remains. A leading dot makes no difference.
    const Case cases[] = {
        {"1.3.6.1.4.1.59992.1.1.0", "SW-FIXTURE-MIB::swFixUptime", "0"},
        {".1.3.6.1.4.1.59992.1.1", "SW-FIXTURE-MIB::swFixUptime", ""},
        {"1.3.6.1.4.1.59992.2.1.3.7.1", "SW-FIXTURE-MIB::swFixName", "7.1"},
        {"1.3.6.1.4.1.59992.1.9.0", "SW-FIXTURE-MIB::swFixScalars", "9.0"},
        {"1.3.6.1.4.1.59992.1", "SW-FIXTURE-MIB::swFixScalars", ""},
        {"1.3.6.1.4.1.59992.10", "SW-FIXTURE-MIB::swFixture", "10"},
        {"1.3.6.1.4.1.59991.1.1.0", "SW-TEST-MIB::swTestTemperature", "0"},
        {"7.1", nullptr, ""},
        {"not.an.oid", nullptr, ""},
    };
    const MIB_Objects read = Read_MIB_Objects({Test_MIBs, Fixture_MIBs});
    for (const Case& c : cases) {
        // A marker no case expects, so a suffix that was never written fails even where the
        // expected one is empty.
        QString suffix = QStringLiteral("untouched");
        const SNMP_Object* o = Find_MIB_Object(read.objects, QString::fromLatin1(c.oid), &suffix);
        // Nothing is expected of the suffix when no object is found.
        if (!c.found) {
            EXPECT_EQ(o, nullptr) << c.oid;
            continue;
        }
        ASSERT_NE(o, nullptr) << c.oid;
        EXPECT_EQ(o->name, QString::fromLatin1(c.found)) << c.oid;
        EXPECT_EQ(suffix, QString::fromLatin1(c.suffix)) << c.oid;
    }
    // An empty list finds nothing, and the caller may pass nullptr for the suffix here.
    EXPECT_EQ(Find_MIB_Object({}, QStringLiteral("1.3.6"), nullptr), nullptr);
}

// Builds a row with the cells the checks look at and leaves the rest at their defaults. The IP
// address is filled in because a blank one ends the run of rows that Table_Warnings goes through.
SNMP_Request Row(const char* oid, const char* type, const char* bytes, const char* enable = "Y")
{
    SNMP_Request row;
    row[SNMP_Field::Enable] = QString::fromLatin1(enable);
    row[SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
    row[SNMP_Field::OID] = QString::fromLatin1(oid);
    row[SNMP_Field::Type] = QString::fromLatin1(type);
    row[SNMP_Field::Number_Bytes] = QString::fromLatin1(bytes);
    return row;
}

// Holds one parsed list for the whole suite. The tests must leave it unchanged, since they all see
// the same object; texts_ is made anew for each test.
class MIB_Checks_Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { read_ = new MIB_Objects(Read_MIB_Objects({Test_MIBs, Fixture_MIBs})); }
    static void TearDownTestSuite() { delete read_; }
    static MIB_Objects* read_;
    UI_Text_Table texts_;
};
MIB_Objects* MIB_Checks_Test::read_ = nullptr;

TEST_F(MIB_Checks_Test, marks_each_cell_that_does_not_fit_the_object)
{
    // One expected text per checked column. An empty text is an expectation too: that cell must
    // get no warning.
    struct Case {
        const char* what;
        SNMP_Request row;
        const char* oid; // the expected texts, empty for none
        const char* type;
        const char* bytes;
    };
    // Num Bytes is judged only when the Type fits: swFixLabel read as Int with 4 bytes gets the
    // Type warning alone, though its SIZE is 32. Where a SIZE lists several lengths the largest
    // counts, so swFixCode needs 12. Integers go by their range where they have one: -100..100
    // fits in a signed byte, -128..127. Text that is no integer counts as 1 byte, too few for the
    // 8 of a Counter64.
    const Case cases[] = {
        {"a fitting counter", Row("1.3.6.1.4.1.59992.1.1.0", "Int", "8"), "", "", ""},
        {"a fitting name with its instance", Row("SW-FIXTURE-MIB::swFixLevel.0", "int", "4"), "", "", ""},
        {"a fitting column", Row("swFixName.3", "String", "32"), "", "", ""},
        {"a fitting string of a SIZE list", Row("1.3.6.1.4.1.59992.1.3.0", "String", "12"), "", "", ""},
        {"no object under a known node", Row("1.3.6.1.4.1.59992.1.9.0", "Int", "4"),
         "No object of the loaded MIB modules has this OID", "", ""},
        {"a name of no module", Row("swFixNothing.0", "Int", "4"), "No object of the loaded MIB modules has this OID",
         "", ""},
        {"a group node", Row("1.3.6.1.4.1.59992.1", "Int", "4"), "No object of the loaded MIB modules has this OID", "",
         ""},
        {"a scalar without its instance", Row("1.3.6.1.4.1.59992.1.1", "Int", "8"),
         "A scalar object has the one instance .0: SW-FIXTURE-MIB::swFixUptime.0", "", ""},
        {"a scalar with another instance", Row("swFixLevel.1", "Int", "4"),
         "A scalar object has the one instance .0: SW-FIXTURE-MIB::swFixLevel.0", "", ""},
        {"a notification's object", Row("1.3.6.1.4.1.59992.1.6.0", "Int", "4"),
         "The object cannot be read (its access is accessible-for-notify): SW-FIXTURE-MIB::swFixEvent", "", ""},
        {"an index column", Row("1.3.6.1.4.1.59992.2.1.1.4", "Int", "4"),
         "The object cannot be read (its access is not-accessible): SW-FIXTURE-MIB::swFixIndex", "", ""},
        {"a table entry", Row("1.3.6.1.4.1.59992.2.1", "Int", "4"),
         "The object cannot be read (its access is not-accessible): SW-FIXTURE-MIB::swFixEntry", "", ""},
        {"a number read as a string", Row("1.3.6.1.4.1.59992.2.1.2.1", "String", "4"), "",
         "SW-FIXTURE-MIB::swFixValue has the syntax Gauge32; it fits the Type Int", ""},
        {"a string read as a number", Row("swFixLabel.0", "Int", "4"), "",
         "SW-FIXTURE-MIB::swFixLabel has the syntax SwFixName; it fits the Type String", ""},
        {"a counter of 64 bits in 4 bytes", Row("1.3.6.1.4.1.59992.1.1.0", "Int", "4"), "", "",
         "SW-FIXTURE-MIB::swFixUptime has the syntax Counter64; it needs Num Bytes of at least 8"},
        {"a string shorter than its SIZE", Row("swFixLabel.0", "String", "16"), "", "",
         "SW-FIXTURE-MIB::swFixLabel has the syntax SwFixName; it needs Num Bytes of at least 32"},
        {"a string shorter than its largest SIZE", Row("1.3.6.1.4.1.59992.1.3.0", "String", "8"), "", "",
         "SW-FIXTURE-MIB::swFixCode has the syntax OCTET STRING; it needs Num Bytes of at least 12"},
        {"no integer in Num Bytes reads as 1", Row("swFixUptime.0", "Int", "four"), "", "",
         "SW-FIXTURE-MIB::swFixUptime has the syntax Counter64; it needs Num Bytes of at least 8"},
        {"a range of -100..100 fits in one byte", Row("swFixLevel.0", "Int", "1"), "", "", ""},
        {"a syntax neither number nor string", Row("1.3.6.1.4.1.59992.1.5.0", "String", "1"), "", "", ""},
        {"a disabled row", Row("1.3.6.1.4.1.59992.1.9.0", "String", "1", "N"), "", "", ""},
        {"an empty OID", Row("", "String", "1"), "", "", ""},
    };
    const MIB_Checks checks(read_->objects);
    // Checks that are switched off would give an empty text everywhere and so pass all the cases
    // that expect none.
    ASSERT_TRUE(MIB_Checks_Run(checks));
    for (const Case& c : cases) {
        EXPECT_EQ(checks.Cell_Warning(c.row, static_cast<int>(SNMP_Field::OID), texts_), QString::fromLatin1(c.oid)) << c.what;
        EXPECT_EQ(checks.Cell_Warning(c.row, static_cast<int>(SNMP_Field::Type), texts_), QString::fromLatin1(c.type)) << c.what;
        EXPECT_EQ(checks.Cell_Warning(c.row, static_cast<int>(SNMP_Field::Number_Bytes), texts_), QString::fromLatin1(c.bytes))
            << c.what;
        // Mnemonic has no counterpart in the MIB, so whatever is wrong with the row, this cell
        // stays without a warning.
        EXPECT_EQ(checks.Cell_Warning(c.row, static_cast<int>(SNMP_Field::Mnemonic), texts_), QString()) << c.what;
    }
}

TEST_F(MIB_Checks_Test, reports_the_rows_of_the_leading_run_with_row_and_column)
{
    // Row 0 fits its object. Row 1 lacks the instance .0 and reads a Counter64 as a String. Row 2
    // is left out, so its IP address is blank and the run ends there; row 3 repeats the mistakes
    // of row 1 and must not be reported.
    SNMP_Request_Table table;
    table.rows[0] = Row("1.3.6.1.4.1.59992.1.1.0", "Int", "8");
    table.rows[1] = Row("1.3.6.1.4.1.59992.1.1", "String", "4");
    // After the first blank IP address: not saved, not checked.
    table.rows[3] = Row("1.3.6.1.4.1.59992.1.1", "String", "4");
    const std::vector<Storage_Warning> warnings = MIB_Checks(read_->objects).Table_Warnings(table, texts_);
    // Both come from row 1, the OID before the Type. Its 4 bytes add no third warning, because the
    // Type already does not fit. The indexing below relies on this count.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].row, 1);
    EXPECT_EQ(warnings[0].field, static_cast<int>(SNMP_Field::OID));
    // The expected text is built by Cell_Storage_Warning for the same cell, so this compares the
    // message together with the way it names row and column.
    EXPECT_EQ(warnings[0].text,
              Cell_Storage_Warning(1, static_cast<int>(SNMP_Field::OID),
                                   QStringLiteral("A scalar object has the one instance .0: SW-FIXTURE-MIB::swFixUptime.0"), texts_)
                  .text);
    EXPECT_EQ(warnings[1].row, 1);
    EXPECT_EQ(warnings[1].field, static_cast<int>(SNMP_Field::Type));
}

TEST_F(MIB_Checks_Test, without_objects_that_hold_values_reports_nothing)
{
    SNMP_Request_Table table;
    // With the fixture's objects loaded this OID gets the warning that no object has it. Without
    // any objects that would be said of every row, so the checks must stay silent instead.
    table.rows[0] = Row("1.3.6.1.4.1.59992.1.9.0", "String", "1");
    const std::vector<SNMP_Object> none;
    EXPECT_FALSE(MIB_Checks_Run(MIB_Checks(none)));
    EXPECT_TRUE(MIB_Checks(none).Table_Warnings(table, texts_).empty());
}

} // namespace
