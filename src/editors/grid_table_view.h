// A table view laid out as an editable grid: the horizontal header is the fixed header row, the
// vertical header the numbering column with its title in the corner.
#pragma once

#include "editors/engine/snmp_table_editor.h"

#include <QTableView>
#include <functional>

class QKeyEvent;

class Grid_Table_View : public QTableView {
    Q_OBJECT
public:
    explicit Grid_Table_View(QWidget* parent = nullptr);
    using QTableView::edit;

    // Title of the numbering column.
    void Set_Corner_Text(const QString& text);
    const QString& Corner_Text() const { return corner_text_; }

    // Hands an open editor's text to the model and closes the editor, so a command run from a
    // button sees what the user typed last.
    void Commit_Edit();
    // Closes an open editor and forgets what was typed in it.
    void Drop_Edit();

    // The width and height the cell's delegate asks for.
    QSize Cell_Size_Hint(const QModelIndex& index) const;

    // The selection's bounding rectangle (row, column), or the current cell when nothing is selected.
    SNMP_Area Selected_Rect() const;
    // The selection as the cells an operation works on: its rectangle and the cells selected in it.
    SNMP_Cells Selected_Cells() const;

    // Sees every key press first, including Enter handed back by an open editor; true consumes it.
    std::function<bool(QKeyEvent*)> Key_Press;
    // The cell holds data, for Ctrl+arrow and Ctrl+End; by default, any text.
    std::function<bool(const QModelIndex&)> Cell_In_Use;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // As in a spreadsheet the highlight follows the cursor: Ctrl with a moving key jumps without
    // leaving the old selection behind, and Ctrl+Shift extends it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event = nullptr) const override;
    // Tab and Shift+Tab stop at the first and last cell instead of wrapping round the table. As in
    // a spreadsheet, Ctrl with an arrow goes to the edge of the data and Ctrl+End to the last used cell.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // F2 leaves the cursor at the end of the text instead of selecting it, so typing adds to it.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // From the first or last cell, Tab and Shift+Tab go on to the dialog's other controls.
    bool focusNextPrevChild(bool next) override;

private:
    bool Is_Selected(int row, int column) const;
    // The cursor is on the last cell (next) or the first one.
    bool At_Edge(bool next) const;
    // Selects the current cell's row (Qt::Horizontal) or column, keeping the cursor.
    void Select_Line(Qt::Orientation line);
    bool In_Use(int row, int column) const;
    // Ctrl with an arrow: the last cell of the run of used cells, or the next used one beyond the
    // gap, or the table's edge.
    QModelIndex Data_Edge(int row_step, int column_step) const;
    QModelIndex Last_Used_Cell() const;

    QString corner_text_;
    QWidget* corner_ = nullptr;
};
