#pragma once

#include "workspace/app_context.h"

#include <QDialog>

class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();

private:
    App_Context& ctx_;
};
