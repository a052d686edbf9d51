#include "editors/tf_snmp_manager_access.h"

#include "kit/dialog_header.h"
#include "kit/window_place.h"
#include "format/community_names.h"
#include "format/snmp_validation.h"
#include "format/storage_warnings.h"
#include "editors/block_commands.h"
#include "editors/column_fitting.h"
#include "editors/find_bar.h"
#include "editors/grid_table_view.h"
#include "editors/mib_row_checks.h"
#include "editors/oid_hints.h"
#include "editors/request_columns.h"
#include "editors/request_spreadsheets.h"
#include "editors/request_test_runner.h"
#include "editors/rows_from_agent.h"
#include "editors/snmp_delegates.h"
#include "editors/snmp_table_model.h"
#include "editors/view_text_grid.h"
#include "snmp/numeric_oid.h"
#include "snmp/widgets/probe_results_pane.h"
#include "format/grid_ops.h"
#include "workspace/prompt.h"
#include "workspace/text_ids.h"

#include <QAccessible>
#include <QAction>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QStyle>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

constexpr int Client_Width = 1230;
constexpr int Client_Height = 337;
constexpr int Numbering_Width = 40;
constexpr int Button_Width = 110;



// Makes one button of the bottom row, without caption or tooltip: Set_Lang supplies those, so a
// new button must be entered there too.
QPushButton* Dialog_Button(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(Button_Width);
    b->setIcon(parent->style()->standardIcon(icon));
    // QDialog makes push buttons auto-default, and Enter would then press one of them. Here Enter
    // belongs to the table's cell jump and to the find bar.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only builds the dialog. The table is not read until exec calls FormShow, so a dialog that was
// merely constructed holds no project data.
TFSNMPManagerAccess::TFSNMPManagerAccess(App_Context& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    FormCreate();
}

TFSNMPManagerAccess::~TFSNMPManagerAccess()
{
    // The stack announces its last clean state while the widget is already being taken down.
    editor_->Stack().disconnect(this);
}

void TFSNMPManagerAccess::FormCreate()
{
    setObjectName(QStringLiteral("FSNMPManagerAccess"));
    P_Title = new Dialog_Header(this);

    ACG_SNMP = new Grid_Table_View(this);
    ACG_SNMP->setObjectName(QStringLiteral("ACG_SNMP"));
    editor_ = new SNMP_Table_Editor(ctx_.texts, this);
    editor_->setObjectName(QStringLiteral("SNMP_Table_Editor"));
    oid_hints_ = new OID_Hints(ctx_, this);
    editor_->Name_To_OID = [this](const QString& text) { return oid_hints_->OID_From_Name(text); };
    connect(editor_, &SNMP_Table_Editor::Area_Changed, this, &TFSNMPManagerAccess::Show_Area);
    model_ = new SNMP_Table_Model(*editor_, ctx_.texts, this);
    model_->setObjectName(QStringLiteral("SNMP_Table_Model"));
    ACG_SNMP->setModel(model_);
    const SNMP_Table_Document& document = editor_->Document();
    mib_checks_ = new MIB_Row_Checks(ctx_.texts, this);
    mib_checks_->setObjectName(QStringLiteral("MIB_Row_Checks"));
    connect(mib_checks_, &MIB_Row_Checks::Ready, ACG_SNMP->viewport(), qOverload<>(&QWidget::update));
    connect(oid_hints_, &OID_Hints::Arrived, this, &TFSNMPManagerAccess::Show_Arrived_Hint);
    // The MIB checks concern the rows a save writes, as the device's own warnings do.
    const auto mib_warning = [this, &document](int row, int field) {
        return row < model_->Table_End() ? mib_checks_->Warning(document.Table().rows[static_cast<size_t>(row)], field)
                                         : QString();
    };
    // A name left in an OID cell is one the MIB modules could not translate. A cell of a row added
    // from an agent is marked too until the user has looked at it again.
    model_->Marked = [this, &document, mib_warning](int row, int field) {
        return (field == static_cast<int>(SNMP_Field::OID) && !document.Cell(row, field).trimmed().isEmpty() && !Read_Numeric_OID(document.Cell(row, field)))
               || !mib_warning(row, field).isEmpty() || !editor_->Review_Hint(row, field).isEmpty();
    };
    model_->Hint = [this, &document, mib_warning](int row, int field) {
        const QString review = editor_->Review_Hint(row, field);
        const QString oid = field == static_cast<int>(SNMP_Field::OID) && !document.Cell(row, field).trimmed().isEmpty()
                                ? oid_hints_->Hint(document.Cell(row, field)).value_or(QString())
                                : QString();
        const QString mib = mib_warning(row, field);
        QStringList lines;
        for (const QString& line : {review, mib, oid})
            if (!line.isEmpty())
                lines << line;
        return lines.join(u'\n');
    };
    grid_ = std::make_unique<View_Text_Grid>(*ACG_SNMP);

    ACG_SNMP->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ACG_SNMP->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                              | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ACG_SNMP->setWordWrap(false);
    QHeaderView* rows = ACG_SNMP->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(Request_Row_Height);
    rows->setDefaultSectionSize(Request_Row_Height);
    rows->setFixedWidth(Numbering_Width);
    rows->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* columns = ACG_SNMP->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    // Titles wrap instead of being cut; the fitting makes the row as tall as the longest one needs.
    columns->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    columns->setTextElideMode(Qt::ElideNone);
    columns->setFixedHeight(Request_Row_Height);
    rows->setHighlightSections(false);
    column_fitting_ = new Column_Fitting(*ACG_SNMP, document, ctx_.settings, this);
    spreadsheets_ = new Request_Spreadsheets(ctx_, *editor_, this);
    Create_Delegates();

    ACG_SNMP->Key_Press = [this](QKeyEvent* event) { return ACG_SNMPKeyPress(event); };
    ACG_SNMP->Cell_In_Use = [this](const QModelIndex& index) { return model_->Cell_In_Use(index); };
    // A header double click follows Double_Click_Auto_Size instead of Qt's own fitting.
    disconnect(columns, &QHeaderView::sectionHandleDoubleClicked, ACG_SNMP, nullptr);
    connect(columns, &QHeaderView::sectionDoubleClicked, this, [this](int section) { ACG_SNMPDblClickCell(0, section + 1); });
    connect(columns, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) { ACG_SNMPDblClickCell(0, section + 1); });
    connect(ACG_SNMP, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { ACG_SNMPDblClickCell(index.row() + 1, index.column() + 1); });
    // The current cell is always a data cell.
    ACG_SNMP->setCurrentIndex(model_->index(0, 0));

    Create_Buttons();
    block_commands_ = new Block_Commands(ctx_, *editor_, *ACG_SNMP, this);
    rows_from_agent_ = new Rows_From_Agent(ctx_, *editor_, *ACG_SNMP, *this);
    Create_Actions();
    // Created in this order, the find bar and the results come after the buttons for Tab.
    find_bar_ = new Find_Bar(ctx_, *ACG_SNMP, *grid_, document, this);
    test_runner_ = new Request_Test_Runner(ctx_, *editor_, *model_, *ACG_SNMP, *this);
    Probe_Results_Pane& results = test_runner_->Pane();
    // The results keep Ctrl+C for their own cell, and Ctrl+Tab leaves them as it leaves the grid.
    if ((results_view_ = results.findChild<QTableView*>(QStringLiteral("TV_Results"))))
        results_view_->installEventFilter(this);
    connect(&results, &Probe_Results_Pane::Row_Activated, this, [this](int row) { Go_To_Cell(row, static_cast<int>(SNMP_Field::OID)); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow, Btn_AddFromAgent})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(P_Title);
    // The results share the height with the table; the user moves the border between them.
    split_ = new QSplitter(Qt::Vertical, this);
    split_->setObjectName(QStringLiteral("Table_Results_Split"));
    split_->setChildrenCollapsible(false);
    split_->addWidget(ACG_SNMP);
    split_->addWidget(&results);
    split_->setStretchFactor(0, 3);
    split_->setStretchFactor(1, 1);
    layout->addWidget(split_, 1);
    layout->addWidget(find_bar_);
    layout->addLayout(buttons);
    connect(&editor_->Stack(), &QUndoStack::cleanChanged, this, [this] { setWindowModified(Has_Unsaved_Changes()); });

    setSizeGripEnabled(true);
    resize(Client_Width, Client_Height);
    Set_Lang();
}

void TFSNMPManagerAccess::Create_Delegates()
{
    auto* check = new SNMP_Check_Delegate(this);
    auto* password = new SNMP_Password_Delegate(this);
    const auto list = [this](bool editable, const QStringList& items) {
        return new SNMP_List_Delegate(editable, items, this);
    };
    position_list_ = list(false, {});
    community_list_ = list(true, Factory_Community_Names());
    const std::pair<SNMP_Field, QAbstractItemDelegate*> delegates[] = {
        {SNMP_Field::Community_String, community_list_}, {SNMP_Field::Position, position_list_},
    };
    for (const auto& [field, delegate] : delegates) ACG_SNMP->setItemDelegateForColumn(static_cast<int>(field), delegate);
    for (int f = 0; f < SNMP_Field_Count; ++f) {
        if (SNMP_Field_Editor(f) == Grid_Editor::Check_Box)
            ACG_SNMP->setItemDelegateForColumn(f, check);
        else if (Is_Password_Field(f))
            ACG_SNMP->setItemDelegateForColumn(f, password);
        else if (SNMP_Field_Editor(f) == Grid_Editor::Closed_List && f != static_cast<int>(SNMP_Field::Position))
            ACG_SNMP->setItemDelegateForColumn(f, list(false, SNMP_List_Entries(f)));
    }
}

void TFSNMPManagerAccess::Create_Buttons()
{
    Btn_OK = Dialog_Button(this, "Btn_OK", QStyle::SP_DialogOkButton);
    Btn_Cancel = Dialog_Button(this, "Btn_Cancel", QStyle::SP_DialogCancelButton);
    Btn_DelRow = Dialog_Button(this, "Btn_DelRow", QStyle::SP_TrashIcon);
    Btn_InsRow = Dialog_Button(this, "Btn_InsRow", QStyle::SP_FileDialogNewFolder);
    Btn_CopyRow = Dialog_Button(this, "Btn_CopyRow", QStyle::SP_FileDialogDetailedView);
    Btn_PasteRow = Dialog_Button(this, "Btn_PasteRow", QStyle::SP_ArrowDown);
    Btn_AddFromAgent = Dialog_Button(this, "Btn_AddFromAgent", QStyle::SP_DriveNetIcon);
    // Its caption is longer than the row buttons'.
    Btn_AddFromAgent->setMinimumWidth(Button_Width);
    Btn_AddFromAgent->setMaximumWidth(QWIDGETSIZE_MAX);
    connect(Btn_OK, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_CancelClick);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_PasteRowClick);
    connect(Btn_AddFromAgent, &QPushButton::clicked, this, [this] { rows_from_agent_->Add_From_Agent(); });
}

void TFSNMPManagerAccess::Set_Lang()
{
    const auto t = [this](int index) { return ctx_.Text(index); };
    // Qt draws the unsaved-changes mark in place of [*].
    setWindowTitle(t(Text_Caption) + QStringLiteral("[*]"));
    P_Title->Set_Description(t(Text_Subtitle));
    const std::pair<QPushButton*, std::pair<int, int>> buttons[] = {
        {Btn_OK, {Text_OK, Text_OK_Hint}},
        {Btn_Cancel, {Text_Cancel, Text_Cancel_Hint}},
        {Btn_DelRow, {Text_Delete_Row_Button, Text_Delete_Row_Hint}},
        {Btn_InsRow, {Text_Insert_Row_Button, Text_Insert_Row_Hint}},
        {Btn_CopyRow, {Text_Copy_Row_Button, Text_Copy_Row_Hint}},
        {Btn_PasteRow, {Text_Paste_Row_Button, Text_Paste_Row_Hint}},
    };
    for (const auto& [button, texts] : buttons) {
        button->setText(t(texts.first));
        button->setToolTip(t(texts.second));
    }
    Btn_AddFromAgent->setText(t(Text_Add_From_Agent));
    Btn_AddFromAgent->setToolTip(t(Text_Add_From_Agent_Hint));
    QStringList titles;
    Hint_SNMP.clear();
    for (const Request_Column& c : Request_Columns) {
        titles.append(t(c.title));
        Hint_SNMP.append(t(c.hint));
    }
    model_->Set_Headers(titles, Hint_SNMP);
    column_fitting_->Fit_Titles();
    ACG_SNMP->Set_Corner_Text(t(Text_Numbering_Title));
    Create_Undo_Actions();
    const std::pair<QAction*, int> actions[] = {
        {Act_Cut, Text_Cut}, {Act_Copy, Text_Copy},
        {Act_Paste, Text_Paste}, {Act_Clear, Text_Clear}, {Act_Fill_Down, Text_Fill_Down}, {Act_Find, Text_Find},
        {Act_Find_Next, Text_Find_Next}, {Act_Find_Previous, Text_Find_Previous},
        {Act_Delete_Row, Text_Delete_Row}, {Act_Insert_Row, Text_Insert_Row}, {Act_Copy_Row, Text_Copy_Row},
        {Act_Paste_Row, Text_Paste_Row}, {Act_Export, Text_Export}, {Act_Import, Text_Import},
        {Act_Test, Text_Test_Requests}, {Act_Add_From_Agent, Text_Add_From_Agent},
    };
    for (const auto& [action, text] : actions) action->setText(t(text));
    find_bar_->Set_Lang();
    test_runner_->Set_Lang();
    oid_hints_->Clear();
    ACG_SNMP->setAccessibleName(t(Text_Table_Name));
    ACG_SNMP->setAccessibleDescription(t(Text_Table_Description));
}

bool TFSNMPManagerAccess::FormShow()
{
    ACG_SNMP->Drop_Edit();
    position_list_->Set_Items(SNMP_List_Entries(SNMP_Field::Position));
    const Result<QStringList> names = Load_Community_Names(ctx_.workspace.community_names_file);
    community_list_->Set_Items(names ? *names : Factory_Community_Names());
    // Every showing starts a new history: what was undone before a Cancel is gone.
    const Result<SNMP_Table_File> loaded = editor_->Load(ctx_.files.snmp_agent);
    find_bar_->hide();
    test_runner_->Reset();
    // The MIB folder may have changed in the options.
    oid_hints_->Clear();
    mib_checks_->Load(Editor_MIB_Folders(ctx_.settings));
    // With auto-size on, a header click would select the column it is about to fit.
    ACG_SNMP->horizontalHeader()->setSectionsClickable(!ctx_.settings.Double_Click_Auto_Size);
    if (!loaded) {
        ctx_.prompt().Error(Error_Sentence(loaded.error(), ctx_.texts));
        return false;
    }
    // The list only helps typing, so the editor opens with the factory names; the user is told why.
    if (!names)
        ctx_.prompt().Warning(Error_Sentence(names.error(), ctx_.texts));
    if (loaded->first_node_not_root)
        ctx_.prompt().Warning(ctx_.Text(Text_First_Node_Not_Root) + QDir::toNativeSeparators(ctx_.files.snmp_agent));
    Do_Copy_SNMP = false;
    column_fitting_->Fit_Columns();
    ACG_SNMP->setFocus();
    return true;
}

int TFSNMPManagerAccess::exec()
{
    if (!FormShow())
        return Rejected;
    // The first opening keeps the size of creation, centred.
    Restore_Window_Place(*this, ctx_.settings.snmp_editor_place);
    return QDialog::exec();
}

void TFSNMPManagerAccess::done(int result)
{
    // The user's size and place, for the next opening in this run and the next run.
    if (isVisible())
        ctx_.settings.snmp_editor_place = QRect(pos(), size());
    // An editor left open by Cancel or the close box must not carry its text into the next showing.
    ACG_SNMP->Drop_Edit();
    test_runner_->Cancel();
    QDialog::done(result);
}

// Translates a key press for the shared jump rule and returns whether that rule used it. Both
// Enter keys become a carriage return, and a key without text, such as an arrow, becomes a null
// character.
bool TFSNMPManagerAccess::ACG_SNMPKeyPress(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QChar key = enter ? QChar(u'\r') : event->text().isEmpty() ? QChar() : event->text().front();
    return Grid_Enter_Jump(*grid_, ctx_.settings, key);
}

void TFSNMPManagerAccess::ACG_SNMPDblClickCell(int row, int col)
{
    Grid_Auto_Size(*grid_, ctx_.settings, row, col);
}

// Takes grid coordinates: row 0 with column 1 gives the first entry of Hint_SNMP. Data rows, the
// numbering column and columns past the end give an empty string.
QString TFSNMPManagerAccess::ACG_SNMPGridHint(int row, int col) const
{
    if (row == 0 && col >= 1 && col <= Hint_SNMP.size())
        return Hint_SNMP[col - 1];
    return QString();
}

void TFSNMPManagerAccess::keyPressEvent(QKeyEvent* event)
{
    // Only Cancel and the close box leave without saving: an Escape meant for a cell editor or a
    // list that has just closed must not throw the whole table away. It stops a test running.
    if (event->key() == Qt::Key_Escape) {
        test_runner_->Stop();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Takes row and field counted from 0. A negative value means there is no cell to go to, and the
// cursor then stays where it is.
void TFSNMPManagerAccess::Go_To_Cell(int row, int field)
{
    if (row < 0 || field < 0)
        return;
    const QModelIndex index = model_->index(row, field);
    // Set_Current takes the column first and then the row, both counted from 1.
    grid_->Set_Current(field + 1, row + 1);
    ACG_SNMP->scrollTo(index, QAbstractItemView::PositionAtCenter);
    ACG_SNMP->setFocus();
}

void TFSNMPManagerAccess::Btn_OKClick()
{
    ACG_SNMP->Commit_Edit();
    if (const auto checked = Controllo_dati(editor_->Table(), ctx_.texts); !checked) {
        ctx_.prompt().Error(checked.error().Text());
        Go_To_Cell(checked.error().row, checked.error().field);
        return;
    }
    if (const int lost = editor_->Table().Rows_After_End_In_Use(); lost > 0) {
        const int end = editor_->Table().Leading_Run();
        if (!ctx_.prompt().Question(ctx_.Text(Text_Table_Ends_At) + QString::number(end + 1) + ctx_.Text(Text_Rows_Lost)
                                    + QString::number(lost) + ctx_.Text(Text_Save_Anyway))) {
            Go_To_Cell(end, static_cast<int>(SNMP_Field::IP_Address));
            return;
        }
    }
    if (const Result<void> saved = Save_SNMP_Table(editor_->Table(), ctx_.files.snmp_agent); !saved) {
        ctx_.prompt().Error(ctx_.Text(Text_Requests_Not_Saved) + Error_Sentence(saved.error(), ctx_.texts));
        return;
    }
    editor_->Clear_Review_Marks();
    if (const std::vector<Storage_Warning> warnings = SNMP_Table_Warnings(editor_->Table(), ctx_.texts); !warnings.empty())
        ctx_.prompt().Warning(Storage_Warnings_Message(warnings, ctx_.texts));
    accept();
}

void TFSNMPManagerAccess::Btn_CancelClick()
{
    if (May_Leave())
        reject();
}

bool TFSNMPManagerAccess::Has_Unsaved_Changes() const
{
    return !editor_->Stack().isClean();
}

// Returns true when the dialog may close without keeping its changes. The commit comes first
// because an open cell's text is not yet on the undo stack, and the stack would otherwise still
// look clean. The question is asked only when there is something to lose.
bool TFSNMPManagerAccess::May_Leave()
{
    // What is still open in a cell counts as typed.
    ACG_SNMP->Commit_Edit();
    return !Has_Unsaved_Changes() || ctx_.prompt().Question(ctx_.Text(Text_Exit_Unsaved));
}

void TFSNMPManagerAccess::closeEvent(QCloseEvent* event)
{
    // A dialog that is not on screen closes without a question. Ignoring the event is what keeps
    // the window open when the user decides to stay.
    if (isVisible() && !May_Leave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The number in the question is the grid's, counted from 1, as the user sees it; the editor takes
// the same row counted from 0.
void TFSNMPManagerAccess::Btn_DelRowClick()
{
    ACG_SNMP->Commit_Edit();
    const int row = grid_->Current_Row();
    if (!ctx_.prompt().Question(ctx_.Text(Text_Delete_Question) + QString::number(row)))
        return;
    editor_->Delete_Row(row - 1);
}

void TFSNMPManagerAccess::Btn_InsRowClick()
{
    ACG_SNMP->Commit_Edit();
    editor_->Insert_Row(grid_->Current_Row() - 1);
}

// Copies into the row clipboard of the application context, which is separate from the system
// clipboard that Copy uses. Do_Copy_SNMP records that this showing has made a copy.
void TFSNMPManagerAccess::Btn_CopyRowClick()
{
    ACG_SNMP->Commit_Edit();
    Grid_Copy_Row(*grid_, grid_->Current_Row(), ctx_.Row_Clipboard);
    Do_Copy_SNMP = true;
}

void TFSNMPManagerAccess::Btn_PasteRowClick()
{
    ACG_SNMP->Commit_Edit();
    const int row = grid_->Current_Row();
    // Grid_Paste_Row_Allowed receives the prompt, so it can speak to the user itself; a refusal
    // simply ends the command here.
    if (!Grid_Paste_Row_Allowed(*grid_, row, Do_Copy_SNMP, ctx_.Row_Clipboard, ctx_.prompt(), ctx_.texts))
        return;
    editor_->Paste_Row(row - 1, ctx_.Row_Clipboard);
}

void TFSNMPManagerAccess::Create_Actions()
{
    // The keys of the block and row commands work where the table has the focus; those of the
    // commands that do not change cells under a button's focus work anywhere in the window. Where
    // a field needs a key (Ctrl+C in the find field or an open cell editor) the field keeps it.
    enum Scope { Table_Keys, Window_Keys };
    const auto action = [this](const char* name, std::initializer_list<QKeySequence> keys, auto slot, Scope scope = Table_Keys) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(QList<QKeySequence>(keys));
        a->setShortcutContext(scope == Window_Keys ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
        (scope == Window_Keys ? static_cast<QWidget*>(this) : ACG_SNMP)->addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    Act_Undo = nullptr;
    Act_Redo = nullptr;
    Create_Undo_Actions();
    Act_Cut = action("Act_Cut", {QKeySequence::Cut}, [this] { block_commands_->Cut(); });
    Act_Copy = action("Act_Copy", {QKeySequence::Copy}, [this] { block_commands_->Copy(); }, Window_Keys);
    Act_Paste = action("Act_Paste", {QKeySequence::Paste}, [this] { block_commands_->Paste(); }, Window_Keys);
    Act_Clear = action("Act_Clear", {QKeySequence(Qt::Key_Delete)}, [this] { block_commands_->Clear_Cells(); });
    Act_Fill_Down = action("Act_Fill_Down", {QKeySequence(Qt::CTRL | Qt::Key_D)}, [this] { block_commands_->Fill_Down_In_Place(); });
    Act_Find = action("Act_Find", {QKeySequence::Find}, [this] { find_bar_->Open(); }, Window_Keys);
    Act_Find_Next = action("Act_Find_Next", {QKeySequence::FindNext}, [this] { find_bar_->Find_Again(true); }, Window_Keys);
    Act_Find_Previous = action(
        "Act_Find_Previous", {QKeySequence::FindPrevious}, [this] { find_bar_->Find_Again(false); }, Window_Keys);
    Act_Delete_Row = action("Act_Delete_Row", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &TFSNMPManagerAccess::Btn_DelRowClick);
    Act_Insert_Row = action("Act_Insert_Row", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                            &TFSNMPManagerAccess::Btn_InsRowClick);
    Act_Copy_Row = action("Act_Copy_Row", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, &TFSNMPManagerAccess::Btn_CopyRowClick);
    Act_Paste_Row =
        action("Act_Paste_Row", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, &TFSNMPManagerAccess::Btn_PasteRowClick);
    Act_Export = action("Act_Export", {}, [this] {
        ACG_SNMP->Commit_Edit();
        spreadsheets_->Export();
    });
    Act_Import = action("Act_Import", {}, [this] {
        ACG_SNMP->Commit_Edit();
        spreadsheets_->Import();
    });
    Act_Test = action("Act_Test", {QKeySequence(Qt::Key_F5)}, [this] { test_runner_->Run(); }, Window_Keys);
    Act_Test->setVisible(ctx_.services.prober != nullptr);
    Act_Add_From_Agent = action("Act_Add_From_Agent", {}, [this] { rows_from_agent_->Add_From_Agent(); });

    ACG_SNMP->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ACG_SNMP, &QWidget::customContextMenuRequested, this, &TFSNMPManagerAccess::Show_Context_Menu);
}

void TFSNMPManagerAccess::Create_Undo_Actions()
{
    // A QUndoAction takes its prefix once, so a language switch makes new ones in their places.
    QUndoStack& stack = editor_->Stack();
    const auto make = [&](QAction*& slot, QAction* made, const char* name, QList<QKeySequence> keys,
                          void (Block_Commands::*run)()) {
        made->setObjectName(QString::fromLatin1(name));
        made->setShortcuts(keys);
        made->setShortcutContext(Qt::WindowShortcut);
        // An open cell editor is committed first, so its text becomes a step before the undo.
        disconnect(made, &QAction::triggered, &stack, nullptr);
        connect(made, &QAction::triggered, block_commands_, run);
        if (slot) {
            insertAction(slot, made);
            delete slot;
        } else {
            addAction(made);
        }
        slot = made;
    };
    make(Act_Undo, stack.createUndoAction(this, ctx_.Text(Text_Undo)), "Act_Undo", {QKeySequence::Undo},
         &Block_Commands::Undo);
    make(Act_Redo, stack.createRedoAction(this, ctx_.Text(Text_Redo)), "Act_Redo",
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &Block_Commands::Redo);
}

bool TFSNMPManagerAccess::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == results_view_ && results_view_
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::ShortcutOverride && key->matches(QKeySequence::Copy)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && (key->modifiers() & Qt::ControlModifier)
            && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The menu is rebuilt at each opening and only borrows the actions. That way it picks up the undo
// and redo actions that a language switch has replaced.
void TFSNMPManagerAccess::Show_Context_Menu(const QPoint& at)
{
    QMenu menu(this);
    menu.addActions({Act_Undo, Act_Redo});
    menu.addSeparator();
    menu.addActions({Act_Cut, Act_Copy, Act_Paste, Act_Clear, Act_Fill_Down});
    menu.addSeparator();
    menu.addActions({Act_Delete_Row, Act_Insert_Row, Act_Copy_Row, Act_Paste_Row});
    menu.addSeparator();
    menu.addActions({Act_Find, Act_Export, Act_Import});
    menu.addSeparator();
    menu.addAction(Act_Add_From_Agent);
    if (Act_Test->isVisible()) {
        menu.addSeparator();
        menu.addAction(Act_Test);
    }
    // For a scroll area the requested position is relative to the viewport, so mapping it from the
    // table itself would shift the menu by the headers.
    menu.exec(ACG_SNMP->viewport()->mapToGlobal(at));
}

// Puts the cursor on the first cell of a changed area and selects the area. It is the slot for the
// editor's Area_Changed, so it also moves the view for changes that did not start at the cursor.
void TFSNMPManagerAccess::Show_Area(const SNMP_Area& area)
{
    const QModelIndex first = model_->index(area.row, area.field);
    // An area reaching past the table is cut at the edge: with 22 fields, one that starts at field
    // 20 and is 5 wide ends at field 21.
    const QModelIndex last = model_->index(std::min(area.row + area.rows, SNMP_Table_Rows) - 1,
                                           std::min(area.field + area.fields, SNMP_Field_Count) - 1);
    QItemSelectionModel* selection = ACG_SNMP->selectionModel();
    selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    ACG_SNMP->scrollTo(first);
}

void TFSNMPManagerAccess::Show_Arrived_Hint(const QString& text)
{
    const auto holds = [&](const QModelIndex& index) {
        return index.column() == static_cast<int>(SNMP_Field::OID) && editor_->Document().Cell(index.row(), index.column()) == text;
    };
    // A screen reader on the cell hears its description once it is known.
    if (const QModelIndex current = ACG_SNMP->currentIndex(); QAccessible::isActive() && holds(current))
        if (QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(ACG_SNMP); grid && grid->tableInterface())
            if (QAccessibleInterface* cell = grid->tableInterface()->cellAt(current.row(), current.column())) {
                QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&changed);
            }
    QWidget* cells = ACG_SNMP->viewport();
    if (!cells->underMouse() || !isActiveWindow())
        return;
    const QModelIndex index = ACG_SNMP->indexAt(cells->mapFromGlobal(QCursor::pos()));
    if (!holds(index))
        return;
    // Where and how the view itself shows a cell's tooltip.
    if (const QString hint = index.data(Qt::ToolTipRole).toString(); !hint.isEmpty())
        QToolTip::showText(QCursor::pos(), hint, cells, ACG_SNMP->visualRect(index));
}
