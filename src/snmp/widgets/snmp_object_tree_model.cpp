/*
 * Turns a flat list of SNMP objects into a filterable tree with check boxes that Qt item views can
 * show. Set_Objects sorts and deduplicates the objects, then Rebuild derives the nodes from them
 * and Apply_Filter decides which nodes the view sees and at what row. An index given to a view
 * carries a position in nodes_, so the steps that change the nodes or rows run inside a model
 * reset. Ticks are kept apart as OID texts, which is how they outlive a rebuild, while each node
 * caches the counts from which its check box is drawn. Those counts cover hidden objects too,
 * whereas ticking a node reaches only what the filter shows.
 */
#include "snmp/widgets/snmp_object_tree_model.h"

#include "snmp/picked_rows.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <numeric>

namespace {

// A free function also keeps the type name usable: inside the model class MIB_Access means the
// column of that name. The return after the switch covers a value that is none of the enumerators.
const char* Access_Name(MIB_Access access)
{
    switch (access) {
    case MIB_Access::Unknown: return "";
    case MIB_Access::Not_Accessible: return "not-accessible";
    case MIB_Access::Accessible_For_Notify: return "accessible-for-notify";
    case MIB_Access::Read_Only: return "read-only";
    case MIB_Access::Read_Write: return "read-write";
    case MIB_Access::Read_Create: return "read-create";
    }
    return "";
}

// "IF-MIB::ifDescr.3" shows as "ifDescr.3".
QString Without_Module(const QString& name)
{
    const qsizetype at = name.indexOf(QLatin1String("::"));
    return at < 0 ? name : name.mid(at + 2);
}

// The arcs of an OID as net-snmp writes it; unlike a request's OID, a root such as "0" or "1" is one.
std::vector<uint32_t> Arcs_Of(const QString& oid)
{
    // Empty parts are skipped, so ".1.3.6" and "1.3.6" give the same arcs. A part that is no
    // 32-bit number counts as 0, since toUInt gives 0 on failure.
    std::vector<uint32_t> arcs;
    for (const QStringView part : QStringView(oid).split(u'.', Qt::SkipEmptyParts))
        arcs.push_back(part.toUInt());
    return arcs;
}

size_t Common_Prefix(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Joins the first `count` arcs with dots and no leading dot. `count` must not exceed the size of
// `arcs`, as nothing checks it here.
QString OID_Text(const std::vector<uint32_t>& arcs, size_t count)
{
    QString text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += u'.';
        text += QString::number(arcs[i]);
    }
    return text;
}

// The name of a shared prefix, from a named object under it whose name ends in numbers that
// are exactly the rest of its OID: "IF-MIB::ifDescr.3" at 1.3.6.1.2.1.2.2.1.2.3 names
// 1.3.6.1.2.1.2.2.1.2 "ifDescr".
QString Prefix_Name(const QString& name, size_t object_arcs, size_t prefix_arcs)
{
    QString label = Without_Module(name);
    // Each arc beyond the prefix must take one numeric ending off the label. With one extra arc
    // "ifDescr.3" becomes "ifDescr"; with two, the second pass finds no dot and the prefix stays
    // unnamed rather than getting a name that belongs to a longer OID.
    for (size_t extra = object_arcs - prefix_arcs; extra > 0; --extra) {
        const qsizetype dot = label.lastIndexOf(u'.');
        if (dot < 0)
            return QString();
        const QStringView arc = QStringView(label).mid(dot + 1);
        if (arc.isEmpty() || !std::all_of(arc.begin(), arc.end(), [](QChar c) { return c.isDigit(); }))
            return QString();
        label.truncate(dot);
    }
    return label;
}

} // namespace

SNMP_Object_Tree_Model::SNMP_Object_Tree_Model(Kind kind, QObject* parent) : QAbstractItemModel(parent), kind_(kind)
{
}

void SNMP_Object_Tree_Model::Set_Headers(const QStringList& titles)
{
    titles_ = titles;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void SNMP_Object_Tree_Model::Set_Objects(std::vector<SNMP_Object> objects)
{
    // Arcs are compared as numbers, because as text "1.3.10" would sort before "1.3.2". The vector
    // order also puts an OID directly before its extensions, which the stack in Rebuild depends
    // on.
    std::vector<std::vector<uint32_t>> arcs(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) arcs[i] = Arcs_Of(objects[i].oid);
    std::vector<size_t> order(objects.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Indexes are sorted instead of the objects so that objects and arcs can be moved out in step
    // afterwards. The sort is stable, so of several objects with one OID the earliest in the input
    // comes first and is the one kept.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return arcs[a] < arcs[b]; });
    objects_.clear();
    arcs_.clear();
    objects_.reserve(objects.size());
    arcs_.reserve(objects.size());
    for (const size_t i : order) {
        // One node per OID: an agent that answers an OID twice shows it once.
        if (!arcs_.empty() && arcs_.back() == arcs[i])
            continue;
        objects_.push_back(std::move(objects[i]));
        arcs_.push_back(std::move(arcs[i]));
    }
    Rebuild();
}

void SNMP_Object_Tree_Model::Add_Objects(const std::vector<SNMP_Object>& objects)
{
    // The objects already listed go in front, so when the batch repeats an OID the listed object
    // stays and the new one is dropped. Each batch sorts and rebuilds the whole list, and views
    // see a model reset.
    std::vector<SNMP_Object> all = objects_;
    all.insert(all.end(), objects.begin(), objects.end());
    Set_Objects(std::move(all));
}

void SNMP_Object_Tree_Model::Clear()
{
    // Unlike replacing the objects, this forgets the ticks; the filter text stays and applies to
    // the next objects.
    ticked_.clear();
    Set_Objects({});
}

void SNMP_Object_Tree_Model::Rebuild()
{
    beginResetModel();
    // Built with a stack of the open ancestors; a node is appended when it is met, so a shared
    // prefix made later is placed by a final depth-first renumbering.
    struct Raw {
        int object;
        size_t depth; // arcs
        int parent;
        std::vector<int> children;
    };
    std::vector<Raw> raw;
    raw.reserve(objects_.size() + objects_.size() / 4);
    std::vector<int> top;
    std::vector<int> stack;
    // The descent ends because a prefix node is created with a child already in it. The arcs
    // returned may be longer than the node's depth, so callers compare only the first `depth` of
    // them.
    const auto arcs_of = [&](int r) -> const std::vector<uint32_t>& {
        // A prefix node has the arcs of any object under it, cut to its depth.
        int at = r;
        while (raw[static_cast<size_t>(at)].object < 0)
            at = raw[static_cast<size_t>(at)].children.front();
        return arcs_[static_cast<size_t>(raw[static_cast<size_t>(at)].object)];
    };
    const auto children_of = [&](int parent) -> std::vector<int>& {
        return parent < 0 ? top : raw[static_cast<size_t>(parent)].children;
    };
    for (size_t i = 0; i < objects_.size(); ++i) {
        const std::vector<uint32_t>& arcs = arcs_[i];
        int last = -1;
        // Close the ancestors that are not a proper prefix of this OID. `last` ends as the topmost
        // closed node, the newest child of whatever remains open, and so the only sibling that can
        // share a longer prefix with this object.
        while (!stack.empty()) {
            const Raw& open = raw[static_cast<size_t>(stack.back())];
            const std::vector<uint32_t>& open_arcs = arcs_of(stack.back());
            if (open.depth < arcs.size() && std::equal(open_arcs.begin(), open_arcs.begin() + static_cast<long>(open.depth), arcs.begin()))
                break;
            last = stack.back();
            stack.pop_back();
        }
        const int parent = stack.empty() ? -1 : stack.back();
        const size_t parent_depth = parent < 0 ? 0 : raw[static_cast<size_t>(parent)].depth;
        if (last >= 0) {
            const size_t common = Common_Prefix(arcs_of(last), arcs);
            // A new prefix node is worth making only strictly between the two: at the parent's
            // depth the parent already stands for it, and at the depth of `last` that node would.
            if (common > parent_depth && common < raw[static_cast<size_t>(last)].depth) {
                const int prefix = static_cast<int>(raw.size());
                raw.push_back({-1, common, parent, {last}});
                raw[static_cast<size_t>(last)].parent = prefix;
                // `last` is the newest child of its parent, so replacing the back entry puts the
                // prefix exactly where `last` was and keeps the siblings in OID order. The list is
                // fetched after the push_back, which may have moved raw's elements.
                children_of(parent).back() = prefix;
                stack.push_back(prefix);
            }
        }
        const int node = static_cast<int>(raw.size());
        const int under = stack.empty() ? -1 : stack.back();
        raw.push_back({static_cast<int>(i), arcs.size(), under, {}});
        children_of(under).push_back(node);
        stack.push_back(node);
    }

    nodes_.clear();
    nodes_.reserve(raw.size());
    all_roots_.clear();
    // Depth first, iteratively: MIB trees are deep enough, but a walk's OIDs may be 128 arcs.
    std::vector<std::pair<int, int>> pending; // raw node, new parent
    // Pushed in reverse so that the first sibling is popped first. Numbering nodes as they are
    // popped gives a parent a lower index than its descendants, which the loops below and
    // Apply_Filter rely on.
    for (auto r = top.rbegin(); r != top.rend(); ++r) pending.emplace_back(*r, -1);
    while (!pending.empty()) {
        const auto [r, parent] = pending.back();
        pending.pop_back();
        const Raw& from = raw[static_cast<size_t>(r)];
        const int index = static_cast<int>(nodes_.size());
        Node node;
        node.object = from.object;
        node.parent = parent;
        const std::vector<uint32_t>& arcs = arcs_of(r);
        if (from.object >= 0) {
            const SNMP_Object& object = objects_[static_cast<size_t>(from.object)];
            node.oid = object.oid;
            // Only an object that holds a value can become a row, so the check is not made for the
            // others and their `refused` stays 0.
            if (object.leaf)
                node.refused = Refused_OID_Text(object);
            node.name = Without_Module(object.name);
            if (object.value)
                node.value = Value_Line(*object.value);
        } else {
            // No object carries this OID, so its text is built from the arcs of the first object
            // below, which also lends its name if that ends in the right number of numeric arcs.
            node.oid = OID_Text(arcs, from.depth);
            int first = from.children.front();
            while (raw[static_cast<size_t>(first)].object < 0)
                first = raw[static_cast<size_t>(first)].children.front();
            const SNMP_Object& object = objects_[static_cast<size_t>(raw[static_cast<size_t>(first)].object)];
            node.name = Prefix_Name(object.name, arcs.size(), from.depth);
        }
        if (parent < 0)
            all_roots_.push_back(index);
        else
            nodes_[static_cast<size_t>(parent)].all_children.push_back(index);
        nodes_.push_back(std::move(node));
        for (auto c = from.children.rbegin(); c != from.children.rend(); ++c) pending.emplace_back(*c, index);
    }
    refused_count_ = static_cast<int>(std::count_if(nodes_.begin(), nodes_.end(), [](const Node& n) { return n.refused != 0; }));
    // Sizes and tick counts, children before parents.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        Node& node = nodes_[static_cast<size_t>(i)];
        if (Tickable(node)) {
            ++node.leaves;
            if (ticked_.contains(node.oid))
                ++node.ticked;
        }
        if (node.parent >= 0) {
            Node& parent = nodes_[static_cast<size_t>(node.parent)];
            parent.size += node.size;
            parent.leaves += node.leaves;
            parent.ticked += node.ticked;
        }
    }
    node_of_oid_.clear();
    node_of_oid_.reserve(static_cast<qsizetype>(nodes_.size()));
    for (size_t i = 0; i < nodes_.size(); ++i) node_of_oid_.insert(nodes_[i].oid, static_cast<int>(i));
    // Ticks of objects no longer listed go.
    QSet<QString> kept;
    for (const Node& node : nodes_)
        if (Tickable(node) && ticked_.contains(node.oid))
            kept.insert(node.oid);
    ticked_.swap(kept);
    Apply_Filter();
    endResetModel();
}

void SNMP_Object_Tree_Model::Set_Filter(const QString& text)
{
    // An unchanged text must not reset the model, since a reset makes views drop their selection
    // and expanded branches.
    if (text == filter_)
        return;
    beginResetModel();
    filter_ = text;
    Apply_Filter();
    endResetModel();
}

// Rewrites the rows and shown children on which indexes rest, so callers wrap it in
// beginResetModel and endResetModel. It makes three passes: matches go down to descendants, then
// up to ancestors, then the shown nodes get their rows.
void SNMP_Object_Tree_Model::Apply_Filter()
{
    const QString needle = filter_.trimmed();
    const bool all = needle.isEmpty();
    std::vector<char> under_match(nodes_.size(), 0);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& node = nodes_[i];
        // The object's full name is searched as well as the shortened one, so typing a module name
        // such as "IF-MIB" finds its objects although the tree does not show it.
        const bool match = all || node.name.contains(needle, Qt::CaseInsensitive)
                           || node.oid.contains(needle, Qt::CaseInsensitive)
                           || node.value.contains(needle, Qt::CaseInsensitive)
                           || (node.object >= 0 && objects_[static_cast<size_t>(node.object)].name.contains(needle, Qt::CaseInsensitive));
        // The parent comes earlier in nodes_, so its entry is already final here and a match
        // reaches any depth below it in one pass.
        under_match[i] = match || (node.parent >= 0 && under_match[static_cast<size_t>(node.parent)]);
        node.shown = under_match[i];
        node.children.clear();
    }
    // A match keeps its ancestors.
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& node = nodes_[i];
        if (node.shown && node.parent >= 0)
            nodes_[static_cast<size_t>(node.parent)].shown = true;
    }
    // Rows count shown siblings only: if the first of three is hidden, the others get rows 0 and
    // 1. A hidden node keeps an outdated row, so no index may be made for it.
    roots_.clear();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& node = nodes_[i];
        if (!node.shown)
            continue;
        std::vector<int>& siblings = node.parent < 0 ? roots_ : nodes_[static_cast<size_t>(node.parent)].children;
        node.row = static_cast<int>(siblings.size());
        siblings.push_back(static_cast<int>(i));
    }
}

bool SNMP_Object_Tree_Model::Tickable(const Node& node) const
{
    // Only an object that holds a value becomes a row, and only one the converter can take.
    return node.object >= 0 && objects_[static_cast<size_t>(node.object)].leaf && node.refused == 0;
}

// Null for a shared prefix. The pointer goes into objects_ and holds only until the objects are
// next replaced.
const SNMP_Object* SNMP_Object_Tree_Model::Object_Of(const Node& node) const
{
    return node.object >= 0 ? &objects_[static_cast<size_t>(node.object)] : nullptr;
}

Qt::CheckState SNMP_Object_Tree_Model::Check_State(const Node& node) const
{
    // Zero is tested first because a node with nothing tickable has 0 of 0 ticked and would
    // otherwise come out as checked. With 2 of 3 ticked it is partial, even when the third is
    // hidden by the filter.
    if (node.ticked == 0)
        return Qt::Unchecked;
    return node.ticked == node.leaves ? Qt::Checked : Qt::PartiallyChecked;
}

// The internal id is the position in nodes_. It is not checked against the size, so an index must
// not be kept across a model reset. An index of another model gives null, as its id would mean
// something else.
const SNMP_Object_Tree_Model::Node* SNMP_Object_Tree_Model::Node_Of(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return &nodes_[static_cast<size_t>(index.internalId())];
}

// Valid only for a node the filter shows, since its row is read as Apply_Filter left it.
QModelIndex SNMP_Object_Tree_Model::Index_Of_Node(int node, int column) const
{
    return createIndex(nodes_[static_cast<size_t>(node)].row, column, static_cast<quintptr>(node));
}

QModelIndex SNMP_Object_Tree_Model::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    const std::vector<int>* children = &roots_;
    // Only column 0 has children, the usual Qt convention; rowCount keeps to the same rule so that
    // the two agree.
    if (parent.isValid()) {
        const Node* p = Node_Of(parent);
        if (!p || parent.column() != 0)
            return {};
        children = &p->children;
    }
    if (static_cast<size_t>(row) >= children->size())
        return {};
    return createIndex(row, column, static_cast<quintptr>((*children)[static_cast<size_t>(row)]));
}

QModelIndex SNMP_Object_Tree_Model::parent(const QModelIndex& child) const
{
    const Node* node = Node_Of(child);
    if (!node || node->parent < 0)
        return {};
    // A shown node has shown ancestors, so the row read here is current.
    return Index_Of_Node(node->parent, 0);
}

int SNMP_Object_Tree_Model::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(roots_.size());
    if (parent.column() != 0)
        return 0;
    const Node* node = Node_Of(parent);
    return node ? static_cast<int>(node->children.size()) : 0;
}

int SNMP_Object_Tree_Model::columnCount(const QModelIndex&) const
{
    return kind_ == Kind::Walked ? static_cast<int>(Walked_Count) : static_cast<int>(MIB_Count);
}

QVariant SNMP_Object_Tree_Model::data(const QModelIndex& index, int role) const
{
    const Node* node = Node_Of(index);
    if (!node)
        return {};
    const SNMP_Object* object = Object_Of(*node);
    const int column = index.column();
    // Nodes with nothing tickable below them fall through to the empty value further down, and the
    // view then draws no check box at all.
    if (role == Qt::CheckStateRole && column == 0 && node->leaves > 0)
        return Check_State(*node);
    if (node->refused != 0 && role == Qt::ForegroundRole)
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (node->refused != 0 && role == Qt::AccessibleDescriptionRole && texts_)
        return Refusal_Text(*node);
    // Cells of a row share one tip: the reason for a refusal if there is one, then name and OID,
    // then the description with its line breaks and runs of spaces collapsed. A shared prefix has
    // only its OID to tell.
    if (role == Qt::ToolTipRole) {
        if (!object)
            return node->oid;
        QString tip = object->name.isEmpty() ? object->oid : object->name + QStringLiteral("\n") + object->oid;
        if (node->refused != 0 && texts_)
            tip = Refusal_Text(*node) + QStringLiteral("\n") + tip;
        if (!object->description.isEmpty())
            tip += QStringLiteral("\n\n") + object->description.simplified();
        return tip;
    }
    if (role != Qt::DisplayRole)
        return {};
    if (column == 0)
        return node->name.isEmpty() && !object ? QString() : node->name;
    // Columns 0 and 1 mean name and OID for both kinds; from column 2 on the kinds differ and a
    // shared prefix has nothing to show.
    if (column == 1)
        return node->oid;
    if (!object)
        return {};
    if (kind_ == Kind::Walked) {
        // Without a walked value, the syntax from the definition stands in for the type.
        if (column == Walked_Type)
            return object->value ? object->value->type : object->syntax;
        if (column == Walked_Value)
            return node->value;
        return {};
    }
    switch (column) {
    case MIB_Syntax: return object->syntax;
    case MIB_Access: return QString::fromLatin1(Access_Name(object->access));
    case MIB_Units: return object->units;
    case MIB_Description: return object->description.simplified();
    default: return {};
    }
}

// Callers make sure that texts_ is set and the node is refused; neither is checked here.
QString SNMP_Object_Tree_Model::Refusal_Text(const Node& node) const
{
    // The check's words without the marks that open them in the editor's message box ("!! ...").
    QString check = (*texts_)[node.refused].trimmed();
    // Takes off one mark per turn and trims again, so "!! Text" goes through "! Text" to "Text".
    while (check.startsWith(u'!'))
        check = check.mid(1).trimmed();
    return (*texts_)[Text_OID_Refused_By_Converter].arg(check);
}

bool SNMP_Object_Tree_Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || !Node_Of(index))
        return false;
    // Anything but Unchecked ticks, a partial state included. Set_Ticked sends the change signals
    // itself, so none is emitted here.
    Set_Ticked(index, value.toInt() != Qt::Unchecked);
    return true;
}

Qt::ItemFlags SNMP_Object_Tree_Model::flags(const QModelIndex& index) const
{
    const Node* node = Node_Of(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && node->leaves > 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant SNMP_Object_Tree_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The bound is the number of titles, so a column without one, or a model before Set_Headers,
    // yields an empty value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size())
        return {};
    return titles_[section];
}

void SNMP_Object_Tree_Model::Set_Ticked(const QModelIndex& index, bool ticked)
{
    const Node* picked = Node_Of(index);
    if (!picked)
        return;
    // The subtree is the index range [first, end): a node at 4 with size 3 covers 4, 5 and 6, so
    // no recursion is needed.
    const int first = static_cast<int>(index.internalId());
    const int end = first + picked->size;
    int delta = 0;
    for (int i = first; i < end; ++i) {
        Node& node = nodes_[static_cast<size_t>(i)];
        // A node ticks what the filter shows under it.
        if (!Tickable(node) || !node.shown)
            continue;
        const bool was = ticked_.contains(node.oid);
        if (was == ticked)
            continue;
        if (ticked)
            ticked_.insert(node.oid);
        else
            ticked_.remove(node.oid);
        // Counts only real changes. Ticking a node with three shown leaves, one already ticked,
        // gives 2, and ticking it again gives 0 and ends below without signals.
        delta += ticked ? 1 : -1;
    }
    if (delta == 0)
        return;
    // Recount the subtree, children before parents, then carry the change up.
    for (int i = end - 1; i >= first; --i) {
        Node& node = nodes_[static_cast<size_t>(i)];
        node.ticked = Tickable(node) && ticked_.contains(node.oid) ? 1 : 0;
        for (const int c : node.all_children) node.ticked += nodes_[static_cast<size_t>(c)].ticked;
    }
    // The ancestors lie outside the recounted range, so they take the difference instead of a full
    // recount.
    for (int p = nodes_[static_cast<size_t>(first)].parent; p >= 0; p = nodes_[static_cast<size_t>(p)].parent)
        nodes_[static_cast<size_t>(p)].ticked += delta;

    // Signals come only after the counts are right, because a view may read the check states back
    // while handling them.
    const QList<int> roles = {Qt::CheckStateRole};
    for (int p = nodes_[static_cast<size_t>(first)].parent; p >= 0; p = nodes_[static_cast<size_t>(p)].parent)
        if (nodes_[static_cast<size_t>(p)].shown)
            emit dataChanged(Index_Of_Node(p, 0), Index_Of_Node(p, 0), roles);
    if (picked->shown)
        emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(0), roles);
    // One signal per parent, since the two corners of a dataChanged range must have the same
    // parent. Going through the shown children leaves out hidden nodes, for which no index may be
    // made.
    for (int i = first; i < end; ++i) {
        const Node& node = nodes_[static_cast<size_t>(i)];
        if (node.shown && !node.children.empty())
            emit dataChanged(Index_Of_Node(node.children.front(), 0), Index_Of_Node(node.children.back(), 0), roles);
    }
}

std::vector<SNMP_Object> SNMP_Object_Tree_Model::Ticked() const
{
    std::vector<SNMP_Object> ticked;
    ticked.reserve(static_cast<size_t>(ticked_.size()));
    // Walks the nodes rather than ticked_, because a QSet has no order while the nodes run in OID
    // order. Ticked objects that the filter hides are included.
    for (const Node& node : nodes_)
        if (Tickable(node) && ticked_.contains(node.oid))
            ticked.push_back(objects_[static_cast<size_t>(node.object)]);
    return ticked;
}

QModelIndex SNMP_Object_Tree_Model::Index_Of_OID(const QString& oid) const
{
    // Looks up the exact text, so an OID written with a leading dot is found only if the node's
    // own text has one. A hidden node gives an invalid index, as it has no current row.
    const auto node = node_of_oid_.constFind(oid);
    if (node == node_of_oid_.constEnd() || !nodes_[static_cast<size_t>(*node)].shown)
        return {};
    return Index_Of_Node(*node, 0);
}

QString SNMP_Object_Tree_Model::OID_Of(const QModelIndex& index) const
{
    const Node* node = Node_Of(index);
    return node ? node->oid : QString();
}
