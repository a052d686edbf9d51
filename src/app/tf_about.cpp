#include "app/tf_about.h"

TFAbout::TFAbout(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    Set_Lang();
}

void TFAbout::Set_Lang() {}
