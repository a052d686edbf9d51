#include "config/widgets/tf_snmp_manager_access.h"

TFSNMPManagerAccess::TFSNMPManagerAccess(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    Set_Lang();
}

void TFSNMPManagerAccess::Set_Lang() {}
