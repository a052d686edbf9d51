// Two request tables compared row by row, as the editor shows them: what the image does not hold
// (disabled rows, Mnemonics, the texts as typed) shows here.
#pragma once

#include "format/snmp_request_table.h"

#include <QJsonObject>
#include <QString>
#include <vector>

class UI_Text_Table;

struct Cell_Change {
    SNMP_Field field = SNMP_Field::Enable;
    QString old_value;
    QString new_value;
    bool secret = false; // the values are not kept
};

struct Row_Difference {
    int row = 0; // from 1
    std::vector<Cell_Change> cells;
};

// The rows each table keeps (its leading run).
struct Table_Comparison {
    int old_rows = 0;
    int new_rows = 0;
    std::vector<Row_Difference> changed; // rows both tables hold

    bool Same() const { return old_rows == new_rows && changed.empty(); }
};

Table_Comparison Compare_Tables(const SNMP_Request_Table& old_table, const SNMP_Request_Table& new_table);

// One line a difference, under a heading.
QString Table_Comparison_Report(const Table_Comparison& comparison, const UI_Text_Table& texts);
QJsonObject Table_Comparison_Json(const Table_Comparison& comparison);
