// The real prompt: message boxes over the active window.
#pragma once

#include "workspace/prompt.h"

class Qt_Prompt : public Prompt {
public:
    void Error(const QString& text) override;
    void Warning(const QString& text) override;
    bool Question(const QString& text) override;
};
