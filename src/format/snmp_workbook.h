// The request table as a workbook (.xlsx) for spreadsheets: every value a text cell, so that no
// spreadsheet turns one into a number, a date or a formula.
#pragma once

#include "format/snmp_table_import.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QString>

class UI_Text_Table;

// The leading run of the table on one sheet: a bold, frozen header row of the 22 attribute names,
// then one row per request; every cell a string with the text number format, the columns as wide
// as their values, and a drop-down list of the vocabulary's values on the columns that have a closed
// list. The reason when the writer fails.
Result<QByteArray> SNMP_Table_Workbook(const SNMP_Request_Table& table, const UI_Text_Table& texts);

// Writes SNMP_Table_Workbook(table), replacing the file whole. On failure the reason, the file
// named, and the old file kept.
Result<void> Save_SNMP_Table_Workbook(const SNMP_Request_Table& table, const QString& path, const UI_Text_Table& texts);

// Whether the bytes are a zip archive, as every workbook is.
bool Is_Workbook(const QByteArray& bytes);

// An export goes to a workbook when its file is named so, else to CSV.
bool Is_Workbook_Name(const QString& path);

// Reads a workbook as the CSV import reads its lines, columns found by name: the first sheet whose
// first 10 rows hold a header (a cover sheet or a title may come first), else the first sheet from
// its first row that holds anything. Each cell is read as the sheet shows it: strings as they are,
// a number as its digits, a date in its format, a merged range's value in each of its cells; a
// formula without a computed value, and a date where an OID belongs, are refused. The warnings name
// the numbers a spreadsheet may have changed, the dates, the merged ranges and the hidden rows and
// columns imported. The line and column of a refusal are the sheet's row and column,
// and its text begins with the cell's name ("D2: ") where both are known; its file is left empty.
Result<Imported_Table> Import_SNMP_Table_Workbook(const QByteArray& bytes, const UI_Text_Table& texts);

// A workbook when the bytes are one, else CSV; a refusal names `file`.
Result<Imported_Table> Import_SNMP_Table(const QByteArray& bytes, const QString& file, const UI_Text_Table& texts);

// A file the user chose, read as Import_SNMP_Table reads its bytes. It must be a regular file of at
// most SNMP_Csv_File_Limit bytes.
Result<Imported_Table> Read_SNMP_Table_File(const QString& path, const UI_Text_Table& texts);
