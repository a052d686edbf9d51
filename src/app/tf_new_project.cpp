#include "app/tf_new_project.h"

TFNew_Project::TFNew_Project(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    Set_Lang();
}

void TFNew_Project::Set_Lang() {}
