// The request table being edited. The editing engine owns the only one that changes, and its
// commands are the only callers of the writers below: each write is announced, so the view follows
// and an undo step can put back exactly what it changed.
#pragma once

#include "format/snmp_request_table.h"

#include <QObject>
#include <algorithm>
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

class SNMP_Table_Document : public QObject {
    Q_OBJECT
public:
    explicit SNMP_Table_Document(QObject* parent = nullptr);

    const SNMP_Request_Table& Table() const { return table_; }
    const QString& Cell(int row, int field) const { return table_.rows[static_cast<size_t>(row)].field[static_cast<size_t>(field)]; }

    // Reads the project's file as Load_SNMP_Table does.
    Result<void> Load(const QString& path, bool* first_node_not_root = nullptr);

    // The part of `block` that lies inside the table is written with its top left at (row, field).
    void Set_Block(int row, int field, const SNMP_Block& block);
    // The texts of the rectangle, cut to the table.
    SNMP_Block Block(int row, int field, int rows, int fields) const;

    // The rows from `row` move down one and `content` takes `row`; the last row falls out and is
    // returned. Remove_Row(row, returned) undoes it.
    SNMP_Request Insert_Row(int row, SNMP_Request content);
    // The rows below `row` move up one and `last` becomes the last row; the removed row is
    // returned. Insert_Row(row, returned) undoes it.
    SNMP_Request Remove_Row(int row, SNMP_Request last);

    // Exchanges the whole table with `table`.
    void Swap_Table(SNMP_Request_Table& table);

signals:
    // Texts of rows first to last (rows indexes) may have changed.
    void Rows_Changed(int first, int last);

private:
    void Announce(int first, int last);

    SNMP_Request_Table table_;
};
