// Lets GoogleTest print a QString as text in failure messages instead of as 16-bit units.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
