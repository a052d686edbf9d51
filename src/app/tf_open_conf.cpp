#include "app/tf_open_conf.h"

TFOpenConf::TFOpenConf(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    Set_Lang();
}

void TFOpenConf::Set_Lang() {}
