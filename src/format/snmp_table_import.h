// A request table from a spreadsheet's records (a header of column names, then one record per row):
// what the CSV and the workbook import share, so both refuse and report alike.
#pragma once

#include "format/snmp_request_table.h"
#include "workspace/result.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UI_Text_Table;

// Far above any real value (the longest, an OID of 128 arcs, is under 1500 characters), far below
// what the XML reader accepts in one attribute.
inline constexpr int SNMP_Field_Limit = 4096;

// What an import read. A refused import is the Error instead: the reason, at the record's line and
// field (a workbook's row and column), with the file where the caller knows it.
struct Imported_Table {
    SNMP_Request_Table table;    // all 900 rows, those after the file's as reset
    int rows_read = 0;           // data records of the file
    QStringList ignored_columns; // header names that are no attribute (their cells all empty)
    QStringList missing_columns; // attributes the header lacks: their fallbacks
    QStringList warnings;        // sentences on what may not be as the user meant it
    QString message;             // what was read, and the warnings, each on a line of its own
    std::vector<int> lines;      // the file's line (a sheet's row) of each table row read
    std::array<int, SNMP_Field_Count> columns{}; // the file's column of each field, from 1; 0 when missing
    bool cells_named = false;    // a sheet's: a place is also named as its cell ("B8")
};

// "B8" for row 8, column 2.
QString Cell_Reference(int row, int column);

// The place in the file of table row `row`'s `field` (the line of the file, or 0 for a row after
// those read), with `text`; in a sheet the cell's name goes before the text.
Error Imported_Place(const Imported_Table& imported, const QString& file, int row, int field, const QString& text,
                     const UI_Text_Table& texts);

// Values starting with one of these are formulas to a spreadsheet: "=", "+", "-", "@", tab, CR.
bool Starts_Like_Formula(QStringView value);
// Apostrophes, then a formula's first character: the form the CSV export protects a value with.
bool Protected_Formula(QStringView value);

// Whether a row of header names holds the IP_Address and the OID columns, without which no row can
// be a request.
bool Names_Request_Columns(const std::vector<QString>& names);

class SNMP_Import_Builder {
public:
    // How a warning names a cell of the file, by its record's line and its field (both from 1).
    using Cell_Namer = std::function<QString(int line, int column)>;

    // `strip_apostrophe`: one apostrophe before a formula's first character is taken away (where an
    // export may have put it there to keep a spreadsheet from evaluating the value: a CSV file, or a
    // workbook a spreadsheet saved of one).
    SNMP_Import_Builder(const UI_Text_Table& texts, bool strip_apostrophe);
    ~SNMP_Import_Builder();

    // A workbook names its cells "A2"; by default a cell is its column's name and its line.
    void Name_Cells(Cell_Namer namer) { namer_ = std::move(namer); }

    // The reader itself decoded the file as Windows-1252: a value that is no UTF-8 read as Windows-1252
    // is such text of its own and stays as it is.
    void Decoded_As_Windows_1252() { decoded_as_windows_1252_ = true; }

    // The header first, then the rows; `line` and the field's place name a refused value. False
    // when the import is refused: Finish() then says why.
    bool Record(const std::vector<QString>& fields, int line);
    // A row with a value at `line` after every row recorded, where the table cannot reach: refused
    // as the 901st row, at its own line.
    bool Record_Past_End(int line);
    // The table, or the first refusal; `notes` are the reader's own warnings (encoding, cells that
    // held numbers).
    Result<Imported_Table> Finish(const QStringList& notes);
    // A refusal the reader finds in a cell; Finish() then says it. Always false.
    bool Refuse(const QString& reason, int line, int column) { return Fail(reason, line, column); }
    // The field a column of the header (from 1) names, or -1; -1 for every column before the header.
    int Field_At(int column) const;

private:
    bool Fail(const QString& reason, int line, int column = 0);
    bool Header(const std::vector<QString>& names, int line);
    bool Row(const std::vector<QString>& fields, int line);
    QString Cell_Name(int line, int column) const;
    QString Listed(const QStringList& cells) const;

    const UI_Text_Table& texts_;
    bool strip_apostrophe_;
    std::unique_ptr<SNMP_Request_Table> table_;
    bool header_read_ = false;
    std::vector<int> field_of_column_;
    std::array<int, SNMP_Field_Count> column_of_field_{};
    QStringList ignored_;
    std::vector<int> pending_empty_;
    std::vector<int> lines_;
    int rows_ = 0;
    Cell_Namer namer_;
    // The header starts with a byte-order mark that a spreadsheet read as Windows-1252: so was the rest.
    bool read_as_windows_1252_ = false;
    bool decoded_as_windows_1252_ = false;
    int repaired_cells_ = 0;
    QStringList check_box_cells_; // a cell and the text it held
    std::optional<Error> error_;
};
