// Walked or MIB objects as a tree by OID, with a filter and check boxes, for picking objects into rows.
#pragma once

#include "snmp/snmp_object.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <cstdint>
#include <vector>

// The objects sit in one vector sorted by OID; a node's parent is the nearest object whose OID is a
// prefix of its own. Where objects share a prefix that no object names (the instances of one
// column, a walked group), a node for that prefix is made so the tree branches as the OIDs do.
// Nodes are kept in depth-first order, so a node's subtree is the range that follows it.
class UI_Text_Table;

class SNMP_Object_Tree_Model : public QAbstractItemModel {
    Q_OBJECT
public:
    // Walked objects show their type and value, MIB objects their definition.
    enum class Kind { Walked, MIB };
    enum Walked_Column { Walked_Name, Walked_OID, Walked_Type, Walked_Value, Walked_Count };
    enum MIB_Column { MIB_Name, MIB_OID, MIB_Syntax, MIB_Access, MIB_Units, MIB_Description, MIB_Count };

    explicit SNMP_Object_Tree_Model(Kind kind, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Set_Headers(const QStringList& titles);
    // The texts of the reasons an object cannot be ticked; without them the reason is not said.
    void Set_Texts(const UI_Text_Table* texts) { texts_ = texts; }

    // Replaces the objects (any order); the ticks of OIDs still present stay.
    void Set_Objects(std::vector<SNMP_Object> objects);
    // Adds a walk's batch; the ticks stay.
    void Add_Objects(const std::vector<SNMP_Object>& objects);
    void Clear();
    const std::vector<SNMP_Object>& Objects() const { return objects_; }

    // Shows the objects whose name, OID or value holds `text` (any letter case), with their
    // ancestors and what lies under them. Empty shows all.
    void Set_Filter(const QString& text);
    const QString& Filter() const { return filter_; }
    // Nodes the filter shows.

    // Ticks or unticks an object; on a node, every object under it that the filter shows.
    void Set_Ticked(const QModelIndex& index, bool ticked);
    // The ticked objects, in OID order.
    std::vector<SNMP_Object> Ticked() const;
    int Ticked_Count() const { return static_cast<int>(ticked_.size()); }
    // Objects whose OID the converter cannot take: shown greyed with the reason, never ticked.
    int Refused_Count() const { return refused_count_; }

    // The index of the node for `oid`, if the filter shows it.
    QModelIndex Index_Of_OID(const QString& oid) const;
    QString OID_Of(const QModelIndex& index) const;

private:
    struct Node {
        int object = -1;   // into objects_, -1 for a shared prefix that no object names
        int parent = -1;
        int size = 1;      // the node and its subtree
        int leaves = 0;    // tickable objects in the subtree
        int ticked = 0;    // of those, ticked
        int row = 0;       // among the shown children of its parent
        bool shown = true;
        int refused = 0;   // the text of the check that refuses the object's row, 0 for none
        QString oid;
        QString name;      // without the module, as the tree shows it
        QString value;     // Value_Line of a walked value
        std::vector<int> children; // shown children
        std::vector<int> all_children;
    };

    void Rebuild();
    void Apply_Filter();
    bool Tickable(const Node& node) const;
    QString Refusal_Text(const Node& node) const;
    Qt::CheckState Check_State(const Node& node) const;
    QModelIndex Index_Of_Node(int node, int column) const;
    const Node* Node_Of(const QModelIndex& index) const;
    const SNMP_Object* Object_Of(const Node& node) const;

    Kind kind_;
    QStringList titles_;
    std::vector<SNMP_Object> objects_;            // sorted by OID
    std::vector<std::vector<uint32_t>> arcs_;     // beside objects_
    std::vector<Node> nodes_;                     // depth first
    std::vector<int> roots_;                      // shown top nodes
    std::vector<int> all_roots_;
    QHash<QString, int> node_of_oid_;
    QSet<QString> ticked_;                        // OIDs of ticked objects
    QString filter_;
    int refused_count_ = 0;
    const UI_Text_Table* texts_ = nullptr;
};
