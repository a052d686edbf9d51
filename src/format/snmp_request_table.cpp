#include "format/snmp_request_table.h"

#include "workspace/product_identity.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/xml_file.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

constexpr const char* Root_Name = "SNMP_Agent_Access";
constexpr const char* Row_Name = "row";

// Fills the table while the file is read. The first node at document level is the root: a comment or
// processing instruction there has no children, so the table stays as reset. Every child of the root
// takes a row, an element with its attributes and any other node with the fallbacks, except
// whitespace between them, which is layout; text that comes in pieces is one node.
class Table_Reader final : public Xml_Events {
public:
    explicit Table_Reader(SNMP_Request_Table& table) : table_(table) {}

    bool First_Node_Not_Root() const { return root_seen_ && !root_is_element_; }

    void Start_Element(const Xml_Start_Tag& tag) override
    {
        if (depth_++ == 0) {
            Root_Seen(true);
            return;
        }
        if (depth_ != 2 || !root_is_element_)
            return;
        End_Text();
        if (SNMP_Request* row = Next_Row())
            Fill_Row(*row, tag);
    }

    void End_Element() override
    {
        if (depth_ == 1)
            End_Text();
        --depth_;
    }

    void Text(std::string_view text) override
    {
        if (In_Root())
            text_is_row_ = text_is_row_ || text.find_first_not_of(" \t\r\n") != std::string_view::npos;
    }

    void Cdata(std::string_view) override { Other_Node(); }

    void Comment(const char*) override
    {
        if (depth_ == 0)
            Root_Seen(false);
        else
            Other_Node();
    }

    void Processing_Instruction(const char*, const char*) override
    {
        if (depth_ == 0)
            Root_Seen(false);
        else
            Other_Node();
    }

private:
    bool In_Root() const { return depth_ == 1 && root_is_element_; }

    void Root_Seen(bool element)
    {
        if (root_seen_)
            return;
        root_seen_ = true;
        root_is_element_ = element;
    }

    // The fallbacks stand for every attribute the row does not have.
    void Fill_Row(SNMP_Request& row, const Xml_Start_Tag& tag)
    {
        std::array<std::string_view, SNMP_Field_Count> values{};
        // Rows written by this program carry the attributes in column order: guessing the next column
        // first makes that one comparison per attribute.
        int next = 0;
        for (int k = 0, n = tag.Attribute_Count(); k < n; ++k) {
            const Xml_Attribute_View a = tag.Attribute(k);
            // "p:Enable" is not "Enable".
            if (!a.prefix.empty())
                continue;
            int f = next < SNMP_Field_Count && a.name == SNMP_Field_Name(next) ? next : -1;
            for (int j = 0; f < 0 && j < SNMP_Field_Count; ++j)
                if (a.name == SNMP_Field_Name(j))
                    f = j;
            if (f < 0)
                continue;
            // The parser refuses a name twice in one tag; were one let through, the first would count.
            if (!values[static_cast<size_t>(f)].data())
                values[static_cast<size_t>(f)] = a.value.data() ? a.value : std::string_view("", 0);
            next = f + 1;
        }
        const auto& fallbacks = SNMP_Fallback_Row().field;
        for (size_t i = 0; i < values.size(); ++i) {
            if (!values[i].data()) {
                row.field[i] = fallbacks[i];
                continue;
            }
            // Most columns repeat the row above ("Y", "Int", "SHA"...): the same bytes share its text
            // instead of making it again.
            Last_Value& last = last_[i];
            if (!last.read || last.bytes != values[i]) {
                last.read = true;
                last.bytes.assign(values[i]);
                last.text = QString::fromUtf8(values[i].data(), static_cast<qsizetype>(values[i].size()));
            }
            row.field[i] = last.text;
        }
    }

    SNMP_Request* Next_Row() { return next_row_ < table_.rows.size() ? &table_.rows[next_row_++] : nullptr; }

    void Other_Node()
    {
        if (!In_Root())
            return;
        End_Text();
        if (SNMP_Request* row = Next_Row())
            row->field = SNMP_Fallback_Row().field;
    }

    // The text before another node or the root's end tag.
    void End_Text()
    {
        if (!text_is_row_)
            return;
        text_is_row_ = false;
        if (SNMP_Request* row = Next_Row())
            row->field = SNMP_Fallback_Row().field;
    }

    struct Last_Value {
        bool read = false;
        std::string bytes;
        QString text;
    };

    SNMP_Request_Table& table_;
    std::array<Last_Value, SNMP_Field_Count> last_;
    size_t next_row_ = 0;
    int depth_ = 0;
    bool root_seen_ = false;
    bool root_is_element_ = false;
    bool text_is_row_ = false;
};

void Build_Document(const SNMP_Request_Table& table, pugi::xml_document& doc)
{
    pugi::xml_node root = doc.append_child(Root_Name);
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
    rows.assign(SNMP_Table_Rows, SNMP_Request{});
    for (SNMP_Request& row : rows)
        row[SNMP_Field::Enable] = QStringLiteral("Y");
}

int SNMP_Request_Table::Leading_Run() const
{
    int run = 0;
    const int count = static_cast<int>(std::min<size_t>(rows.size(), SNMP_Table_Rows));
    while (run < count && !Is_Blank(rows[static_cast<size_t>(run)][SNMP_Field::IP_Address]))
        ++run;
    return run;
}

int SNMP_Request_Table::Rows_After_End_In_Use() const
{
    // Enable alone is no work of the user's: a reset row holds "Y" there, an inserted row nothing.
    const auto in_use = [](const SNMP_Request& row) {
        return std::any_of(row.field.begin() + 1, row.field.end(), [](const QString& t) { return !Is_Blank(t); });
    };
    const int count = static_cast<int>(std::min<size_t>(rows.size(), SNMP_Table_Rows));
    return static_cast<int>(std::count_if(rows.begin() + Leading_Run(), rows.begin() + count, in_use));
}

Result<SNMP_Table_File> Load_SNMP_Table(SNMP_Request_Table& table, const QString& path)
{
    table.Reset();
    if (!QFileInfo::exists(path))
        return SNMP_Table_File{};
    return Read_SNMP_Table(table, path, {});
}

Result<SNMP_Table_File> Read_SNMP_Table(SNMP_Request_Table& table, const QString& path,
                                        std::initializer_list<Xml_Events*> also)
{
    table.Reset();
    Table_Reader reader(table);
    if (Result<void> parsed = Read_Xml_File_Events(path, reader, also); !parsed) {
        // The rows before the fault were read already.
        table.Reset();
        return parsed.error();
    }
    SNMP_Table_File file;
    file.first_node_not_root = reader.First_Node_Not_Root();
    return file;
}

namespace {

// Rows are the elements inside the root.
class Default_Finder final : public Xml_Events {
public:
    void Start_Element(const Xml_Start_Tag& tag) override
    {
        if (++depth_ != 2)
            return;
        ++row_;
        for (int k = tag.Attribute_Count() - tag.Defaulted_Count(); k < tag.Attribute_Count(); ++k) {
            const QString name = QString::fromUtf8(tag.Attribute(k).name);
            auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.name == name; });
            if (it == found.end())
                it = found.insert(found.end(), Found{name, {}});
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
    if (!Read_Xml_File_Events(path, finder))
        return {};
    QStringList texts;
    for (const Default_Finder::Found& f : finder.found) {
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
    if (SNMP_Table_Too_Large(table))
        return Text_Error(path, Text_Requests_Too_Large, {QString::number(SNMP_Table_Byte_Limit)});
    pugi::xml_document doc;
    Build_Document(table, doc);
    return Save_Xml_File_Inside(doc, QFileInfo(path).path(), path);
}
