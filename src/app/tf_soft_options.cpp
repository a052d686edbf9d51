#include "app/tf_soft_options.h"

TFSoftOptions::TFSoftOptions(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    Set_Lang();
}

void TFSoftOptions::Set_Lang() {}
