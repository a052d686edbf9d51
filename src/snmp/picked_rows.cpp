#include "snmp/picked_rows.h"

#include "format/snmp_reading.h"
#include "format/snmp_validation.h"
#include "workspace/text_helpers.h"

QString Picked_OID(const SNMP_Object& object)
{
    // A walked object is an instance already; a MIB scalar is read at its one instance.
    return object.scalar && !object.value ? object.oid + QStringLiteral(".0") : object.oid;
}

int Refused_OID_Text(const SNMP_Object& object)
{
    return OID_Check_Text(Check_OID(Picked_OID(object)));
}

std::vector<Picked_Row> Picked_Rows(const std::vector<SNMP_Object>& objects, const Pick_Agent& agent,
                                    const SNMP_Request& current)
{
    std::vector<Picked_Row> rows;
    rows.reserve(objects.size());
    for (const SNMP_Object& object : objects) {
        Picked_Row picked;
        SNMP_Request& row = picked.row;
        row[SNMP_Field::Enable] = current[SNMP_Field::Enable];
        row[SNMP_Field::IP_Address] = agent.ip_address;
        row[SNMP_Field::Version] = agent.version;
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
        if (fit.type.isEmpty()) {
            row[SNMP_Field::Type] = current[SNMP_Field::Type];
            picked.kept_type_syntax = object.syntax.isEmpty() ? object.base_type : object.syntax;
        } else {
            row[SNMP_Field::Type] = fit.type;
        }
        row[SNMP_Field::Number_Bytes] =
            fit.number_bytes > 0 ? QString::number(fit.number_bytes) : current[SNMP_Field::Number_Bytes];
        row[SNMP_Field::Mode] = QStringLiteral("Get");
        for (const SNMP_Field f : {SNMP_Field::On_Change, SNMP_Field::On_Command, SNMP_Field::On_Timer,
                                   SNMP_Field::Time, SNMP_Field::Position})
            row[f] = current[f];
        row[SNMP_Field::ConvertFrom] = QStringLiteral("None");
        row[SNMP_Field::Cancel] = QStringLiteral("N");
        const qsizetype module = object.name.indexOf(QLatin1String("::"));
        row[SNMP_Field::Mnemonic] = (module < 0 ? object.name : object.name.mid(module + 2)).left(Picked_Mnemonic_Limit);
        rows.push_back(std::move(picked));
    }
    return rows;
}
