/*
 * Turns net-snmp's parsed MIB tree into a flat list sorted by OID, and finds the object an OID
 * belongs to in such a list. Read_MIB_Objects does its net-snmp work in one call on the engine's
 * thread, where Collect walks the tree and Object_Of copies each node into Qt strings, so the
 * result keeps no pointer into the tree. Sorting and writing the OIDs as text follow outside that
 * call. Find_MIB_Object searches by halves and relies on that order.
 */
#include "snmp/mib_objects.h"

#include "snmp/mib_modules.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/numeric_oid.h"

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

// The numbers are kept beside the object for sorting, because as text "1.10" would stand before
// "1.2".
struct Numbered_Object {
    std::vector<uint32_t> oid;
    SNMP_Object object;
};

// Must run on the engine's thread, as it reads the parser's tables. With several ranges size_max
// takes the highest upper bound: SIZE (4 | 16) gives 16.
SNMP_Object Object_Of(const tree* node)
{
    SNMP_Object o;
    char module[256];
    module_name(node->modid, module);
    const QString label = QString::fromUtf8(node->label ? node->label : "");
    // Nodes of no module (the tree's roots) have a "#number" in its place.
    o.name = module[0] && module[0] != '#' ? QString::fromUtf8(module) + QStringLiteral("::") + label : label;
    o.base_type = Base_Type_Name(node->type);
    // The index is negative when the syntax is no textual convention. For a DisplayString object
    // the syntax is "DisplayString" and the base type "OCTET STRING"; without a convention both
    // are the same.
    const char* tc = node->tc_index >= 0 ? get_tc_descriptor(node->tc_index) : nullptr;
    o.syntax = tc ? QString::fromUtf8(tc) : o.base_type;
    o.access = Access_Of(node->access);
    if (node->units)
        o.units = QString::fromUtf8(node->units);
    if (node->description)
        o.description = QString::fromUtf8(node->description);
    o.leaf = !o.base_type.isEmpty();
    o.scalar = o.leaf && !Is_Table_Entry(node->parent);
    // The parser gives a textual convention's SIZE to the objects of that syntax.
    if (node->type == TYPE_OCTETSTR)
        for (const range_list* r = node->ranges; r; r = r->next)
            o.size_max = std::max(o.size_max, r->high);
    return o;
}

// On entry `oid` is the path of the parent, and it is the same again on return. Siblings are taken
// by the loop and children by recursion, so the call depth follows the depth of the tree. A node
// that is skipped takes its whole subtree with it.
void Collect(const tree* node, std::vector<uint32_t>& oid, std::vector<Numbered_Object>& out)
{
    for (; node; node = node->next_peer) {
        // Sub-identifiers above 32 bits make no OID the converter sends.
        if (node->subid > UINT32_MAX)
            continue;
        oid.push_back(static_cast<uint32_t>(node->subid));
        out.push_back({oid, Object_Of(node)});
        Collect(node->child_list, oid, out);
        oid.pop_back();
    }
}

QString Text_Of(const std::vector<uint32_t>& oid)
{
    QString text;
    text.reserve(static_cast<qsizetype>(oid.size() * 4));
    for (size_t k = 0; k < oid.size(); ++k) {
        if (k)
            text += u'.';
        text += QString::number(oid[k]);
    }
    return text;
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

MIB_Objects Read_MIB_Objects(const QStringList& mib_folders)
{
    MIB_Objects result;
    std::vector<Numbered_Object> numbered;
    // The order matters: the folders decide which modules are read, and the tree is complete only
    // after reading. The `true` keeps the descriptions that Object_Of copies.
    Net_SNMP_Engine::Instance().Call([&] {
        Use_MIB_Folders(mib_folders, true);
        Read_All_MIB_Modules();
        std::vector<uint32_t> path;
        Collect(get_tree_head(), path, numbered);
        result.problems = All_MIB_Problems();
    });
    // Vectors compare number by number with a prefix before its extensions, the same order as
    // Compare_OID. Objects with equal OIDs end up in no particular order.
    std::sort(numbered.begin(), numbered.end(),
              [](const Numbered_Object& a, const Numbered_Object& b) { return a.oid < b.oid; });
    result.objects.reserve(numbered.size());
    for (Numbered_Object& n : numbered) {
        n.object.oid = Text_Of(n.oid);
        result.objects.push_back(std::move(n.object));
    }
    return result;
}

const SNMP_Object* Find_MIB_Object(const std::vector<SNMP_Object>& objects, const QString& numeric_oid,
                                   QString* instance_suffix)
{
    // For text that is no valid OID, as for one without a match, the result is null and the suffix
    // is left untouched.
    const Numeric_OID numbers = Read_Numeric_OID(numeric_oid);
    if (!numbers.ok())
        return nullptr;
    const std::vector<uint32_t>& parts = numbers.parts;
    // The longest prefix is tried first, so the deepest object wins. For 1.3.6.1.2.1.1.5.0 all
    // nine numbers match nothing, then the first eight find sysName and leave "0" as the suffix.
    for (size_t length = parts.size(); length > 0; --length) {
        const auto at = std::lower_bound(objects.begin(), objects.end(), length, [&parts](const SNMP_Object& o, size_t n) {
            return Compare_OID(o.oid, parts, n) < 0;
        });
        // The search gives the first object not before the prefix, which may be a later one, so
        // equality is tested separately.
        if (at == objects.end() || Compare_OID(at->oid, parts, length) != 0)
            continue;
        // An exact match writes an empty suffix.
        if (instance_suffix) {
            QStringList rest;
            for (size_t k = length; k < parts.size(); ++k)
                rest << QString::number(parts[k]);
            *instance_suffix = rest.join(u'.');
        }
        // Points into the caller's vector and is valid as long as that vector is not changed.
        return &*at;
    }
    return nullptr;
}
