// The find bar under the request table: finds a text cell by cell from the current cell, wrapping
// after the last row. Enter goes on, Shift+Enter back, Escape closes it.
#pragma once

#include <QWidget>

class App_Context;
class Grid_Table_View;
class QLabel;
class QLineEdit;
class QToolButton;
class SNMP_Table_Document;
class Text_Grid;

class Find_Bar : public QWidget {
    Q_OBJECT
public:
    Find_Bar(App_Context& context, Grid_Table_View& view, Text_Grid& grid, const SNMP_Table_Document& document,
             QWidget* parent = nullptr);
    void Set_Lang();

    // Shows the bar with the field's text selected, ready for a new one.
    void Open();
    // From the current cell, cell by cell, wrapping after the last row; false when no cell holds
    // `text` (letter case ignored; passwords and check boxes are not searched).
    bool Find_Text(const QString& text, bool forward);
    // Find_Text with the field's text: F3 and Shift+F3.
    void Find_Again(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Close();

    App_Context& ctx_;
    Grid_Table_View& view_;
    Text_Grid& grid_;
    const SNMP_Table_Document& document_;

    QLabel* L_Find;
    QLineEdit* E_Find;
    QToolButton* Btn_Find_Previous;
    QToolButton* Btn_Find_Next;
    QLabel* L_Find_Result;
    QToolButton* Btn_Find_Close;
};
