// The SNMP request table editor: the 900 requests of SNMP_Agent.xml in one table. The dialog lays
// out its controls and wires the rooms that do the work (find bar, column fitting, OID hints, block
// commands, spreadsheets, the request test, rows from an agent).
#pragma once

#include "editors/engine/snmp_table_editor.h"
#include "workspace/app_context.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class Block_Commands;
class Column_Fitting;
class Dialog_Header;
class Find_Bar;
class Grid_Table_View;
class MIB_Row_Checks;
class OID_Hints;
class QAction;
class QCloseEvent;
class QKeyEvent;
class QPushButton;
class QSplitter;
class QTableView;
class Request_Spreadsheets;
class Request_Test_Runner;
class Rows_From_Agent;
class SNMP_List_Delegate;
class SNMP_Table_Model;
class Text_Grid;

class TFSNMPManagerAccess : public QDialog {
    Q_OBJECT
public:
    explicit TFSNMPManagerAccess(App_Context& context, QWidget* parent = nullptr);
    ~TFSNMPManagerAccess() override;
    void Set_Lang();

    // Reloads the table from the project's file. False, after the reader's message, when the
    // file cannot be parsed: the dialog must not open then.
    bool FormShow();
    // Opens only when FormShow succeeds.
    int exec() override;

    // True when the key was consumed by the Enter jump.
    bool ACG_SNMPKeyPress(QKeyEvent* event);
    void ACG_SNMPDblClickCell(int row, int col);
    // Hint of cell (row, col) in table coordinates: only the headers of columns 1 to 22 have one.
    QString ACG_SNMPGridHint(int row, int col) const;

    void Btn_OKClick();
    // Leaves without saving; with unsaved changes only after the user says so, as the close box.
    void Btn_CancelClick();
    // The undo history has steps since the table was loaded or last saved.
    bool Has_Unsaved_Changes() const;
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    // Header hints of columns 1 to 22, in column order.
    QStringList Hint_SNMP;
    // A row was copied since the dialog was last shown.
    bool Do_Copy_SNMP = false;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dialog_Header* P_Title;
    Grid_Table_View* ACG_SNMP;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_DelRow;
    QPushButton* Btn_InsRow;
    QPushButton* Btn_CopyRow;
    QPushButton* Btn_PasteRow;
    QPushButton* Btn_AddFromAgent;

    QAction* Act_Undo;
    QAction* Act_Redo;
    QAction* Act_Cut;
    QAction* Act_Copy;
    QAction* Act_Paste;
    QAction* Act_Clear;
    QAction* Act_Fill_Down;
    QAction* Act_Find;
    QAction* Act_Find_Next;
    QAction* Act_Find_Previous;
    QAction* Act_Delete_Row;
    QAction* Act_Insert_Row;
    QAction* Act_Copy_Row;
    QAction* Act_Paste_Row;
    QAction* Act_Export;
    QAction* Act_Import;
    QAction* Act_Test;
    QAction* Act_Add_From_Agent;
    Find_Bar* find_bar_ = nullptr;
    QTableView* results_view_ = nullptr;

    void FormCreate();
    void Create_Delegates();
    void Create_Buttons();
    // True when nothing would be lost, or the user agrees to lose it.
    bool May_Leave();
    void Create_Actions();
    void Show_Context_Menu(const QPoint& at);
    // Selects the cells of a step and scrolls to them.
    void Show_Area(const SNMP_Area& area);
    // Undo and Redo as the stack names them ("Undo Paste"), in the current language.
    void Create_Undo_Actions();
    // Selects the cell (rows index, field) and scrolls it into view; -1 leaves the current cell.
    void Go_To_Cell(int row, int field);
    // A hint asked for before it was known shows once it is, while the mouse rests on its cell.
    void Show_Arrived_Hint(const QString& text);

    App_Context& ctx_;
    SNMP_Table_Editor* editor_ = nullptr;
    SNMP_Table_Model* model_ = nullptr;
    std::unique_ptr<Text_Grid> grid_;
    SNMP_List_Delegate* position_list_ = nullptr;
    SNMP_List_Delegate* community_list_ = nullptr;
    QSplitter* split_ = nullptr;
    MIB_Row_Checks* mib_checks_ = nullptr;
    OID_Hints* oid_hints_ = nullptr;
    Column_Fitting* column_fitting_ = nullptr;
    Block_Commands* block_commands_ = nullptr;
    Request_Spreadsheets* spreadsheets_ = nullptr;
    Request_Test_Runner* test_runner_ = nullptr;
    Rows_From_Agent* rows_from_agent_ = nullptr;
};
