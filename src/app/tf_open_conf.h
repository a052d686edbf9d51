#pragma once

#include "workspace/app_context.h"

#include <QDialog>

class TFOpenConf : public QDialog {
    Q_OBJECT
public:
    explicit TFOpenConf(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();
    QString Name_Conf;
private:
    App_Context& ctx_;
};
