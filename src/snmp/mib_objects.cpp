#include "snmp/mib_objects.h"

#include "snmp/mib_modules.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/numeric_oid.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QDir>

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <utility>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace {

// The ASN.1 type under a syntax; empty for nodes that hold no value (groups, tables, notifications).
QString Base_Type_Name(int type)
{
    // An empty name has a meaning for the caller: Object_Of makes such a node no leaf, so a type
    // missing here loses its objects for the checks.
    switch (type) {
    case TYPE_OBJID: return QStringLiteral("OBJECT IDENTIFIER");
    case TYPE_OCTETSTR: return QStringLiteral("OCTET STRING");
    case TYPE_INTEGER: return QStringLiteral("INTEGER");
    case TYPE_NETADDR: return QStringLiteral("NetworkAddress");
    case TYPE_IPADDR: return QStringLiteral("IpAddress");
    case TYPE_COUNTER: return QStringLiteral("Counter32");
    case TYPE_GAUGE: return QStringLiteral("Gauge32");
    case TYPE_TIMETICKS: return QStringLiteral("TimeTicks");
    case TYPE_OPAQUE: return QStringLiteral("Opaque");
    case TYPE_COUNTER64: return QStringLiteral("Counter64");
    case TYPE_BITSTRING: return QStringLiteral("BITS");
    case TYPE_NSAPADDRESS: return QStringLiteral("NsapAddress");
    case TYPE_UINTEGER: return QStringLiteral("UInteger32");
    case TYPE_UNSIGNED32: return QStringLiteral("Unsigned32");
    case TYPE_INTEGER32: return QStringLiteral("Integer32");
    default: return {};
    }
}

MIB_Access Access_Of(int access)
{
    switch (access) {
    case MIB_ACCESS_READONLY: return MIB_Access::Read_Only;
    case MIB_ACCESS_READWRITE: return MIB_Access::Read_Write;
    case MIB_ACCESS_CREATE: return MIB_Access::Read_Create;
    case MIB_ACCESS_NOACCESS: return MIB_Access::Not_Accessible;
    case MIB_ACCESS_NOTIFY: return MIB_Access::Accessible_For_Notify;
    default: return MIB_Access::Unknown;
    }
}

// INDEX or AUGMENTS stands on a table's entry, so a value directly below such a node is a column
// and any other is a scalar. A root has no parent, hence the null test.
bool Is_Table_Entry(const tree* node)
{
    return node && (node->indexes || node->augments);
}

bool Is_Unsigned(int type)
{
    return type == TYPE_COUNTER || type == TYPE_GAUGE || type == TYPE_TIMETICKS || type == TYPE_UNSIGNED32
           || type == TYPE_UINTEGER;
}

bool Is_Number(int type)
{
    return Is_Unsigned(type) || type == TYPE_INTEGER || type == TYPE_INTEGER32;
}

// An OBJECT-TYPE whose SYNTAX named what no loaded module defines: the parser keeps its access but
// no type. Groups, tables, entries and plain OBJECT IDENTIFIER nodes have no access or children.
bool Has_Lost_Syntax(const tree* node)
{
    if (node->type != TYPE_OTHER || node->child_list || Is_Table_Entry(node))
        return false;
    switch (node->access) {
    case MIB_ACCESS_READONLY:
    case MIB_ACCESS_READWRITE:
    case MIB_ACCESS_WRITEONLY:
    case MIB_ACCESS_CREATE:
    case MIB_ACCESS_NOTIFY:
    case MIB_ACCESS_NOACCESS:
        return true;
    default:
        return false;
    }
}

// The lowest and highest value of a number syntax, from its enumeration or its ranges.
std::optional<std::pair<int64_t, int64_t>> Value_Range(const tree* node)
{
    if (!Is_Number(node->type))
        return std::nullopt;
    std::optional<std::pair<int64_t, int64_t>> range;
    const auto take = [&range](int64_t low, int64_t high) {
        range = range ? std::pair{std::min(range->first, low), std::max(range->second, high)} : std::pair{low, high};
    };
    if (node->enums) {
        for (const enum_list* e = node->enums; e; e = e->next)
            take(e->value, e->value);
        return range;
    }
    // The parser keeps bounds in an int: those of unsigned syntaxes above 2^31 wrap.
    const bool is_unsigned = Is_Unsigned(node->type);
    for (const range_list* r = node->ranges; r; r = r->next) {
        if (is_unsigned)
            take(static_cast<uint32_t>(r->low), static_cast<uint32_t>(r->high));
        else
            take(r->low, r->high);
    }
    return range;
}

// One string per module, syntax and type, shared by every object that has it: a tree of thousands
// of nodes makes thousands of copies otherwise, and module_name() walks the module list each time.
struct Name_Cache {
    QHash<int, QString> modules;
    QHash<int, QString> syntaxes;

    const QString& Module(int modid)
    {
        auto at = modules.find(modid);
        if (at == modules.end()) {
            char module[256];
            module_name(modid, module);
            // Nodes of no module (the tree's roots) have a "#number" in its place.
            at = modules.insert(modid, module[0] && module[0] != '#' ? QString::fromUtf8(module) : QString());
        }
        return *at;
    }

    const QString& Syntax(int tc_index, const QString& base_type)
    {
        static const QString none;
        if (tc_index < 0)
            return base_type;
        auto at = syntaxes.find(tc_index);
        if (at == syntaxes.end()) {
            const char* tc = get_tc_descriptor(tc_index);
            at = syntaxes.insert(tc_index, tc ? QString::fromUtf8(tc) : none);
        }
        return at->isEmpty() ? base_type : *at;
    }
};

SNMP_Object Object_Of(const tree* node, Name_Cache& names)
{
    SNMP_Object o;
    const QString& module = names.Module(node->modid);
    const QString label = QString::fromUtf8(node->label ? node->label : "");
    o.name = module.isEmpty() ? label : module + QStringLiteral("::") + label;
    o.base_type = Base_Type_Name(node->type);
    o.syntax = names.Syntax(node->tc_index, o.base_type);
    o.access = Access_Of(node->access);
    if (node->units)
        o.units = QString::fromUtf8(node->units);
    if (node->description)
        o.description = QString::fromUtf8(node->description);
    o.syntax_unknown = o.base_type.isEmpty() && Has_Lost_Syntax(node);
    o.leaf = !o.base_type.isEmpty() || o.syntax_unknown;
    o.scalar = o.leaf && !Is_Table_Entry(node->parent);
    // The parser gives a textual convention's SIZE, range and enumeration to the objects of that syntax.
    if (node->type == TYPE_OCTETSTR)
        for (const range_list* r = node->ranges; r; r = r->next)
            o.size_max = std::max(o.size_max, r->high);
    o.value_range = Value_Range(node);
    return o;
}

// The nodes under `node` and its peers, in OID order. The parser keeps peers in the order it met
// them; sorting each level's few peers is cheaper than sorting the whole tree after.
struct Collector {
    std::vector<SNMP_Object>& out;
    std::vector<std::pair<size_t, int>>& lost; // objects that lost their syntax, with their module
    Name_Cache& names;

    void Collect(const tree* first, const QString& parent_oid)
    {
        std::vector<const tree*> peers;
        for (const tree* node = first; node; node = node->next_peer)
            // Sub-identifiers above 32 bits make no OID the converter sends.
            if (node->subid <= UINT32_MAX)
                peers.push_back(node);
        std::stable_sort(peers.begin(), peers.end(), [](const tree* a, const tree* b) { return a->subid < b->subid; });
        for (const tree* node : peers) {
            SNMP_Object o = Object_Of(node, names);
            o.oid = parent_oid.isEmpty() ? QString::number(node->subid)
                                         : parent_oid + u'.' + QString::number(node->subid);
            if (o.syntax_unknown)
                lost.emplace_back(out.size(), node->modid);
            const QString oid = o.oid;
            out.push_back(std::move(o));
            Collect(node->child_list, oid);
        }
    }
};

size_t Count_Nodes(const tree* node)
{
    size_t count = 0;
    for (; node; node = node->next_peer)
        count += 1 + Count_Nodes(node->child_list);
    return count;
}

// -1, 0 or 1 as `text` (numbers and dots) stands before, at or after `parts` in OID order.
int Compare_OID(QStringView text, const std::vector<uint32_t>& parts, size_t count)
{
    // Just the first `count` parts take part. The numbers are compared by value: "1.3.6" stands
    // before 1.3.10 because 6 < 10. The digits are not checked, so the text must have the form
    // Text_Of writes.
    size_t k = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        uint64_t number = 0;
        while (i < text.size() && text[i] != u'.')
            number = number * 10 + static_cast<uint64_t>(text[i++].unicode() - u'0');
        ++i; // the dot
        // Tested before parts[k] is read. A text that goes on after `count` equal numbers stands
        // after them.
        if (k == count)
            return 1;
        if (number != parts[k])
            return number < parts[k] ? -1 : 1;
        ++k;
    }
    // A text that ends early is a prefix of the parts and stands before them.
    return k == count ? 0 : -1;
}

} // namespace

namespace {

// Files the modules not linked whole, and names in each object that lost its syntax the modules its
// own one misses. Owner thread.
void Report_Modules(MIB_Objects& result, const std::vector<std::pair<size_t, int>>& lost, Name_Cache& names)
{
    result.problems = All_MIB_Problems();
    for (MIB_Module_Problem& p : MIB_Module_Problems())
        result.modules.push_back({std::move(p), 0});
    for (const auto& [at_object, modid] : lost) {
        const QString& module = names.Module(modid);
        auto at = std::find_if(result.modules.begin(), result.modules.end(),
                               [&module](const MIB_Module_Report& m) { return m.module == module; });
        if (at == result.modules.end()) {
            MIB_Module_Report report;
            report.module = module;
            report.file = MIB_Module_File(module);
            report.user_folder = In_MIB_User_Folder(report.file);
            result.modules.push_back(std::move(report));
            at = result.modules.end() - 1;
        }
        ++at->unknown_syntax;
        result.objects[at_object].syntax_from = at->missing_imports + at->lacking_modules;
    }
    result.holds_values = std::any_of(result.objects.begin(), result.objects.end(), [](const SNMP_Object& o) { return o.leaf; });
}

bool Holds_Values(const tree* node)
{
    for (; node; node = node->next_peer)
        if (!Base_Type_Name(node->type).isEmpty() || Has_Lost_Syntax(node) || Holds_Values(node->child_list))
            return true;
    return false;
}

QString OID_Of(const tree* node)
{
    QString oid = QString::number(node->subid);
    for (const tree* up = node->parent; up; up = up->parent)
        oid = QString::number(up->subid) + u'.' + oid;
    return oid;
}

// The deepest node of the tree on the way to `numbers`, or nullptr.
const tree* Nearest_Node(const std::vector<uint32_t>& numbers)
{
    std::vector<oid> name(numbers.begin(), numbers.end());
    return name.empty() ? nullptr : get_tree(name.data(), name.size(), get_tree_head());
}

} // namespace

MIB_Objects Read_MIB_Objects(const QStringList& mib_folders, bool descriptions)
{
    MIB_Objects result;
    Name_Cache names;
    std::vector<std::pair<size_t, int>> lost;
    Net_SNMP_Engine::Instance().Call([&] {
        Use_MIB_Folders(mib_folders, descriptions);
        Read_All_MIB_Modules();
        result.objects.reserve(Count_Nodes(get_tree_head()));
        Collector{result.objects, lost, names}.Collect(get_tree_head(), QString());
        Report_Modules(result, lost, names);
    });
    return result;
}

MIB_Objects Read_MIB_Objects_For(const QStringList& mib_folders, const QStringList& oids)
{
    MIB_Objects result;
    Name_Cache names;
    std::vector<std::pair<size_t, int>> lost;
    Net_SNMP_Engine::Instance().Call([&] {
        Use_MIB_Folders(mib_folders);
        Read_All_MIB_Modules();
        std::vector<const tree*> nodes;
        for (const QString& text : oids) {
            const QString t = text.trimmed();
            if (Written_In_Numbers(t)) {
                if (const Result<::Numeric_OID> numbers = Read_Numeric_OID(t))
                    nodes.push_back(Nearest_Node(numbers->parts));
                continue;
            }
            // A name as the checks read one: the object's descriptor, then the instance in numbers.
            const qsizetype colons = t.indexOf(QLatin1String("::"));
            const qsizetype dot = t.indexOf(u'.', colons < 0 ? 0 : colons + 2);
            const QString name = dot < 0 ? t : t.left(dot);
            const int modid = colons < 0 ? -1 : which_module(name.left(colons).toLatin1().constData());
            if (colons >= 0 && modid < 0)
                continue;
            const tree* node = find_tree_node(name.mid(colons < 0 ? 0 : colons + 2).toLatin1().constData(), modid);
            if (!node)
                continue;
            nodes.push_back(node);
            if (dot >= 0)
                if (const Result<::Numeric_OID> numbers = Read_Numeric_OID(QString(OID_Of(node) + t.mid(dot))))
                    nodes.push_back(Nearest_Node(numbers->parts));
        }
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        for (const tree* node : nodes) {
            if (!node || node->subid > UINT32_MAX)
                continue;
            SNMP_Object o = Object_Of(node, names);
            o.oid = OID_Of(node);
            if (o.syntax_unknown)
                lost.emplace_back(result.objects.size(), node->modid);
            result.objects.push_back(std::move(o));
        }
        Report_Modules(result, lost, names);
        result.holds_values = Holds_Values(get_tree_head());
    });
    // In OID order, as Find_MIB_Object looks them up.
    std::vector<size_t> order(result.objects.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    const auto numbers = [&result](size_t k) { return Read_Numeric_OID(result.objects[k].oid).value_or(Numeric_OID{}).parts; };
    std::sort(order.begin(), order.end(), [&numbers](size_t a, size_t b) { return numbers(a) < numbers(b); });
    std::vector<SNMP_Object> sorted;
    sorted.reserve(order.size());
    for (size_t k : order)
        sorted.push_back(std::move(result.objects[k]));
    result.objects = std::move(sorted);
    return result;
}

const SNMP_Object* Find_MIB_Object(const std::vector<SNMP_Object>& objects, const QString& numeric_oid,
                                   QString* instance_suffix)
{
    const Result<Numeric_OID> numbers = Read_Numeric_OID(numeric_oid);
    if (!numbers)
        return nullptr;
    const std::vector<uint32_t>& parts = numbers->parts;
    for (size_t length = parts.size(); length > 0; --length) {
        const auto at = std::lower_bound(objects.begin(), objects.end(), length, [&parts](const SNMP_Object& o, size_t n) {
            return Compare_OID(o.oid, parts, n) < 0;
        });
        if (at == objects.end() || Compare_OID(at->oid, parts, length) != 0)
            continue;
        if (instance_suffix) {
            QStringList rest;
            for (size_t k = length; k < parts.size(); ++k)
                rest << QString::number(parts[k]);
            *instance_suffix = rest.join(u'.');
        }
        return &*at;
    }
    return nullptr;
}

namespace {

// The text `index` whose last argument is the rest of the line, a text of its own, so that the
// whole line is said in one language.
Error With_Rest(int index, QStringList arguments, const std::optional<Error>& rest)
{
    if (rest)
        return Text_Error({}, index, std::move(arguments), *rest);
    arguments << QString();
    return Text_Error({}, index, arguments);
}

QString Listed(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

// What the module misses and which checks could not run for it, in one line.
std::optional<Error> Module_Warning(const MIB_Module_Report& m)
{
    const QString file = QDir::toNativeSeparators(m.file);
    if (!m.parse_errors.isEmpty())
        return Text_Error({}, Text_MIB_Warn_Not_Read, {m.module, file, m.parse_errors.front()});
    if (!m.other.isEmpty())
        return m.other.front(); // its file was skipped: the reason says it all
    std::optional<Error> rest;
    if (m.unplaced > 0)
        rest = Text_Error({}, Text_MIB_Warn_Unplaced_Also, {QString::number(m.unplaced)});
    if (m.unknown_syntax > 0 && (!m.missing_imports.isEmpty() || !m.missing_symbols.isEmpty() || m.unplaced > 0))
        rest = With_Rest(Text_MIB_Warn_Unknown_Syntax_Also, {QString::number(m.unknown_syntax)}, rest);
    if (!m.missing_imports.isEmpty()) {
        if (!m.missing_symbols.isEmpty())
            rest = With_Rest(Text_MIB_Warn_Symbols_Also, {Listed(m.missing_symbols)}, rest);
        return With_Rest(Text_MIB_Warn_Imports, {m.module, Listed(m.missing_imports)}, rest);
    }
    if (!m.missing_symbols.isEmpty())
        return With_Rest(Text_MIB_Warn_Symbols, {m.module, Listed(m.missing_symbols)}, rest);
    if (m.unplaced > 0) {
        std::optional<Error> syntax;
        if (m.unknown_syntax > 0)
            syntax = With_Rest(Text_MIB_Warn_Unknown_Syntax_Also, {QString::number(m.unknown_syntax)}, std::nullopt);
        return With_Rest(Text_MIB_Warn_Unplaced, {m.module, QString::number(m.unplaced)}, syntax);
    }
    if (m.unknown_syntax > 0)
        return Text_Error({}, Text_MIB_Warn_Unknown_Syntax, {m.module, QString::number(m.unknown_syntax)});
    return std::nullopt;
}

} // namespace

QList<Error> MIB_Module_Warnings(const MIB_Objects& read, bool user_folders_only)
{
    QList<Error> out;
    for (const MIB_Module_Report& m : read.modules)
        if (!user_folders_only || m.user_folder)
            if (std::optional<Error> w = Module_Warning(m))
                out << std::move(*w);
    return out;
}

QString MIB_Not_Linked_Line(const MIB_Objects& read, const UI_Text_Table& texts)
{
    QStringList modules;
    for (const bool user : {true, false})
        for (const MIB_Module_Report& m : read.modules)
            if (m.user_folder == user && Module_Warning(m) && !modules.contains(m.module))
                modules << m.module;
    if (modules.isEmpty())
        return {};
    constexpr qsizetype Named = 3;
    QString list = Listed(modules.mid(0, Named));
    if (modules.size() > Named)
        list = texts[Text_MIB_And_More].arg(list, QString::number(modules.size() - Named));
    return texts[Text_MIB_Not_Linked].arg(list);
}
