/*
 * Builds request rows from picked SNMP objects. Picked_Rows first swaps a walked object for its
 * MIB definition when it is given the MIB objects, then fills the row from the agent, the object's
 * syntax and the current row. The rows it makes all carry the current row's Position;
 * Take_Free_Positions is the separate step that spreads them over unused ones.
 */
#include "snmp/picked_rows.h"

#include "format/snmp_reading.h"
#include "format/snmp_validation.h"
#include "format/snmp_vocabulary.h"
#include "snmp/mib_objects.h"
#include "workspace/text_helpers.h"

#include <algorithm>
#include <vector>

QString Picked_OID(const SNMP_Object& object)
{
    // A walked object is an instance already; a MIB scalar is read at its one instance.
    return object.scalar && !object.value ? object.oid + QStringLiteral(".0") : object.oid;
}

// Checks the OID as the row would hold it, so the ".0" added to a scalar counts towards the limits
// too.
int Refused_OID_Text(const SNMP_Object& object)
{
    return OID_Check_Text(Check_OID(Picked_OID(object)));
}

namespace {

// The name without its module and without the ".0" of a scalar's one instance.
QString Mnemonic_Of(const QString& name)
{
    // "SNMPv2-MIB::sysDescr.0" becomes "sysDescr". The whole tail from the first dot must be ".0",
    // so "ifDescr.10" and "ifDescr.0.1" keep their instance.
    const qsizetype module = name.indexOf(QLatin1String("::"));
    QString label = module < 0 ? name : name.mid(module + 2);
    if (const qsizetype dot = label.indexOf(u'.'); dot >= 0 && QStringView(label).mid(dot) == QLatin1String(".0"))
        label.truncate(dot);
    return label.left(Picked_Mnemonic_Limit);
}

} // namespace

SNMP_Object Walked_Through_MIB(const SNMP_Object& walked, const std::vector<SNMP_Object>& mib)
{
    QString instance;
    const SNMP_Object* defined = Find_MIB_Object(mib, walked.oid, &instance);
    // Without a leaf definition there is nothing better to describe the object with, so it goes
    // back as it was walked.
    if (!defined || !defined->leaf)
        return walked;
    // Starts from the definition and puts the walked OID and value over it. A value that is set
    // also stops Picked_OID from adding a second ".0" to a scalar.
    SNMP_Object object = *defined;
    object.oid = walked.oid;
    object.value = walked.value;
    if (!object.name.isEmpty() && !instance.isEmpty())
        object.name += u'.' + instance;
    return object;
}

void Take_Free_Positions(std::vector<Picked_Row>& rows, const SNMP_Request_Table& table, int after)
{
    const QStringList positions = SNMP_List_Entries(SNMP_Field::Position);
    const int count = static_cast<int>(positions.size());
    std::vector<bool> used(static_cast<size_t>(count), false);
    const int run = table.Leading_Run();
    for (int r = 0; r < run; ++r) {
        // A blank Position occupies nothing, so it must not be converted and counted as a number.
        const QString& text = table.rows[static_cast<size_t>(r)][SNMP_Field::Position];
        if (text.trimmed().isEmpty())
            continue;
        // The device value of a Position serves as its index in the list of entries; one beyond
        // the list blocks no entry.
        const int at = SNMP_Device_Value(static_cast<int>(SNMP_Field::Position), text).toInt();
        if (at < count)
            used[static_cast<size_t>(at)] = true;
    }
    // With 4 entries, `after` = 1 starts the search at 2, while `after` = 3 or -1 starts it at 0.
    const int start = after + 1 >= 0 && after + 1 < count ? after + 1 : 0;
    for (Picked_Row& picked : rows) {
        int k = 0;
        // Goes round the list once from `start`. With 4 entries, start 2 and entries 2 and 3 used,
        // k stops at 2 and the row gets entry (2 + 2) % 4 = 0.
        while (k < count && used[static_cast<size_t>((start + k) % count)])
            ++k;
        // When nothing is free for this row, nothing is free for the later ones either. An empty
        // list also ends here, before the modulo below could divide by zero.
        if (k == count)
            return;
        const int at = (start + k) % count;
        // Marked at once, so that the next picked row cannot get the same Position.
        used[static_cast<size_t>(at)] = true;
        picked.row[SNMP_Field::Position] = positions[at];
    }
}

std::vector<Picked_Row> Picked_Rows(const std::vector<SNMP_Object>& objects, const Pick_Agent& agent,
                                    const SNMP_Request& current, const std::vector<SNMP_Object>* mib)
{
    std::vector<Picked_Row> rows;
    rows.reserve(objects.size());
    for (const SNMP_Object& picked_object : objects) {
        // A value marks the object as walked; one picked from the MIB has none and needs no
        // look-up.
        const SNMP_Object object = mib && picked_object.value ? Walked_Through_MIB(picked_object, *mib) : picked_object;
        Picked_Row picked;
        SNMP_Request& row = picked.row;
        row[SNMP_Field::Enable] = current[SNMP_Field::Enable];
        row[SNMP_Field::IP_Address] = agent.ip_address;
        row[SNMP_Field::Version] = agent.version;
        // Fills the credentials of one kind only; the fields of the other kind stay as a new row
        // has them.
        if (agent.version == QLatin1String("3")) {
            row[SNMP_Field::User] = agent.user;
            row[SNMP_Field::Security_Level] = agent.security_level;
            // A level without authentication or privacy leaves their protocol and password out.
            const SNMP_Security level = Read_Security_Level(agent.security_level);
            if (Has_Auth(level)) {
                row[SNMP_Field::Auth_Mode] = agent.auth_mode;
                row[SNMP_Field::Auth_Pass] = agent.auth_pass;
            }
            if (Has_Priv(level)) {
                row[SNMP_Field::Priv_Mode] = agent.priv_mode;
                row[SNMP_Field::Priv_Pass] = agent.priv_pass;
            }
        } else {
            row[SNMP_Field::Community_String] = agent.community;
        }
        row[SNMP_Field::OID] = Picked_OID(object);
        const Row_Fit fit = Row_Fit_Of(object);
        // An empty type means the syntax decides no Type. The caller then learns from
        // kept_type_syntax which syntax that was, with the base type standing in when the object
        // has no syntax text.
        if (fit.type.isEmpty()) {
            row[SNMP_Field::Type] = current[SNMP_Field::Type];
            picked.kept_type_syntax = object.syntax.isEmpty() ? object.base_type : object.syntax;
        } else {
            row[SNMP_Field::Type] = fit.type;
        }
        // Zero bytes from the fit means the object gives no size, so the current row's number
        // stays.
        row[SNMP_Field::Number_Bytes] =
            fit.number_bytes > 0 ? QString::number(fit.number_bytes) : current[SNMP_Field::Number_Bytes];
        row[SNMP_Field::Mode] = QStringLiteral("Get");
        for (const SNMP_Field f : {SNMP_Field::On_Change, SNMP_Field::On_Command, SNMP_Field::On_Timer,
                                   SNMP_Field::Time, SNMP_Field::Position})
            row[f] = current[f];
        row[SNMP_Field::ConvertFrom] = QStringLiteral("None");
        row[SNMP_Field::Cancel] = QStringLiteral("N");
        row[SNMP_Field::Mnemonic] = Mnemonic_Of(object.name);
        rows.push_back(std::move(picked));
    }
    return rows;
}
