// Small icons drawn in code, so the program ships no picture files of its own for its buttons.
#pragma once

#include <QIcon>

enum class Icon_Kind { Info, Options, Close, Collapse, Expand };

QIcon Painted_Icon(Icon_Kind kind);
