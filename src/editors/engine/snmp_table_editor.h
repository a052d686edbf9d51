// The request table's editing engine: it owns the table and its undo stack, and every change the
// user makes (typing, paste, clear, cut, fill down, the row operations, import) is one step on it.
// The model and the dialog call it; it knows nothing of widgets.
#pragma once

#include "editors/engine/snmp_table_commands.h"
#include "format/snmp_table_document.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QUndoStack;
class UI_Text_Table;

// The cells an operation works on: a rectangle (rows index, field) and which of its cells are
// picked; unset, all of them.
struct SNMP_Cells {
    SNMP_Area area;
    std::function<bool(int row, int field)> picked;
    bool Picked(int row, int field) const { return !picked || picked(row, field); }
};

// A row picked from an agent or the MIB modules, with the cells the user should look at again
// (field and why).
using SNMP_Added_Row = SNMP_Marked_Row;

// Where Insert_Rows_After put the rows and how many found no room.
struct SNMP_Rows_Added {
    int first = 0;
    int added = 0;
    int left_out = 0;
};

// The part of a pasted block that lay past the end of the table and was left out.
struct SNMP_Paste_Cut {
    int rows = 0;
    int fields = 0;
    bool Any() const { return rows > 0 || fields > 0; }
};

class SNMP_Table_Editor : public QObject {
    Q_OBJECT
public:
    explicit SNMP_Table_Editor(const UI_Text_Table& texts, QObject* parent = nullptr);
    ~SNMP_Table_Editor() override;

    const SNMP_Table_Document& Document() const { return document_; }
    const SNMP_Request_Table& Table() const { return document_.Table(); }
    QUndoStack& Stack() { return *stack_; }

    // Reads the project's file and starts a new history.
    Result<SNMP_Table_File> Load(const QString& path);

    // Typing, a list choice or a check box click: one step named by the column's title. An OID
    // typed by name becomes its number through Name_To_OID. False when the cell already holds it.
    bool Set_Text(int row, int field, const QString& text);
    bool Set_Text(int row, SNMP_Field field, const QString& text) { return Set_Text(row, static_cast<int>(field), text); }
    // A block as spreadsheets give it, from the top left of `at`, each value in its column's
    // spelling; a single value fills every picked cell instead. What lies past the table is left out.
    SNMP_Paste_Cut Paste(const SNMP_Block& pasted, const SNMP_Cells& at);
    // Empties the picked cells (a check box reads "N"); false when nothing changed.
    bool Clear(const SNMP_Cells& cells);
    // Clear under its own name; the caller has put the texts on the clipboard.
    bool Cut(const SNMP_Cells& cells);
    // Copies the top row of the area into its picked cells below; an area of one row takes the
    // row above, as spreadsheets do. False when nothing changed.
    bool Fill_Down(const SNMP_Cells& cells);
    // The rows below move up and an empty row comes in at the end.
    void Delete_Row(int row);
    // The rows move down (the last one falls out) and `row` becomes empty.
    void Insert_Row(int row);
    // Writes the 22 texts of a copied row into `row`; false for a row of another width.
    bool Paste_Row(int row, const QStringList& texts);
    // Replaces the whole table.
    void Import(SNMP_Request_Table table);
    // Puts `rows` after `row` as one step: at the table's end when `row` lies past it, since rows
    // after a blank IP address are not saved. Only the empty rows at the bottom make room: what
    // does not fit is left out and counted, no row in use falls out.
    SNMP_Rows_Added Insert_Rows_After(int row, const std::vector<SNMP_Added_Row>& rows);

    // The hint of a cell that an added row asks the user to look at again, empty for any other.
    // A mark holds until that cell is edited, the table is saved or replaced; it moves with its row,
    // and undo and redo take it out and bring it back with the row.
    QString Review_Hint(int row, int field) const { return document_.Review_Hint(row, field); }
    QString Review_Hint(int row, SNMP_Field field) const { return Review_Hint(row, static_cast<int>(field)); }
    bool Has_Review_Marks() const { return document_.Has_Review_Marks(); }
    void Clear_Review_Marks() { document_.Clear_Review_Marks(); }

    std::function<QString(const QString& name)> Name_To_OID;

signals:
    // The cells a step changed when it is undone or redone, and when a paste, clear, cut, fill or
    // import is done: for the view to select and show.
    void Area_Changed(const SNMP_Area& area);

private:
    QString Step_Name(int text) const;
    SNMP_Table_Command::Shown Shown();
    void Push_Block(int row, int field, SNMP_Block block, int text, bool show);
    bool Set_Picked(const SNMP_Cells& cells, const std::function<QString(int row, int field)>& value, int text);

    const UI_Text_Table& texts_;
    SNMP_Table_Document document_;
    QUndoStack* stack_;
};
