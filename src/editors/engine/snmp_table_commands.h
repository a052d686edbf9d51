// The undo steps of the request table: each user action is one command on the editor's stack, and
// each command changes the table only through the document.
#pragma once

#include "format/snmp_table_document.h"

#include <QUndoCommand>
#include <functional>
#include <vector>

// The cells a step changed, so that undo and redo can show them.
struct SNMP_Area {
    int row = 0;
    int field = 0;
    int rows = 1;
    int fields = 1;
    bool operator==(const SNMP_Area&) const = default;
};

// Tells where a step changed the table: after every undo and redo, and when the step is first
// done only if it asks for it (a paste selects what it wrote; typing leaves the cursor alone).
class SNMP_Table_Command : public QUndoCommand {
public:
    using Shown = std::function<void(const SNMP_Area&)>;
    SNMP_Table_Command(SNMP_Table_Document& document, const QString& text, Shown shown, bool show_when_done);

    void undo() final;
    void redo() final;

protected:
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual SNMP_Area Area() const = 0;

    SNMP_Table_Document& document_;

private:
    Shown shown_;
    bool show_when_done_;
    bool done_ = false;
};

// Writes a block of texts (typing in one cell is a block of one).
class SNMP_Block_Command final : public SNMP_Table_Command {
public:
    SNMP_Block_Command(SNMP_Table_Document& document, int row, int field, SNMP_Block block, const QString& text,
                       Shown shown, bool show_when_done);

protected:
    void Undo() override;
    void Redo() override;
    SNMP_Area Area() const override { return {row_, field_, after_.rows, after_.fields}; }

private:
    int row_;
    int field_;
    SNMP_Block before_;
    SNMP_Block after_;
};

// Inserts an empty row (the last row falls out) or deletes one (an empty row comes in at the end);
// undo puts back the row that went, marks and all.
class SNMP_Row_Command final : public SNMP_Table_Command {
public:
    enum Kind { Insert, Delete };
    SNMP_Row_Command(SNMP_Table_Document& document, Kind kind, int row, const QString& text, Shown shown);

protected:
    void Undo() override;
    void Redo() override;
    SNMP_Area Area() const override { return {row_, 0, 1, SNMP_Field_Count}; }

private:
    Kind kind_;
    int row_;
    std::vector<SNMP_Marked_Row> gone_;
};

// Replaces the whole table (an import).
class SNMP_Replace_Table_Command final : public SNMP_Table_Command {
public:
    SNMP_Replace_Table_Command(SNMP_Table_Document& document, SNMP_Request_Table table, const QString& text,
                               Shown shown);

protected:
    void Undo() override { document_.Swap_Table(other_); }
    void Redo() override { document_.Swap_Table(other_); }
    SNMP_Area Area() const override { return {0, 0, 1, 1}; }

private:
    SNMP_Request_Table other_;
};

// Puts rows in at `row` as one step: the rows below move down and as many rows fall out at the
// bottom (the editor makes sure they are empty). Undo takes the rows out with their marks and puts
// back those that fell out; redo brings them in again.
class SNMP_Insert_Rows_Command final : public SNMP_Table_Command {
public:
    SNMP_Insert_Rows_Command(SNMP_Table_Document& document, int row, std::vector<SNMP_Marked_Row> rows,
                             const QString& text, Shown shown);

protected:
    void Undo() override;
    void Redo() override;
    SNMP_Area Area() const override { return {row_, 0, added_, SNMP_Field_Count}; }

private:
    int row_;
    int added_;
    std::vector<SNMP_Marked_Row> rows_; // while undone
    std::vector<SNMP_Marked_Row> gone_; // while done
};
