#include "update/widgets/tf_boot.h"

TFBoot::TFBoot(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    Set_Lang();
}

void TFBoot::Set_Lang() {}
