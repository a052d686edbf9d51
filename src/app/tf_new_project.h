#pragma once

#include "workspace/app_context.h"

#include <QDialog>

class TFNew_Project : public QDialog {
    Q_OBJECT
public:
    explicit TFNew_Project(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();

private:
    App_Context& ctx_;
};
