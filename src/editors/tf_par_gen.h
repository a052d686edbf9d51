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
    void Move_GroupBoxs();

    Communication_Parameters Field_Values() const;

    bool Is_Change = false;
    // Kept from one showing to the next.
    bool GB_SNMP_Manager_Visible = true;
    bool GB_Modbus_TCP_Slave_Visible = true;

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;

    QGroupBox* GB_SNMP_Manager;
    QLabel* L_SNMP_Manager_IP_Add;
    QLineEdit* E_IP1_SNMP_Manager;
    QLineEdit* E_IP2_SNMP_Manager;
    QLineEdit* E_IP3_SNMP_Manager;
    QLineEdit* E_IP4_SNMP_Manager;
    QLabel* L_SNMP_Manager_SM_Add;
    QLineEdit* E_SM1_SNMP_Manager;
    QLineEdit* E_SM2_SNMP_Manager;
    QLineEdit* E_SM3_SNMP_Manager;
    QLineEdit* E_SM4_SNMP_Manager;
    QCheckBox* CB_SNMP_Manager_En_GAT;
    QLineEdit* E_GAT1_SNMP_Manager;
    QLineEdit* E_GAT2_SNMP_Manager;
    QLineEdit* E_GAT3_SNMP_Manager;
    QLineEdit* E_GAT4_SNMP_Manager;
    QLabel* L_SNMP_Manager_Name_Station;
    QLineEdit* E_SNMP_Manager_Name_Station;
    QPushButton* Btn_SNMP_Manager_Collapse;
    QPushButton* Btn_SNMP_Manager_Expande;

    QGroupBox* GB_Modbus_TCP_Slave;
    QLabel* L_Modbus_TCP_Slave_IP_Add;
    QLineEdit* E_IP1_Modbus_TCP_Slave;
    QLineEdit* E_IP2_Modbus_TCP_Slave;
    QLineEdit* E_IP3_Modbus_TCP_Slave;
    QLineEdit* E_IP4_Modbus_TCP_Slave;
    QLabel* L_Modbus_TCP_Slave_SM_Add;
    QLineEdit* E_SM1_Modbus_TCP_Slave;
    QLineEdit* E_SM2_Modbus_TCP_Slave;
    QLineEdit* E_SM3_Modbus_TCP_Slave;
    QLineEdit* E_SM4_Modbus_TCP_Slave;
    QCheckBox* CB_En_GAT_Modbus_TCP_Slave;
    QLineEdit* E_GAT1_Modbus_TCP_Slave;
    QLineEdit* E_GAT2_Modbus_TCP_Slave;
    QLineEdit* E_GAT3_Modbus_TCP_Slave;
    QLineEdit* E_GAT4_Modbus_TCP_Slave;
    QLabel* L_ModbusTCPSlave_Port;
    QLineEdit* E_Port_Modbus_TCP_Slave;
    QPushButton* Btn_Modbus_TCP_Slave_Collapse;
    QPushButton* Btn_Modbus_TCP_Slave_Expande;

    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One of the two stacked sections.
    struct Section {
        QGroupBox* group = nullptr;
        QLabel* ip_label = nullptr;
        QPushButton* collapse = nullptr;
        QPushButton* expand = nullptr;
        QLineEdit* last_field = nullptr; // its bottom decides the expanded height
        bool* expanded = nullptr;
        std::array<QLineEdit*, 12> byte_chain{}; // IP 1-4, mask 1-4, gateway 1-4: the "." key's path
        std::vector<QWidget*> contents;          // hidden while collapsed
    };

    void FormCreate();
    void Collapse_Expand_Creation();
    void Build_Section(Section& s, QGroupBox* group, const char* suffix);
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
    Section snmp_;
    Section modbus_;
    Station_Name_Validator* name_validator_ = nullptr;
    // The last showing could not read ParGen.xml: the fields do not come from it.
    bool file_unreadable_ = false;
};
