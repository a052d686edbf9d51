// The request table being edited, with the review marks of its rows. The editing engine owns the
// only one that changes, and its commands are the only callers of the writers below: each write is
// announced, so the view follows and an undo step can put back exactly what it changed.
#pragma once

#include "format/snmp_request_table.h"

#include <QObject>
#include <QString>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

// A rectangle of cell texts, row by row.
struct SNMP_Block {
    int rows = 0;
    int fields = 0;
    std::vector<QString> cells;

    SNMP_Block() = default;
    // Sizes are products in size_t: a block as large as a paste may claim cannot wrap around.
    SNMP_Block(int rows_, int fields_)
        : rows(std::max(rows_, 0)), fields(std::max(fields_, 0)),
          cells(static_cast<size_t>(rows) * static_cast<size_t>(fields))
    {
    }
    QString& At(int r, int f) { return cells[Index(r, f)]; }
    const QString& At(int r, int f) const { return cells[Index(r, f)]; }
    bool operator==(const SNMP_Block&) const = default;

private:
    size_t Index(int r, int f) const
    {
        return static_cast<size_t>(r) * static_cast<size_t>(fields) + static_cast<size_t>(f);
    }
};

// The cells of a row the user should look at again, each with why (a row added from an agent
// names the ones it guessed). They belong to the row: every move of the row carries them.
using SNMP_Review_Marks = std::vector<std::pair<SNMP_Field, QString>>;

// A row as it comes into the table or leaves it: its texts and its marks.
struct SNMP_Marked_Row {
    SNMP_Request row;
    SNMP_Review_Marks review;
};

class SNMP_Table_Document : public QObject {
    Q_OBJECT
public:
    explicit SNMP_Table_Document(QObject* parent = nullptr);

    const SNMP_Request_Table& Table() const { return table_; }
    const QString& Cell(int row, int field) const { return table_.rows[static_cast<size_t>(row)].field[static_cast<size_t>(field)]; }

    // The hint of a marked cell, empty for any other.
    QString Review_Hint(int row, int field) const;
    bool Has_Review_Marks() const;

    // Reads the project's file as Load_SNMP_Table does; no row is marked.
    Result<SNMP_Table_File> Load(const QString& path);

    // The part of `block` that lies inside the table is written with its top left at (row, field).
    // A cell written has been looked at: its mark ends, and writing the old text back keeps it ended.
    void Set_Block(int row, int field, const SNMP_Block& block);
    // The texts of the rectangle, cut to the table.
    SNMP_Block Block(int row, int field, int rows, int fields) const;

    // The rows from `row` move down and `rows` take their place, as many as fit; as many rows fall
    // out at the bottom and are returned. Remove_Rows(row, returned) undoes it.
    std::vector<SNMP_Marked_Row> Insert_Rows(int row, std::vector<SNMP_Marked_Row> rows);
    // As many rows as `last` holds go from `row` on, the rows below move up and `last` fill the
    // bottom; the rows that went are returned. Insert_Rows(row, returned) undoes it.
    std::vector<SNMP_Marked_Row> Remove_Rows(int row, std::vector<SNMP_Marked_Row> last);

    // Exchanges the whole table with `table`; a table replaced whole has no marks.
    void Swap_Table(SNMP_Request_Table& table);
    // Ends every mark (the table is saved).
    void Clear_Review_Marks();

signals:
    // Texts or marks of rows first to last (rows indexes) may have changed.
    void Rows_Changed(int first, int last);

private:
    void Announce(int first, int last);

    SNMP_Request_Table table_;
    std::array<SNMP_Review_Marks, SNMP_Table_Rows> review_;
};
