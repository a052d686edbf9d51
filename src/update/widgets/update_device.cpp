#include "update/widgets/update_device.h"

#include "compiler/compiler.h"
#include "compiler/compiler_settings.h"
#include "compiler/compiler_texts.h"
#include "update/widgets/tf_boot.h"
#include "workspace/prompt.h"

void Update_Device(App_Context& context, TFBoot& boot)
{
    Update_Device(context, boot, [](TFBoot& dialog) { dialog.exec(); });
}

bool Update_Device(App_Context& context, TFBoot& boot, const Show_Boot_Dialog& show)
{
    const Compile_Result result =
        Compile_Configuration(context.files.par_gen, context.files.snmp_agent,
                              Load_Compiler_Settings(context.workspace.compiler_settings_file), context.texts);
    if (!result.ok()) {
        context.prompt().Error(result.error);
        return false;
    }
    QString error;
    if (!Write_Image(result.image, context.files.bank_bin, &error)) {
        context.prompt().Error(context.Text(Text_Image_Not_Written) + error);
        return false;
    }
    boot.Form_Type = 1;
    show(boot);
    return true;
}
