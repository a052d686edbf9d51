#include "update/widgets/update_device.h"

void Update_Device(App_Context&, TFBoot&) {}
