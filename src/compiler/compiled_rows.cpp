#include "compiler/compiled_rows.h"

#include "format/snmp_reading.h"
#include "format/snmp_vocabulary.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/xml_file.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// Counts the root's children as the editor's table does (every node but layout whitespace is a
// row) and looks at the elements the compiler turns into requests.
class Row_Counter final : public Compiled_Rows_Events {
public:
    void Start_Element(const Xml_Start_Tag& tag) override
    {
        in_text_ = false;
        if (depth_++ == 0) {
            Root_Seen(true);
            return;
        }
        if (depth_ != 2 || !root_is_element_)
            return;
        ++row_;
        std::optional<QString> enable;
        QString ip;
        for (int i = 0, n = tag.Attribute_Count(); i < n; ++i) {
            const Xml_Attribute_View a = tag.Attribute(i);
            if (!a.prefix.empty())
                continue;
            if (a.name == "Enable" && !enable)
                enable = QString::fromUtf8(a.value.data(), static_cast<qsizetype>(a.value.size()));
            else if (a.name == "IP_Address" && ip.isNull())
                ip = QString::fromUtf8(a.value.data(), static_cast<qsizetype>(a.value.size()));
        }
        const bool blank = Is_Blank(ip);
        if (blank)
            End_Seen();
        // The compiler's reading: a row without Enable is enabled.
        if (!enable || Read_Enabled(*enable))
            Compiled();
    }

    void End_Element() override
    {
        in_text_ = false;
        --depth_;
    }

    void Text(std::string_view text) override
    {
        if (depth_ != 1 || !root_is_element_)
            return;
        // One text node may come in pieces; it is a row once, and only when it is not layout.
        if (!in_text_) {
            in_text_ = true;
            text_counted_ = false;
        }
        if (!text_counted_ && std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20; })) {
            text_counted_ = true;
            Other_Row();
        }
    }

    void Cdata(std::string_view) override
    {
        in_text_ = false;
        if (depth_ == 1 && root_is_element_)
            Other_Row();
    }

    void Comment(const char*) override
    {
        in_text_ = false;
        if (depth_ == 0)
            Root_Seen(false);
        else if (depth_ == 1 && root_is_element_)
            Other_Row();
    }

    void Processing_Instruction(const char*, const char*) override
    {
        in_text_ = false;
        if (depth_ == 0)
            Root_Seen(false);
        else if (depth_ == 1 && root_is_element_)
            Other_Row();
    }

    Result<void> Check(const QString& snmp_agent_path, const UI_Text_Table& texts) const override
    {
        if (!first_dropped_)
            return {};
        const QString text = !end_row_ ? texts[Text_Row_Beyond_Table].arg(first_dropped_)
            : first_dropped_ == end_row_
            ? texts[Text_Row_Without_Ip].arg(first_dropped_)
            : texts[Text_Row_After_End].arg(first_dropped_).arg(end_row_);
        return Error{snmp_agent_path, 0, 0, text};
    }

private:
    void Root_Seen(bool element)
    {
        if (root_seen_)
            return;
        root_seen_ = true;
        root_is_element_ = element;
    }

    // A comment, text or processing instruction takes a row of the editor's table with the
    // fallbacks, so a blank address: it ends the table, and the compiler skips it.
    void Other_Row()
    {
        ++row_;
        End_Seen();
    }

    void End_Seen()
    {
        if (!end_row_)
            end_row_ = row_;
    }

    void Compiled()
    {
        // The editor reads 900 rows at most; one beyond them is dropped even without a blank address.
        if (!first_dropped_ && (end_row_ || row_ > SNMP_Table_Rows))
            first_dropped_ = row_;
    }

    // The first enabled row the editor does not keep, and the row that ends the table.
    int first_dropped_ = 0;
    int end_row_ = 0;
    int depth_ = 0;
    int row_ = 0;
    bool root_seen_ = false;
    bool root_is_element_ = false;
    bool in_text_ = false;
    bool text_counted_ = false;
};

} // namespace

Result<void> Check_Compiled_Rows(const QString& snmp_agent_path, const UI_Text_Table& texts)
{
    if (!QFileInfo::exists(snmp_agent_path))
        return {};
    Row_Counter counter;
    if (!Read_Xml_File_Events(snmp_agent_path, counter))
        return {};
    return counter.Check(snmp_agent_path, texts);
}

std::unique_ptr<Compiled_Rows_Events> Compiled_Rows_Reader()
{
    return std::make_unique<Row_Counter>();
}
