// Everything the user is told goes through here, so tests can answer without a modal box.
#pragma once

#include <QString>

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual void Error(const QString& text) = 0;    // error sign, OK
    virtual void Warning(const QString& text) = 0;  // warning sign, OK
    virtual bool Question(const QString& text) = 0; // question sign, Yes (true) / No
};
