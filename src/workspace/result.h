// One shape for everything that can fail: the value, or an error that says what, where and why.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

class UI_Text_Table;

// Where a problem lies (the file, and the line and column from 1 when known, else 0) and what it is,
// in the words the user reads.
struct Error {
    Error() = default;
    Error(QString file_, int line_, int column_, QString text_)
        : file(std::move(file_)), line(line_), column(column_), text(std::move(text_))
    {
    }

    QString file;
    int line = 0;
    int column = 0;
    QString text;
    // A text of the UI text table with its arguments, so that the place that shows the error can say
    // it in the user's language (`text` holds it in English); 0 for a library's or the system's words.
    int text_index = 0;
    QStringList arguments;
    // Arguments that are texts of the table in their turn (a reason inside a sentence), each with the
    // place in `arguments` where it stands in English, so that the sentence and its parts are said
    // in one language.
    std::vector<std::pair<qsizetype, Error>> text_arguments;

    // Two errors are the same when they say the same of the same place.
    bool operator==(const Error& other) const
    {
        return file == other.file && line == other.line && column == other.column && text == other.text;
    }
};

// An error in the words of the UI text table's text `index` (its %1, %2... filled from `arguments`),
// for the code that has no text table at hand.
Error Text_Error(const QString& file, int index, const QStringList& arguments = {});

// The shape and the member names of std::expected<T, Error>, so that the day the tree moves to
// C++23 this becomes an alias and no caller changes.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(const T& value) : state_(value) {}
    Result(T&& value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(state_); }
    template <typename U>
    T value_or(U&& fallback) const&
    {
        return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
    }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

// The error's text in the language of `texts` where it is one of the table's texts, else as it stands.
QString Error_Text(const Error& error, const UI_Text_Table& texts);

// "file:line:column: text", the form editors and IDEs jump to; the parts not known are left out.
QString Error_Line(const Error& error);
QString Error_Line(const Error& error, const UI_Text_Table& texts);

// The sentence a dialog shows, with "line" and "column" in the user's language.
QString Error_Sentence(const Error& error, const UI_Text_Table& texts);
