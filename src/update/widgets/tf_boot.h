#pragma once

#include "workspace/app_context.h"

#include <QDialog>

class TFBoot : public QDialog {
    Q_OBJECT
public:
    explicit TFBoot(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();
    int Form_Type = 1;
private:
    App_Context& ctx_;
};
