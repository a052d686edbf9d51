// The request rows checked against the objects of the loaded MIB modules: what the agent would
// refuse or the device would cut, found before going on site. The editor's marks and the command
// line's warnings both come from here.
#pragma once

#include "format/storage_warnings.h"
#include "snmp/mib_objects.h"
#include "snmp/snmp_object.h"

#include <QHash>
#include <QString>
#include <vector>

class UI_Text_Table;

class MIB_Checks {
public:
    // `objects` as Read_MIB_Objects returns them; they must outlive this.
    explicit MIB_Checks(const std::vector<SNMP_Object>& objects);
    // The objects of either reading, Read_MIB_Objects_For's too (whose few objects alone would not
    // tell whether the modules hold any); `read` must outlive this.
    explicit MIB_Checks(const MIB_Objects& read);

    // The line naming the modules not linked whole (MIB_Not_Linked_Line): an OID that names no object
    // says it, since one of them may have defined it.
    void Set_Not_Linked(const QString& line) { not_linked_ = line; }

    // Why the cell of an enabled row does not fit the MIB objects, or an empty text. Only the OID
    // (no such object, a scalar without its .0, not readable), Type and Num Bytes are checked.
    QString Cell_Warning(const SNMP_Request& row, int field, const UI_Text_Table& texts) const;

    // Every such cell of the enabled rows of the leading run, in row and column order.
    std::vector<Storage_Warning> Table_Warnings(const SNMP_Request_Table& table, const UI_Text_Table& texts) const;

    // The numbers of an OID cell: numbers as written, or a name ("MODULE::label.1", "label.0") of
    // the objects with its instance; empty when it reads as neither.
    QString Numeric_OID(const QString& text) const;

private:
    struct Row_Warnings {
        QString oid, type, bytes;
    };
    Row_Warnings Check_Row(const SNMP_Request& row, const UI_Text_Table& texts) const;

    const std::vector<SNMP_Object>& objects_;
    QHash<QStringView, qsizetype> by_name_; // "MODULE::label" and the bare label, the first one met
    bool active_ = false; // false when the modules gave no object that holds a value: nothing is checked
    QString not_linked_;
};
