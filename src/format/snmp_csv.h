// The request table as CSV for spreadsheets, and blocks of cells as the tab-separated text that
// spreadsheets put on the clipboard.
#pragma once

#include "format/snmp_request_table.h"
#include "format/snmp_table_document.h"
#include "format/snmp_table_import.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class UI_Text_Table;

// Far above a full table (about 300 KB), low enough that a wrong file cannot exhaust memory.
inline constexpr qint64 SNMP_Csv_File_Limit = 16 * 1024 * 1024;

// The leading run of the table (the rows a save writes): a header line of the 22 attribute names
// in column order, then one line per row; separator ",", RFC 4180 quoting (also of fields holding
// ";", a tab or blanks at an end, which some readers split or trim), UTF-8 with a byte-order mark,
// CRLF line ends. A value starting with an apostrophe and a formula's first character gets one more
// apostrophe, which the import takes away; with `protect_formulas` so does every value that starts
// like a formula, so that no spreadsheet evaluates it.
QByteArray SNMP_Table_Csv(const SNMP_Request_Table& table, bool protect_formulas = false);

// Writes SNMP_Table_Csv(table), replacing the file whole. On failure the system's description,
// the file named, and the old file kept.
Result<void> Save_SNMP_Table_Csv(const SNMP_Request_Table& table, const QString& path, bool protect_formulas = false);

// Reads a CSV file as spreadsheets write it: separator ",", ";" or tab (the one the header line
// uses), UTF-8 with or without a byte-order mark, UTF-16 with one, or else Windows-1252, any line
// end. Columns are found by their header name (letter case and blanks around it ignored), in any
// order; values are kept exactly as they stand but for one apostrophe before a formula's first
// character, a check box that the editor's paste would read as Y or N, and text that a spreadsheet
// had read as Windows-1252 (the header starts with "ï»¿"), which is decoded again. More than 900
// data lines, a line that cannot be read, a value under no request column, such text that cannot
// be decoded again, a NUL character or a file without IP_Address or OID give no table but an Error
// at the line and field (from 1; 0 where no line or field is to blame), its file left empty.
Result<Imported_Table> Import_SNMP_Table_Csv(const QByteArray& bytes, const UI_Text_Table& texts);

// Tab-separated text from the clipboard: LF or CRLF between rows, a final line end ignored, fields
// holding tabs, line breaks or quotes quoted with doubled quotes. Short rows are padded with empty
// texts to the widest. Only what a table can hold is kept (900 rows of 22 fields); the size of the
// whole text, in rows and fields, goes to *all_rows and *all_fields.
SNMP_Block Parse_Clipboard_Text(const QString& text, qsizetype* all_rows = nullptr, qsizetype* all_fields = nullptr);

// The block as such text: tabs between fields, "\n" after each row, fields quoted only where they
// hold a tab, a line break or a quote.
QString Clipboard_Text(const SNMP_Block& block);
