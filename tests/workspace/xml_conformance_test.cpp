// The reader against xmllint, the command-line front of the reference parser: mutants of real
// project files must be accepted or refused by both alike.
#include "support/succeeded.h"
#include "support/test_context.h"

#include "compiler/compiler_settings.h"
#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"
#include "workspace/application_settings.h"
#include "workspace/xml_file.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

// The files as the program writes them, and as a person edits them.
std::vector<QByteArray> Sample_Files()
{
    Communication_Parameters p;
    // Markup characters in a value make the writer produce references, which the mutations can
    // then damage.
    p.SNMP_Name_of_Station = QStringLiteral("Plant <A> & \"B\"");
    SNMP_Request_Table table;
    // Each cell gets its own value; row 1, field 2 holds v1'2.
    for (int r = 0; r < 3; ++r)
        for (int f = 0; f < SNMP_Field_Count; ++f)
            table.rows[static_cast<size_t>(r)].field[static_cast<size_t>(f)] = QStringLiteral("v%1'%2").arg(r).arg(f);
    Application_Settings s;
    // In UTF-8 the last letter of the word is the two bytes C3 A0, which Mutate looks for when it
    // makes a Latin-1 file.
    s.projectname = QStringLiteral("Citt\u00E0 1");
    // These two kinds are saved and read back from disk. The reads in the return statement finish
    // before the folder is deleted.
    QTemporaryDir dir;
    EXPECT_TRUE(Succeeded(Save_Compiler_Settings(Factory_Compiler_Settings(), dir.filePath(QStringLiteral("Compiler.xml")))));
    EXPECT_TRUE(Succeeded(Save_Setting(s, dir.filePath(QStringLiteral("Corbalt.xml")))));
    return {
        Par_Gen_Bytes(p),
        SNMP_Table_Bytes(table),
        Read_Test_File(dir.filePath(QStringLiteral("Corbalt.xml"))),
        Read_Test_File(dir.filePath(QStringLiteral("Compiler.xml"))),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- edited by hand -->\r\n<Par_Gen>\r\n"
        "  <SNMP_Agent_IP1>10</SNMP_Agent_IP1>\r\n  <SNMP_Name_of_Station><![CDATA[a<b]]></SNMP_Name_of_Station>\r\n"
        "  <?note keep?>\r\n</Par_Gen>\r\n",
        "<Community_Names>\n\t<Name>Vantor</Name>\n\t<Name>Mor&#118;ane</Name>\n</Community_Names>\n",
    };
}

// Byte mutations aimed at what a reader may get wrong.
class Mutator {
public:
    // The draws follow from the seed alone, so mutant numbers in a failure message stay valid from
    // run to run. Adding a token or a case shifts the mutants that follow.
    explicit Mutator(unsigned seed) : random_(seed) {}

    // Applies one mutation to its own copy of the file. Of the eight equally likely draws, two
    // insert a token; the others remove, replace, prepend, cut short, re-encode or duplicate. The
    // result may still be well formed, which the test needs as well.
    QByteArray Mutate(QByteArray file)
    {
        // Legal and illegal pieces stand side by side, such as &#9; and &#1;, because accepting
        // too little is as wrong as accepting too much.
        static const char* const tokens[] = {
            "<", ">", "&", "\"", "'", "=", "/", "--", "]]>", "&#0;", "&#1;", "&#9;", "&#x10FFFF;", "&#xD800;",
            "&#65;", "&#xFFFE;", "&amp;", "&lt", "&undef;", "&e;", "\x01", "\x0B", "\x1F", "\x7F", "\r", "\t",
            "\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xC3", "\xED\xA0\x80", "\xC0\xAF", "<!--x-->", "<![CDATA[x]]>",
            "<?pi x?>", "<?xml version=\"1.0\"?>", "<!DOCTYPE r>", " a=\"1\"", " a", "<x>", "</x>", "<x/>",
        };
        // These go in front of the whole file, so a sample that already has an XML declaration
        // ends up with one in a forbidden place.
        static const char* const prologues[] = {
            "<?xml version=\"1.0\"?>", "<?xml version=\"2.0\"?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "<?xml version=\"1.0\" encoding=\"bogus\"?>",
            "<?xml version=\"1.0\" standalone=\"yes\"?>", "<?xml encoding=\"UTF-8\"?>", " <?xml version=\"1.0\"?>",
            "<!DOCTYPE r [<!ENTITY e \"v\">]>", "<!DOCTYPE r [<!ENTITY e \"<b/>\">]>",
            "<!DOCTYPE r [<!ENTITY e \"&#38;\">]>", "<!DOCTYPE r [<!ENTITY e \"&e;\">]>", "<!DOCTYPE r [",
            "<!DOCTYPE r [<!ATTLIST row Enable CDATA \"N\">]>", "<!DOCTYPE r>\n<!DOCTYPE r>", "\xEF\xBB\xBF",
            "\xFF\xFE", "<!-- - -->", "text",
        };
        // Gives 0 to n - 1; n must be above zero, since it is the divisor.
        const auto pick = [&](qsizetype n) { return static_cast<qsizetype>(random_() % static_cast<unsigned>(n)); };
        // The end of the file counts as a position too: 10 bytes give 0 to 10.
        const qsizetype at = pick(file.size() + 1);
        switch (pick(8)) {
        case 0:
        case 1:
            return file.insert(at, tokens[pick(std::size(tokens))]);
        case 2:
            return file.remove(at, 1 + pick(3));
        case 3:
            // At the very end there is no byte to replace, so an open "<" is added.
            return at < file.size() ? file.replace(at, 1, tokens[pick(std::size(tokens))]) : file + "<";
        case 4:
            return prologues[pick(std::size(prologues))] + file;
        case 5:
            return file.left(at);
        case 6: {
            // Another encoding, declared or not.
            QByteArray wide = pick(2) ? QByteArray("\xFF\xFE") : QByteArray();
            // A zero after each byte is UTF-16 little-endian for ASCII. The two UTF-8 bytes of an
            // accented letter become two separate characters.
            for (const char c : file)
                wide += QByteArray(1, c) + QByteArray(1, '\0');
            // Two times in three the wide form is returned. Otherwise C3 A0 becomes the single
            // byte E0, which is not UTF-8; a file without that pair stays as it is.
            return pick(3) ? wide : QByteArray(file).replace("\xC3\xA0", "\xE0");
        }
        default: {
            // A copy of an attribute, or a tag, somewhere near.
            const qsizetype quote = file.indexOf('"', at);
            // Example: in ' a="1"' the quote is at 3, the blank at 0 and the end at 5, so the six
            // characters from 0 are inserted again at 6, giving the attribute twice.
            const qsizetype blank = file.lastIndexOf(' ', quote);
            const qsizetype end = file.indexOf('"', quote + 1);
            // If no quote was found, the two searches after it started from the wrong place, so
            // all three results are tested. The fallback brings its own duplicate attribute.
            if (quote < 0 || blank < 0 || end < 0)
                return file.insert(at, "<x y=\"1\" y=\"2\"/>");
            return file.insert(end + 1, file.mid(blank, end + 1 - blank));
        }
        }
    }

private:
    std::mt19937 random_;
};

// xmllint's verdicts on many files at once: its processes run side by side.
std::vector<bool> Xmllint_Accepts(const std::vector<QByteArray>& files)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    EXPECT_FALSE(xmllint.isEmpty()) << "xmllint is missing (Debian package libxml2-utils)";
    std::vector<bool> accepted;
    // Limits the processes alive at once: 300 files run as 18 groups of 16 and one of 12.
    constexpr size_t Side_By_Side = 16;
    for (size_t first = 0; first < files.size(); first += Side_By_Side) {
        // A QProcess can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (size_t i = first; i < std::min(files.size(), first + Side_By_Side); ++i) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(xmllint,
                                    {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("-")});
            processes.back()->write(files[i]);
            // xmllint reads standard input to its end, and would wait for more without this.
            processes.back()->closeWriteChannel();
        }
        // Results are collected in the order of starting, not of finishing, so accepted[i] belongs
        // to files[i].
        for (const auto& p : processes) {
            EXPECT_TRUE(p->waitForFinished(10000));
            // The exit code means something only after a normal exit; a crash counts as a refusal.
            accepted.push_back(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0);
        }
    }
    return accepted;
}

std::string Printable(const QByteArray& bytes)
{
    std::string out;
    for (const char c : bytes) {
        // char may be signed: the byte C3 would be -61 and compare as less than 0x20 by accident,
        // and its hex form would be wrong.
        const auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7F ? std::string(1, c)
                                     : "\\x" + QByteArray::number(u, 16).rightJustified(2, '0').toStdString();
    }
    return out;
}

} // namespace

// Builds 300 mutants from the samples in turn, asks xmllint about the whole set, then parses each
// one here and compares the two verdicts. Only acceptance is compared, not the tree or the wording
// of the error.
TEST(Xml_Conformance, accepts_and_refuses_mutants_of_project_files_as_xmllint_does)
{
    const std::vector<QByteArray> files = Sample_Files();
    Mutator mutator(51820);
    std::vector<QByteArray> mutants;
    // Of three mutants in a row, the third is mutated twice: i = 5 gives 5 % 3 / 2 = 1 extra pass,
    // while i = 3 and i = 4 give none.
    for (int i = 0; i < 300; ++i) {
        QByteArray mutant = files[static_cast<size_t>(i) % files.size()];
        // Now and then two faults in one file, so that the first does not always hide the second.
        for (int k = 0; k < 1 + i % 3 / 2; ++k)
            mutant = mutator.Mutate(mutant);
        mutants.push_back(mutant);
    }
    const std::vector<bool> reference = Xmllint_Accepts(mutants);
    // The loop below indexes both vectors with i, so it needs equal sizes.
    ASSERT_EQ(reference.size(), mutants.size());
    bool some_accepted = false;
    bool some_refused = false;
    for (size_t i = 0; i < mutants.size(); ++i) {
        pugi::xml_document doc;
        const Result<void> parsed = Parse_Xml_Bytes(mutants[i], QStringLiteral("m.xml"), doc);
        const bool ours = parsed.has_value();
        EXPECT_EQ(ours, reference[i]) << "mutant " << i << ": " << Printable(mutants[i]) << "\n"
                                      << (ours ? std::string() : Error_Line(parsed.error()).toStdString());
        (ours ? some_accepted : some_refused) = true;
    }
    // If each mutant were refused, a parser that refuses everything would pass the comparison.
    EXPECT_TRUE(some_accepted && some_refused) << "the mutations must make both kinds of file";
}
