// "Update Device": compile the open project, write its image, then show the update dialog.
#pragma once

#include <functional>

class App_Context;
class TFBoot;

// How the dialog is shown: modally in the program, a recorder in tests.
using Show_Boot_Dialog = std::function<void(TFBoot&)>;

void Update_Device(App_Context& context, TFBoot& boot);

// False when the project folder is gone or the image could not be built or written: the message is
// shown and the dialog stays shut, since the update program would otherwise send an earlier image,
// one of defaults, or none.
bool Update_Device(App_Context& context, TFBoot& boot, const Show_Boot_Dialog& show);
