// The SNMP request table editor: the 900 requests of SNMP_Agent.xml in one table.
#pragma once

#include "config/snmp_request_table.h"
#include "workspace/app_context.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class Dialog_Header;
class Grid_Table_View;
class QKeyEvent;
class QPushButton;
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
    void Btn_CancelClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    Dialog_Header* P_Title;
    Grid_Table_View* ACG_SNMP;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_DelRow;
    QPushButton* Btn_InsRow;
    QPushButton* Btn_CopyRow;
    QPushButton* Btn_PasteRow;

    // Header hints of columns 1 to 22, in column order.
    QStringList Hint_SNMP;
    // A row was copied since the dialog was last shown.
    bool Do_Copy_SNMP = false;

    const SNMP_Request_Table& Table() const { return table_; }
    SNMP_Table_Model& Model() { return *model_; }
    Text_Grid& Grid() { return *grid_; }
    const SNMP_List_Delegate& Position_List() const { return *position_list_; }
    const SNMP_List_Delegate& Community_List() const { return *community_list_; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    // Selects the cell (rows index, field) and scrolls it into view; -1 leaves the current cell.
    void Go_To_Cell(int row, int field);

    App_Context& ctx_;
    SNMP_Request_Table table_;
    SNMP_Table_Model* model_ = nullptr;
    std::unique_ptr<Text_Grid> grid_;
    SNMP_List_Delegate* position_list_ = nullptr;
    SNMP_List_Delegate* community_list_ = nullptr;
};
