// Lets GoogleTest print an Error with all its parts, the line and column too when no file is named.
#pragma once

#include "workspace/result.h"

#include <ostream>

inline void PrintTo(const Error& error, std::ostream* out)
{
    *out << "{file \"" << error.file.toStdString() << "\", line " << error.line << ", column " << error.column
         << ", \"" << error.Text().toStdString() << "\"}";
}
