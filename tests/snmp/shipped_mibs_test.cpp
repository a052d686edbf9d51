// The base MIB modules that come with the program, on a machine that has nothing but net-snmp's own
// modules (or also the standard ones, which then win): a vendor's module and net-snmp's modules
// link whole, every check finds what it should, and each object reads as net-snmp's own tool reads it.
#include "support/mib_checks_run.h"

#include "snmp/mib_checks.h"
#include "snmp/mib_modules.h"
#include "snmp/mib_objects.h"
#include "workspace/ui_text_table.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// SW_SOURCE_DIR is a string literal that the compiler joins to the path, so the modules are read
// from the source tree.
const QString Shipped = QStringLiteral(SW_SOURCE_DIR "/mibs");
const QString Vendor = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/vendor");
const QString System_MIBs = QStringLiteral("/usr/share/snmp/mibs");

// net-snmp's own modules, by the names of their files.
QStringList Net_SNMP_Modules()
{
    // The file name stands for the module name: IF-MIB.txt gives IF-MIB. If the folder is missing
    // the list is empty, which the tests below have to catch themselves.
    QStringList modules;
    for (const QFileInfo& f : QDir(System_MIBs).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
        modules << f.completeBaseName();
    return modules;
}

// The part before the first "::", so IF-MIB::ifType gives IF-MIB. A name without "::" comes back
// whole.
QString Module_Of(const SNMP_Object& o)
{
    return o.name.section(QStringLiteral("::"), 0, 0);
}

// Reads the modules once for the whole suite, as that is the slow part; the tests only look at the
// result and change nothing in it.
class Shipped_MIBs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // This has to come before the read, which is handed the vendor's folder alone and learns
        // of the shipped one through this setting.
        Use_Shipped_MIB_Folder(Shipped);
        read_ = new MIB_Objects(Read_MIB_Objects({Vendor}));
    }
    static void TearDownTestSuite()
    {
        delete read_;
        read_ = nullptr;
        // The setting outlives the fixture, so it is cleared for the suites that run later in the
        // same process.
        Use_Shipped_MIB_Folder({});
    }
    // Finds an object by its full name, module included. The pointer leads into the shared list
    // and is good until the suite is torn down; it is null if no object has the name.
    static const SNMP_Object* Named(const QString& name)
    {
        const auto at = std::find_if(read_->objects.begin(), read_->objects.end(),
                                     [&name](const SNMP_Object& o) { return o.name == name; });
        return at == read_->objects.end() ? nullptr : &*at;
    }
    // Static because the suite's set-up and tear-down are static; null outside the time between
    // them.
    static MIB_Objects* read_;
};
MIB_Objects* Shipped_MIBs::read_ = nullptr;

TEST_F(Shipped_MIBs, net_snmps_own_modules_and_a_vendor_module_load_without_a_missing_import)
{
    // Without this the loops below would run over little more than the vendor's module and pass.
    ASSERT_FALSE(Net_SNMP_Modules().isEmpty()) << "net-snmp's modules are missing (Debian package libsnmp-base)";
    QStringList placing = Net_SNMP_Modules();
    placing << QStringLiteral("SW-VENDOR-UPS-MIB");
    // The wider list, with the shipped modules added, decides which warnings count. Only the
    // modules in `placing` must also have an object in the tree.
    QStringList ours = placing;
    for (const QFileInfo& f : QDir(Shipped).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
        ours << f.completeBaseName();
    for (const Error& w : MIB_Module_Warnings(*read_, false)) {
        // The colon ends the module's name, so a module whose name merely begins like one of ours
        // does not match. Warnings about other modules on the machine are passed over.
        const bool of_ours = std::any_of(ours.begin(), ours.end(), [&w](const QString& m) { return w.Text().startsWith(m + u':'); });
        EXPECT_FALSE(of_ours) << w.Text().toStdString();
    }
    // Each module placed its nodes in the tree: none hangs under a node nobody defined.
    for (const QString& module : placing)
        EXPECT_TRUE(std::any_of(read_->objects.begin(), read_->objects.end(),
                                [&module](const SNMP_Object& o) { return Module_Of(o) == module; }))
            << module.toStdString();
    // An object whose textual convention net-snmp's module imports has it.
    const SNMP_Object* pr_names = Named(QStringLiteral("UCD-SNMP-MIB::prNames"));
    // An assertion, not an expectation, since the next lines read through the pointer.
    ASSERT_NE(pr_names, nullptr);
    EXPECT_EQ(pr_names->syntax, QStringLiteral("DisplayString"));
    EXPECT_EQ(pr_names->access, MIB_Access::Read_Only);
    // 255 is the upper end of DisplayString's own SIZE (0..255), so it is right only if the
    // convention was found and its limit handed on to the object.
    EXPECT_EQ(pr_names->size_max, 255);
}

// An enabled row as the editor holds it, with each field as text, so a number of bytes is given as
// "4". The fields that are not set here keep their defaults.
SNMP_Request Row(const char* oid, const char* type, const char* bytes)
{
    SNMP_Request row;
    row[SNMP_Field::Enable] = QStringLiteral("Y");
    row[SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
    row[SNMP_Field::OID] = QString::fromLatin1(oid);
    row[SNMP_Field::Type] = QString::fromLatin1(type);
    row[SNMP_Field::Number_Bytes] = QString::fromLatin1(bytes);
    return row;
}

// Every kind of finding over the vendor's module and what it imports from the base modules: the
// syntaxes, SIZEs and ranges that come from them decide the Type and the Num Bytes.
TEST_F(Shipped_MIBs, a_vendor_module_gives_every_finding_with_the_shipped_modules_alone)
{
    // A row and the text expected in each of three of its cells. No case expects more than one
    // text: where the OID or the Type is at fault, the Num Bytes finding stays away.
    struct Case {
        SNMP_Request row;
        const char* oid;   // the expected texts, empty for none
        const char* type;
        const char* bytes;
    };
    // The cases write this phrase as a single "|", which keeps them on one line.
    const QString needs = QStringLiteral("; it needs Num Bytes of at least ");
    // The limits are tried from both sides where it matters: swUpsName passes with 48 bytes and
    // fails with 47. For an Int the greatest value decides: a port number goes up to 65535 and
    // needs 2 bytes, while a range ending at 125 fits in 1.
    const Case cases[] = {
        {Row("SW-VENDOR-UPS-MIB::swUpsName.0", "String", "48"), "", "", ""},
        {Row("swUpsName.0", "String", "47"), "", "", "SW-VENDOR-UPS-MIB::swUpsName has the syntax SnmpAdminString|48"},
        {Row("swUpsModel.0", "String", "254"), "", "", "SW-VENDOR-UPS-MIB::swUpsModel has the syntax DisplayString|255"},
        // Integer32 (-40..125), Gauge32 (0..100), an enumeration, TruthValue: one byte holds each.
        {Row("swUpsTemperature.0", "Int", "1"), "", "", ""},
        {Row("swUpsLoad.0", "Int", "1"), "", "", ""},
        {Row("swUpsState.0", "Int", "1"), "", "", ""},
        {Row("swUpsAlarmOn.0", "Int", "1"), "", "", ""},
        {Row("swUpsManagerType.0", "Int", "1"), "", "", ""},
        {Row("swUpsManagerPort.0", "Int", "1"), "", "", "SW-VENDOR-UPS-MIB::swUpsManagerPort has the syntax InetPortNumber|2"},
        {Row("swUpsUptime.0", "Int", "2"), "", "", "SW-VENDOR-UPS-MIB::swUpsUptime has the syntax TimeTicks|4"},
        {Row("swUpsTransfers.0", "Int", "4"), "", "", ""},
        {Row("swUpsEnergy.0", "Int", "4"), "", "", "SW-VENDOR-UPS-MIB::swUpsEnergy has the syntax Counter64|8"},
        {Row("swUpsPeakPower.0", "Int", "4"), "", "", "SW-VENDOR-UPS-MIB::swUpsPeakPower has the syntax CounterBasedGauge64|8"},
        {Row("swUpsClock.0", "String", "8"), "", "", "SW-VENDOR-UPS-MIB::swUpsClock has the syntax DateAndTime|11"},
        {Row("swUpsState.0", "String", "4"), "", "SW-VENDOR-UPS-MIB::swUpsState has the syntax INTEGER; it fits the Type Int", ""},
        {Row("swUpsManager.0", "Int", "4"), "", "SW-VENDOR-UPS-MIB::swUpsManager has the syntax InetAddress; it fits the Type String", ""},
        {Row("swUpsTemperature", "Int", "1"), "A scalar object has the one instance .0: SW-VENDOR-UPS-MIB::swUpsTemperature.0", "", ""},
        {Row("1.3.6.1.4.1.59995.1.99.0", "Int", "4"), "No object of the loaded MIB modules has this OID", "", ""},
        {Row("1.3.6.1.4.1.59995.0.1", "Int", "4"), "No object of the loaded MIB modules has this OID", "", ""},
        {Row("1.3.6.1.4.1.59995.1.20.1.2.3", "String", "10"), "", "", "SW-VENDOR-UPS-MIB::swUpsOutletLabel has the syntax DisplayString|20"},
        {Row("swUpsOutletInterface.3", "Int", "2"), "", "", "SW-VENDOR-UPS-MIB::swUpsOutletInterface has the syntax InterfaceIndex|4"},
        {Row("swUpsOutletMac.3", "String", "6"), "", "", ""},
        {Row("swUpsOutletStatus.3", "Int", "1"), "", "", ""},
        {Row("swUpsOutletAddress.3", "String", "1"), "", "", ""},
        {Row("swUpsOutletIndex.3", "Int", "4"),
         "The object cannot be read (its access is not-accessible): SW-VENDOR-UPS-MIB::swUpsOutletIndex", "", ""},
        // The standard modules' own objects, and net-snmp's.
        {Row("SNMPv2-MIB::sysUpTime.0", "Int", "4"), "", "", ""},
        {Row("IF-MIB::ifHCInOctets.1", "Int", "4"), "", "", "IF-MIB::ifHCInOctets has the syntax Counter64|8"},
        {Row("IF-MIB::ifType.1", "Int", "1"), "", "", "IF-MIB::ifType has the syntax IANAifType|2"},
        {Row("UCD-SNMP-MIB::prNames.1", "String", "16"), "", "", "UCD-SNMP-MIB::prNames has the syntax DisplayString|255"},
        // A name with more below it than its instance, and names of no module.
        {Row("swUpsObjects.3.0", "Int", "1"), "", "", ""},
        {Row("SW-ABSENT-MIB::swUpsName.0", "String", "48"), "No object of the loaded MIB modules has this OID", "", ""},
        {Row("swUpsNothing.0", "String", "48"), "No object of the loaded MIB modules has this OID", "", ""},
    };
    const UI_Text_Table texts;
    // "... has the syntax TimeTicks|4" becomes "... has the syntax TimeTicks; it needs Num Bytes
    // of at least 4". An empty text stays empty and so demands that there is no finding.
    const auto expected = [&needs](const char* text) { return QString::fromLatin1(text).replace(u'|', needs); };
    // The editor checks against every object, validate against those its rows lead to: the same.
    QStringList oids;
    for (const Case& c : cases)
        oids << c.row[SNMP_Field::OID];
    const MIB_Objects for_rows = Read_MIB_Objects_For({Vendor}, oids);
    // Shows that the reading for rows kept to what the rows lead to: with the whole tree in the
    // list its size would be far above twice the number of rows.
    EXPECT_LT(for_rows.objects.size(), 2 * oids.size());
    for (const MIB_Checks& checks : {MIB_Checks(read_->objects), MIB_Checks(for_rows)}) {
        // Many cases expect an empty text, which would also be found if the checks had not run, so
        // a failed run ends the test here.
        ASSERT_TRUE(MIB_Checks_Run(checks));
        for (const Case& c : cases) {
            const std::string what = c.row[SNMP_Field::OID].toStdString() + " " + c.row[SNMP_Field::Type].toStdString()
                                     + " " + c.row[SNMP_Field::Number_Bytes].toStdString();
            // All three cells are asked for every row, so a finding that turns up in the wrong
            // column fails as well.
            EXPECT_EQ(checks.Cell_Warning(c.row, static_cast<int>(SNMP_Field::OID), texts), QString::fromLatin1(c.oid)) << what;
            EXPECT_EQ(checks.Cell_Warning(c.row, static_cast<int>(SNMP_Field::Type), texts), QString::fromLatin1(c.type)) << what;
            EXPECT_EQ(checks.Cell_Warning(c.row, static_cast<int>(SNMP_Field::Number_Bytes), texts), expected(c.bytes)) << what;
        }
    }
}

// What `snmptranslate -Td` says of an object.
struct Described {
    QString syntax;  // the textual convention, else the SYNTAX's type
    QString access;
    // The lowest and the highest value named, with any gaps between them lost. Unset if the SYNTAX
    // line has neither parentheses nor braces.
    std::optional<std::pair<int64_t, int64_t>> bounds; // of the range, SIZE or enumeration
};

// Runs the tool once for all names and returns what it prints, keyed by the name as printed. If it
// does not start, crashes or takes over two minutes, `why` gets the reason and the result is
// empty; otherwise `why` is left as it was. A name the tool does not describe is just absent from
// the result.
QHash<QString, Described> Described_By_Snmptranslate(const QStringList& path, const QStringList& names, QString* why)
{
    QProcess tool;
    // -M replaces the tool's own search path, -m ALL loads each module found there, and -Td prints
    // the full definition. One process for all names means the modules are loaded once and not
    // once per object.
    tool.start(QStringLiteral("snmptranslate"), QStringList{QStringLiteral("-M"), path.join(u':'), QStringLiteral("-m"),
                                                           QStringLiteral("ALL"), QStringLiteral("-Td")} + names);
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit) {
        *why = QStringLiteral("snmptranslate did not run: ") + tool.errorString();
        return {};
    }
    // Matches a range or a lone number: "0..255" gives 0 and 255, "8" gives 8 and an empty second
    // part.
    static const QRegularExpression bound(QStringLiteral(R"((-?\d+)(?:\.\.(-?\d+))?)"));
    // Takes only numbers in parentheses, so that digits in a label do not count: ds1(18) gives 18.
    static const QRegularExpression value(QStringLiteral(R"(\((-?\d+)\))"));
    QHash<QString, Described> out;
    Described* current = nullptr;
    for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n')) {
        const QString t = line.trimmed();
        // A line that is nothing but a name, such as IF-MIB::ifType, opens the next object. The
        // closing "::= { ... }" line of a definition also holds "::", but it has spaces.
        if (!line.startsWith(u' ') && line.contains(QLatin1String("::")) && !line.contains(u' ')) {
            // Inserting may move the values of a QHash, so the pointer is taken anew with each
            // insertion and none happens while it is in use.
            current = &out[t];
            continue;
        }
        // Whatever is printed before the first name belongs to no object.
        if (!current)
            continue;
        // The tool prints this line ahead of SYNTAX, so the convention's name is already set when
        // the SYNTAX line arrives and is not overwritten by the plain type.
        if (t.startsWith(QLatin1String("-- TEXTUAL CONVENTION ")))
            current->syntax = t.mid(22).trimmed();
        else if (t.startsWith(QLatin1String("MAX-ACCESS")))
            current->access = t.mid(10).trimmed();
        else if (t.startsWith(QLatin1String("SYNTAX"))) {
            const QString syntax = t.mid(6).trimmed();
            // The first bracket parts the type from its limits: "OCTET STRING (0..255)" is the
            // type OCTET STRING with the limits behind it.
            const qsizetype open = syntax.indexOf(QRegularExpression(QStringLiteral("[({]")));
            if (current->syntax.isEmpty())
                current->syntax = (open < 0 ? syntax : syntax.left(open)).trimmed();
            if (open < 0)
                continue;
            const bool enumeration = syntax[open] == u'{';
            // The search begins at the bracket, so the 32 in "Integer32 (-40..125)" is not taken
            // for a bound.
            auto it = enumeration ? value.globalMatch(syntax.mid(open)) : bound.globalMatch(syntax.mid(open));
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const int64_t low = m.captured(1).toLongLong();
                // A lone number or an enumeration's value is both the low and the high end.
                const int64_t high = enumeration || m.captured(2).isEmpty() ? low : m.captured(2).toLongLong();
                // Each further part widens the bounds: "(0 | 8..32)" starts as 0 to 0 and ends as
                // 0 to 32, and {up(1), down(2)} gives 1 to 2.
                current->bounds = current->bounds ? std::pair{std::min(current->bounds->first, low), std::max(current->bounds->second, high)}
                                                  : std::pair{low, high};
            }
        }
    }
    return out;
}

// The words as a MIB module spells them, to compare with the tool's text. Unknown gives an empty
// string, which equals the access of an object for which the tool printed no MAX-ACCESS.
QString Access_Word(MIB_Access access)
{
    switch (access) {
    case MIB_Access::Read_Only: return QStringLiteral("read-only");
    case MIB_Access::Read_Write: return QStringLiteral("read-write");
    case MIB_Access::Read_Create: return QStringLiteral("read-create");
    case MIB_Access::Not_Accessible: return QStringLiteral("not-accessible");
    case MIB_Access::Accessible_For_Notify: return QStringLiteral("accessible-for-notify");
    case MIB_Access::Unknown: break;
    }
    return {};
}

TEST_F(Shipped_MIBs, each_object_reads_as_snmptranslate_reads_it)
{
    // The folders in the order the program reads them, the later one winning.
    QStringList path{Shipped};
    // Folders this machine does not have are left out.
    for (const QString& f : {QDir::homePath() + QStringLiteral("/.snmp/mibs"), System_MIBs, System_MIBs + QStringLiteral("/iana"),
                             System_MIBs + QStringLiteral("/ietf")})
        if (QFileInfo(f).isDir())
            path << f;
    path << Vendor;
    QStringList modules = Net_SNMP_Modules();
    modules << QStringLiteral("SW-VENDOR-UPS-MIB");
    QStringList names;
    // Only leaves of net-snmp's and the vendor's modules are compared. Objects found in other
    // modules on the machine are not.
    for (const SNMP_Object& o : read_->objects)
        if (o.leaf && modules.contains(Module_Of(o)))
            names << o.name;
    // Guards the loop below, which would pass without checking much if the modules had been read
    // only in part.
    ASSERT_GT(names.size(), 200) << "net-snmp's modules gave too few objects";
    QString why;
    const QHash<QString, Described> described = Described_By_Snmptranslate(path, names, &why);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    for (const SNMP_Object& o : read_->objects) {
        if (!names.contains(o.name))
            continue;
        const std::string name = o.name.toStdString();
        const auto at = described.constFind(o.name);
        // Stops the test, because `at` is read right after.
        ASSERT_NE(at, described.constEnd()) << name;
        EXPECT_EQ(Access_Word(o.access), at->access) << name;
        EXPECT_EQ(o.syntax, at->syntax) << name;
        // For strings only the upper end of SIZE is compared, and -1 stands for an object without
        // a SIZE.
        if (o.base_type == QLatin1String("OCTET STRING")) {
            EXPECT_EQ(o.size_max, at->bounds ? at->bounds->second : -1) << name;
            continue;
        }
        if (Row_Fit_Of(o).type != QLatin1String("Int"))
            continue; // BITS' names, an address: no bound the checks use
        // Without a range on our side the tool must not show one either; otherwise a limit was
        // lost in reading.
        if (!o.value_range) {
            EXPECT_FALSE(at->bounds.has_value()) << name;
            continue;
        }
        ASSERT_TRUE(at->bounds.has_value()) << name;
        EXPECT_EQ(o.value_range->first, at->bounds->first) << name;
        EXPECT_EQ(o.value_range->second, at->bounds->second) << name;
    }
}

} // namespace
