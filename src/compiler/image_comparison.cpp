/*
 * Compares two images in decoded form: both go through Decode_Image, and a failed verdict on
 * either becomes an error instead of a comparison. Each request is spelled out as text values, so
 * comparing two requests is comparing strings, and the same strings serve as the old and new
 * values shown. Requests are paired by agent, version and OID, then checked for changed values and
 * for a changed order. The resulting Image_Comparison is plain data; the summary, the report and
 * the JSON are built from it without going back to the images.
 */
#include "compiler/image_comparison.h"

#include "compiler/image_dump.h"
#include "format/snmp_vocabulary.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <array>

namespace {

namespace F = Request_Flags;

// The parameters a user sets, by their layout name; the fixed values, the request count and the
// addresses are the layout's and checked as such.
struct Parameter_Title {
    const char* name;
    int title;
};
// Adding a row here is enough to have a parameter compared, provided the name matches the one in
// Parameter_Fields exactly. A layout field without a row, such as request_count, is skipped by
// Compare_Images.
constexpr Parameter_Title Parameter_Titles[] = {
    {"snmp_manager_ip", Text_Snmp_Side_Ip},           {"snmp_manager_mask", Text_Snmp_Side_Mask},
    {"snmp_manager_gateway", Text_Snmp_Side_Gateway}, {"station_name", Text_Snmp_Side_Station},
    {"modbus_slave_ip", Text_Modbus_Side_Ip},         {"modbus_slave_mask", Text_Modbus_Side_Mask},
    {"modbus_slave_gateway", Text_Modbus_Side_Gateway}, {"modbus_port", Text_Modbus_Side_Port},
};

// Compares the names by content, not by pointer. The result 0 means "no title" and makes the
// caller skip the field, so 0 cannot serve as a real title here.
int Parameter_Title_Of(const char* name)
{
    for (const Parameter_Title& p : Parameter_Titles)
        if (std::string_view(p.name) == name)
            return p.title;
    return 0;
}

// The fields of a request besides what it asks, as the editor spells their values. A field that
// does not apply to the request (a community for version 3, a privacy mode without privacy) is "-".
enum Aspect {
    // The order is shared with Aspect_Infos and is also the order in which a request's changes are
    // listed. Aspects must stay last: it is the count, 17, that sizes both arrays.
    Time, Type, Mode, On_Change, On_Command, On_Timer, Position, Number_Bytes, Conversion, Cancel,
    Community, User, Auth_Pass, Priv_Pass, Security_Level, Auth_Mode, Priv_Mode, Aspects
};

// Where secret is set, Changes reports that the field differs but drops both values.
struct Aspect_Info {
    const char* key;
    SNMP_Field field;
    bool secret;
};
// Row k describes aspect k. The array has a fixed size, so a forgotten row would still compile and
// leave a null key at the end, while swapped rows would put changes under the wrong name.
constexpr std::array<Aspect_Info, Aspects> Aspect_Infos = {{
    {"time", SNMP_Field::Time, false},
    {"type", SNMP_Field::Type, false},
    {"mode", SNMP_Field::Mode, false},
    {"on_change", SNMP_Field::On_Change, false},
    {"on_command", SNMP_Field::On_Command, false},
    {"on_timer", SNMP_Field::On_Timer, false},
    {"position", SNMP_Field::Position, false},
    {"number_bytes", SNMP_Field::Number_Bytes, false},
    {"conversion", SNMP_Field::ConvertFrom, false},
    {"cancel", SNMP_Field::Cancel, false},
    {"community", SNMP_Field::Community_String, true},
    {"user", SNMP_Field::User, false},
    {"auth_pass", SNMP_Field::Auth_Pass, true},
    {"priv_pass", SNMP_Field::Priv_Pass, true},
    {"security_level", SNMP_Field::Security_Level, false},
    {"auth_mode", SNMP_Field::Auth_Mode, false},
    {"priv_mode", SNMP_Field::Priv_Mode, false},
}};

using Request_Values = std::array<QString, Aspects>;

// Tests the version 1 bit first, then the version 2 bit; anything else counts as 3. For example
// 0x20 gives 2 and 0x40 gives 3. Values_Of tests the version 3 bit itself, so the two agree when
// exactly one version bit is set.
int Version_Of(uint32_t flags)
{
    return flags & F::Version_1 ? 1 : flags & F::Version_2 ? 2 : 3;
}

// Turns a record into one string per aspect. Both images must go through this same function, since
// Changes and the pairing treat any difference in text as a difference in the request.
Request_Values Values_Of(const Dumped_Request& r)
{
    const Work_Request& w = r.fields;
    const uint32_t flags = w.flags;
    const auto yes_no = [flags](uint32_t bit) { return flags & bit ? QStringLiteral("Y") : QStringLiteral("N"); };
    const QString none = QStringLiteral("-");
    Request_Values v;
    v[Time] = QString::number(w.time);
    v[Type] = SNMP_List_Entry(SNMP_Field::Type, flags & F::Int_Type ? 1 : 0);
    v[Mode] = SNMP_List_Entry(SNMP_Field::Mode, w.mode);
    v[On_Change] = yes_no(F::On_Change);
    v[On_Command] = yes_no(F::On_Command);
    v[On_Timer] = yes_no(F::On_Timer);
    v[Position] = QString::number(w.position);
    v[Number_Bytes] = QString::number(w.number_bytes);
    v[Conversion] = SNMP_List_Entry(SNMP_Field::ConvertFrom, w.conversion);
    v[Cancel] = yes_no(F::Cancel);
    // The first string has two meanings: the community for versions 1 and 2, the user name for
    // version 3.
    const QString& first = r.strings[Community_Or_User].text;
    // Without version 3 the security aspects are all set to "-", so leftover security flags or
    // passwords in such a record cause no reported change.
    if (!(flags & F::Version_3)) {
        v[Community] = first;
        v[User] = v[Auth_Pass] = v[Priv_Pass] = v[Security_Level] = v[Auth_Mode] = v[Priv_Mode] = none;
        return v;
    }
    v[Community] = none;
    v[User] = Image_Quoted(first);
    // The passwords are taken as they stand, even when the flags ask for no authentication or
    // privacy. They serve for comparison; Changes keeps them out of the result.
    v[Auth_Pass] = r.strings[Auth_Pass_Field].text;
    v[Priv_Pass] = r.strings[Priv_Pass_Field].text;
    const bool auth = flags & F::Auth;
    const bool priv = flags & F::Priv;
    // The index is 2 for authentication with privacy, 1 for authentication alone and 0 otherwise.
    // Flags 0x3000 give 2 and 0x1000 gives 1; 0x2000, privacy without authentication, gives 0,
    // though the privacy mode below is still spelled out.
    v[Security_Level] = SNMP_List_Entry(SNMP_Field::Security_Level, auth ? (priv ? 2 : 1) : 0);
    // Entry 1 is chosen whenever the MD5 bit is clear; the SHA bit itself is not looked at. The
    // privacy mode treats DES and AES the same way.
    v[Auth_Mode] = auth ? SNMP_List_Entry(SNMP_Field::Auth_Mode, flags & F::Auth_MD5 ? 0 : 1) : none;
    v[Priv_Mode] = priv ? SNMP_List_Entry(SNMP_Field::Priv_Mode, flags & F::Priv_DES ? 0 : 1) : none;
    return v;
}

Request_Identity Identity_Of(const Dumped_Request& r)
{
    return {Image_Agent_Dotted(r.fields.agent_address), Version_Of(r.fields.flags), r.strings[OID_Field].text};
}

QString Key_Of(const Request_Identity& id)
{
    return id.agent + QChar(0x1F) + QString::number(id.version) + QChar(0x1F) + id.oid;
}

// Lists the differing aspects in enum order; an empty result means the two requests are equal in
// all of them.
std::vector<Field_Change> Changes(const Request_Values& a, const Request_Values& b)
{
    std::vector<Field_Change> changes;
    for (int k = 0; k < Aspects; ++k) {
        if (a[k] == b[k])
            continue;
        const Aspect_Info& info = Aspect_Infos[static_cast<size_t>(k)];
        Field_Change c{info.key, SNMP_Field_Title(static_cast<int>(info.field)), {}, {}, info.secret};
        // Secret values are dropped here, before the result exists, so no output built from
        // Field_Change can print them.
        if (!info.secret) {
            c.old_value = a[k];
            c.new_value = b[k];
        }
        changes.push_back(std::move(c));
    }
    return changes;
}

// Which of the pairs (in new order, each with its old record) keep their order: a longest run of
// increasing old records. The others moved.
std::vector<bool> In_Order(const std::vector<int>& old_records)
{
    // Finds a longest increasing subsequence in O(n log n). If old requests A, B, C now stand as
    // C, A, B, the input is 2, 0, 1 and the result is false, true, true: C alone moved, not all
    // three.
    const size_t n = old_records.size();
    std::vector<int> tail_index; // index into old_records of the smallest tail of each length
    std::vector<int> previous(n, -1);
    for (size_t i = 0; i < n; ++i) {
        // The values at the tails increase with length, which is what makes the binary search
        // valid. The old records are distinct because each is paired at most once, so equal values
        // need no rule here.
        const auto at = std::lower_bound(tail_index.begin(), tail_index.end(), old_records[i],
                                         [&](int j, int value) { return old_records[static_cast<size_t>(j)] < value; });
        // Links the element to the tail of the run one shorter. The link is needed because
        // tail_index may later be overwritten: for 1, 2, 0 it ends as positions 2, 1, which is not
        // a run, while the links from position 1 lead back to position 0.
        if (at != tail_index.begin())
            previous[i] = *(at - 1);
        if (at == tail_index.end())
            tail_index.push_back(static_cast<int>(i));
        else
            *at = static_cast<int>(i);
    }
    std::vector<bool> kept(n, false);
    // Walks the longest run backwards from its last element; -1 ends it, and also covers empty
    // input.
    for (int j = tail_index.empty() ? -1 : tail_index.back(); j >= 0; j = previous[static_cast<size_t>(j)])
        kept[static_cast<size_t>(j)] = true;
    return kept;
}

// The flag `old` picks the text that says which image is at fault, and `name` becomes the error's
// file.
Error Invalid_Image(const Image_Dump& d, bool old, const QString& name)
{
    // A checksum alone is said in the user's words; a layout fault in the decoder's.
    if (!d.checksum_ok && d.length_ok && d.layout_ok && d.addresses_ok)
        return Text_Error(name, old ? Text_Old_Image_Checksum : Text_New_Image_Checksum,
                          {QString::number(d.checksum_stored), QString::number(d.checksum_computed)});
    // Gives the first problem alone; value(0) yields an empty text rather than failing when the
    // list is empty.
    return Text_Error(name, old ? Text_Old_Image_Layout : Text_New_Image_Layout, {d.problems.value(0)});
}

QString Identity_Text(const Request_Identity& id)
{
    // The order of the arg calls matters, since each one searches the text already filled in. The
    // OID goes last so that a percent sign in it is not taken for a place marker.
    return QStringLiteral("%1 v%2 %3").arg(id.agent).arg(id.version).arg(Image_Quoted(id.oid));
}

QString Record_Text(const Request_Difference& d)
{
    if (d.kind == Request_Difference::Added)
        return QStringLiteral("#%1").arg(d.new_record);
    if (d.kind == Request_Difference::Removed)
        return QStringLiteral("#%1").arg(d.old_record);
    if (d.old_record == d.new_record)
        return QStringLiteral("#%1").arg(d.new_record);
    // Two numbers do not mean the request moved: a row inserted above shifts it from #3 to #4
    // while its order among the others stays the same.
    return QStringLiteral("#%1 -> #%2").arg(d.old_record).arg(d.new_record);
}

QString Change_Text(const Field_Change& c, const UI_Text_Table& texts)
{
    if (c.secret)
        return texts[c.title] + QStringLiteral(": ") + texts[Text_Secret_Changed];
    return texts[c.title] + QStringLiteral(": ") + c.old_value + QStringLiteral(" -> ") + c.new_value;
}

QJsonObject Change_Json(const Field_Change& c)
{
    QJsonObject o{{QStringLiteral("field"), QLatin1String(c.key)}};
    // A secret change carries "secret": true and has no "old" or "new" key, so a reader must not
    // expect those keys in each change.
    if (c.secret)
        o[QStringLiteral("secret")] = true;
    else {
        o[QStringLiteral("old")] = c.old_value;
        o[QStringLiteral("new")] = c.new_value;
    }
    return o;
}

} // namespace

int Image_Comparison::Added() const
{
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [](const Request_Difference& d) { return d.kind == Request_Difference::Added; }));
}

int Image_Comparison::Removed() const
{
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [](const Request_Difference& d) { return d.kind == Request_Difference::Removed; }));
}

// Counts matched requests out of order, including those whose fields also changed. Such a request
// is counted by Changed as well, so the four counts can add up to more than the number of entries.
int Image_Comparison::Moved() const
{
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const Request_Difference& d) { return d.moved; }));
}

int Image_Comparison::Changed() const
{
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const Request_Difference& d) {
        return d.kind == Request_Difference::Matched && !d.changes.empty();
    }));
}

Result<Image_Comparison> Compare_Images(const QByteArray& old_image, const QByteArray& new_image)
{
    // Uses null names, so an error from here names no file.
    return Compare_Images(old_image, new_image, {}, {});
}

Result<Image_Comparison> Compare_Images(const QByteArray& old_image, const QByteArray& new_image,
                                        const QString& old_name, const QString& new_name)
{
    const Image_Dump a = Decode_Image(old_image);
    // The old image is checked first; when both are invalid, the error speaks of the old one.
    if (!a.Verdict())
        return Invalid_Image(a, true, old_name);
    const Image_Dump b = Decode_Image(new_image);
    if (!b.Verdict())
        return Invalid_Image(b, false, new_name);

    Image_Comparison c;
    c.bytes_identical = old_image == new_image;
    c.old_request_count = static_cast<int>(a.requests.size());
    c.new_request_count = static_cast<int>(b.requests.size());
    for (const Parameter_Field& f : Parameter_Fields) {
        const int title = Parameter_Title_Of(f.name);
        if (!title)
            continue;
        // Compares the texts rather than the raw members, so what is reported as different also
        // reads differently.
        const QString before = Parameter_Field_Text(f, a);
        const QString after = Parameter_Field_Text(f, b);
        if (before != after)
            c.parameters.push_back({f.name, title, before, after, false});
    }
    // Equal bytes decode to equal requests, so pairing is skipped. The request counts are already
    // set at this point, as the report prints them even for identical images.
    if (c.bytes_identical)
        return c;

    const auto values = [](const Image_Dump& d) {
        std::vector<Request_Values> v;
        v.reserve(d.requests.size());
        for (const Dumped_Request& r : d.requests)
            v.push_back(Values_Of(r));
        return v;
    };
    const std::vector<Request_Values> old_values = values(a);
    const std::vector<Request_Values> new_values = values(b);
    std::vector<Request_Identity> old_ids;
    // Holds, for each identity, its old record numbers in ascending order. Several records may ask
    // the same, hence a list.
    QHash<QString, std::vector<int>> old_by_key;
    old_ids.reserve(a.requests.size());
    for (size_t i = 0; i < a.requests.size(); ++i) {
        old_ids.push_back(Identity_Of(a.requests[i]));
        old_by_key[Key_Of(old_ids.back())].push_back(static_cast<int>(i));
    }

    // Requests that ask the same are paired in order, the unchanged ones first, so that of two
    // like requests the one edited is the one reported.
    const int n_old = static_cast<int>(a.requests.size());
    const int n_new = static_cast<int>(b.requests.size());
    // Index of the paired old record, or -1 for none. Together with old_taken it keeps the pairing
    // one to one.
    std::vector<int> partner_of_new(static_cast<size_t>(n_new), -1);
    std::vector<bool> old_taken(static_cast<size_t>(n_old), false);
    std::vector<QString> new_keys(static_cast<size_t>(n_new));
    std::vector<Request_Identity> new_ids(static_cast<size_t>(n_new));
    for (int j = 0; j < n_new; ++j) {
        new_ids[static_cast<size_t>(j)] = Identity_Of(b.requests[static_cast<size_t>(j)]);
        new_keys[static_cast<size_t>(j)] = Key_Of(new_ids[static_cast<size_t>(j)]);
    }
    // Suppose old records 4 and 7 ask the same with times 10 and 20, and the new image has one
    // such request with time 20. The first pass pairs it with 7, leaving 4 as removed. A single
    // pass would pair it with 4 and report a changed time plus the removal of 7.
    for (const bool equal_only : {true, false})
        for (int j = 0; j < n_new; ++j) {
            if (partner_of_new[static_cast<size_t>(j)] >= 0)
                continue;
            const auto group = old_by_key.constFind(new_keys[static_cast<size_t>(j)]);
            if (group == old_by_key.cend())
                continue;
            for (const int i : *group) {
                if (old_taken[static_cast<size_t>(i)])
                    continue;
                if (equal_only && old_values[static_cast<size_t>(i)] != new_values[static_cast<size_t>(j)])
                    continue;
                partner_of_new[static_cast<size_t>(j)] = i;
                old_taken[static_cast<size_t>(i)] = true;
                // One partner is enough. The group is searched from the lowest record, so like
                // requests are paired in their old order.
                break;
            }
        }

    // Pairs alone are listed, so an added or removed request does not make its neighbours count as
    // moved.
    std::vector<int> matched_old;
    for (int j = 0; j < n_new; ++j)
        if (partner_of_new[static_cast<size_t>(j)] >= 0)
            matched_old.push_back(partner_of_new[static_cast<size_t>(j)]);
    const std::vector<bool> kept = In_Order(matched_old);

    // Position in `kept`, which has an entry per pair, not per new request.
    size_t m = 0;
    for (int j = 0; j < n_new; ++j) {
        const int i = partner_of_new[static_cast<size_t>(j)];
        if (i < 0) {
            c.requests.push_back({Request_Difference::Added, new_ids[static_cast<size_t>(j)], -1, j, false, {}});
            continue;
        }
        // m must advance for every pair, also for those dropped below as unchanged; otherwise
        // later requests would get the wrong moved flag.
        Request_Difference d{Request_Difference::Matched, new_ids[static_cast<size_t>(j)], i, j, !kept[m++], {}};
        d.changes = Changes(old_values[static_cast<size_t>(i)], new_values[static_cast<size_t>(j)]);
        if (d.moved || !d.changes.empty())
            c.requests.push_back(std::move(d));
    }
    // Old records nobody took were removed. They follow all entries of the new image, since they
    // have no place in its order.
    for (int i = 0; i < n_old; ++i)
        if (!old_taken[static_cast<size_t>(i)])
            c.requests.push_back({Request_Difference::Removed, old_ids[static_cast<size_t>(i)], i, -1, false, {}});
    return c;
}

QString Comparison_Summary(const Image_Comparison& c, const UI_Text_Table& texts)
{
    if (c.Identical())
        return texts[Text_Images_Identical];
    QStringList counts;
    // Leaves out counts of zero, so the summary names just the kinds of difference that occurred.
    const auto count = [&](int n, int text) {
        if (n)
            counts << texts[text].arg(n);
    };
    count(c.Added(), Text_Count_Added);
    count(c.Removed(), Text_Count_Removed);
    count(c.Moved(), Text_Count_Moved);
    count(c.Changed(), Text_Count_Changed);
    QStringList parts;
    if (!counts.isEmpty())
        parts << texts[Text_Requests_Counted] + QLatin1Char(' ') + counts.join(QStringLiteral(", "));
    // Prints the values directly, without Change_Text, because Compare_Images marks no parameter
    // as secret.
    for (const Field_Change& p : c.parameters)
        parts << texts[p.title] + QLatin1Char(' ') + p.old_value + QStringLiteral(" -> ") + p.new_value;
    // Reached when the bytes differ but no titled parameter and no request does.
    if (parts.isEmpty())
        return texts[Text_Images_Differ_In_Layout_Only];
    return parts.join(QStringLiteral("; "));
}

// Starts with the same line as Comparison_Summary, then the request counts, the parameters and one
// section per kind of difference.
QString Comparison_Report(const Image_Comparison& c, const UI_Text_Table& texts)
{
    QString t;
    const auto line = [&t](const QString& s) { t += s + QLatin1Char('\n'); };
    line(Comparison_Summary(c, texts));
    line(texts[Text_Request_Counts].arg(c.old_request_count).arg(c.new_request_count));
    if (!c.parameters.empty()) {
        line(texts[Text_Section_Parameters]);
        for (const Field_Change& p : c.parameters)
            line(QStringLiteral("  ") + Change_Text(p, texts));
    }
    const auto section = [&](int title, auto wanted) {
        bool any = false;
        for (const Request_Difference& d : c.requests) {
            if (!wanted(d))
                continue;
            // The title is written at the first match, so a section without entries leaves no
            // trace.
            if (!any)
                line(texts[title]);
            any = true;
            line(QStringLiteral("  ") + Record_Text(d) + QLatin1Char(' ') + Identity_Text(d.identity));
            for (const Field_Change& f : d.changes)
                line(QStringLiteral("      ") + Change_Text(f, texts));
        }
    };
    using D = Request_Difference;
    section(Text_Section_Added, [](const D& d) { return d.kind == D::Added; });
    section(Text_Section_Removed, [](const D& d) { return d.kind == D::Removed; });
    // Needs no test of `moved`: Compare_Images keeps a matched request without changes just when
    // it moved. One both moved and changed appears under the changed section instead, so this
    // section can be shorter than the moved count.
    section(Text_Section_Moved, [](const D& d) { return d.kind == D::Matched && d.changes.empty(); });
    section(Text_Section_Changed, [](const D& d) { return d.kind == D::Matched && !d.changes.empty(); });
    return t;
}

QJsonObject Comparison_Json(const Image_Comparison& c)
{
    QJsonArray parameters;
    for (const Field_Change& p : c.parameters)
        parameters.append(Change_Json(p));
    QJsonArray requests;
    for (const Request_Difference& d : c.requests) {
        // Indexed by Request_Difference::Kind, so the names must follow the order of that enum.
        static const char* const kinds[] = {"added", "removed", "matched"};
        // A record number of -1 is written as null, which leaves 0 as a valid first record.
        QJsonObject o{
            {QStringLiteral("kind"), QLatin1String(kinds[d.kind])},
            {QStringLiteral("agent"), d.identity.agent},
            {QStringLiteral("version"), d.identity.version},
            {QStringLiteral("oid"), d.identity.oid},
            {QStringLiteral("old_record"), d.old_record >= 0 ? QJsonValue(d.old_record) : QJsonValue()},
            {QStringLiteral("new_record"), d.new_record >= 0 ? QJsonValue(d.new_record) : QJsonValue()},
            {QStringLiteral("moved"), d.moved},
        };
        QJsonArray changes;
        for (const Field_Change& f : d.changes)
            changes.append(Change_Json(f));
        o[QStringLiteral("changes")] = changes;
        requests.append(o);
    }
    return QJsonObject{
        {QStringLiteral("identical"), c.Identical()},
        {QStringLiteral("old_request_count"), c.old_request_count},
        {QStringLiteral("new_request_count"), c.new_request_count},
        {QStringLiteral("added"), c.Added()},
        {QStringLiteral("removed"), c.Removed()},
        {QStringLiteral("moved"), c.Moved()},
        {QStringLiteral("changed"), c.Changed()},
        {QStringLiteral("parameters"), parameters},
        {QStringLiteral("requests"), requests},
    };
}
