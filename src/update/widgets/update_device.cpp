/*
 * Compiles the open project and goes on to the dialog only when that succeeds; the short overload
 * supplies a modal exec() and drops the result.
 */
#include "update/widgets/update_device.h"

#include "compiler/compile_project.h"
#include "update/widgets/tf_boot.h"
#include "workspace/prompt.h"

void Update_Device(App_Context& context, TFBoot& boot)
{
    Update_Device(context, boot, [](TFBoot& dialog) { dialog.exec(); });
}

bool Update_Device(App_Context& context, TFBoot& boot, const Show_Boot_Dialog& show)
{
    const QString& settings_file = context.workspace.compiler_settings_file;
    const Result<Project_Image> result =
        Compile_Project(context.open_project_folder, settings_file, context.files.bank_bin, context.texts);
    if (!result) {
        context.prompt().Error(Compile_Project_Sentence(result.error(), settings_file, context.texts));
        return false;
    }
    if (!result->warning.isEmpty())
        context.prompt().Warning(result->warning);
    boot.Form_Type = 1;
    // With exec() this blocks until the dialog closes, so true says that it was shown, not that an
    // update ran.
    show(boot);
    return true;
}
