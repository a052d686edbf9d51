/*
 * A plain dialog that keeps the context and sets no texts.
 */
#include "config/widgets/tf_par_gen.h"

TFParGen::TFParGen(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    Set_Lang();
}

void TFParGen::Set_Lang() {}
