// The compiler's own reading of ParGen.xml, with defaults that differ from the editor's.
#pragma once

#include "compiler/configuration_image.h"
#include "workspace/result.h"

#include <QString>

namespace pugi {
class xml_document;
}

// Overwrites the network fields of `block` from the file; a missing file leaves them alone.
// Fails only when the file exists but cannot be parsed.
Result<void> Read_Parameters_For_Image(const QString& par_gen_path, Parameter_Block& block);
// The same from the file already parsed.
void Read_Parameters_For_Image(const pugi::xml_document& par_gen, Parameter_Block& block);
