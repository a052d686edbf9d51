// The update dialog: the device's address and the update options, a ping, then the update program.
#pragma once

#include "kit/dialog_header.h"
#include "update/ping.h"
#include "update/sent_images.h"
#include "update/updater.h"
#include "workspace/app_context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>


class TFBoot : public QDialog {
    Q_OBJECT
public:
    explicit TFBoot(App_Context& context, QWidget* parent = nullptr);

    void Set_Lang();
    void FormShow();
    // True when the typed character was consumed.
    bool KeyPress(QLineEdit* field, QChar key);
    void Btn_UpdateClick();
    bool Send_Ping();

    // The four address fields joined by "." as typed.
    QString IP_Address_Text() const;
    // What the image changes against the last one this project sent to the typed address.
    void Show_Change();

    int Form_Type = 1;
    int ping_res = 0;
    // Tests shorten these.
    Ping_Limits ping_limits;
    int update_wait_limit_ms = Update_Wait_Limit_Ms;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dialog_Header* P_Title;
    QWidget* P_IP_Address;
    QWidget* P_Options;
    QWidget* P_Button;
    QLabel* L_IP_Address;
    QLineEdit* E_IP1;
    QLineEdit* E_IP2;
    QLineEdit* E_IP3;
    QLineEdit* E_IP4;
    QLabel* L_Update_Option;
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Update;
    QWidget* P_Change;
    QLabel* L_Change;
    QPushButton* Btn_Details;

    std::array<QLineEdit*, 4> Address_Fields() const { return {E_IP1, E_IP2, E_IP3, E_IP4}; }
    void Report_Send_Error(const Echo_Send_Result& send);
    // Hands the image to the update program, waits with the windows answering, and says how it ended.
    void Run_Update(const std::array<QString, 4>& address, int option_index, bool read_back);
    void Show_Details();

    App_Context& ctx_;
    bool ping_running_ = false;
    Echo_Send_Result last_send_;
    // The image just compiled and the images this project sent, read at every showing.
    QByteArray image_;
    std::vector<Sent_Image> sent_;
    QString details_title_;
    QString details_;
};
