/*
 * Tests reading XML from bytes into a pugixml tree and writing such a tree back. Small helpers
 * generate input of a chosen size, and Parse_Error turns a refusal into the sentence a user would
 * see, so the tables can check its place and wording. The first tests cover refusals, for bad form
 * and for excessive size, and the next ones show that input just inside the limits is read. The
 * last ones compare trees through Xml_Bytes, parse written bytes again, and check that a refused
 * save leaves the existing file alone.
 */
#include "support/qstring_printer.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "workspace/ui_text_table.h"
#include "workspace/xml_file.h"

#include <QTemporaryDir>
#include <cstring>
#include <iterator>
#include <gtest/gtest.h>

namespace {

// Returns an empty string when the bytes are accepted, which fails the callers' checks, as they
// look for text in it. It also checks that a refusal leaves nothing in the document.
QString Parse_Error(const QByteArray& bytes)
{
    pugi::xml_document doc;
    const Result<void> parsed = Parse_Xml_Bytes(bytes, QStringLiteral("f.xml"), doc);
    if (parsed)
        return QString();
    EXPECT_FALSE(doc.first_child()) << "a refused document leaves no tree";
    return Error_Sentence(parsed.error(), UI_Text_Table());
}

// Attributes(2) gives ' a0="" a1=""'. The names differ, so a refusal is due to the number and not
// to a duplicate, and the leading blank lets the result follow an element name directly.
QByteArray Attributes(int count)
{
    QByteArray attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    return attributes;
}

// " d0 CDATA 'x' d1 CDATA 'x' ...": attributes an ATTLIST gives by default.
QByteArray Defaults(int count)
{
    // The names start with d, so they do not clash with those from Attributes when one element has
    // both.
    QByteArray defaults;
    for (int i = 0; i < count; ++i)
        defaults += " d" + QByteArray::number(i) + " CDATA 'x'";
    return defaults;
}

// The numbered names make each one a new declaration: Entity_Declarations(2) declares e0 and e1.
QByteArray Entity_Declarations(int count)
{
    QByteArray declarations;
    for (int i = 0; i < count; ++i)
        declarations += "<!ENTITY e" + QByteArray::number(i) + " 'x'>";
    return declarations;
}

// Puts a zero byte after each character, so "<r/>" becomes the eight bytes 3C 00 72 00 2F 00 3E
// 00. It adds no byte-order mark; callers that want one put FF FE in front.
QByteArray Utf16_Le(const char* ascii)
{
    QByteArray out;
    for (const char* c = ascii; *c; ++c)
        out += QByteArray(1, *c) + QByteArray(1, '\0');
    return out;
}

} // namespace

// Each case breaks one rule and states the line the message has to give. Where an entity is at
// fault and the document has two lines, that is the line of the reference, not of the declaration.
TEST(Parse_Xml_Bytes, refuses_what_is_not_well_formed_and_says_where)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* where;
        // Left empty where only the place matters: every string contains the empty one, so that
        // check then passes.
        const char* says = "";
    };
    const Case cases[] = {
        {"character reference to NUL in a value", "<r>\n<row OID=\"1.3&#0;.6.1\"/></r>", "line 2"},
        {"character reference to NUL in text", "<r>ab&#0;cd</r>", "line 1"},
        {"undefined entity", "<r>\n\n<n>&undef;</n></r>", "line 3", "undef"},
        {"undefined entity in a value", "<r a=\"&undef;\"/>", "line 1", "undef"},
        {"< in a value", "<r a=\"a<b\"/>", "line 1"},
        {"bare &", "<r>a & b</r>", "line 1"},
        {"attribute without a value", "<r>\n<row Enable/></r>", "line 2"},
        {"-- in a comment", "<r><!-- a -- b --></r>", "line 1"},
        {"]]> in text", "<r>a]]>b</r>", "line 1"},
        {"control character", "<r>a\x01</r>", "line 1"},
        {"U+FFFE", "<r>\xEF\xBF\xBE</r>", "line 1"},
        {"U+FFFF in a value", "<r a=\"\xEF\xBF\xBF\"/>", "line 1"},
        {"DOCTYPE after the root", "<r/>\n<!DOCTYPE r>", "line 2"},
        {"DOCTYPE twice", "<!DOCTYPE r>\n<!DOCTYPE r><r/>", "line 2"},
        {"XML declaration after the root", "<r/>\n<?xml version=\"1.0\"?>", "line 2"},
        {"XML declaration after a comment", "<!-- c --><?xml version=\"1.0\"?><r/>", "line 1"},
        {"XML version 2.0", "<?xml version=\"2.0\"?><r/>", "line 1"},
        {"UTF-16 without a byte-order mark", Utf16_Le("<r/>"), "line 1"},
        {"second root element", "<r/>\n<r/>", "line 2"},
        {"duplicate attribute", "<r>\n<row a=\"1\" b=\"2\" a=\"3\"/></r>", "line 2"},
        {"byte that is not UTF-8", "<r>\n<row Mnemonic=\"Citt\xE0\"/></r>", "line 2"},
        {"encoded surrogate", "<r a=\"\xED\xA0\x80\"/>", "line 1"},
        // Files come from other people: nothing outside the file is read.
        {"external entity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>\n<r>&e;</r>", "line 2",
         "external entities are not read"},
        {"external parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/p.dtd\"> %p;]><r/>",
         "line 1", "external entities are not read"},
        {"entity the file does not declare, beside an external DTD",
         "<!DOCTYPE r SYSTEM \"r.dtd\">\n<r>&e;</r>", "line 2", "external declarations are not read"},
        {"entity that refers to itself", "<!DOCTYPE r [<!ENTITY e \"a&e;\">]><r>&e;</r>", "line 1"},
        {"entity that expands to a mismatched tag", "<!DOCTYPE r [<!ENTITY e \"<a>\">]><r>&e;</r>", "line 1"},
    };
    for (const Case& c : cases) {
        const QString error = Parse_Error(c.bytes);
        EXPECT_TRUE(error.startsWith(QStringLiteral("f.xml: "))) << c.name << ": " << std::string();
        EXPECT_TRUE(error.contains(QStringLiteral("(") + QLatin1String(c.where) + QStringLiteral(", column ")))
            << c.name << ": " << std::string();
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << c.name << ": " << std::string();
    }
}

// Small files can ask for a great deal of work, through entities, defaults, nesting or sheer
// numbers. Each case crosses one bound and expects the message for that bound, so that the file is
// refused for the intended reason.
TEST(Parse_Xml_Bytes, refuses_files_made_to_be_slow_to_read)
{
    // Entity a is ten characters, and each of b to k refers ten times to the letter before it. So
    // b stands for 100 characters and k for 10 to the power 11, from a file of less than 1 KB.
    QByteArray entities = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'k'; ++c) {
        entities += QByteArray("<!ENTITY ") + c + " \"";
        // c - 1 is an int, so it is turned back into a char to append the letter and not a number.
        for (int i = 0; i < 10; ++i)
            entities += QByteArray("&") + char(c - 1) + ";";
        entities += "\">";
    }
    // Two declarations on each of 150 nested elements make 300 in scope, past 256, while each
    // element stays under its own limit of 8 and the depth stays under 256. The elements are never
    // closed, so the bound has to be noticed before the end of the input.
    QByteArray namespaces = "<r>";
    for (int i = 0; i < 150; ++i)
        namespaces += "<e xmlns:p" + QByteArray::number(i) + "=\"u\" xmlns:q" + QByteArray::number(i) + "=\"u\">";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // Some numbers behind the cases: the comment with the quote is 10 characters long, so the
    // element starts at column 11. The root is level 1, so the 256th <a> is level 257, and its ">"
    // stands at column 256 * 3 = 768. The entity that adds levels reaches 1 + 100 + 200 = 301.
    // Defaults and written attributes make 1000 + 25 = 1025, one too many.
    const Case cases[] = {
        {"100,000 attributes in one element", "<r>\n<row" + Attributes(100000) + "/></r>",
         "more than 1024 attributes in one element, more than this program reads (line 2, column 1)"},
        {"just over the limit", "<r" + Attributes(1025) + "/>", "(line 1, column 1)"},
        {"hidden from a naive count by a quote in a comment", "<!-- \" --><r" + Attributes(1025) + "/>",
         "(line 1, column 11)"},
        {"in UTF-16", "\xFF\xFE" + Utf16_Le(("<r" + Attributes(1025) + "/>").constData()), "(line 1, column 1)"},
        {"in an entity's replacement text",
         "<!DOCTYPE r [<!ENTITY e '<x" + Attributes(1025) + "/>'>]><r>&e;</r>", "in one value"},
        {"namespace declarations that a DOCTYPE adds to every element",
         "<!DOCTYPE r [<!ATTLIST r" + QByteArray(" xmlns:a CDATA 'u'").repeated(9) + ">]><r/>",
         "more than 8 namespace declarations"},
        {"namespace declarations piled up by nesting", namespaces, "more than 256 namespace declarations in scope"},
        {"entities that multiply", entities + "]><r>&k;</r>", "entity reference loop|expand to more than"},
        {"one large entity used many times",
         "<!DOCTYPE r [<!ENTITY e '" + QByteArray(100000, 'x') + "'>]>\n<r>\n  " + QByteArray("&e;").repeated(100)
             + "</r>",
         "more than this program reads (line 3, column"},
        {"one large entity in attribute values",
         "<!DOCTYPE r [<!ENTITY e '" + QByteArray(100000, 'x') + "'>]>\n<r>" + QByteArray("<row a='&e;'/>").repeated(100)
             + "</r>",
         "expand to more than"},
        {"defaults that multiply with the elements",
         "<!DOCTYPE r [<!ATTLIST row" + Defaults(1000) + ">]>\n<r>" + QByteArray("<row/>").repeated(2000) + "</r>",
         "expand to more than"},
        {"more defaults for one element than it may have", "<!DOCTYPE r [<!ATTLIST r" + Defaults(1025) + ">]><r/>",
         "more than 1024 attribute defaults"},
        {"defaults and written attributes together",
         "<!DOCTYPE r [<!ATTLIST row" + Defaults(1000) + ">]>\n<r>\n<row" + Attributes(25) + "/></r>",
         "more than 1024 attributes in one element, more than this program reads (line 3, column 1)"},
        {"too many declarations", "<!DOCTYPE r [" + Entity_Declarations(10001) + "]><r/>",
         "more than 10000 declarations"},
        // The parser itself has no depth limit for huge documents: 9 million levels took 1 GB.
        {"elements nested past 256 levels", "<r>\n" + QByteArray("<a>").repeated(100000),
         "more than 256 levels of nested elements, more than this program reads (line 2, column 768)"},
        {"levels that an entity adds", "<!DOCTYPE r [<!ENTITY e '" + QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200)
             + "'>]><r>" + QByteArray("<b>").repeated(100) + "&e;" + QByteArray("</b>").repeated(100) + "</r>",
         "more than 256 levels of nested elements"},
    };
    for (const Case& c : cases) {
        const QString error = Parse_Error(c.bytes);
        bool found = false;
        // A "|" in the expected text separates alternatives, of which one is enough: the
        // multiplying entities may be stopped as a loop or by their size.
        for (const QString& says : QString::fromLatin1(c.says).split(QLatin1Char('|')))
            found = found || error.contains(says);
        EXPECT_TRUE(found) << c.name << ": " << error.toStdString();
    }
}

// The bounds above must not turn away a file that is merely long. This one has many plain rows,
// each with 100 attributes.
TEST(Parse_Xml_Bytes, reads_valid_files_past_the_parsers_own_10_mb)
{
    // The parser alone gave "internal error: Huge input lookup" near the end of such a file.
    const QByteArray row = "<row" + Attributes(100) + "/>\n";
    // A row is 697 bytes, so the division gives 15781 rows, just under 11 MB and still past the
    // parser's 10 MB.
    const QByteArray rows = "<r>\n" + row.repeated(11 * 1000 * 1000 / row.size()) + "</r>";
    pugi::xml_document doc;
    QString error;
    EXPECT_TRUE(Parse_Xml_Bytes(rows, QStringLiteral("f.xml"), doc).has_value()) << std::string();
}

// The counterpart of the refusals: three documents at or below the limits have to be read, with
// their content complete.
TEST(Parse_Xml_Bytes, reads_entities_and_defaults_within_the_bounds)
{
    // 500 KB of expansion, under the allowance of 1 MiB that every file has.
    const QByteArray entity = "<!DOCTYPE r [<!ENTITY e '" + QByteArray(1000, 'x') + "'>]><r a='&e;'>"
        + QByteArray("&e;").repeated(499) + "</r>";
    pugi::xml_document doc;
    QString error;
    ASSERT_TRUE(Parse_Xml_Bytes(entity, QStringLiteral("f.xml"), doc).has_value()) << std::string();
    // 499 references in the text at 1000 characters each; the 500th is in the attribute and does
    // not count here.
    EXPECT_EQ(std::strlen(doc.child("r").child_value()), 499000u);

    // 1024 attributes in all, defaults included; declarations up to the limit.
    const QByteArray defaults = "<!DOCTYPE r [" + Entity_Declarations(9999) + "<!ATTLIST row" + Defaults(1000)
        + ">]><r><row" + Attributes(24) + "/></r>";
    ASSERT_TRUE(Parse_Xml_Bytes(defaults, QStringLiteral("f.xml"), doc).has_value()) << std::string();
    // 1000 defaults and 24 written attributes. The same doc held the entity document before, and
    // child("r") finds the first r, so the count is right only if parsing replaced the old tree.
    EXPECT_EQ(std::distance(doc.child("r").child("row").attributes_begin(), doc.child("r").child("row").attributes_end()),
              1024);

    // 256 levels, the root's included.
    const QByteArray deep = "<r>" + QByteArray("<a>").repeated(255) + QByteArray("</a>").repeated(255) + "</r>";
    EXPECT_TRUE(Parse_Xml_Bytes(deep, QStringLiteral("f.xml"), doc).has_value()) << std::string();
}

// Writes each parsed tree back and compares the bytes, which shows nodes, order and whitespace in
// one string. The expected text is therefore in the writer's form: a tab in a value appears as
// &#09;, however the input wrote it.
TEST(Parse_Xml_Bytes, builds_the_tree_the_readers_walk)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray tree; // as written back
    };
    // In the entity case, &#38; becomes "&" when the declaration is read, so the replacement text
    // is x&amp;y. Using the entity parses that again, to x&y, which the writer gives as x&amp;y.
    // In the case of normalised values, a literal tab or line end turns into a blank, while one
    // given as a reference stays.
    const Case cases[] = {
        {"declaration and DOCTYPE are not nodes, comments and instructions are",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!-- in the DTD --><?in dtd?>]>\n<!--c-->\n<?p d?>\n<r/>\n<!--after-->",
         "<!--c--><?p d?><r/><!--after-->"},
        {"layout between elements is dropped, the whitespace of a leaf is kept",
         "<r>\n  <a> </a>\n  <b>\t</b>\n  <c/>\n  <!--x-->  \n</r>", "<r><a> </a><b>\t</b><c/><!--x--></r>"},
        {"text around a child is kept as it stands", "<r> a <b/> c </r>", "<r> a <b/> c </r>"},
        {"text made of pieces is one node", "<r>a&amp;b&#65;&#x42;&lt;</r>", "<r>a&amp;bAB&lt;</r>"},
        {"CDATA", "<r><![CDATA[<x>&]]>t</r>", "<r><![CDATA[<x>&]]>t</r>"},
        {"internal entities in text and values", "<!DOCTYPE r [<!ENTITY e \"x&#38;amp;y\"><!ENTITY f \"&e;!\">]>"
                                                 "<r a=\"&f;\">&f;&e;</r>",
         "<r a=\"x&amp;y!\">x&amp;y!x&amp;y</r>"},
        {"an entity holding markup", "<!DOCTYPE r [<!ENTITY e \"<b c='1'>t</b>\">]><r>&e;&e;</r>",
         "<r><b c=\"1\">t</b><b c=\"1\">t</b></r>"},
        {"line ends become LF, references keep CR", "<r>a\r\nb\rc&#13;</r>", "<r>a\nb\nc&#13;</r>"},
        {"values are normalised, references kept", "<r a=\"x\ty\nz\" b=\"&#9;&#10;&#13;\"/>",
         "<r a=\"x y z\" b=\"&#09;&#10;&#13;\"/>"},
        {"namespace declarations stay attributes", "<p:r xmlns:p=\"u\" xmlns=\"v\" p:a=\"1\"/>",
         "<p:r xmlns:p=\"u\" xmlns=\"v\" p:a=\"1\"/>"},
        {"declared encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Citt\xE0</r>",
         "<r>Citt\xC3\xA0</r>"},
        {"UTF-16 with a byte-order mark", "\xFF\xFE" + Utf16_Le("<r a=\"1\"/>"), "<r a=\"1\"/>"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF<r/>", "<r/>"},
        {"1024 attributes", "<r" + Attributes(1024) + "/>", "<r" + Attributes(1024) + "/>"},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        QString error;
        ASSERT_TRUE(Parse_Xml_Bytes(c.bytes, QStringLiteral("f.xml"), doc).has_value()) << c.name << ": "
                                                                                  << std::string();
        EXPECT_EQ(Xml_Bytes(doc), c.tree) << c.name;
    }
}

// A reference can make a parser deliver text in pieces, and this text has 300,000 of them.
// pugixml's text() looks at one text node only, so the comparison fails unless the pieces were
// joined into one.
TEST(Parse_Xml_Bytes, reads_a_long_text_whole)
{
    // Seven bytes per repeat, 2.1 million in all, which become 900,000 characters once read.
    const QByteArray text = QByteArray("ab&amp;").repeated(300000);
    pugi::xml_document doc;
    QString error;
    ASSERT_TRUE(Parse_Xml_Bytes("<r>" + text + "</r>", QStringLiteral("f.xml"), doc).has_value()) << std::string();
    EXPECT_EQ(std::string(doc.first_child().text().get()), QByteArray("ab&").repeated(300000).toStdString());
}

// A reader turns CR into LF in text, and tab and line ends into blanks in values, so the writer
// has to give these as references. The test checks the exact bytes first, then that parsing them
// restores the original strings.
TEST(Xml_Bytes, writes_what_a_reader_would_change_as_references)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("r");
    root.append_attribute("a").set_value("1\t2\n3\r4 \"<&>'");
    root.text().set("x\ry\nz\t<&>]]>");
    const QByteArray bytes = Xml_Bytes(doc);
    // Values and text differ: tab and LF are references in the value but stand as they are in the
    // text, where a reader keeps them. ">" is escaped only in the text, so "]]>" cannot appear
    // there.
    EXPECT_EQ(bytes, "<r a=\"1&#09;2&#10;3&#13;4 &quot;&lt;&amp;>'\">x&#13;y\nz\t&lt;&amp;&gt;]]&gt;</r>");

    pugi::xml_document again;
    QString error;
    ASSERT_TRUE(Parse_Xml_Bytes(bytes, QStringLiteral("f.xml"), again).has_value()) << std::string();
    EXPECT_STREQ(again.first_child().attribute("a").value(), root.attribute("a").value());
    EXPECT_STREQ(again.first_child().text().get(), root.text().get());
}

// Puts a bad character in a value or in the text, and expects an error that names the file, the
// place and the character. The six cases share one path whose content must survive each attempt.
TEST(Save_Xml_File, refuses_a_character_xml_cannot_hold_and_keeps_the_old_file)
{
    struct Case {
        const char* name;
        const char* attribute;
        const char* text;
        const char* says;
    };
    // ED B0 80 would encode U+DC00, half of a surrogate pair, which UTF-8 does not allow alone. E0
    // announces a longer sequence, but nothing follows it.
    const Case cases[] = {
        {"control character in a value", "a\x01", "", "the value of a in <r> holds the character U+0001"},
        {"escape in text", "", "\x1B[0m", "the text of <r> holds the character U+001B"},
        {"U+FFFE", "", "\xEF\xBF\xBE", "U+FFFE"},
        {"U+FFFF", "\xEF\xBF\xBF", "", "U+FFFF"},
        {"lone surrogate", "", "\xED\xB0\x80", "not UTF-8"},
        {"byte that is not UTF-8", "\xE0", "", "the byte 0xe0, which is not UTF-8"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.xml"));
    Write_Test_File(path, "<old/>");
    for (const Case& c : cases) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("r");
        // A case fills either the value or the text and leaves the other empty, so the message can
        // only come from the filled one.
        root.append_attribute("a").set_value(c.attribute);
        root.text().set(c.text);
        const Result<void> saved = Save_Xml_File(doc, path);
        ASSERT_FALSE(saved) << c.name;
        EXPECT_EQ(saved.error().file, path) << c.name;
        const std::string text = saved.error().Text().toStdString();
        EXPECT_TRUE(saved.error().Text().startsWith(QStringLiteral("not saved: "))) << c.name << ": " << text;
        EXPECT_TRUE(saved.error().Text().contains(QLatin1String(c.says))) << c.name << ": " << text;
        // Checked after each case, so the one that damaged the file is named.
        EXPECT_EQ(Read_Test_File(path), "<old/>") << c.name;
    }

    pugi::xml_document fine;
    // The other side of the rule: a character beyond 16 bits, U+FFFD, which is next to the refused
    // U+FFFE, and the three control characters XML does allow.
    fine.append_child("r").text().set("\xF0\x9F\x94\xA7 \xEF\xBF\xBD\t\r\n");
    EXPECT_TRUE(Succeeded(Save_Xml_File(fine, path)));
}
