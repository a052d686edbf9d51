// A table view laid out as an editable grid: the horizontal header is the fixed header row, the
// vertical header the numbering column with its title in the corner.
#pragma once

#include <QTableView>
#include <functional>

class QKeyEvent;

class Grid_Table_View : public QTableView {
    Q_OBJECT
public:
    explicit Grid_Table_View(QWidget* parent = nullptr);

    // Title of the numbering column.
    void Set_Corner_Text(const QString& text);
    const QString& Corner_Text() const { return corner_text_; }

    // Hands an open editor's text to the model and closes the editor, so a command run from a
    // button sees what the user typed last.
    void Commit_Edit();
    // Closes an open editor and forgets what was typed in it.
    void Drop_Edit();

    // The width and height the cell's delegate asks for.
    QSize Cell_Size_Hint(const QModelIndex& index) const;

    // Sees every key press first, including Enter handed back by an open editor; true consumes it.
    std::function<bool(QKeyEvent*)> Key_Press;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString corner_text_;
    QWidget* corner_ = nullptr;
};
