/*
 * A dialog holding a reference to the context, which must outlive it.
 */
#pragma once

#include "workspace/app_context.h"

#include <QDialog>

class TFParGen : public QDialog {
    Q_OBJECT
public:
    explicit TFParGen(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();

private:
    App_Context& ctx_;
};
