/*
 * Searches the request table from the current cell and moves the grid's current cell to the match,
 * while the keyboard focus stays where it was. The buttons, the keys caught in the event filter
 * and outside callers all end in Find_Text, which keeps no state of its own: the grid's current
 * cell is the place to go on from. The constructor builds the bar hidden and without texts;
 * Set_Lang supplies them, so it has to run before the bar is first shown and again when the
 * language changes.
 */
#include "editors/find_bar.h"

#include "editors/grid_table_view.h"
#include "format/snmp_table_document.h"
#include "format/snmp_vocabulary.h"
#include "kit/accessible_widgets.h"
#include "workspace/app_context.h"
#include "workspace/text_grid.h"
#include "workspace/text_ids.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

Find_Bar::Find_Bar(App_Context& context, Grid_Table_View& view, Text_Grid& grid, const SNMP_Table_Document& document,
                   QWidget* parent)
    : QWidget(parent), ctx_(context), view_(view), grid_(grid), document_(document)
{
    setObjectName(QStringLiteral("Find_Bar"));
    L_Find = new QLabel(this);
    L_Find->setObjectName(QStringLiteral("L_Find"));
    E_Find = new QLineEdit(this);
    E_Find->setObjectName(QStringLiteral("E_Find"));
    E_Find->setClearButtonEnabled(true);
    // Lets eventFilter see Enter and Escape before the line edit handles them.
    E_Find->installEventFilter(this);
    L_Find->setBuddy(E_Find);
    const auto tool = [this](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        return b;
    };
    Btn_Find_Previous = tool("Btn_Find_Previous", QStyle::SP_ArrowUp);
    Btn_Find_Next = tool("Btn_Find_Next", QStyle::SP_ArrowDown);
    Btn_Find_Close = tool("Btn_Find_Close", QStyle::SP_DialogCloseButton);
    L_Find_Result = new QLabel(this);
    L_Find_Result->setObjectName(QStringLiteral("L_Find_Result"));
    connect(Btn_Find_Next, &QToolButton::clicked, this, [this] { Find_Again(true); });
    connect(Btn_Find_Previous, &QToolButton::clicked, this, [this] { Find_Again(false); });
    connect(Btn_Find_Close, &QToolButton::clicked, this, &Find_Bar::Close);
    // An earlier "not found" would otherwise stand beside a text that has not been searched yet.
    connect(E_Find, &QLineEdit::textEdited, L_Find_Result, &QLabel::clear);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(L_Find);
    layout->addWidget(E_Find);
    layout->addWidget(Btn_Find_Previous);
    layout->addWidget(Btn_Find_Next);
    layout->addWidget(L_Find_Result, 1);
    layout->addWidget(Btn_Find_Close);
    E_Find->setMinimumWidth(240);
    hide();
}

void Find_Bar::Set_Lang()
{
    const auto t = [this](int index) { return ctx_.Text(index); };
    L_Find->setText(t(Text_Find_Label));
    E_Find->setAccessibleName(t(Text_Find_Label));
    Name_Clear_Button(E_Find, t(Text_Clear_Button), t(Text_Clear_Find));
    Btn_Find_Next->setToolTip(t(Text_Find_Next));
    Btn_Find_Next->setAccessibleName(t(Text_Find_Next));
    Btn_Find_Previous->setToolTip(t(Text_Find_Previous));
    Btn_Find_Previous->setAccessibleName(t(Text_Find_Previous));
    Btn_Find_Close->setToolTip(t(Text_Find_Close));
    Btn_Find_Close->setAccessibleName(t(Text_Find_Close));
    E_Find->setAccessibleDescription(t(Text_Find_Description));
}

void Find_Bar::Open()
{
    view_.Commit_Edit();
    show();
    E_Find->setFocus();
    E_Find->selectAll();
}

void Find_Bar::Close()
{
    hide();
    // Gives the keyboard back to the grid, as the field that had it is now hidden.
    view_.setFocus();
}

void Find_Bar::Find_Again(bool forward)
{
    Find_Text(E_Find->text(), forward);
}

bool Find_Bar::Find_Text(const QString& text, bool forward)
{
    L_Find_Result->clear();
    if (text.isEmpty())
        return false;
    view_.Commit_Edit();
    const QModelIndex current = view_.currentIndex();
    const int cells = SNMP_Table_Rows * SNMP_Field_Count;
    // Cells are numbered row by row, so row 2, field 3 is 2 * SNMP_Field_Count + 3. Without a
    // current cell, row and column are -1 and count as 0 here.
    const int start = std::max(current.row(), 0) * SNMP_Field_Count + std::max(current.column(), 0);
    // Starts one cell away and ends after a full round on the current cell itself, so a text found
    // only there is still found.
    for (int step = 1; step <= cells; ++step) {
        // The remainder of a negative number is negative in C++, hence the second round: going
        // back from cell 0, -1 becomes cells - 1, the last cell. Going forward from the last cell
        // gives 0.
        const int at = ((forward ? start + step : start - step) % cells + cells) % cells;
        const int row = at / SNMP_Field_Count;
        const int field = at % SNMP_Field_Count;
        // A check box cell holds a letter such as "N", which a search for "n" would otherwise hit
        // in row after row.
        if (Is_Password_Field(field) || SNMP_Field_Editor(field) == Grid_Editor::Check_Box)
            continue;
        if (document_.Cell(row, field).contains(text, Qt::CaseInsensitive)) {
            // The focus stays in the find bar, so Enter goes on to the next.
            grid_.Set_Current(field + 1, row + 1);
            // The model counts from zero with the row first, while Set_Current above is given the
            // field first and both numbers one higher.
            view_.scrollTo(view_.model()->index(row, field), QAbstractItemView::PositionAtCenter);
            return true;
        }
    }
    L_Find_Result->setText(ctx_.Text(Text_Not_Found));
    return false;
}

bool Find_Bar::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key's way here. Passed on, Enter or Escape could reach a surrounding
    // dialog, where they press the default button or close it.
    if (watched == E_Find && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Find_Text(E_Find->text(), !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
