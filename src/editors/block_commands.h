// The request table's commands on a block of cells, from the context menu or their keys: undo and
// redo, the clipboard, clear and fill down. Each change is one step of the editing engine and works
// on the selection, or on the current cell; a cell still being edited is committed first.
#pragma once

#include <QObject>
#include <QString>

class App_Context;
class Grid_Table_View;
class SNMP_Table_Editor;

class Block_Commands : public QObject {
    Q_OBJECT
public:
    Block_Commands(App_Context& context, SNMP_Table_Editor& editor, Grid_Table_View& view, QObject* parent = nullptr);

    void Undo();
    void Redo();
    void Copy();
    void Cut();
    // Pastes the system clipboard's text.
    void Paste();
    // Pastes tab-separated text from the current cell (the top left of the selection); a single
    // value fills every selected cell. Values of lists and check boxes take the column's spelling.
    void Paste_Text(const QString& text);
    void Clear_Cells();
    void Fill_Down();
    // Fill_Down from its key and the menu: the cursor and the selection stay as they were.
    void Fill_Down_In_Place();

private:
    App_Context& ctx_;
    SNMP_Table_Editor& editor_;
    Grid_Table_View& view_;
};
