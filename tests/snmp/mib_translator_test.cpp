/*
 * Checks what Translate_OID answers for texts in names and in numbers, using MIB folders from the
 * source tree and temporary folders that the tests fill themselves. A Translated_OID holds either
 * the numbers and the name or an error, and both outcomes carry a list of the problems met.
 * In_The_Way and Every_Problem read those lists from either outcome, Lines joins them for a search
 * by fragment, and Why makes the failure message. Where the exact reason matters, the tests
 * compare text indexes and arguments instead of the wording.
 */
#include "snmp/mib_translator.h"

#include "support/qstring_printer.h"
#include "workspace/text_ids.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The literals are joined at compile time, so SW_SOURCE_DIR has to be a macro holding a string
// literal; the tests then find their folders from whatever directory they are started in.
const QString Test_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
// SW-BROKEN-MIB in here misses the import SW-MISSING-SMI and gives no translation.
const QString Broken_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs_broken");
// SW-PARTIAL-MIB in here misses SW-MISSING-TC, yet its names still translate.
const QString Partial_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs_partial");

// Joins the problems into one text, one per line. Two contains() on the result can be met by two
// different problems, so a check on a single problem has to walk the list.
QString Lines(const QList<Error>& problems)
{
    QStringList lines;
    for (const Error& p : problems)
        lines << p.Text();
    return lines.join(QLatin1Char('\n'));
}

// The problems in the way of the text (none when it was translated), and every problem met.
const QList<Error>& In_The_Way(const Translated_OID& t)
{
    // Static because a reference is returned: a local list would be gone before the caller reads
    // it. The other branch points into t, so t has to outlive the result.
    static const QList<Error> none;
    return t ? none : t.error().problems;
}

const QList<Error>& Every_Problem(const Translated_OID& t)
{
    // Success and failure both carry this list, as a module may fail to load even when the text
    // was translated.
    return t ? t->all_problems : t.error().all_problems;
}

// Meant for the right side of an assertion, where GoogleTest evaluates it only on failure. For a
// translated text the part before the line break is empty.
std::string Why(const Translated_OID& t)
{
    return ((t ? QString() : t.error().Text()) + QLatin1Char('\n') + Lines(In_The_Way(t))).toStdString();
}

// The problem line made of the text `index`, or nullptr.
const Error* Problem_Of(const QList<Error>& problems, int index)
{
    // The first match wins, and the pointer leads into the caller's list, so it is good only while
    // the Translated_OID behind it lives.
    for (const Error& p : problems)
        if (p.Text_Index() == index)
            return &p;
    return nullptr;
}

// Each text has to give both forms, whichever one it was written in. A leading dot is dropped from
// the numbers. Where no module defines the whole OID, the longest known part is named and the rest
// stays in numbers: 1.3.6.1.4.1 is enterprises, so 1.3.6.1.4.1.55555.1 becomes
// enterprises.55555.1.
TEST(Translate_OID, turns_names_into_numbers_and_numbers_into_names)
{
    struct Case {
        const char* text;
        const char* numeric;
        const char* name;
    };
    const Case cases[] = {
        {"SW-TEST-MIB::swTestTemperature.0", "1.3.6.1.4.1.59991.1.1.0", "SW-TEST-MIB::swTestTemperature.0"},
        {"swTestTemperature.3", "1.3.6.1.4.1.59991.1.1.3", "SW-TEST-MIB::swTestTemperature.3"},
        {"1.3.6.1.4.1.59991.1.1.0", "1.3.6.1.4.1.59991.1.1.0", "SW-TEST-MIB::swTestTemperature.0"},
        {".1.3.6.1.4.1.59991.1", "1.3.6.1.4.1.59991.1", "SW-TEST-MIB::swTestObjects"},
        {"1.3.6.1.4.1.55555.1", "1.3.6.1.4.1.55555.1", "SW-TEST-SMI::enterprises.55555.1"},
    };
    for (const Case& c : cases) {
        const Translated_OID t = Translate_OID(QString::fromLatin1(c.text), {Test_MIBs});
        // ASSERT rather than EXPECT, since the next lines read the value, which a failed
        // translation does not have.
        ASSERT_TRUE(t) << c.text << ": " << Why(t);
        EXPECT_EQ(t->numeric, QString::fromLatin1(c.numeric)) << c.text;
        EXPECT_EQ(t->name, QString::fromLatin1(c.name)) << c.text;
    }
}

// Compares the text index and the whole argument list, so a change in the order or number of
// arguments fails here even if the message still reads well.
TEST(Translate_OID, says_why_a_text_cannot_be_translated)
{
    struct Case {
        const char* text;
        int reason;
        QStringList arguments;
    };
    // The same unknown name has two reasons: without a module no module defines it, with one that
    // module does not. 4294967296 is 2^32, one more than 32 bits hold, and its first argument
    // shows the name with the numbers it became in brackets.
    const Case cases[] = {
        {"swTestNothing.0", Text_No_Module_Defines, {QStringLiteral("swTestNothing.0")}},
        {"SW-TEST-MIB::swTestNothing.0", Text_Not_Defined_By_Module, {QStringLiteral("swTestNothing.0"), QStringLiteral("SW-TEST-MIB")}},
        {"1.2.999", Text_No_Module_Names, {QStringLiteral("1.2.999")}},
        {"1.3.", Text_Empty_Sub_Identifier, {QStringLiteral("1.3.")}},
        // net-snmp reads 64 bits in a name; the numbers' own reason then names the name too.
        {"iso.3.4294967296", Text_Sub_Identifier_Too_Large,
         {QStringLiteral("iso.3.4294967296 (1.3.4294967296)"), QStringLiteral("4294967296")}},
    };
    for (const Case& c : cases) {
        const Translated_OID t = Translate_OID(QString::fromLatin1(c.text), {Test_MIBs});
        ASSERT_FALSE(t) << c.text;
        EXPECT_EQ(t.error().Text_Index(), c.reason) << c.text << ": " << Why(t);
        EXPECT_EQ(t.error().Arguments(), c.arguments) << c.text << ": " << Why(t);
    }

    // A module found in no folder has to appear among the problems in the way, both in words and
    // under its own text index.
    const Translated_OID no_module = Translate_OID(QStringLiteral("SW-ABSENT-MIB::x.0"), {Test_MIBs});
    EXPECT_FALSE(no_module);
    EXPECT_TRUE(Lines(In_The_Way(no_module)).contains(QLatin1String("MIB module SW-ABSENT-MIB is in none")))
        << Why(no_module);
    EXPECT_NE(Problem_Of(In_The_Way(no_module), Text_MIB_Module_Missing), nullptr) << Why(no_module);

    // Numbers no module names are still said as numbers.
    const Translated_OID unnamed = Translate_OID(QStringLiteral("1.2.999"), {Test_MIBs});
    EXPECT_FALSE(unnamed);
    EXPECT_EQ(unnamed.error().Arguments().value(0), QStringLiteral("1.2.999"));
}

// The text names its module, so that module's failure stands in the way and has to be told
// together with the import that caused it.
TEST(Translate_OID, names_the_module_that_fails_and_the_import_it_misses)
{
    const Translated_OID t = Translate_OID(QStringLiteral("SW-BROKEN-MIB::swBroken"), {Broken_MIBs});
    const QString problems = Lines(In_The_Way(t));
    EXPECT_TRUE(problems.contains(QLatin1String("MIB module SW-BROKEN-MIB")) && problems.contains(QLatin1String("SW-MISSING-SMI")))
        << Why(t);
}

TEST(Translate_OID, names_only_the_problems_in_the_way_of_the_text)
{
    // The good and the broken module are offered together, so each check below shows whether
    // SW-BROKEN-MIB is told only where it matters.
    const QStringList folders{Test_MIBs, Broken_MIBs};
    // Debian's own modules and the broken one fail to load, but the answer does not need them.
    const Translated_OID found = Translate_OID(QStringLiteral("SW-TEST-MIB::swTestTemperature.0"), folders);
    ASSERT_TRUE(found) << Why(found);
    EXPECT_TRUE(In_The_Way(found).isEmpty()) << Why(found);
    const Translated_OID every = Translate_OID(QStringLiteral("SW-TEST-MIB::swTestTemperature.0"), folders, true);
    EXPECT_TRUE(In_The_Way(every).isEmpty()) << Why(every);
    // The broken module is left out of the problems in the way but not lost: the full list still
    // has to name it.
    EXPECT_TRUE(Lines(Every_Problem(every)).contains(QLatin1String("SW-BROKEN-MIB"))) << Why(every);

    // Numbers do not say which module they belong to, yet once a name is found the broken module
    // is still not in the way.
    const Translated_OID numeric = Translate_OID(QStringLiteral("1.3.6.1.4.1.59991.1.1.0"), folders);
    ASSERT_TRUE(numeric) << Why(numeric);
    EXPECT_TRUE(In_The_Way(numeric).isEmpty()) << Why(numeric);

    // A name of a module: that module's problems, nobody else's.
    const Translated_OID in_module = Translate_OID(QStringLiteral("SW-TEST-MIB::swTestNothing.0"), folders);
    EXPECT_FALSE(in_module);
    EXPECT_FALSE(Lines(In_The_Way(in_module)).contains(QLatin1String("SW-BROKEN-MIB"))) << Why(in_module);

    // Any module might have named it: the user's folders say what failed there, nothing of
    // Debian's modules, and no line sends the user to a command-line option.
    const Translated_OID anywhere = Translate_OID(QStringLiteral("swTestNothing.0"), folders, true);
    EXPECT_FALSE(anywhere);
    const QString problems = Lines(In_The_Way(anywhere));
    EXPECT_TRUE(problems.contains(QLatin1String("SW-BROKEN-MIB"))) << Why(anywhere);
    EXPECT_FALSE(problems.contains(QLatin1String("NET-SNMP-MIB"))) << Why(anywhere);
    // The bound keeps the list short for the user: a longer one means that unrelated modules have
    // slipped in.
    EXPECT_LE(In_The_Way(anywhere).size(), 2) << Why(anywhere);
    EXPECT_FALSE(Lines(Every_Problem(anywhere)).contains(QLatin1String("--mib-dir"))) << Why(anywhere);
}

// A missing import need not spoil a module. The problem belongs in the full list, not among those
// in the way, and must not claim that the module failed to load.
TEST(Translate_OID, a_module_that_misses_an_import_but_translates_is_not_called_unloadable)
{
    const Translated_OID t =
        Translate_OID(QStringLiteral("SW-PARTIAL-MIB::swPartialName.0"), {Test_MIBs, Partial_MIBs}, true);
    ASSERT_TRUE(t) << Why(t);
    EXPECT_EQ(t->numeric, QStringLiteral("1.3.6.1.4.1.99993.1.0"));
    EXPECT_TRUE(In_The_Way(t).isEmpty()) << Why(t);
    const QString all = Lines(Every_Problem(t));
    EXPECT_TRUE(all.contains(QLatin1String("SW-PARTIAL-MIB")) && all.contains(QLatin1String("SW-MISSING-TC"))) << Why(t);
    // Goes through the problems one by one, because in the joined text another module's "cannot be
    // loaded" would be taken for this one's.
    for (const Error& p : Every_Problem(t)) {
        if (p.Text().contains(QLatin1String("SW-PARTIAL-MIB"))) {
            EXPECT_FALSE(p.Text().contains(QLatin1String("cannot be loaded"))) << p.Text().toStdString();
        }
    }
}

// A folder with copies of the test modules and whatever the test adds.
struct MIB_Folder {
    // QTemporaryDir deletes the folder and its content when the struct goes out of scope, so the
    // struct has to live until the last translation that reads the folder.
    QTemporaryDir dir;
    MIB_Folder()
    {
        for (const char* name : {"SW-TEST-MIB.txt", "SW-TEST-SMI.txt"})
            QFile::copy(Test_MIBs + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
    }
    // Only builds the path; the file need not exist, which the dangling link below relies on.
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST(Translate_OID, reads_only_regular_files_of_a_sane_size_and_names_the_others)
{
    MIB_Folder folder;
    // Opening a FIFO for reading blocks until somebody opens it for writing, and nobody does here.
    ASSERT_EQ(mkfifo(folder.Path("FIFO-MIB.txt").toLocal8Bit().constData(), 0644), 0);
    QFile huge(folder.Path("HUGE-MIB.txt"));
    // One byte over the limit is the smallest size to be refused. resize() sets the length without
    // the test having to write the content.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(Max_MIB_File_Size + 1));
    huge.close();
    // The first argument is the target, the second the link; GONE.txt is never created.
    ASSERT_TRUE(QFile::link(folder.Path("GONE.txt"), folder.Path("DANGLING-MIB.txt")));

    // Were the FIFO opened, these would never return.
    const Translated_OID found = Translate_OID(QStringLiteral("1.3.6.1.4.1.59991.1.1.0"), {folder.dir.path()});
    // The odd files in the same folder must not keep the good modules from being read.
    ASSERT_TRUE(found) << Why(found);
    EXPECT_EQ(found->name, QStringLiteral("SW-TEST-MIB::swTestTemperature.0"));

    struct Case { const char* text; const char* file; const char* why; int reason; };
    const Case cases[] = {
        {"FIFO-MIB::x.0", "FIFO-MIB.txt", "is not a regular file", Text_MIB_Reason_Not_Regular},
        {"HUGE-MIB::x.0", "HUGE-MIB.txt", "is larger than 16 MB", Text_MIB_Reason_Too_Large},
        {"DANGLING-MIB::x.0", "DANGLING-MIB.txt", "is a link to nothing", Text_MIB_Reason_Dangling_Link},
    };
    for (const Case& c : cases) {
        const Translated_OID t = Translate_OID(QLatin1String(c.text), {folder.dir.path()});
        EXPECT_FALSE(t) << c.text;
        const QString problems = Lines(In_The_Way(t));
        EXPECT_TRUE(problems.contains(QLatin1String(c.file)) && problems.contains(QLatin1String(c.why))) << Why(t);
        // The file is there, so saying that the module is in no folder would send the user looking
        // for the wrong thing.
        EXPECT_FALSE(problems.contains(QLatin1String("in none of the MIB folders"))) << Why(t);
        // The reason is a text of its own, so that it is said in the language of its sentence.
        const Error* line = Problem_Of(In_The_Way(t), Text_MIB_Module_File_Skipped);
        // Stops before the null pointer is used; the size check after it guards the [0] in the
        // same way.
        ASSERT_NE(line, nullptr) << Why(t);
        ASSERT_EQ(line->Text_Arguments().size(), 1u) << c.text;
        EXPECT_EQ(line->Text_Arguments()[0].second.Text_Index(), c.reason) << c.text;
    }
}

TEST(Translate_OID, an_unreadable_module_file_is_called_unreadable)
{
    // Root reads files whatever their permission bits say, so the file below would not be locked
    // for it.
    if (geteuid() == 0)
        GTEST_SKIP() << "every file is readable to root";
    MIB_Folder folder;
    QFile locked(folder.Path("LOCKED-MIB.txt"));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    // A complete module with nothing in it, so that the permissions and not a syntax error are
    // what is reported.
    locked.write("LOCKED-MIB DEFINITIONS ::= BEGIN\nEND\n");
    locked.close();
    // Leaves the owner the right to write only. It comes after the write and close, when the
    // content is already in place.
    ASSERT_TRUE(locked.setPermissions(QFileDevice::WriteOwner));
    const Translated_OID t = Translate_OID(QStringLiteral("LOCKED-MIB::x.0"), {folder.dir.path()});
    EXPECT_FALSE(t);
    const QString problems = Lines(In_The_Way(t));
    EXPECT_TRUE(problems.contains(QLatin1String("LOCKED-MIB.txt")) && problems.contains(QLatin1String("cannot be read")))
        << Why(t);
    EXPECT_FALSE(problems.contains(QLatin1String("in none of the MIB folders"))) << Why(t);
}

} // namespace
