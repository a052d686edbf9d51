// A prompt that records what the user would have been told and answers questions from a script.
#pragma once

#include "workspace/prompt.h"

#include <QStringList>
#include <deque>

class Fake_Prompt : public Prompt {
public:
    struct Message {
        enum Kind { Error, Warning, Question, Information, File } kind;
        QString text;
    };

    void Error(const QString& text) override { messages.push_back({Message::Error, text}); }
    void Warning(const QString& text) override { messages.push_back({Message::Warning, text}); }
    // Answers from `answers` in order; No once the script runs out.
    bool Question(const QString& text) override
    {
        messages.push_back({Message::Question, text});
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }

    void Information(const QString& text) override { messages.push_back({Message::Information, text}); }
    // Answers from `files` in order; a cancelled chooser once the script runs out.
    QString Open_File(const QString& title, const QString&) override { return Next_File(title); }
    QString Save_File(const QString& title, const QString&, const QString&) override { return Next_File(title); }
    // The check box as `option_answer` says; its text is recorded.
    Save_Choice Save_File_With_Option(const QString& title, const QString&, const QString&, const QString& option,
                                      bool) override
    {
        option_texts << option;
        return {Next_File(title), option_answer};
    }

    QStringList Texts() const
    {
        QStringList out;
        for (const Message& m : messages) out << m.text;
        return out;
    }
    QString Last() const { return messages.empty() ? QString() : messages.back().text; }
    void Clear() { messages.clear(); }

    std::vector<Message> messages;
    std::deque<bool> answers;
    std::deque<QString> files;
    bool option_answer = false;
    QStringList option_texts;

private:
    QString Next_File(const QString& title)
    {
        messages.push_back({Message::File, title});
        if (files.empty())
            return QString();
        QString f = files.front();
        files.pop_front();
        return f;
    }
};
