// The compiler's own reading of ParGen.xml, with defaults that differ from the editor's.
#pragma once

#include "compiler/configuration_image.h"
#include "workspace/result.h"

#include <QString>

// Overwrites the network fields of `block` from the file; a missing file leaves them alone.
// Fails only when the file exists but cannot be parsed.
Result<void> Read_Parameters_For_Image(const QString& par_gen_path, Parameter_Block& block);
