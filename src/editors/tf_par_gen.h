// The editor of the open project's communication parameters (ParGen.xml).
#pragma once

#include "format/communication_parameters.h"
#include "workspace/app_context.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <vector>

class Dialog_Header;
class Station_Name_Validator;

class TFParGen : public QDialog {
    Q_OBJECT
public:
    explicit TFParGen(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();

    // Reads ParGen.xml into the fields; runs at every showing.
    void FormShow();
    void Btn_OKClick();
    void Btn_CancelClick();
    void Btn_GB_Collapse(QPushButton* sender);
    void Btn_GB_Expande(QPushButton* sender);
    // Ctrl+Up and Ctrl+Down: collapses or expands the section that has the keyboard focus.
    void Fold_Focused_Section(bool expand);
    void Move_GroupBoxs();

    Communication_Parameters Field_Values() const;

    bool Is_Change = false;
    // Kept from one showing to the next.
    bool GB_SNMP_Manager_Visible = true;
    bool GB_Modbus_TCP_Slave_Visible = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One of the two stacked sections: address, mask and gateway, then a field of its own.
    struct Section {
        QGroupBox* group = nullptr;
        QLabel* ip_label = nullptr;
        QLabel* sm_label = nullptr;
        QCheckBox* gateway_box = nullptr;
        QLabel* last_label = nullptr;
        QLineEdit* last_field = nullptr; // its bottom decides the expanded height
        QPushButton* collapse = nullptr;
        QPushButton* expand = nullptr;
        bool* expanded = nullptr;
        int first_text = 0; // the title's index; the captions follow it in order
        std::array<QLineEdit*, 12> byte_chain{}; // IP 1-4, mask 1-4, gateway 1-4: the "." key's path
        std::vector<QWidget*> contents;          // hidden while collapsed
    };

    void FormCreate();
    void Collapse_Expand_Creation();
    // The parts both sections share; `suffix` ends the names of their controls.
    void Build_Section(Section& s, const QString& suffix, const QString& gateway_box_name);
    void Show_Values(const Communication_Parameters& p);
    Section* Section_Of(const QPushButton* button);
    QLineEdit* Field_Of(const Par_Gen_Field& field) const;
    // Puts the focus in a field that failed, opening its section when it is collapsed.
    void Go_To(const Par_Gen_Field& field);
    void Place_Section(Section& s, int top);
    void Keep_Top_On_Screen();
    // After the dialog grew: moves it up as far as its bottom edge left the screen, never its
    // top edge off. `frame_extra` is what the window frame adds to the height.
    void Keep_On_Screen(int frame_extra);

    App_Context& ctx_;
    Dialog_Header* P_Title = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    Section snmp_;
    Section modbus_;
    Station_Name_Validator* name_validator_ = nullptr;
    // The last showing could not read ParGen.xml: the fields do not come from it.
    bool file_unreadable_ = false;
};
