// A prompt that records what the user would have been told and answers questions from a script.
#pragma once

#include "workspace/prompt.h"

#include <QStringList>
#include <deque>

class Fake_Prompt : public Prompt {
public:
    struct Message {
        enum Kind { Error, Warning, Question } kind;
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
};
