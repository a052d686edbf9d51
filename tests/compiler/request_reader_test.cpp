// The compiler reads SNMP_Agent.xml from the parser's events; it must take the same rows, values and
// refusals as a reader of the document tree.
#include "compiler/read_requests.h"
#include "support/test_context.h"
#include "workspace/xml_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Both readers fill this same form, so the test can compare them field by field. A refused file
// leaves oids empty on either side, because each reader returns before it collects rows.
struct Rows_Read {
    bool ok = false;
    QString error;
    QStringList oids; // of the enabled rows, in order
};

// The rules on the tree: the first top-level node is the root, its element children are the rows.
Rows_Read Read_Through_Tree(const QString& path)
{
    Rows_Read r;
    pugi::xml_document doc;
    const Result<void> parsed = Load_Xml_File(path, doc);
    r.ok = parsed.has_value();
    if (!r.ok)
        r.error = Error_Line(parsed.error());
    if (!r.ok)
        return r;
    // Only direct children of the root are walked, so a row nested inside another element is not
    // taken. The element's name is not checked: <other OID="2"/> counts as a row too.
    for (pugi::xml_node row = First_Top_Level_Node(doc).first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element)
            continue;
        // A missing Enable means enabled, while one that is present must read Y after trimming and
        // upper-casing. So " y" passes, but " n " and an empty value drop the row.
        const pugi::xml_attribute enable = row.attribute("Enable");
        if (enable && QString::fromUtf8(enable.value()).trimmed().toUpper() != QLatin1String("Y"))
            continue;
        // A row without an OID still adds an entry, an empty string, so the number of rows stays
        // comparable.
        r.oids << QString::fromUtf8(row.attribute("OID").value());
    }
    return r;
}

Rows_Read Read_Through_Events(const QString& path)
{
    Rows_Read r;
    Parameter_Block block{};
    const auto requests = std::make_unique<Work_Requests>();
    Clear_Requests(*requests);
    String_Pool pool;
    const Result<Read_Requests_Status> status =
        Read_Requests_For_Image(path, Factory_Compiler_Settings(), block, *requests, pool);
    // Failure comes in two forms: an error in the result, or a status other than Done. The second
    // leaves the error text empty, so it can match neither a tree that parsed nor one refused with
    // a message.
    r.ok = status && *status == Read_Requests_Status::Done;
    if (!status)
        r.error = Error_Line(status.error());
    if (!r.ok)
        return r;
    // Pool indices count from one, so index 1 is strings[0]. An index of 0 would wrap to a huge
    // position, and at() throws there instead of reading a wrong string.
    for (uint32_t i = 0; i < block.request_count; ++i)
        r.oids << pool.strings.at(static_cast<size_t>((*requests)[i].pool_index[OID_Field] - 1));
    return r;
}

// Leaves the root open for the tail to close: two rows and "</SNMP_Agent_Access>" give OIDs 0 and
// 1. The last case passes more rows than there are records and puts a second root behind them, so
// a reader that stopped at the full table would miss the fault.
QByteArray Rows_Then(int rows, const QByteArray& tail)
{
    QByteArray xml = "<SNMP_Agent_Access>";
    for (int i = 0; i < rows; ++i)
        xml += "<row OID=\"" + QByteArray::number(i) + "\"/>";
    return xml + tail;
}

} // namespace

TEST(Read_Requests_For_Image, reads_the_rows_a_tree_reader_would_read)
{
    // No case states its expected outcome, since the tree reader supplies it. In "disabled rows",
    // for example, " n " and the empty Enable drop out and only OID 2 remains.
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"comment before the root", "<!--c--><r><row OID=\"1\"/></r>"},
        {"instruction before the root", "<?pi x?><r><row OID=\"1\"/></r>"},
        {"comment inside the DOCTYPE is not the root",
         "<!DOCTYPE r [<!--c--><?pi x?><!ELEMENT r ANY>]><r><row OID=\"1\"/></r><!--after-->"},
        {"nested elements, text, comments and instructions among rows",
         "<r> t <row OID=\"1\"><row OID=\"inner\"/></row><!--x--><?pi?><![CDATA[<row OID='c'/>]]><other OID=\"2\"/></r>"},
        {"entity in a value", "<!DOCTYPE r [<!ENTITY o \"1.3&#38;#38;6\">]><r><row OID=\"&o;.&lt;&amp;\"/></r>"},
        {"rows from an entity used twice",
         "<!DOCTYPE r [<!ENTITY rows \"<row OID='a'/><x><row OID='no'/></x>\">]><r>&rows;&rows;</r>"},
        {"an entity that opens the root",
         "<!DOCTYPE r [<!ENTITY c \"<!--c-->\">]><r>&c;<row OID=\"1\"/></r>"},
        {"value normalisation", "<r><row OID=\" a\tb\nc&#10;d&#9;e \"/></r>"},
        {"a default from the DOCTYPE",
         "<!DOCTYPE r [<!ATTLIST row OID CDATA \"d\" Enable CDATA \" y\">]><r><row/><row OID=\"x\"/></r>"},
        {"prefixed names are other attributes",
         "<r xmlns:p=\"urn:p\"><row p:OID=\"p\" OID=\"plain\"/><row p:Enable=\"N\" OID=\"on\"/></r>"},
        {"disabled rows", "<r><row Enable=\" n \" OID=\"1\"/><row Enable=\"y\" OID=\"2\"/><row Enable=\"\"/></r>"},
        {"empty and non-ASCII values", "<r><row OID=\"\"/><row OID=\"é€\"/></r>"},
        {"a fault after the rows", "<r><row OID=\"1\"/></r><extra/>"},
        {"a fault inside a row", "<r><row OID=\"1\" OID=\"2\"/></r>"},
        {"undeclared entity", "<!DOCTYPE r SYSTEM \"x.dtd\"><r><row OID=\"&u;\"/></r>"},
        {"external entity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><r>&e;</r>"},
        {"too many namespace declarations", [] {
             // The lambda is called on the spot to build one start tag with 300 declarations,
             // xmlns:n0="urn:0" up to xmlns:n299="urn:299".
             QByteArray xml = "<r";
             for (int i = 0; i < 300; ++i)
                 xml += " xmlns:n" + QByteArray::number(i) + "=\"urn:" + QByteArray::number(i) + "\"";
             return xml + "><row OID=\"1\"/></r>";
         }()},
        {"empty file", ""},
        {"a fault after more rows than records", Rows_Then(Request_Records + 1, "</SNMP_Agent_Access><x/>")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    for (const auto& c : cases) {
        // Each case overwrites the same path, so an error line that mentions the file reads alike
        // from both readers.
        Write_Test_File(path, c.file);
        const Rows_Read tree = Read_Through_Tree(path);
        const Rows_Read events = Read_Through_Events(path);
        EXPECT_EQ(events.ok, tree.ok) << c.name;
        EXPECT_EQ(events.error.toStdString(), tree.error.toStdString()) << c.name;
        // The joined text makes order and repeats count: "a|a" from an entity used twice differs
        // from "a".
        EXPECT_EQ(events.oids.join(u'|').toStdString(), tree.oids.join(u'|').toStdString()) << c.name;
    }
}
