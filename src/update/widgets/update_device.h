// "Update Device": compile the open project, write its image, then show the update dialog.
#pragma once

class App_Context;
class TFBoot;

void Update_Device(App_Context& context, TFBoot& boot);
