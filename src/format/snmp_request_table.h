// The table of 900 SNMP requests and its file SNMP_Agent.xml.
#pragma once

#include "format/snmp_vocabulary.h"
#include "workspace/result.h"
#include "workspace/text_ids.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace pugi {
class xml_document;
}

// 22 texts kept exactly as typed or chosen.
struct SNMP_Request {
    std::array<QString, SNMP_Field_Count> field;

    QString& operator[](SNMP_Field f) { return field[static_cast<size_t>(f)]; }
    const QString& operator[](SNMP_Field f) const { return field[static_cast<size_t>(f)]; }
    bool operator==(const SNMP_Request&) const = default;
};

// A row read from a file that has none of its attributes: every field its fallback.
const SNMP_Request& SNMP_Fallback_Row();

// rows[0] is table row 1. The table ends at its first row with a blank IP address.
struct SNMP_Request_Table {
    SNMP_Request_Table(); // reset
    std::vector<SNMP_Request> rows;

    // Every row: Enable "Y", every other field empty.
    void Reset();
    // Number of rows before the first blank IP address.
    int Leading_Run() const;
    // Rows from the first blank IP address on that hold anything besides Enable: a save drops them.
    int Rows_After_End_In_Use() const;

    bool operator==(const SNMP_Request_Table&) const = default;
};

// What a reader of the file tells the user beside the rows it read.
struct SNMP_Table_File {
    // A comment or processing instruction stands ahead of the root element, so no request was read.
    bool first_node_not_root = false;
};

// Resets the table, then fills it from the file (missing attributes take their fallbacks).
// A missing file leaves the reset table. A file that cannot be parsed: the reader's error, and the
// table reset.
Result<SNMP_Table_File> Load_SNMP_Table(SNMP_Request_Table& table, const QString& path);
// The same from the file already parsed.
SNMP_Table_File SNMP_Table_From_Document(SNMP_Request_Table& table, const pugi::xml_document& doc);

// Attributes of the rows that the file does not hold but its DOCTYPE gives by default, which XML makes
// part of the row: "<attribute>: rows 1, 2 and 7 more", one text per attribute, in the order first met.
// Empty when there are none or the file cannot be read.
QStringList SNMP_Doctype_Defaults(const QString& path);

// Writes the leading run, replacing the file whole, only where it really lies in its own folder (a
// link leading out of the project is refused). A failure names the file, with the system's description.
Result<void> Save_SNMP_Table(const SNMP_Request_Table& table, const QString& path);

// An upper bound of the bytes SNMP_Agent.xml takes for the table's leading run, cheap to compute.
qint64 SNMP_Table_Size_Bound(const SNMP_Request_Table& table);
// Below the size from which the XML reader refuses a document ("Huge input lookup"), so that no save
// writes what the program cannot read back; a full table of real values takes about 300 KB.
inline constexpr qint64 SNMP_Table_Byte_Limit = 8'000'000;
// Whether the save would write more than SNMP_Table_Byte_Limit bytes.
bool SNMP_Table_Too_Large(const SNMP_Request_Table& table);

// The exact bytes Save_SNMP_Table writes.
QByteArray SNMP_Table_Bytes(const SNMP_Request_Table& table);
