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
class Error {
public:
    Error() = default;
    // Words of a library, of the system or of the caller: said as they stand in every language.
    Error(QString file_, int line_, int column_, QString words)
        : file(std::move(file_)), line(line_), column(column_), text_(std::move(words))
    {
    }

    QString file;
    int line = 0;
    int column = 0;

    // In English where it is a text of the UI text table: the place that shows it says it in the
    // user's language through Error_Text.
    const QString& Text() const { return text_; }
    // That text's index (0 for a library's, the system's or the caller's words) and its %1, %2...
    int Text_Index() const { return text_index_; }
    const QStringList& Arguments() const { return arguments_; }
    // Arguments that are texts of the table in their turn (a reason inside a sentence), each with the
    // place in Arguments() where it stands in English, so that the sentence and its parts are said
    // in one language.
    const std::vector<std::pair<qsizetype, Error>>& Text_Arguments() const { return text_arguments_; }

    // Words of the caller's own in place of the text. The text index goes with the old words, so that
    // no one shows the table's text instead of them: words meant for the user's language are
    // translated before they are put here.
    void Reword(QString text)
    {
        text_ = std::move(text);
        text_index_ = 0;
        arguments_.clear();
        text_arguments_.clear();
    }

    // Two errors are the same when they say the same of the same place.
    bool operator==(const Error& other) const
    {
        return file == other.file && line == other.line && column == other.column && text_ == other.text_;
    }

private:
    friend Error Text_Error(const QString& file, int index, const QStringList& arguments);
    friend Error Text_Error(const QString& file, int index, QStringList arguments, const Error& reason);

    // Only Text_Error sets a text index, with the text it fills: the two never part.
    QString text_;
    int text_index_ = 0;
    QStringList arguments_;
    std::vector<std::pair<qsizetype, Error>> text_arguments_;
};

// An error in the words of the UI text table's text `index` (its %1, %2... filled from `arguments`),
// for the code that has no text table at hand.
Error Text_Error(const QString& file, int index, const QStringList& arguments = {});
// The same with `reason`'s text as the last argument, said in the language of the sentence.
Error Text_Error(const QString& file, int index, QStringList arguments, const Error& reason);

// The shape and the member names of std::expected<T, E>, so that the day the tree moves to C++23
// this becomes an alias and no caller changes. A failure is an Error, or a type that is one and
// says more (Validation_Failure).
template <typename T, typename E = Error>
class [[nodiscard]] Result {
public:
    Result(const T& value) : state_(value) {}
    Result(T&& value) : state_(std::move(value)) {}
    Result(E error) : state_(std::move(error)) {}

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
    const E& error() const { return std::get<1>(state_); }
    template <typename U>
    T value_or(U&& fallback) const&
    {
        return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
    }

private:
    std::variant<T, E> state_;
};

template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const E& error() const { return *error_; }

private:
    std::optional<E> error_;
};

// The first check a table or form fails: the error, and the cell to go to. For the request table the
// row (rows index) and the field (SNMP_Field); for the communication parameters the field's group and
// its byte (Par_Gen_Field). A failure of the whole (the character total) has no cell: row and field -1.
struct Validation_Failure : Error {
    Validation_Failure(Error error, int row_, int field_) : Error(std::move(error)), row(row_), field(field_) {}

    int row = -1;
    int field = -1;
};

// The error's text in the language of `texts` where it is one of the table's texts, else as it stands.
QString Error_Text(const Error& error, const UI_Text_Table& texts);

// "file:line:column: text", the form editors and IDEs jump to; the parts not known are left out.
QString Error_Line(const Error& error);
QString Error_Line(const Error& error, const UI_Text_Table& texts);

// The sentence a dialog shows, with "line" and "column" in the user's language.
QString Error_Sentence(const Error& error, const UI_Text_Table& texts);
