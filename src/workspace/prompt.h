// Everything the user is told goes through here, so tests can answer without a modal box.
#pragma once

#include <QString>

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual void Error(const QString& text) = 0;    // error sign, OK
    virtual void Warning(const QString& text) = 0;  // warning sign, OK
    virtual bool Question(const QString& text) = 0; // question sign, Yes (true) / No
    virtual void Information(const QString& text) = 0; // information sign, OK
    // The file the user picks to read, or to write (starting at `suggested`); empty when he
    // cancels. `filter` as the system's file chooser takes it: "Name (*.ext);;Other (*)".
    virtual QString Open_File(const QString& title, const QString& filter) = 0;
    virtual QString Save_File(const QString& title, const QString& filter, const QString& suggested) = 0;
    // The same chooser with a check box under it (`option`, ticked at first when `checked`); each
    // filter, when chosen, gives a typed name its first extension. The path is empty when cancelled.
    struct Save_Choice {
        QString path;
        bool option = false;
    };
    // A prompt without a check box of its own asks Save_File and leaves the option as it was.
    virtual Save_Choice Save_File_With_Option(const QString& title, const QString& filter, const QString& suggested,
                                              const QString& /*option*/, bool checked)
    {
        return {Save_File(title, filter, suggested), checked};
    }
};
