// The real prompt: message boxes over the window the user is looking at.
#pragma once

#include "workspace/prompt.h"

class UI_Text_Table;

class Qt_Prompt : public Prompt {
public:
    // The Yes and No buttons follow the loaded language once the text table is known.
    void Set_Texts(const UI_Text_Table* texts) { texts_ = texts; }

    void Error(const QString& text) override;
    void Warning(const QString& text) override;
    bool Question(const QString& text) override;
    void Information(const QString& text) override;
    QString Open_File(const QString& title, const QString& filter) override;
    QString Save_File(const QString& title, const QString& filter, const QString& suggested) override;
    Save_Choice Save_File_With_Option(const QString& title, const QString& filter, const QString& suggested,
                                      const QString& option, bool checked) override;

private:
    const UI_Text_Table* texts_ = nullptr;
};
