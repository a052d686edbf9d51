/*
 * Compiles the open project into files.bank_bin, the same path the dialog later hands to the
 * update program, and shows the dialog unless compiling failed; a warning does not stop it.
 */
#include "update/widgets/update_device.h"

#include "compiler/compile_project.h"
#include "update/widgets/tf_boot.h"
#include "workspace/prompt.h"

void Update_Device(App_Context& context, TFBoot& boot)
{
    // The result of exec is dropped, because the dialog starts the update itself.
    Update_Device(context, boot, [](TFBoot& dialog) { dialog.exec(); });
}

bool Update_Device(App_Context& context, TFBoot& boot, const Show_Boot_Dialog& show)
{
    const Project_Compile_Result result = Compile_Project(
        context.open_project_folder, context.workspace.compiler_settings_file, context.files.bank_bin, context.texts);
    if (!result.ok()) {
        context.prompt().Error(result.error);
        return false;
    }
    if (!result.warning.isEmpty())
        context.prompt().Warning(result.warning);
    boot.Form_Type = 1;
    show(boot);
    return true;
}
