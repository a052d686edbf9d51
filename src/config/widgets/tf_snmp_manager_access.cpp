/*
 * Modal editor of the SNMP request table. Each exec() first fills table_ from its file, and a file
 * that cannot be parsed keeps the dialog from opening. The view edits table_ through model_, while
 * the row buttons, key presses and double clicks reach the same cells through grid_, which counts
 * from 1 because its row 0 and column 0 are the headers. OK commits the open editor, validates,
 * asks about rows that would be dropped, saves and only then closes. Cancel writes nothing, and
 * the next exec() loads the file again.
 */
#include "config/widgets/tf_snmp_manager_access.h"

#include "kit/dialog_header.h"
#include "config/community_names.h"
#include "config/snmp_validation.h"
#include "config/storage_warnings.h"
#include "config/widgets/grid_table_view.h"
#include "config/widgets/snmp_delegates.h"
#include "config/widgets/snmp_table_model.h"
#include "config/widgets/view_text_grid.h"
#include "workspace/grid_ops.h"
#include "workspace/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

namespace {

// Texts this dialog adds.
constexpr int Text_Not_Saved = 1115;
// These three are joined around two numbers: the row where the table ends goes after the first,
// the count of dropped rows after the second.
constexpr int Text_Table_Ends_At = 1220;
constexpr int Text_Rows_Lost = 1221;
constexpr int Text_Save_Anyway = 1222;

constexpr int Client_Width = 1230;
constexpr int Client_Height = 337;
constexpr int Row_Height = 22;
constexpr int Numbering_Width = 40;
constexpr int Button_Width = 110;
constexpr int Position_Entries = 2000;

// Per table column 1 to 22: initial width, title text, hint text.
struct Column_Layout {
    int width;
    int title;
    int hint;
};
// Entry i describes field i of SNMP_Field, so the order must follow that enum: entry 0 is Enable,
// entry 13 (95 wide, texts 654 and 655) is ConvertFrom. A missing entry would still compile and
// leave a column of width 0.
constexpr std::array<Column_Layout, SNMP_Field_Count> Columns = {{
    {50, 609, 623}, {90, 610, 624}, {60, 611, 625}, {106, 612, 626}, {100, 613, 627}, {65, 614, 628},
    {65, 615, 629}, {75, 616, 630}, {50, 617, 631}, {65, 618, 632}, {65, 619, 633}, {75, 620, 634},
    {75, 621, 635}, {95, 654, 655}, {50, 660, 661}, {70, 662, 668}, {70, 663, 669}, {70, 664, 670},
    {100, 665, 671}, {75, 666, 672}, {75, 667, 673}, {80, 622, 636},
}};

constexpr int Text_Caption = 600;
constexpr int Text_Subtitle = 601;
constexpr int Text_Numbering_Title = 608;
constexpr int Text_Table_Name = 1233;
constexpr int Text_Delete_Question = 647;

// Gives "0" to "1999", since the count includes zero.
QStringList Position_List_Entries()
{
    QStringList entries;
    entries.reserve(Position_Entries);
    for (int i = 0; i < Position_Entries; ++i) entries.append(QString::number(i));
    return entries;
}

QPushButton* Dialog_Button(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(Button_Width);
    b->setIcon(parent->style()->standardIcon(icon));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the table could
    // then click one instead of moving the cell cursor.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFSNMPManagerAccess::TFSNMPManagerAccess(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    FormCreate();
}

TFSNMPManagerAccess::~TFSNMPManagerAccess() = default;

void TFSNMPManagerAccess::FormCreate()
{
    setObjectName(QStringLiteral("FSNMPManagerAccess"));
    P_Title = new Dialog_Header(this);

    ACG_SNMP = new Grid_Table_View(this);
    ACG_SNMP->setObjectName(QStringLiteral("ACG_SNMP"));
    // The model works on table_ by reference, so FormShow can refill the table in place but has to
    // call Table_Changed afterwards.
    model_ = new SNMP_Table_Model(table_, ctx_.texts, this);
    ACG_SNMP->setModel(model_);
    grid_ = std::make_unique<View_Text_Grid>(*ACG_SNMP);

    ACG_SNMP->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ACG_SNMP->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                              | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ACG_SNMP->setWordWrap(false);
    QHeaderView* rows = ACG_SNMP->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(Row_Height);
    rows->setDefaultSectionSize(Row_Height);
    rows->setFixedWidth(Numbering_Width);
    rows->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* columns = ACG_SNMP->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    columns->setFixedHeight(Row_Height);
    rows->setHighlightSections(false);
    for (int c = 0; c < SNMP_Field_Count; ++c) columns->resizeSection(c, Columns[static_cast<size_t>(c)].width);

    // A view does not own its delegates, so each one gets the dialog as its parent and is deleted
    // with it.
    auto* check = new SNMP_Check_Delegate(this);
    auto* password = new SNMP_Password_Delegate(this);
    const auto list = [this](bool editable, const QStringList& items) {
        return new SNMP_List_Delegate(editable, items, this);
    };
    // These two lists are kept in members because FormShow replaces their items at every showing.
    position_list_ = list(false, {});
    community_list_ = list(true, Factory_Community_Names());
    // The list texts are values of the file format and not captions, so they are not translated:
    // the compiler compares Type with "INT" after upper-casing and takes anything else as String.
    // Fields without an entry (IP_Address, OID, Time, Number_Bytes, User, Mnemonic) keep the
    // view's default editor.
    const std::pair<SNMP_Field, QAbstractItemDelegate*> delegates[] = {
        {Enable, check}, {On_Change, check}, {On_Command, check}, {On_Timer, check}, {Cancel, check},
        {Version, list(false, {"1", "2", "3"})},
        {Community_String, community_list_},
        {Type, list(false, {"String", "Int"})},
        {Mode, list(false, {"Get", "Set", "Trap"})},
        {Position, position_list_},
        {ConvertFrom, list(false, {"None", "Float", "Float * 10", "Float * 100"})},
        {Auth_Pass, password}, {Priv_Pass, password},
        {Security_Level, list(false, {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"})},
        {Auth_Mode, list(false, {"MD5", "SHA"})},
        {Priv_Mode, list(false, {"DES", "AES"})},
    };
    for (const auto& [field, delegate] : delegates) ACG_SNMP->setItemDelegateForColumn(field, delegate);

    ACG_SNMP->Key_Press = [this](QKeyEvent* event) { return ACG_SNMPKeyPress(event); };
    // A header double click follows Double_Click_Auto_Size instead of Qt's own fitting.
    disconnect(columns, SIGNAL(sectionHandleDoubleClicked(int)), ACG_SNMP, SLOT(resizeColumnToContents(int)));
    // Grid row 0 stands for the header, and grid columns are one above model columns: a double
    // click on the OID header, section 4, arrives as (0, 5).
    connect(columns, &QHeaderView::sectionDoubleClicked, this, [this](int section) { ACG_SNMPDblClickCell(0, section + 1); });
    connect(columns, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) { ACG_SNMPDblClickCell(0, section + 1); });
    // Both indices move up by one here, so the first data cell arrives as (1, 1).
    connect(ACG_SNMP, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { ACG_SNMPDblClickCell(index.row() + 1, index.column() + 1); });
    // The current cell is always a data cell.
    ACG_SNMP->setCurrentIndex(model_->index(0, 0));

    Btn_OK = Dialog_Button(this, "Btn_OK", QStyle::SP_DialogOkButton);
    Btn_Cancel = Dialog_Button(this, "Btn_Cancel", QStyle::SP_DialogCancelButton);
    Btn_DelRow = Dialog_Button(this, "Btn_DelRow", QStyle::SP_TrashIcon);
    Btn_InsRow = Dialog_Button(this, "Btn_InsRow", QStyle::SP_FileDialogNewFolder);
    Btn_CopyRow = Dialog_Button(this, "Btn_CopyRow", QStyle::SP_FileDialogDetailedView);
    Btn_PasteRow = Dialog_Button(this, "Btn_PasteRow", QStyle::SP_ArrowDown);
    connect(Btn_OK, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_CancelClick);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_PasteRowClick);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(P_Title);
    layout->addWidget(ACG_SNMP, 1);
    layout->addLayout(buttons);

    setSizeGripEnabled(true);
    resize(Client_Width, Client_Height);
    Set_Lang();
}

// Writes to the title, the buttons, the view and model_, so FormCreate calls it only after
// creating them all.
void TFSNMPManagerAccess::Set_Lang()
{
    const auto t = [this](int index) { return ctx_.Text(index); };
    setWindowTitle(t(Text_Caption));
    P_Title->L_SW_Desc->setText(t(Text_Subtitle));
    const std::pair<QPushButton*, std::pair<int, int>> buttons[] = {
        {Btn_OK, {602, 648}},     {Btn_Cancel, {603, 649}},  {Btn_DelRow, {604, 650}},
        {Btn_InsRow, {605, 651}}, {Btn_CopyRow, {606, 652}}, {Btn_PasteRow, {607, 653}},
    };
    for (const auto& [button, texts] : buttons) {
        button->setText(t(texts.first));
        button->setToolTip(t(texts.second));
    }
    QStringList titles;
    // Without this a second call would append 22 more hints, and the lookup by column would still
    // find those of the former language.
    Hint_SNMP.clear();
    for (const Column_Layout& c : Columns) {
        titles.append(t(c.title));
        Hint_SNMP.append(t(c.hint));
    }
    model_->Set_Headers(titles, Hint_SNMP);
    ACG_SNMP->Set_Corner_Text(t(Text_Numbering_Title));
    ACG_SNMP->setAccessibleName(t(Text_Table_Name));
}

bool TFSNMPManagerAccess::FormShow()
{
    // An editor still open here could write its old text into the freshly loaded table.
    ACG_SNMP->Drop_Edit();
    table_.Reset();
    position_list_->Set_Items(Position_List_Entries());
    community_list_->Set_Items(Load_Community_Names(ctx_.workspace.community_names_file));
    QString error;
    const bool loaded = Load_SNMP_Table(table_, ctx_.files.snmp_agent, &error);
    // Comes before the check of `loaded` because a failed load has changed the table too, by
    // resetting it, and the view must follow in both cases.
    model_->Table_Changed();
    if (!loaded) {
        ctx_.prompt().Error(error);
        return false;
    }
    // Forgets a copy made in an earlier showing. The row clipboard itself belongs to the context
    // and is not cleared here.
    Do_Copy_SNMP = false;
    ACG_SNMP->setFocus();
    return true;
}

// Loading happens before QDialog::exec, so after a failure the caller gets Rejected without the
// dialog appearing. show() or open() would not load the table by themselves.
int TFSNMPManagerAccess::exec()
{
    if (!FormShow())
        return Rejected;
    return QDialog::exec();
}

// accept() and reject() both end here, so OK, Cancel and the close box are all covered.
void TFSNMPManagerAccess::done(int result)
{
    // An editor left open by Cancel or the close box must not carry its text into the next showing.
    ACG_SNMP->Drop_Edit();
    QDialog::done(result);
}

bool TFSNMPManagerAccess::ACG_SNMPKeyPress(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return and the keypad's Enter both become '\r'. A key without text, such as an arrow,
    // becomes a null character, and any other key its first character.
    const QChar key = enter ? QChar(u'\r') : event->text().isEmpty() ? QChar() : event->text().front();
    return Grid_Enter_Jump(*grid_, ctx_.settings, key);
}

void TFSNMPManagerAccess::ACG_SNMPDblClickCell(int row, int col)
{
    Grid_Auto_Size(*grid_, ctx_.settings, row, col);
}

QString TFSNMPManagerAccess::ACG_SNMPGridHint(int row, int col) const
{
    // Only header cells have a hint: column 5 gives Hint_SNMP[4], the one for OID, while data rows
    // and the numbering column give an empty string.
    if (row == 0 && col >= 1 && col <= Hint_SNMP.size())
        return Hint_SNMP[col - 1];
    return QString();
}

void TFSNMPManagerAccess::keyPressEvent(QKeyEvent* event)
{
    // Only Cancel and the close box leave without saving: an Escape meant for a cell editor or a
    // list that has just closed must not throw the whole table away.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Takes a row and field counted from 0. A negative one means there is no cell to show, and the
// cursor stays where it is.
void TFSNMPManagerAccess::Go_To_Cell(int row, int field)
{
    if (row < 0 || field < 0)
        return;
    const QModelIndex index = model_->index(row, field);
    // The column comes first here and both count from 1, so row 3, field 4 becomes Set_Current(5,
    // 4).
    grid_->Set_Current(field + 1, row + 1);
    ACG_SNMP->scrollTo(index, QAbstractItemView::PositionAtCenter);
    ACG_SNMP->setFocus();
}

void TFSNMPManagerAccess::Btn_OKClick()
{
    // Text in an open cell editor is not in table_ yet; the checks and the save below would miss
    // it.
    ACG_SNMP->Commit_Edit();
    if (const auto failure = Controllo_dati(table_, ctx_.texts)) {
        ctx_.prompt().Error(failure->message);
        Go_To_Cell(failure->row, failure->field);
        return;
    }
    // If rows[5] has the first blank address and only rows[8] holds data after it, `lost` is 1 and
    // `end` is 5. The question then names row 6, and answering no moves to that row's address
    // cell.
    if (const int lost = table_.Rows_After_End_In_Use(); lost > 0) {
        const int end = table_.Leading_Run();
        if (!ctx_.prompt().Question(ctx_.Text(Text_Table_Ends_At) + QString::number(end + 1) + ctx_.Text(Text_Rows_Lost)
                                    + QString::number(lost) + ctx_.Text(Text_Save_Anyway))) {
            Go_To_Cell(end, IP_Address);
            return;
        }
    }
    QString error;
    // After a failed save the dialog stays open with the edits intact, so the user can try again
    // or cancel.
    if (!Save_SNMP_Table(table_, ctx_.files.snmp_agent, &error)) {
        ctx_.prompt().Error(ctx_.Text(Text_Not_Saved) + error);
        return;
    }
    // These warnings come after the save and do not hold it back: the file is already written and
    // the dialog closes either way.
    if (const std::vector<Storage_Warning> warnings = SNMP_Table_Warnings(table_, ctx_.texts); !warnings.empty())
        ctx_.prompt().Warning(Storage_Warnings_Message(warnings, ctx_.texts));
    accept();
}

void TFSNMPManagerAccess::Btn_CancelClick()
{
    reject();
}

void TFSNMPManagerAccess::Btn_DelRowClick()
{
    ACG_SNMP->Commit_Edit();
    const int row = grid_->Current_Row();
    if (!ctx_.prompt().Question(ctx_.Text(Text_Delete_Question) + QString::number(row)))
        return;
    // Opened only after the question, so that model changes are not held back while the prompt is
    // up. Its destructor announces the changed rows once the deletion is done.
    SNMP_Bulk_Edit bulk(*model_);
    Grid_Delete_Row(row, *grid_);
}

void TFSNMPManagerAccess::Btn_InsRowClick()
{
    ACG_SNMP->Commit_Edit();
    // Inserting shifts the rows below, and the bulk scope turns those cell writes into one
    // announcement. It needs a name: an unnamed temporary would end before the insertion starts.
    SNMP_Bulk_Edit bulk(*model_);
    Grid_Insert_Row(grid_->Current_Row(), *grid_);
}

void TFSNMPManagerAccess::Btn_CopyRowClick()
{
    ACG_SNMP->Commit_Edit();
    Grid_Copy_Row(*grid_, grid_->Current_Row(), ctx_.Row_Clipboard);
    // Records that the clipboard was filled during this showing; Btn_PasteRowClick passes this on
    // to Grid_Paste_Row.
    Do_Copy_SNMP = true;
}

void TFSNMPManagerAccess::Btn_PasteRowClick()
{
    // The open editor is closed first, so its text cannot land on top of the pasted row later.
    ACG_SNMP->Commit_Edit();
    SNMP_Bulk_Edit bulk(*model_);
    Grid_Paste_Row(*grid_, grid_->Current_Row(), Do_Copy_SNMP, ctx_.Row_Clipboard, ctx_.prompt(), ctx_.texts);
}
