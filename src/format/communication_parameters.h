// One project's communication parameters and their file ParGen.xml.
#pragma once

#include "workspace/result.h"

#include <QString>
#include <array>

namespace pugi {
class xml_document;
}

// Values are held exactly as typed: they get a numeric meaning only in validation and compilation.
// Byte 1 of an address is its leftmost dotted part.
struct Communication_Parameters {
    std::array<QString, 4> SNMP_Agent_IP{QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("10")};
    std::array<QString, 4> SNMP_Agent_SM{QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("0")};
    std::array<QString, 4> SNMP_Agent_GAT{QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("1")};
    bool SNMP_Agent_EN_GAT = false;
    QString SNMP_Name_of_Station = QStringLiteral("devicename1");

    std::array<QString, 4> Modbus_TCP_Slave_IP{QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("11")};
    std::array<QString, 4> Modbus_TCP_Slave_SM{QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("0")};
    std::array<QString, 4> Modbus_TCP_Slave_GAT{QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("1")};
    bool Modbus_TCP_Slave_EN_GAT = false;
    QString Modbus_TCP_Slave_Port = QStringLiteral("502");

    bool operator==(const Communication_Parameters&) const = default;
};

// The values of the file, each missing one at its default; all defaults when there is no file.
// A file that cannot be parsed gives the reader's error.
Result<Communication_Parameters> Load_Par_Gen(const QString& path);
// The same values from the file already parsed.
Communication_Parameters Par_Gen_From_Document(const pugi::xml_document& doc);

// Replaces the file whole, only where it really lies in its own folder (a link leading out of the
// project is refused). A failure names the file, with the system's description.
Result<void> Save_Par_Gen(const Communication_Parameters& values, const QString& path);

// The exact bytes Save_Par_Gen writes.
QByteArray Par_Gen_Bytes(const Communication_Parameters& values);

// The value a check read: one byte (0-3) of an address, or the port.
struct Par_Gen_Field {
    enum Group {
        SNMP_Agent_IP, SNMP_Agent_SM, SNMP_Agent_GAT,
        Modbus_TCP_Slave_IP, Modbus_TCP_Slave_SM, Modbus_TCP_Slave_GAT, Modbus_TCP_Slave_Port,
    };
    Group group = SNMP_Agent_IP;
    int byte = 0;

    bool operator==(const Par_Gen_Field&) const = default;
};

// Nothing when every check passes, else the first failing check: its message, a text of the UI text
// table, and the value it failed on (row: the Par_Gen_Field group, field: the byte), so that an
// editor can go there.
Result<void, Validation_Failure> Controllo_Dati(const Communication_Parameters& values);
// The value a failure of Controllo_Dati names.
Par_Gen_Field Failed_Par_Gen_Field(const Validation_Failure& failure);
