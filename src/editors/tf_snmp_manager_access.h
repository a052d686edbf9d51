// The SNMP request table editor: the 900 requests of SNMP_Agent.xml in one table.
#pragma once

#include "editors/engine/snmp_table_editor.h"
#include "snmp/picked_rows.h"
#include "workspace/app_context.h"

#include <QDialog>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <memory>

class Dialog_Header;
class Grid_Table_View;
class MIB_Row_Checks;
class QAction;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class QUndoStack;
class Probe_Results_Pane;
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

    // The table's own commands, from the context menu or their keys. Each change is one step of
    // the editing engine; the block commands work on the selection, or on the current cell.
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
    // Shows the find bar.
    void Find();
    // From the current cell, cell by cell, wrapping after the last row; false when no cell holds
    // `text` (letter case ignored; passwords and check boxes are not searched).
    bool Find_Text(const QString& text, bool forward);
    void Export_Csv();
    void Import_Csv();
    // Writes the table's CSV to `path` / replaces the table with the CSV file at `path`.
    // A name ending in .xlsx gets a workbook, any other CSV (formulas protected when asked).
    bool Export_Csv_To(const QString& path, bool protect_formulas = false);
    bool Import_Csv_From(const QString& path);

    // Sends the selected rows (all enabled rows when one cell is selected) to their agents as the
    // converter would, and shows the outcome in the results pane. Offered only with a prober.
    void Test_Requests();
    // The OID a name typed into an OID cell stands for, by the MIB modules; the name itself when
    // it cannot be translated (the cell's hint then says why).
    QString OID_From_Name(const QString& text);

    // Opens "Add from Agent..." with the current row's agent and puts the ticked objects in.
    void Add_From_Agent();
    // The objects picked, as rows after the current one in one step, each asking for a look at its
    // Position (and at a Type it kept); says how many rows found no room.
    void Add_Picked_Rows(const std::vector<Picked_Row>& picked);

    QUndoStack& Undo_Stack() { return editor_->Stack(); }

    // Header hints of columns 1 to 22, in column order.
    QStringList Hint_SNMP;
    // A row was copied since the dialog was last shown.
    bool Do_Copy_SNMP = false;

    const SNMP_Request_Table& Table() const { return editor_->Table(); }
    SNMP_Table_Model& Model() { return *model_; }
    Text_Grid& Grid() { return *grid_; }
    const SNMP_List_Delegate& Position_List() const { return *position_list_; }
    const SNMP_List_Delegate& Community_List() const { return *community_list_; }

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
    Probe_Results_Pane* P_Results;
    QTableView* results_view_ = nullptr;

    QWidget* Find_Bar;
    QLabel* L_Find;
    QLineEdit* E_Find;
    QToolButton* Btn_Find_Previous;
    QToolButton* Btn_Find_Next;
    QLabel* L_Find_Result;
    QToolButton* Btn_Find_Close;

    // For each picked row, the row of the table (rows index) or the earlier picked row it repeats
    // as a request; -1 for none.
    struct Row_Twin {
        int table_row = -1;
        int picked = -1;
    };
    std::vector<Row_Twin> Repeated_Requests(const std::vector<Picked_Row>& picked) const;
    void FormCreate();
    // The size and place the user left the editor in, when there is one and a screen shows it.
    void Restore_Place();
    // True when nothing would be lost, or the user agrees to lose it.
    bool May_Leave();
    // Widens columns whose title has a word longer than the column, then fits the header's height.
    void Fit_Titles();
    // The header row as tall as the longest wrapped title needs.
    void Fit_Header();
    // At each showing: the widths the user set, and OID and Mnemonic fitted to their texts.
    void Fit_Columns();
    // A width the user gave a column, kept in the settings.
    void Remember_Width(int section, int width);
    // The widths are being set by the dialog, not by the user.
    bool sizing_ = false;
    void Create_Actions();
    void Create_Find_Bar();
    void Create_Results_Pane();
    void Show_Context_Menu(const QPoint& at);
    // The selection's bounding rectangle (rows index, field), or the current cell.
    struct Rect {
        int row, field, rows, fields;
    };
    Rect Selected_Rect() const;
    bool Is_Selected(int row, int field) const;
    // Selects the cells of a step and scrolls to them.
    void Show_Area(const SNMP_Area& area);
    // The selection as the cells an operation works on.
    SNMP_Cells Selected_Cells() const;
    // Undo and Redo as the stack names them ("Undo Paste"), in the current language.
    void Create_Undo_Actions();
    // Selects the cell (rows index, field) and scrolls it into view; -1 leaves the current cell.
    void Go_To_Cell(int row, int field);

    App_Context& ctx_;
    QStringList Mib_Folders() const;
    // What the MIB modules say of an OID cell's text: its name, or why a name is not known.
    QString OID_Hint(const QString& text);

    SNMP_Table_Editor* editor_ = nullptr;
    QSplitter* split_ = nullptr;
    // Translations asked for so far, by text: a hint must not load the MIB modules each time.
    QHash<QString, QString> oid_hints_;
    MIB_Row_Checks* mib_checks_ = nullptr;
    // Row numbers coloured by the last test's outcome, by rows index, until the row is edited.
    QHash<int, QColor> row_colours_;
    SNMP_Table_Model* model_ = nullptr;
    std::unique_ptr<Text_Grid> grid_;
    SNMP_List_Delegate* position_list_ = nullptr;
    SNMP_List_Delegate* community_list_ = nullptr;
};
