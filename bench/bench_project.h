// The largest project the editor lets through: 900 enabled version 3 rows whose distinct strings
// come close to the validation's limit of 47104 characters.
#pragma once

#include "format/snmp_request_table.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

inline QByteArray Full_Snmp_Agent_File()
{
    QByteArray xml = "<SNMP_Agent_Access>";
    for (int i = 0; i < 900; ++i) {
        // Padding to four digits, 7 to "0007", keeps the strings of all rows distinct and equally
        // long, which the character count below depends on.
        const QByteArray n = QByteArray::number(i).rightJustified(4, '0');
        // Counted as the validation counts: 22 + 9 (10 for the first 300) + 11 + 10 per row, plus 1: 47101.
        const QByteArray user = (i < 300 ? "users" : "user") + n;
        // The last two octets come from the row: 0 gives 0 and 1, 899 gives 3 and 150, so the last
        // one stays within 1 to 250. Positions go up by 2, the Number_Bytes of each row, so the
        // rows lie side by side without overlap, the last at 1798. In the count above, 22 is the
        // OID, 21 characters plus one; the user name, Auth_Pass and Priv_Pass follow in the same
        // way. Lengthening any of them by one character adds 900, far more than the 3 characters
        // left below the limit.
        xml += "<row Enable=\"Y\" IP_Address=\"10.1." + QByteArray::number(i / 250) + "." + QByteArray::number(i % 250 + 1)
            + "\" Version=\"3\" Community_String=\"\" OID=\"1.3.6.1.4.1.9999." + n
            + "\" Type=\"Int\" Mode=\"Get\" On_Change=\"Y\" On_Command=\"N\" On_Timer=\"Y\" Time=\"1000\" Position=\""
            + QByteArray::number(i * 2) + "\" Number_Bytes=\"2\" ConvertFrom=\"Float * 10\" Cancel=\"N\" User=\"" + user
            + "\" Auth_Pass=\"authpw" + n + "\" Priv_Pass=\"privp" + n
            + "\" Security_Level=\"Auth Priv\" Auth_Mode=\"SHA\" Priv_Mode=\"AES\" Mnemonic=\"request " + n + "\"/>";
    }
    return xml + "</SNMP_Agent_Access><!--SW_VERSION = 1.103-->";
}

// Addresses, masks and gateways are split into four elements, one octet each. The values are
// fixed, so nothing here depends on the 900 rows.
inline QByteArray Full_Par_Gen_File()
{
    return "<Par_Gen><SNMP_Agent_IP1>192</SNMP_Agent_IP1><SNMP_Agent_IP2>168</SNMP_Agent_IP2>"
           "<SNMP_Agent_IP3>0</SNMP_Agent_IP3><SNMP_Agent_IP4>10</SNMP_Agent_IP4><SNMP_Agent_SM1>255</SNMP_Agent_SM1>"
           "<SNMP_Agent_SM2>255</SNMP_Agent_SM2><SNMP_Agent_SM3>255</SNMP_Agent_SM3><SNMP_Agent_SM4>0</SNMP_Agent_SM4>"
           "<SNMP_Agent_GAT1>192</SNMP_Agent_GAT1><SNMP_Agent_GAT2>168</SNMP_Agent_GAT2><SNMP_Agent_GAT3>0</SNMP_Agent_GAT3>"
           "<SNMP_Agent_GAT4>1</SNMP_Agent_GAT4><SNMP_Agent_EN_GAT>1</SNMP_Agent_EN_GAT>"
           "<SNMP_Name_of_Station>devicename1</SNMP_Name_of_Station><Modbus_TCP_Slave_IP1>192</Modbus_TCP_Slave_IP1>"
           "<Modbus_TCP_Slave_IP2>168</Modbus_TCP_Slave_IP2><Modbus_TCP_Slave_IP3>0</Modbus_TCP_Slave_IP3>"
           "<Modbus_TCP_Slave_IP4>11</Modbus_TCP_Slave_IP4><Modbus_TCP_Slave_SM1>255</Modbus_TCP_Slave_SM1>"
           "<Modbus_TCP_Slave_SM2>255</Modbus_TCP_Slave_SM2><Modbus_TCP_Slave_SM3>255</Modbus_TCP_Slave_SM3>"
           "<Modbus_TCP_Slave_SM4>0</Modbus_TCP_Slave_SM4><Modbus_TCP_Slave_GAT1>192</Modbus_TCP_Slave_GAT1>"
           "<Modbus_TCP_Slave_GAT2>168</Modbus_TCP_Slave_GAT2><Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3>"
           "<Modbus_TCP_Slave_GAT4>1</Modbus_TCP_Slave_GAT4><Modbus_TCP_Slave_EN_GAT>0</Modbus_TCP_Slave_EN_GAT>"
           "<Modbus_TCP_Slave_Port>502</Modbus_TCP_Slave_Port></Par_Gen><!--SW_VERSION = 1.103-->";
}

// Writes both files into `folder`; false when it cannot.
inline bool Write_Full_Project(const QString& folder)
{
    // The result need not be looked at: if the folder is missing, opening the first file below
    // fails and the function returns false.
    QDir().mkpath(folder);
    QFile par_gen(folder + QStringLiteral("/ParGen.xml"));
    QFile snmp_agent(folder + QStringLiteral("/SNMP_Agent.xml"));
    // The chain stops at the first failure, so SNMP_Agent.xml is not created when ParGen.xml could
    // not be written. Both QFile objects close, and so flush, when the function returns; a caller
    // can read the files from then on.
    return par_gen.open(QIODevice::WriteOnly) && par_gen.write(Full_Par_Gen_File()) > 0
        && snmp_agent.open(QIODevice::WriteOnly) && snmp_agent.write(Full_Snmp_Agent_File()) > 0;
}

// The same requests as a table, read the way the editor reads them.
inline SNMP_Request_Table Full_Table()
{
    // The folder is deleted when this function returns, so the table has to be read completely
    // within it.
    QTemporaryDir dir;
    SNMP_Request_Table table;
    // The order matters: the table is loaded from the file that the left side has just written.
    if (!Write_Full_Project(dir.path()) || !Load_SNMP_Table(table, dir.filePath(QStringLiteral("SNMP_Agent.xml")))) {
        std::fprintf(stderr, "cannot build the full table\n");
        // There is no benchmark state here to mark as skipped. Ending the program keeps a caller
        // from measuring an empty table.
        std::exit(1);
    }
    return table;
}
