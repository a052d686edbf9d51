// The request table as CSV for spreadsheets, and blocks of cells as the tab-separated text that
// spreadsheets put on the clipboard.
#pragma once

#include "format/snmp_request_table.h"
#include "format/snmp_table_document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class UI_Text_Table;

// Far above a full table (about 300 KB), low enough that a wrong file cannot exhaust memory.
inline constexpr qint64 SNMP_Csv_File_Limit = 16 * 1024 * 1024;

// The leading run of the table (the rows a save writes): a header line of the 22 attribute names
// in column order, then one line per row; separator ",", RFC 4180 quoting, UTF-8 with a byte-order
// mark, CRLF line ends.
QByteArray SNMP_Table_Csv(const SNMP_Request_Table& table);

// Writes SNMP_Table_Csv(table), replacing the file whole. On failure false with the system's
// description in *error, and the old file kept.
bool Save_SNMP_Table_Csv(const SNMP_Request_Table& table, const QString& path, QString* error);

struct SNMP_Csv_Import {
    std::optional<SNMP_Request_Table> table; // all 900 rows, those after the file's as reset
    int rows_read = 0;                       // data lines of the file
    QStringList ignored_columns;             // header names that are no attribute
    QStringList missing_columns;             // attributes the header lacks: their fallbacks
    QString message;                         // what was read, or why nothing was
    bool ok() const { return table.has_value(); }
};

// Reads a CSV file as spreadsheets write it: separator ",", ";" or tab (the one the header line
// uses), UTF-8 with or without a byte-order mark, UTF-16 with one, or else Windows-1252, any line
// end. Columns are found by their header name (letter case and blanks around it ignored), in any
// order; values are kept exactly as they stand. More than 900 data lines or a line that cannot be
// read give no table and a message naming the line.
SNMP_Csv_Import Import_SNMP_Table_Csv(const QByteArray& bytes, const UI_Text_Table& texts);

// The same for a file, which must be a regular file of at most SNMP_Csv_File_Limit bytes.
SNMP_Csv_Import Read_SNMP_Table_Csv(const QString& path, const UI_Text_Table& texts);

// Tab-separated text from the clipboard: LF or CRLF between rows, a final line end ignored, fields
// holding tabs, line breaks or quotes quoted with doubled quotes. Short rows are padded with empty
// texts to the widest. Only what a table can hold is kept (900 rows of 22 fields); the size of the
// whole text, in rows and fields, goes to *all_rows and *all_fields.
SNMP_Block Parse_Clipboard_Text(const QString& text, qsizetype* all_rows = nullptr, qsizetype* all_fields = nullptr);

// The block as such text: tabs between fields, "\n" after each row, fields quoted only where they
// hold a tab, a line break or a quote.
QString Clipboard_Text(const SNMP_Block& block);
