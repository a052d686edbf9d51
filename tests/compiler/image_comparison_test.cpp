// Two images compared as the converter reads them: requests paired by what they ask, parameters
// by name, secrets never shown, and an image that is no configuration image refused by name.
#include "compiler_fixture.h"

#include "compiler/image_comparison.h"
#include "workspace/text_ids.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Compiles the rows in a project of its own, so the two sides of a comparison share no files. An
// empty par_gen leaves ParGen.xml out altogether, which gives the default parameter block instead
// of the block of an empty root element. A failed compile has already failed the test in Image()
// and yields an empty image.
QByteArray Image_Of(const QByteArray& rows, const QByteArray& par_gen = {})
{
    Compiler_Project p;
    if (!par_gen.isEmpty())
        p.Write_Par_Gen(par_gen);
    p.Write_Rows(rows);
    return p.Image();
}

// The number n goes into both the agent address and the OID, so different numbers are different
// requests and equal numbers are the same request. Position and community stay outside that
// identity: Row(4) and Row(4, "7") are one request with one edited field.
QByteArray Row(int n, const QByteArray& position = "0", const QByteArray& community = "public")
{
    return QByteArray(Editor_Row("10.0.0." + QByteArray::number(n), "1.3.6.1.2.1.1." + QByteArray::number(n) + ".0", "2",
                                 community))
        .replace("Position=\"0\"", "Position=\"" + position + "\"");
}

// The order of the numbers is the order of the records in the image, so {2, 3, 1} puts request 2
// in record 0.
QByteArray Rows(std::initializer_list<int> numbers)
{
    QByteArray rows;
    for (const int n : numbers)
        rows += Row(n);
    return rows;
}

// One address is spread over four elements, one for each part, as ParGen.xml holds it.
const QByteArray Ip_10 = "<SNMP_Agent_IP1>10</SNMP_Agent_IP1><SNMP_Agent_IP2>0</SNMP_Agent_IP2>"
                         "<SNMP_Agent_IP3>0</SNMP_Agent_IP3><SNMP_Agent_IP4>1</SNMP_Agent_IP4>";

// The four counts are independent of each other, and a difference in the parameter block raises
// none of them; it shows only in the summary.
struct Comparison_Case {
    const char* name;
    QByteArray old_rows, new_rows;
    QByteArray old_par_gen, new_par_gen;
    int added, removed, moved, changed;
    const char* summary; // with the default texts
};

} // namespace

TEST(Compare_Images, pairs_requests_by_what_they_ask)
{
    const QByteArray ten = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The pattern runs from the fourth element's tag to the "<" after its value, so only the last
    // part turns from 1 to 2.
    const QByteArray ip_2 = QByteArray(Ip_10).replace("<SNMP_Agent_IP4>1<", "<SNMP_Agent_IP4>2<");
    // Moves are judged by relative order, not by record number. Inserting row 11 at the top shifts
    // all ten records by one, yet nothing counts as moved; taking row 1 to the end shifts the
    // other nine, yet only one request does. Editing the agent changes the identity itself, so it
    // counts as one removal and one addition.
    const Comparison_Case cases[] = {
        {"the same project", ten, ten, {}, {}, 0, 0, 0, 0, "Same configuration: the two images are identical"},
        {"one row inserted at the top", ten, Row(11) + ten, {}, {}, 1, 0, 0, 0, "Requests added: 1"},
        {"one row removed in the middle", ten, Rows({1, 2, 3, 4, 6, 7, 8, 9, 10}), {}, {}, 0, 1, 0, 0,
         "Requests removed: 1"},
        {"one row moved to the end", ten, Rows({2, 3, 4, 5, 6, 7, 8, 9, 10, 1}), {}, {}, 0, 0, 1, 0,
         "Requests moved: 1"},
        {"a position edited", ten, QByteArray(ten).replace(Row(4), Row(4, "7")), {}, {}, 0, 0, 0, 1,
         "Requests changed: 1"},
        {"an agent edited is another request", Rows({1, 2}), Rows({1, 3}), {}, {}, 1, 1, 0, 0,
         "Requests added: 1, removed: 1"},
        {"a parameter only", ten, ten, Ip_10, ip_2, 0, 0, 0, 0, "SNMP side: IP address 10.0.0.1 -> 10.0.0.2"},
        {"requests and a parameter", Rows({1}), Rows({1, 2}), Ip_10, ip_2, 1, 0, 0, 0,
         "Requests added: 1; SNMP side: IP address 10.0.0.1 -> 10.0.0.2"},
    };
    const UI_Text_Table texts;
    for (const Comparison_Case& c : cases) {
        const Result<Image_Comparison> compared =
            Compare_Images(Image_Of(c.old_rows, c.old_par_gen), Image_Of(c.new_rows, c.new_par_gen));
        ASSERT_TRUE(compared) << c.name << ": " << Error_Line(compared.error()).toStdString();
        EXPECT_EQ(compared->Added(), c.added) << c.name;
        EXPECT_EQ(compared->Removed(), c.removed) << c.name;
        EXPECT_EQ(compared->Moved(), c.moved) << c.name;
        EXPECT_EQ(compared->Changed(), c.changed) << c.name;
        EXPECT_EQ(Comparison_Summary(*compared, texts).toStdString(), c.summary) << c.name;
    }
}

TEST(Compare_Images, names_each_changed_field_old_to_new_and_secrets_only_as_changed)
{
    // Request 2 differs in three ways at once: it goes from record 1 to record 0, its position
    // from 5 to 9, and its community changes. Both communities share the prefix searched for at
    // the end, so a leak of either one is found.
    const QByteArray old_rows = Row(1) + Row(2, "5", "s3cret-old");
    const QByteArray new_rows = Row(2, "9", "s3cret-new") + Row(1);
    const Result<Image_Comparison> compared = Compare_Images(Image_Of(old_rows), Image_Of(new_rows));
    ASSERT_TRUE(compared);
    ASSERT_EQ(compared->requests.size(), 1u) << "row 1 keeps its order against the edited one";
    const Request_Difference& d = compared->requests[0];
    EXPECT_EQ(d.identity, (Request_Identity{u"10.0.0.2"_s, 2, u"1.3.6.1.2.1.1.2.0"_s}));
    EXPECT_EQ(d.old_record, 1);
    EXPECT_EQ(d.new_record, 0);
    // The move is told by the two record numbers, so only the two edited fields are listed as
    // changes.
    ASSERT_EQ(d.changes.size(), 2u);
    EXPECT_STREQ(d.changes[0].key, "position");
    EXPECT_EQ(d.changes[0].old_value, u"5"_s);
    EXPECT_EQ(d.changes[0].new_value, u"9"_s);
    EXPECT_STREQ(d.changes[1].key, "community");
    EXPECT_TRUE(d.changes[1].secret);

    const QString report = Comparison_Report(*compared, UI_Text_Table());
    EXPECT_TRUE(report.contains(u"#1 -> #0 10.0.0.2 v2 \"1.3.6.1.2.1.1.2.0\""_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"Position: 5 -> 9"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"Community Name: changed (not shown)"_s)) << report.toStdString();
    // The JSON is a separate output path and could give away what the text report hides, so both
    // are searched.
    const QByteArray json = QJsonDocument(Comparison_Json(*compared)).toJson();
    for (const QString& shown : {report, QString::fromUtf8(json)})
        EXPECT_FALSE(shown.contains(u"s3cret"_s)) << shown.toStdString();
}

TEST(Compare_Images, of_two_like_requests_reports_the_one_edited)
{
    // Same agent, version and OID twice: a Get and a Set, say, at two positions.
    const QByteArray twice = Row(1, "10") + Row(1, "20");
    // Identity alone cannot pair these rows. The two with position 10 are alike and must be
    // matched first, which leaves 20 against 21 as the one difference, in record 1 on both sides.
    const Result<Image_Comparison> compared =
        Compare_Images(Image_Of(twice), Image_Of(Row(1, "10") + Row(1, "21")));
    ASSERT_TRUE(compared);
    ASSERT_EQ(compared->requests.size(), 1u);
    EXPECT_EQ(compared->requests[0].old_record, 1);
    EXPECT_EQ(compared->requests[0].new_record, 1);
    EXPECT_FALSE(compared->requests[0].moved);
}

TEST(Compare_Images, names_the_image_that_is_not_a_configuration_image)
{
    const QByteArray good = Image_Of(Rows({1}));
    // The default station name is all zero, so writing 'x' changes the sum of the block while the
    // stored checksum and the length stay as they were. The refusal can then come only from the
    // checksum.
    QByteArray bad_sum = good;
    bad_sum[Block(Station_Name_Offset)] = 'x';
    const QByteArray short_image = good.left(1000);
    struct Case {
        const char* name;
        QByteArray old_image, new_image;
        int text;
        const char* file;
    } const cases[] = {
        {"the new image's checksum", good, bad_sum, Text_New_Image_Checksum, "b.bin"},
        {"the old image's checksum", bad_sum, good, Text_Old_Image_Checksum, "a.bin"},
        {"the old image's length", short_image, good, Text_Old_Image_Layout, "a.bin"},
        {"the new image's length", good, short_image, Text_New_Image_Layout, "b.bin"},
    };
    for (const Case& c : cases) {
        // The file names are passed in only for the error, which must carry the name of the side
        // that was refused.
        const Result<Image_Comparison> compared = Compare_Images(c.old_image, c.new_image, u"a.bin"_s, u"b.bin"_s);
        ASSERT_FALSE(compared) << c.name;
        EXPECT_EQ(compared.error().Text_Index(), c.text) << c.name;
        EXPECT_EQ(compared.error().file.toStdString(), c.file) << c.name;
        EXPECT_FALSE(compared.error().Arguments().value(0).isEmpty()) << c.name << ": the reason is said";
    }
}
