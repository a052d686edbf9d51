/*
 * Indexes the MIB objects by name once, then judges request rows against them. An OID cell is
 * first turned into numbers, by way of the index when it holds a name, and those numbers are
 * looked up among the objects. The object found decides in turn whether the OID can be read,
 * whether the row's Type fits and whether its byte count is enough. The single-cell and
 * whole-table queries share that one row check, so they cannot disagree.
 */
#include "snmp/mib_checks.h"

#include "format/snmp_reading.h"
#include "snmp/mib_objects.h"
#include "snmp/numeric_oid.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <utility>

namespace {

// The MIB's own keywords: they read the same in every language.
QString Access_Keyword(MIB_Access access)
{
    // Asked only for an access that Readable refuses, so whatever is not Not_Accessible here is
    // Accessible_For_Notify.
    return access == MIB_Access::Not_Accessible ? QStringLiteral("not-accessible")
                                                : QStringLiteral("accessible-for-notify");
}

bool Readable(MIB_Access access)
{
    return access != MIB_Access::Not_Accessible && access != MIB_Access::Accessible_For_Notify;
}

bool Is_Checked_Field(int field)
{
    // These are the cells Check_Row can mark; another one would also need its place in
    // Row_Warnings, Cell_Warning and Table_Warnings.
    return field == static_cast<int>(SNMP_Field::OID) || field == static_cast<int>(SNMP_Field::Type)
           || field == static_cast<int>(SNMP_Field::Number_Bytes);
}

} // namespace

MIB_Checks::MIB_Checks(const std::vector<SNMP_Object>& objects) : objects_(objects)
{
    // Room for two keys an object, the full name and the bare label.
    by_name_.reserve(static_cast<qsizetype>(2 * objects.size()));
    for (qsizetype k = 0; k < static_cast<qsizetype>(objects.size()); ++k) {
        const SNMP_Object& o = objects[static_cast<size_t>(k)];
        active_ = active_ || o.leaf;
        if (o.name.isEmpty())
            continue;
        // Views into the objects' own names: no copy of thousands of them.
        const QStringView name(o.name);
        by_name_.insert(name, k); // names are unique in the tree
        // "IF-MIB::ifDescr" has its colons at 6, so the text from 8 on, "ifDescr", becomes a
        // second key. A label already there is kept, so the order of the objects decides which
        // module a bare label means.
        const qsizetype colons = name.indexOf(QLatin1String("::"));
        if (colons >= 0 && !by_name_.contains(name.mid(colons + 2)))
            by_name_.insert(name.mid(colons + 2), k);
    }
}

MIB_Checks::MIB_Checks(const MIB_Objects& read) : MIB_Checks(read.objects)
{
    // Replaces what the other constructor worked out from the leaves of these objects alone.
    active_ = read.holds_values;
}

QString MIB_Checks::Numeric_OID(const QString& text) const
{
    const QString t = text.trimmed();
    if (Written_In_Numbers(t)) {
        const Result<::Numeric_OID> numbers = Read_Numeric_OID(t);
        return numbers ? numbers->Text() : QString();
    }
    // A name as net-snmp reads one: the object's descriptor, then the instance in numbers.
    const qsizetype colons = t.indexOf(QLatin1String("::"));
    // The search starts behind the colons, so that only a dot after the label begins the instance.
    // In "IF-MIB::ifDescr.2" it is found at 15: the name is what stands before it, and ".2" is
    // added to the object's numbers.
    const qsizetype dot = t.indexOf(u'.', colons < 0 ? 0 : colons + 2);
    const QString name = dot < 0 ? t : t.left(dot);
    const auto at = by_name_.constFind(QStringView(name));
    if (at == by_name_.constEnd())
        return {};
    QString numbers = objects_[static_cast<size_t>(*at)].oid;
    if (dot >= 0) {
        // The joined text is read again as a whole, so an instance that does not read as numbers
        // gives an empty text rather than half an OID.
        const Result<::Numeric_OID> suffix = Read_Numeric_OID(QString(numbers + t.mid(dot)));
        return suffix ? suffix->Text() : QString();
    }
    return numbers;
}

MIB_Checks::Row_Warnings MIB_Checks::Check_Row(const SNMP_Request& row, const UI_Text_Table& texts) const
{
    Row_Warnings w;
    // A disabled row or one with a blank OID gets no warning, nor does any row while the checks
    // are inactive.
    if (!active_ || !Is_Enabled(row) || row[SNMP_Field::OID].trimmed().isEmpty())
        return w;
    const QString numbers = Numeric_OID(row[SNMP_Field::OID]);
    QString suffix;
    // A cell that reads as no OID ends up as a null object, and so gets the same warning as
    // numbers no module defines.
    const SNMP_Object* object = numbers.isEmpty() ? nullptr : Find_MIB_Object(objects_, numbers, &suffix);
    // A table or its entry named as such cannot be read; any other node holds no value.
    const bool unreadable_node = object && !object->leaf && suffix.isEmpty() && object->access == MIB_Access::Not_Accessible;
    if (!object || (!object->leaf && !unreadable_node)) {
        w.oid = texts[Text_MIB_No_Object];
        if (!not_linked_.isEmpty())
            w.oid += texts[Text_MIB_No_Object_Not_Linked].arg(not_linked_);
        return w;
    }
    // Type and bytes are left unjudged from here: they mean nothing for an object the agent will
    // not hand out.
    if (!Readable(object->access)) {
        w.oid = texts[Text_MIB_Not_Readable] + Access_Keyword(object->access) + texts[Text_MIB_Not_Readable_End] + object->name;
        return w;
    }
    // The suffix comes without its leading dot. A missing instance and a wrong one, such as 1,
    // both get the hint; there is no return, since Type and bytes can still be judged.
    if (object->scalar && suffix != QLatin1String("0"))
        w.oid = texts[Text_MIB_Scalar] + object->name + QStringLiteral(".0");
    if (object->syntax_unknown) {
        // The object is there; only what its syntax would tell is not.
        w.type = object->syntax_from.isEmpty()
                     ? texts[Text_MIB_Syntax_Unknown_Bare].arg(object->name)
                     : texts[Text_MIB_Syntax_Unknown].arg(object->name, object->syntax_from.join(QStringLiteral(", ")));
        return w;
    }
    const Row_Fit fit = Row_Fit_Of(*object);
    if (fit.type.isEmpty())
        return w; // neither a number nor a string: the device's reading of it is not ours to judge
    const bool int_syntax = fit.type == QLatin1String("Int");
    // Only Int against not Int counts: with a syntax that is not Int, every row Type other than
    // Int passes.
    const bool type_fits = (Read_Type(row[SNMP_Field::Type]) == SNMP_Type::Int) == int_syntax;
    const QString has_syntax = object->name + texts[Text_MIB_Has_Syntax] + object->syntax;
    if (!type_fits) {
        // Bytes of another Type than the syntax's mean something else: the Type's mark says what to fix.
        w.type = has_syntax + texts[Text_MIB_Fits_Type] + fit.type;
        return w;
    }
    // A least count of 0 sets no minimum. With a least count of 4, a cell of 2 is marked and one
    // of 4 is not.
    if (fit.least_number_bytes > 0
        && Read_Number(SNMP_Field::Number_Bytes, row[SNMP_Field::Number_Bytes]) < fit.least_number_bytes)
        w.bytes = has_syntax + texts[Text_MIB_Needs_Bytes] + QString::number(fit.least_number_bytes);
    return w;
}

QString MIB_Checks::Cell_Warning(const SNMP_Request& row, int field, const UI_Text_Table& texts) const
{
    // Turning other fields away here spares the row check and leaves Number_Bytes as the one case
    // the last line can mean by its else.
    if (!Is_Checked_Field(field))
        return {};
    Row_Warnings w = Check_Row(row, texts);
    if (field == static_cast<int>(SNMP_Field::OID))
        return std::move(w.oid);
    return std::move(field == static_cast<int>(SNMP_Field::Type) ? w.type : w.bytes);
}

std::vector<Storage_Warning> MIB_Checks::Table_Warnings(const SNMP_Request_Table& table, const UI_Text_Table& texts) const
{
    std::vector<Storage_Warning> out;
    if (!active_)
        return out;
    const int run = table.Leading_Run();
    for (int r = 0; r < run; ++r) {
        const SNMP_Request& row = table.rows[static_cast<size_t>(r)];
        const Row_Warnings w = Check_Row(row, texts);
        // The pairs point into w, which lives until the end of this row's pass. Their order here
        // is the column order of the warnings.
        for (const auto& [f, why] : {std::pair{SNMP_Field::OID, &w.oid}, std::pair{SNMP_Field::Type, &w.type},
                                     std::pair{SNMP_Field::Number_Bytes, &w.bytes}})
            if (!why->isEmpty())
                out.push_back(Cell_Storage_Warning(r, static_cast<int>(f), *why, texts));
    }
    return out;
}
