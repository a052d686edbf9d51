/*
 * Turns the table of SNMP requests into an XML document and back, and decides which rows count.
 * Reading resets the table, then gives the root's children to successive rows, with fallback
 * values for missing attributes. Writing goes through one builder shared by the save and by the
 * byte count, so the size check measures the same document that is saved. Both stop at the first
 * blank IP address, through Leading_Run. A separate event pass over the file collects attributes
 * that come only from its DOCTYPE.
 */
#include "format/snmp_request_table.h"

#include "workspace/product_identity.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/xml_file.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr const char* Root_Name = "SNMP_Agent_Access";
constexpr const char* Row_Name = "row";

// The parser keeps the whitespace of an element that holds nothing else; for the table that is
// still only layout, not a row.
bool Is_Layout_Whitespace(const pugi::xml_node& node)
{
    // Only plain text nodes qualify, so a CDATA section of blanks still takes a row.
    if (node.type() != pugi::node_pcdata)
        return false;
    for (const char* c = node.value(); *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    return true;
}

void Fill_Row(SNMP_Request& row, const pugi::xml_node& node)
{
    const auto& fallbacks = SNMP_Fallback_Row().field;
    // Such a child still uses up a row, so the elements after it land one row further down.
    if (node.type() != pugi::node_element) {
        row.field = fallbacks;
        return;
    }
    // Rows written by this program carry the attributes in column order; the hint makes each
    // look-up start where the previous one ended.
    pugi::xml_attribute hint = node.first_attribute();
    for (int f = 0; f < SNMP_Field_Count; ++f) {
        const size_t i = static_cast<size_t>(f);
        // The search wraps round to the first attribute when nothing matches after the hint, so
        // attributes in another order are still found, only more slowly.
        const pugi::xml_attribute attribute = node.attribute(SNMP_Field_Name(f), hint);
        // An attribute that is present but empty gives an empty text; the fallback is only for an
        // absent one.
        row.field[i] = attribute ? QString::fromUtf8(attribute.value()) : fallbacks[i];
    }
}

void Build_Document(const SNMP_Request_Table& table, pugi::xml_document& doc)
{
    pugi::xml_node root = doc.append_child(Root_Name);
    // The comment follows the root element because SNMP_Table_From_Document takes a comment ahead
    // of it as the root and would read no rows.
    doc.append_child(pugi::node_comment).set_value(Project_File_Comment);
    const int run = table.Leading_Run();
    for (int r = 0; r < run; ++r) {
        const SNMP_Request& request = table.rows[static_cast<size_t>(r)];
        pugi::xml_node row = root.append_child(Row_Name);
        for (int f = 0; f < SNMP_Field_Count; ++f) {
            const size_t i = static_cast<size_t>(f);
            const QByteArray value = request.field[i].toUtf8();
            row.append_attribute(SNMP_Field_Name(f)).set_value(value.constData());
        }
    }
}

} // namespace

const SNMP_Request& SNMP_Fallback_Row()
{
    static const SNMP_Request row = [] {
        SNMP_Request out;
        for (int f = 0; f < SNMP_Field_Count; ++f)
            out.field[static_cast<size_t>(f)] = QString::fromLatin1(SNMP_Column_Of(f).fallback);
        return out;
    }();
    return row;
}

SNMP_Request_Table::SNMP_Request_Table()
{
    Reset();
}

void SNMP_Request_Table::Reset()
{
    // Also restores the full row count, whatever size the public vector had before.
    rows.assign(SNMP_Table_Rows, SNMP_Request{});
    for (SNMP_Request& row : rows)
        row[SNMP_Field::Enable] = QStringLiteral("Y");
}

int SNMP_Request_Table::Leading_Run() const
{
    int run = 0;
    // With addresses in rows 1, 2 and 4 the run is 2: row 4 is not saved, and
    // Rows_After_End_In_Use counts it.
    const int count = static_cast<int>(std::min<size_t>(rows.size(), SNMP_Table_Rows));
    while (run < count && !Is_Blank(rows[static_cast<size_t>(run)][SNMP_Field::IP_Address]))
        ++run;
    return run;
}

int SNMP_Request_Table::Rows_After_End_In_Use() const
{
    // Enable alone is no work of the user's: a reset row holds "Y" there, an inserted row nothing.
    const auto in_use = [](const SNMP_Request& row) {
        // Skipping index 0 leaves out Enable, so Enable must stay the first column.
        return std::any_of(row.field.begin() + 1, row.field.end(), [](const QString& t) { return !Is_Blank(t); });
    };
    const int count = static_cast<int>(std::min<size_t>(rows.size(), SNMP_Table_Rows));
    return static_cast<int>(std::count_if(rows.begin() + Leading_Run(), rows.begin() + count, in_use));
}

Result<SNMP_Table_File> Load_SNMP_Table(SNMP_Request_Table& table, const QString& path)
{
    // Done ahead of both early returns, so neither a missing nor an unreadable file leaves rows of
    // an earlier load.
    table.Reset();
    if (!QFileInfo::exists(path))
        return SNMP_Table_File{};
    pugi::xml_document doc;
    if (Result<void> parsed = Load_Xml_File(path, doc); !parsed)
        return parsed.error();
    return SNMP_Table_From_Document(table, doc);
}

SNMP_Table_File SNMP_Table_From_Document(SNMP_Request_Table& table, const pugi::xml_document& doc)
{
    table.Reset();
    // A comment or processing instruction ahead of the root element is taken as the root: it
    // has no children, so the table stays as reset.
    const pugi::xml_node root = First_Top_Level_Node(doc);
    SNMP_Table_File file;
    file.first_node_not_root = root.type() != pugi::node_element;
    size_t r = 0;
    // Children beyond the table's last row are ignored without an error.
    for (pugi::xml_node child = root.first_child(); child && r < table.rows.size(); child = child.next_sibling()) {
        if (Is_Layout_Whitespace(child))
            continue;
        Fill_Row(table.rows[r], child);
        ++r;
    }
    return file;
}

namespace {

// Rows are the elements inside the root.
class Default_Finder final : public Xml_Events {
public:
    void Start_Element(const Xml_Start_Tag& tag) override
    {
        // The root is depth 1 and its rows depth 2. Deeper elements must still be counted, since
        // End_Element takes one off for each.
        if (++depth_ != 2)
            return;
        ++row_;
        // Defaulted attributes are the last ones of the tag: with 22 attributes, 2 of them
        // defaulted, this visits indexes 20 and 21.
        for (int k = tag.Attribute_Count() - tag.Defaulted_Count(); k < tag.Attribute_Count(); ++k) {
            const QString name = QString::fromUtf8(tag.Attribute(k).name);
            auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.name == name; });
            if (it == found.end())
                it = found.insert(found.end(), Found{name, {}});
            // Each entry gets a row as soon as it is made, so SNMP_Doctype_Defaults can read
            // rows[0] unchecked.
            it->rows.push_back(row_);
        }
    }
    void End_Element() override { --depth_; }

    struct Found {
        QString name;
        std::vector<int> rows;
    };
    std::vector<Found> found;

private:
    int depth_ = 0;
    int row_ = 0;
};

} // namespace

QStringList SNMP_Doctype_Defaults(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    Default_Finder finder;
    // A failure part way through also discards what was found up to then.
    if (!Read_Xml_File_Events(path, finder))
        return {};
    QStringList texts;
    for (const Default_Finder::Found& f : finder.found) {
        // Rows 3 and 4 give "rows 3, 4"; rows 1, 2, 5, 8 and 9 give "rows 1, 2 and 3 more".
        QString rows = QStringLiteral("row%1 %2").arg(f.rows.size() > 1 ? QStringLiteral("s") : QString()).arg(f.rows[0]);
        if (f.rows.size() > 1)
            rows += QStringLiteral(", %1").arg(f.rows[1]);
        if (f.rows.size() > 2)
            rows += QStringLiteral(" and %1 more").arg(f.rows.size() - 2);
        texts << f.name + QStringLiteral(": ") + rows;
    }
    return texts;
}

QByteArray SNMP_Table_Bytes(const SNMP_Request_Table& table)
{
    pugi::xml_document doc;
    Build_Document(table, doc);
    return Xml_Bytes(doc);
}

qint64 SNMP_Table_Size_Bound(const SNMP_Request_Table& table)
{
    // A character takes at most 3 bytes, a reference (&quot; &#xD;) at most 6.
    qint64 bytes = 256;
    const int run = table.Leading_Run();
    // For each field the 4 covers a space, the equals sign and two quotes; a value of 8 characters
    // adds 48 and the name its own length.
    for (int r = 0; r < run; ++r) {
        bytes += 16;
        for (int f = 0; f < SNMP_Field_Count; ++f)
            bytes += 4 + qstrlen(SNMP_Field_Name(f)) + 6 * table.rows[static_cast<size_t>(r)].field[static_cast<size_t>(f)].size();
    }
    return bytes;
}

bool SNMP_Table_Too_Large(const SNMP_Request_Table& table)
{
    // The bound counts every character as a reference; only near the limit is the file measured.
    return SNMP_Table_Size_Bound(table) > SNMP_Table_Byte_Limit && SNMP_Table_Bytes(table).size() > SNMP_Table_Byte_Limit;
}

Result<void> Save_SNMP_Table(const SNMP_Request_Table& table, const QString& path)
{
    // Checked before anything is written, so a refused save leaves the existing file as it was.
    if (SNMP_Table_Too_Large(table))
        return Text_Error(path, Text_Requests_Too_Large, {QString::number(SNMP_Table_Byte_Limit)});
    pugi::xml_document doc;
    Build_Document(table, doc);
    return Save_Xml_File_Inside(doc, QFileInfo(path).path(), path);
}
