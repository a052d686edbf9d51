#include "editors/tf_snmp_manager_access.h"

#include "kit/accessible_widgets.h"
#include "kit/dialog_header.h"
#include "format/community_names.h"
#include "format/snmp_csv.h"
#include "format/snmp_workbook.h"
#include "format/snmp_reading.h"
#include "format/snmp_validation.h"
#include "format/storage_warnings.h"
#include "editors/grid_table_view.h"
#include "editors/mib_row_checks.h"
#include "editors/snmp_delegates.h"
#include "editors/snmp_table_model.h"
#include "editors/view_text_grid.h"
#include "compiler/compiler_settings.h"
#include "snmp/mib_translator.h"
#include "snmp/numeric_oid.h"
#include "snmp/probe_request.h"
#include "snmp/snmp_prober.h"
#include "snmp/widgets/add_from_agent_dialog.h"
#include "snmp/widgets/probe_results_pane.h"
#include "format/grid_ops.h"
#include "workspace/prompt.h"
#include "workspace/text_ids.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <array>
#include <limits>

namespace {

constexpr int Client_Width = 1230;
constexpr int Client_Height = 337;
constexpr int Row_Height = 22;
constexpr int Numbering_Width = 40;
constexpr int Button_Width = 110;
constexpr int Results_Height = 220;
constexpr int Hint_Modules = 3;

// Per table column 1 to 22: initial width, title text, hint text.
struct Column_Layout {
    int width;
    int title;
    int hint;
};
constexpr std::array<Column_Layout, SNMP_Field_Count> Columns = {{
    {50, Text_Field_Enable, Text_Field_Enable_Hint},
    {90, Text_Field_IP_Address, Text_Field_IP_Address_Hint},
    {60, Text_Field_Version, Text_Field_Version_Hint},
    {106, Text_Field_Community_String, Text_Field_Community_String_Hint},
    {100, Text_Field_OID, Text_Field_OID_Hint},
    {65, Text_Field_Type, Text_Field_Type_Hint},
    {65, Text_Field_Mode, Text_Field_Mode_Hint},
    {75, Text_Field_On_Change, Text_Field_On_Change_Hint},
    {50, Text_Field_On_Command, Text_Field_On_Command_Hint},
    {65, Text_Field_On_Timer, Text_Field_On_Timer_Hint},
    {65, Text_Field_Time, Text_Field_Time_Hint},
    {75, Text_Field_Position, Text_Field_Position_Hint},
    {75, Text_Field_Number_Bytes, Text_Field_Number_Bytes_Hint},
    {95, Text_Field_Convert_From, Text_Field_Convert_From_Hint},
    {50, Text_Field_Cancel, Text_Field_Cancel_Hint},
    {70, Text_Field_User, Text_Field_User_Hint},
    {70, Text_Field_Auth_Pass, Text_Field_Auth_Pass_Hint},
    {70, Text_Field_Priv_Pass, Text_Field_Priv_Pass_Hint},
    {100, Text_Field_Security_Level, Text_Field_Security_Level_Hint},
    {75, Text_Field_Auth_Mode, Text_Field_Auth_Mode_Hint},
    {75, Text_Field_Priv_Mode, Text_Field_Priv_Mode_Hint},
    {80, Text_Field_Mnemonic, Text_Field_Mnemonic_Hint},
}};

// The widest a column gets by fitting to its texts.
constexpr int Fit_Cap = 360;

QPushButton* Dialog_Button(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(Button_Width);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoDefault(false);
    return b;
}

} // namespace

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
    editor_->Name_To_OID = [this](const QString& text) { return OID_From_Name(text); };
    connect(editor_, &SNMP_Table_Editor::Area_Changed, this, &TFSNMPManagerAccess::Show_Area);
    model_ = new SNMP_Table_Model(*editor_, ctx_.texts, this);
    ACG_SNMP->setModel(model_);
    const SNMP_Table_Document& document = editor_->Document();
    mib_checks_ = new MIB_Row_Checks(ctx_.texts, this);
    mib_checks_->setObjectName(QStringLiteral("MIB_Row_Checks"));
    connect(mib_checks_, &MIB_Row_Checks::Ready, ACG_SNMP->viewport(), qOverload<>(&QWidget::update));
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
        const QString oid = field == static_cast<int>(SNMP_Field::OID) && !document.Cell(row, field).trimmed().isEmpty() ? OID_Hint(document.Cell(row, field))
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
    rows->setMinimumSectionSize(Row_Height);
    rows->setDefaultSectionSize(Row_Height);
    rows->setFixedWidth(Numbering_Width);
    rows->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* columns = ACG_SNMP->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    // Titles wrap instead of being cut; Fit_Header makes the row as tall as the longest one needs.
    columns->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    columns->setTextElideMode(Qt::ElideNone);
    columns->setFixedHeight(Row_Height);
    rows->setHighlightSections(false);
    for (int c = 0; c < SNMP_Field_Count; ++c) columns->resizeSection(c, Columns[static_cast<size_t>(c)].width);
    connect(columns, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        Fit_Header();
        if (!sizing_)
            Remember_Width(section, width);
    });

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
    connect(Btn_AddFromAgent, &QPushButton::clicked, this, &TFSNMPManagerAccess::Add_From_Agent);

    Create_Actions();
    Create_Find_Bar();
    Create_Results_Pane();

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
    split_->addWidget(P_Results);
    split_->setStretchFactor(0, 3);
    split_->setStretchFactor(1, 1);
    layout->addWidget(split_, 1);
    layout->addWidget(Find_Bar);
    layout->addLayout(buttons);
    connect(&editor_->Stack(), &QUndoStack::cleanChanged, this, [this] { setWindowModified(Has_Unsaved_Changes()); });

    setSizeGripEnabled(true);
    resize(Client_Width, Client_Height);
    Set_Lang();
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
    for (const Column_Layout& c : Columns) {
        titles.append(t(c.title));
        Hint_SNMP.append(t(c.hint));
    }
    model_->Set_Headers(titles, Hint_SNMP);
    Fit_Titles();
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
    L_Find->setText(t(Text_Find_Label));
    P_Results->Set_Lang();
    oid_hints_.clear();
    E_Find->setAccessibleName(t(Text_Find_Label));
    Name_Clear_Button(E_Find, t(Text_Clear_Button), t(Text_Clear_Find));
    Btn_Find_Next->setToolTip(t(Text_Find_Next));
    Btn_Find_Next->setAccessibleName(t(Text_Find_Next));
    Btn_Find_Previous->setToolTip(t(Text_Find_Previous));
    Btn_Find_Previous->setAccessibleName(t(Text_Find_Previous));
    Btn_Find_Close->setToolTip(t(Text_Find_Close));
    Btn_Find_Close->setAccessibleName(t(Text_Find_Close));
    ACG_SNMP->setAccessibleName(t(Text_Table_Name));
    ACG_SNMP->setAccessibleDescription(t(Text_Table_Description));
    E_Find->setAccessibleDescription(t(Text_Find_Description));
}

bool TFSNMPManagerAccess::FormShow()
{
    ACG_SNMP->Drop_Edit();
    position_list_->Set_Items(SNMP_List_Entries(SNMP_Field::Position));
    const Result<QStringList> names = Load_Community_Names(ctx_.workspace.community_names_file);
    community_list_->Set_Items(names ? *names : Factory_Community_Names());
    // Every showing starts a new history: what was undone before a Cancel is gone.
    const Result<SNMP_Table_File> loaded = editor_->Load(ctx_.files.snmp_agent);
    Find_Bar->hide();
    P_Results->hide();
    P_Results->Model()->Clear();
    P_Results->Set_Port(ctx_.settings.probe_port);
    row_colours_.clear();
    // The MIB folder may have changed in the options.
    oid_hints_.clear();
    mib_checks_->Load(Mib_Folders());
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
    Fit_Columns();
    ACG_SNMP->setFocus();
    return true;
}

int TFSNMPManagerAccess::exec()
{
    if (!FormShow())
        return Rejected;
    Restore_Place();
    return QDialog::exec();
}

void TFSNMPManagerAccess::Restore_Place()
{
    const QRect place = ctx_.settings.snmp_editor_place;
    if (place.isNull())
        return; // the first opening: the size of creation, centred
    // A place on a screen no longer there (a laptop without its second monitor) is no place: the
    // title bar must be on some screen, so the window can be moved.
    const QRect title(place.topLeft(), QSize(place.width(), 30));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect room = screen->availableGeometry();
        if (room.intersected(title).width() >= std::min(100, place.width())) {
            resize(place.size().boundedTo(room.size()));
            move(place.topLeft());
            return;
        }
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect room = primary->availableGeometry();
        resize(place.size().boundedTo(room.size()));
        move(room.center() - rect().center());
    }
}

void TFSNMPManagerAccess::done(int result)
{
    // The user's size and place, for the next opening in this run and the next run.
    if (isVisible())
        ctx_.settings.snmp_editor_place = QRect(pos(), size());
    // An editor left open by Cancel or the close box must not carry its text into the next showing.
    ACG_SNMP->Drop_Edit();
    if (ctx_.services.prober && ctx_.services.prober->Running())
        ctx_.services.prober->Cancel();
    QDialog::done(result);
}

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
        P_Results->Stop_Test();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFSNMPManagerAccess::Go_To_Cell(int row, int field)
{
    if (row < 0 || field < 0)
        return;
    const QModelIndex index = model_->index(row, field);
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

bool TFSNMPManagerAccess::May_Leave()
{
    // What is still open in a cell counts as typed.
    ACG_SNMP->Commit_Edit();
    return !Has_Unsaved_Changes() || ctx_.prompt().Question(ctx_.Text(Text_Exit_Unsaved));
}

void TFSNMPManagerAccess::closeEvent(QCloseEvent* event)
{
    if (isVisible() && !May_Leave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFSNMPManagerAccess::Fill_Down_In_Place()
{
    // The fill shows nothing new to go to: the cursor and the highlight stay where the user put them.
    QItemSelectionModel* selection = ACG_SNMP->selectionModel();
    const QModelIndex current = selection->currentIndex();
    const QItemSelection selected = selection->selection();
    Fill_Down();
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selection->select(selected, QItemSelectionModel::ClearAndSelect);
}

void TFSNMPManagerAccess::Fit_Titles()
{
    // A title's longest word must fit its column: it is the one part that cannot wrap.
    QHeaderView* header = ACG_SNMP->horizontalHeader();
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    sizing_ = true;
    for (int c = 0; c < SNMP_Field_Count; ++c) {
        int word = 0;
        for (const QString& w : model_->headerData(c, Qt::Horizontal).toString().split(u' ', Qt::SkipEmptyParts))
            word = std::max(word, metrics.horizontalAdvance(w));
        // Two pixels more than the advance: the drawn text may round up past it.
        if (word + 2 * margin > header->sectionSize(c))
            header->resizeSection(c, word + 2 * margin + 2);
    }
    sizing_ = false;
    Fit_Header();
}

void TFSNMPManagerAccess::Fit_Header()
{
    QHeaderView* header = ACG_SNMP->horizontalHeader();
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int height = Row_Height;
    for (int c = 0; c < SNMP_Field_Count; ++c) {
        const QRect room(0, 0, std::max(header->sectionSize(c) - 2 * margin, 1), 1000);
        const QString title = model_->headerData(c, Qt::Horizontal).toString();
        height = std::max(height, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, title).height() + 2 * margin);
    }
    if (height != header->height())
        header->setFixedHeight(height);
}

void TFSNMPManagerAccess::Remember_Width(int section, int width)
{
    QList<int>& widths = ctx_.settings.snmp_column_widths;
    if (widths.size() != SNMP_Field_Count)
        widths = QList<int>(SNMP_Field_Count, 0);
    widths[section] = width;
}

void TFSNMPManagerAccess::Fit_Columns()
{
    const QList<int>& widths = ctx_.settings.snmp_column_widths;
    const QFontMetrics metrics = ACG_SNMP->fontMetrics();
    sizing_ = true;
    for (int c = 0; c < SNMP_Field_Count; ++c) {
        const int set = widths.size() == SNMP_Field_Count ? widths[c] : 0;
        if (set > 0) {
            ACG_SNMP->setColumnWidth(c, set);
        } else if (c == static_cast<int>(SNMP_Field::OID) || c == static_cast<int>(SNMP_Field::Mnemonic)) {
            // The widest text by the font; its cell's own size hint then adds the margins as drawn.
            int widest_row = -1, advance = 0;
            for (int r = 0; r < SNMP_Table_Rows; ++r)
                if (const QString& text = editor_->Document().Cell(r, c); !text.isEmpty())
                    if (const int a = metrics.horizontalAdvance(text); a > advance) {
                        advance = a;
                        widest_row = r;
                    }
            int width = Columns[static_cast<size_t>(c)].width;
            if (widest_row >= 0)
                width = std::max(width, ACG_SNMP->Cell_Size_Hint(model_->index(widest_row, c)).width() + 1);
            ACG_SNMP->setColumnWidth(c, std::min(width, Fit_Cap));
        }
    }
    sizing_ = false;
    Fit_Titles();
}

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
    Act_Cut = action("Act_Cut", {QKeySequence::Cut}, &TFSNMPManagerAccess::Cut);
    Act_Copy = action("Act_Copy", {QKeySequence::Copy}, &TFSNMPManagerAccess::Copy, Window_Keys);
    Act_Paste = action("Act_Paste", {QKeySequence::Paste}, &TFSNMPManagerAccess::Paste, Window_Keys);
    Act_Clear = action("Act_Clear", {QKeySequence(Qt::Key_Delete)}, &TFSNMPManagerAccess::Clear_Cells);
    Act_Fill_Down = action("Act_Fill_Down", {QKeySequence(Qt::CTRL | Qt::Key_D)}, &TFSNMPManagerAccess::Fill_Down_In_Place);
    Act_Find = action("Act_Find", {QKeySequence::Find}, &TFSNMPManagerAccess::Find, Window_Keys);
    Act_Find_Next = action("Act_Find_Next", {QKeySequence::FindNext}, [this] { Find_Text(E_Find->text(), true); }, Window_Keys);
    Act_Find_Previous = action(
        "Act_Find_Previous", {QKeySequence::FindPrevious}, [this] { Find_Text(E_Find->text(), false); }, Window_Keys);
    Act_Delete_Row = action("Act_Delete_Row", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &TFSNMPManagerAccess::Btn_DelRowClick);
    Act_Insert_Row = action("Act_Insert_Row", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                            &TFSNMPManagerAccess::Btn_InsRowClick);
    Act_Copy_Row = action("Act_Copy_Row", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, &TFSNMPManagerAccess::Btn_CopyRowClick);
    Act_Paste_Row =
        action("Act_Paste_Row", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, &TFSNMPManagerAccess::Btn_PasteRowClick);
    Act_Export = action("Act_Export", {}, &TFSNMPManagerAccess::Export_Csv);
    Act_Import = action("Act_Import", {}, &TFSNMPManagerAccess::Import_Csv);
    Act_Test = action("Act_Test", {QKeySequence(Qt::Key_F5)}, &TFSNMPManagerAccess::Test_Requests, Window_Keys);
    Act_Test->setVisible(ctx_.services.prober != nullptr);
    Act_Add_From_Agent = action("Act_Add_From_Agent", {}, &TFSNMPManagerAccess::Add_From_Agent);

    ACG_SNMP->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ACG_SNMP, &QWidget::customContextMenuRequested, this, &TFSNMPManagerAccess::Show_Context_Menu);
}

void TFSNMPManagerAccess::Create_Undo_Actions()
{
    // A QUndoAction takes its prefix once, so a language switch makes new ones in their places.
    QUndoStack& stack = editor_->Stack();
    const auto make = [&](QAction*& slot, QAction* made, const char* name, QList<QKeySequence> keys,
                          void (TFSNMPManagerAccess::*run)()) {
        made->setObjectName(QString::fromLatin1(name));
        made->setShortcuts(keys);
        made->setShortcutContext(Qt::WindowShortcut);
        // An open cell editor is committed first, so its text becomes a step before the undo.
        disconnect(made, &QAction::triggered, &stack, nullptr);
        connect(made, &QAction::triggered, this, run);
        if (slot) {
            insertAction(slot, made);
            delete slot;
        } else {
            addAction(made);
        }
        slot = made;
    };
    make(Act_Undo, stack.createUndoAction(this, ctx_.Text(Text_Undo)), "Act_Undo", {QKeySequence::Undo},
         &TFSNMPManagerAccess::Undo);
    make(Act_Redo, stack.createRedoAction(this, ctx_.Text(Text_Redo)), "Act_Redo",
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &TFSNMPManagerAccess::Redo);
}

void TFSNMPManagerAccess::Create_Find_Bar()
{
    Find_Bar = new QWidget(this);
    Find_Bar->setObjectName(QStringLiteral("Find_Bar"));
    L_Find = new QLabel(Find_Bar);
    L_Find->setObjectName(QStringLiteral("L_Find"));
    E_Find = new QLineEdit(Find_Bar);
    E_Find->setObjectName(QStringLiteral("E_Find"));
    E_Find->setClearButtonEnabled(true);
    E_Find->installEventFilter(this);
    L_Find->setBuddy(E_Find);
    const auto tool = [this](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(Find_Bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        return b;
    };
    Btn_Find_Previous = tool("Btn_Find_Previous", QStyle::SP_ArrowUp);
    Btn_Find_Next = tool("Btn_Find_Next", QStyle::SP_ArrowDown);
    Btn_Find_Close = tool("Btn_Find_Close", QStyle::SP_DialogCloseButton);
    L_Find_Result = new QLabel(Find_Bar);
    L_Find_Result->setObjectName(QStringLiteral("L_Find_Result"));
    connect(Btn_Find_Next, &QToolButton::clicked, this, [this] { Find_Text(E_Find->text(), true); });
    connect(Btn_Find_Previous, &QToolButton::clicked, this, [this] { Find_Text(E_Find->text(), false); });
    connect(Btn_Find_Close, &QToolButton::clicked, this, [this] {
        Find_Bar->hide();
        ACG_SNMP->setFocus();
    });
    connect(E_Find, &QLineEdit::textEdited, L_Find_Result, &QLabel::clear);

    auto* layout = new QHBoxLayout(Find_Bar);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(L_Find);
    layout->addWidget(E_Find);
    layout->addWidget(Btn_Find_Previous);
    layout->addWidget(Btn_Find_Next);
    layout->addWidget(L_Find_Result, 1);
    layout->addWidget(Btn_Find_Close);
    E_Find->setMinimumWidth(240);
    Find_Bar->hide();
}

bool TFSNMPManagerAccess::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == E_Find && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Find_Text(E_Find->text(), !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Find_Bar->hide();
            ACG_SNMP->setFocus();
            return true;
        }
    }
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
    menu.exec(ACG_SNMP->viewport()->mapToGlobal(at));
}

TFSNMPManagerAccess::Rect TFSNMPManagerAccess::Selected_Rect() const
{
    const QModelIndexList selected = ACG_SNMP->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        const QModelIndex current = ACG_SNMP->currentIndex();
        return {std::max(current.row(), 0), std::max(current.column(), 0), 1, 1};
    }
    int top = SNMP_Table_Rows, left = SNMP_Field_Count, bottom = -1, right = -1;
    for (const QItemSelectionRange& range : ACG_SNMP->selectionModel()->selection()) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    return {top, left, bottom - top + 1, right - left + 1};
}

bool TFSNMPManagerAccess::Is_Selected(int row, int field) const
{
    const QItemSelectionModel* selection = ACG_SNMP->selectionModel();
    // Without a selection the current cell is the one the command works on.
    if (!selection->hasSelection())
        return ACG_SNMP->currentIndex() == model_->index(row, field);
    return selection->isSelected(model_->index(row, field));
}

SNMP_Cells TFSNMPManagerAccess::Selected_Cells() const
{
    const Rect r = Selected_Rect();
    return {{r.row, r.field, r.rows, r.fields}, [this](int row, int field) { return Is_Selected(row, field); }};
}

void TFSNMPManagerAccess::Show_Area(const SNMP_Area& area)
{
    const QModelIndex first = model_->index(area.row, area.field);
    const QModelIndex last = model_->index(std::min(area.row + area.rows, SNMP_Table_Rows) - 1,
                                           std::min(area.field + area.fields, SNMP_Field_Count) - 1);
    QItemSelectionModel* selection = ACG_SNMP->selectionModel();
    selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    ACG_SNMP->scrollTo(first);
}

void TFSNMPManagerAccess::Undo()
{
    ACG_SNMP->Commit_Edit();
    editor_->Stack().undo();
}

void TFSNMPManagerAccess::Redo()
{
    ACG_SNMP->Commit_Edit();
    editor_->Stack().redo();
}

void TFSNMPManagerAccess::Copy()
{
    ACG_SNMP->Commit_Edit();
    const Rect r = Selected_Rect();
    QApplication::clipboard()->setText(Clipboard_Text(editor_->Document().Block(r.row, r.field, r.rows, r.fields)));
}

void TFSNMPManagerAccess::Cut()
{
    Copy();
    editor_->Cut(Selected_Cells());
}

void TFSNMPManagerAccess::Paste()
{
    Paste_Text(QApplication::clipboard()->text());
}

void TFSNMPManagerAccess::Paste_Text(const QString& text)
{
    ACG_SNMP->Commit_Edit();
    qsizetype all_rows = 0;
    qsizetype all_fields = 0;
    const SNMP_Block pasted = Parse_Clipboard_Text(text, &all_rows, &all_fields);
    const SNMP_Paste_Cut cut = editor_->Paste(pasted, Selected_Cells());
    // The parser keeps only what a table holds: what it left out is cut as well.
    const qsizetype cut_rows = cut.rows + (all_rows - pasted.rows);
    const qsizetype cut_fields = cut.fields + (all_fields - pasted.fields);
    if (cut_rows > 0 || cut_fields > 0)
        ctx_.prompt().Warning(ctx_.Text(Text_Paste_Cut) + QString::number(cut_rows) + ctx_.Text(Text_Paste_Rows)
                              + QString::number(cut_fields) + ctx_.Text(Text_Paste_Fields));
}

void TFSNMPManagerAccess::Clear_Cells()
{
    ACG_SNMP->Commit_Edit();
    editor_->Clear(Selected_Cells());
}

void TFSNMPManagerAccess::Fill_Down()
{
    ACG_SNMP->Commit_Edit();
    editor_->Fill_Down(Selected_Cells());
}

void TFSNMPManagerAccess::Find()
{
    ACG_SNMP->Commit_Edit();
    Find_Bar->show();
    E_Find->setFocus();
    E_Find->selectAll();
}

bool TFSNMPManagerAccess::Find_Text(const QString& text, bool forward)
{
    L_Find_Result->clear();
    if (text.isEmpty())
        return false;
    ACG_SNMP->Commit_Edit();
    const QModelIndex current = ACG_SNMP->currentIndex();
    const int cells = SNMP_Table_Rows * SNMP_Field_Count;
    const int start = std::max(current.row(), 0) * SNMP_Field_Count + std::max(current.column(), 0);
    for (int step = 1; step <= cells; ++step) {
        const int at = ((forward ? start + step : start - step) % cells + cells) % cells;
        const int row = at / SNMP_Field_Count;
        const int field = at % SNMP_Field_Count;
        if (Is_Password_Field(field) || SNMP_Field_Editor(field) == Grid_Editor::Check_Box)
            continue;
        if (editor_->Document().Cell(row, field).contains(text, Qt::CaseInsensitive)) {
            // The focus stays in the find bar, so Enter goes on to the next.
            grid_->Set_Current(field + 1, row + 1);
            ACG_SNMP->scrollTo(model_->index(row, field), QAbstractItemView::PositionAtCenter);
            return true;
        }
    }
    L_Find_Result->setText(ctx_.Text(Text_Not_Found));
    return false;
}

void TFSNMPManagerAccess::Export_Csv()
{
    ACG_SNMP->Commit_Edit();
    const Prompt::Save_Choice choice = ctx_.prompt().Save_File_With_Option(
        ctx_.Text(Text_Export_Title), ctx_.Text(Text_Workbook_Filter) + QLatin1String(";;") + ctx_.Text(Text_Csv_Utf8_Filter),
        QFileInfo(ctx_.files.snmp_agent).dir().filePath(QStringLiteral("SNMP_Agent.xlsx")), ctx_.Text(Text_Protect_Formulas), false);
    if (!choice.path.isEmpty())
        Export_Csv_To(choice.path, choice.option);
}

void TFSNMPManagerAccess::Import_Csv()
{
    ACG_SNMP->Commit_Edit();
    const QString path = ctx_.prompt().Open_File(ctx_.Text(Text_Import_Title), ctx_.Text(Text_Import_Filter));
    if (!path.isEmpty())
        Import_Csv_From(path);
}

bool TFSNMPManagerAccess::Export_Csv_To(const QString& path, bool protect_formulas)
{
    const bool workbook = Is_Workbook_Name(path);
    const Result<void> saved = workbook ? Save_SNMP_Table_Workbook(editor_->Table(), path, ctx_.texts)
                                        : Save_SNMP_Table_Csv(editor_->Table(), path, protect_formulas);
    if (saved)
        return true;
    ctx_.prompt().Error(ctx_.Text(workbook ? Text_Workbook_Not_Saved : Text_Csv_Not_Saved)
                        + Error_Sentence(saved.error(), ctx_.texts));
    return false;
}

bool TFSNMPManagerAccess::Import_Csv_From(const QString& path)
{
    Result<Imported_Table> read = Read_SNMP_Table_File(path, ctx_.texts);
    if (!read) {
        ctx_.prompt().Error(ctx_.Text(Text_Not_Imported) + Error_Sentence(read.error(), ctx_.texts));
        return false;
    }
    // The OK would refuse the table: said now, at the file's own line and cell.
    const auto checked = Controllo_dati(read->table, ctx_.texts);
    const QString message = !checked ? read->message + QStringLiteral("\n\n") + ctx_.Text(Text_Import_Check_Fails)
                                           + Error_Line(Imported_Place(*read, path, checked.error().row, checked.error().field, checked.error().Text(), ctx_.texts))
                                     : read->message;
    editor_->Import(std::move(read->table));
    ctx_.prompt().Information(message);
    return true;
}

QStringList TFSNMPManagerAccess::Mib_Folders() const
{
    return ctx_.settings.mib_folder.isEmpty() ? QStringList() : QStringList{ctx_.settings.mib_folder};
}

QString TFSNMPManagerAccess::OID_From_Name(const QString& text)
{
    if (text.trimmed().isEmpty() || Written_In_Numbers(text))
        return text;
    const Translated_OID translation = Translate_OID(text.trimmed(), Mib_Folders());
    return translation ? translation->numeric : text;
}

QString TFSNMPManagerAccess::OID_Hint(const QString& text)
{
    const auto known = oid_hints_.constFind(text);
    if (known != oid_hints_.constEnd())
        return *known;
    const Translated_OID translation = Translate_OID(text.trimmed(), Mib_Folders());
    QString hint;
    if (!Read_Numeric_OID(text)) {
        hint = ctx_.Text(Text_Oid_Not_Translated)
               + (translation ? translation->numeric : Error_Text(translation.error(), ctx_.texts));
        // A tooltip holds a few lines, not net-snmp's whole report.
        QStringList modules;
        for (const Error& p : Told_Problems(translation, false))
            modules << Error_Text(p, ctx_.texts);
        if (modules.size() > Hint_Modules)
            modules = modules.mid(0, Hint_Modules) << QStringLiteral("(+%1)").arg(modules.size() - Hint_Modules);
        if (!modules.isEmpty())
            hint += u'\n' + modules.join(u'\n');
    } else if (translation && !translation->name.isEmpty()) {
        hint = ctx_.Text(Text_Oid_Name_Is) + translation->name;
    }
    oid_hints_.insert(text, hint);
    return hint;
}

void TFSNMPManagerAccess::Test_Requests()
{
    SNMP_Prober* prober = ctx_.services.prober;
    if (!prober)
        return;
    ACG_SNMP->Commit_Edit();
    const Result<Compiler_Settings> settings = Load_Compiler_Settings(ctx_.workspace.compiler_settings_file);
    if (!settings) {
        ctx_.prompt().Error(Error_Sentence(settings.error(), ctx_.texts));
        return;
    }
    Result<std::vector<Probe_Request>> built = Build_Probe_Requests(editor_->Table(), *settings, ctx_.texts);
    if (!built) {
        ctx_.prompt().Error(Error_Sentence(built.error(), ctx_.texts));
        return;
    }
    std::vector<Probe_Request> requests = *std::move(built);
    const QModelIndexList selected = ACG_SNMP->selectionModel()->selectedIndexes();
    if (selected.size() > 1) {
        QSet<int> rows;
        for (const QModelIndex& index : selected) rows.insert(index.row());
        std::erase_if(requests, [&](const Probe_Request& r) { return !rows.contains(r.table_row); });
    }
    if (requests.empty()) {
        ctx_.prompt().Warning(ctx_.Text(Text_Nothing_To_Test));
        return;
    }
    Probe_Options options;
    options.timeout_ms = ctx_.settings.probe_timeout_ms;
    options.port = ctx_.settings.probe_port;
    P_Results->Set_Port(options.port);
    if (P_Results->isHidden()) {
        // Room for the results without taking it from the table.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
        const int taller = std::min(height() + Results_Height, screen.isValid() ? screen.height() - 60 : height() + Results_Height);
        if (isVisible() && taller > height())
            resize(width(), taller);
        P_Results->show();
        const int total = split_->height();
        split_->setSizes({std::max(total - Results_Height, total / 2), std::min(Results_Height, total / 2)});
    }
    prober->Start(requests, options);
}

void TFSNMPManagerAccess::Create_Results_Pane()
{
    P_Results = new Probe_Results_Pane(ctx_.texts, this);
    P_Results->setObjectName(QStringLiteral("P_Results"));
    P_Results->hide();
    // Stop Test is not to touch the window's edge.
    if (QLayout* pane = P_Results->layout())
        pane->setContentsMargins(8, 0, 8, 0);
    // The results keep Ctrl+C for their own cell, and Ctrl+Tab leaves them as it leaves the grid.
    if ((results_view_ = P_Results->findChild<QTableView*>(QStringLiteral("TV_Results"))))
        results_view_->installEventFilter(this);
    model_->Row_Colour = [this](int row) { return row_colours_.value(row); };
    // An edited row's colour no longer says anything about it; its line in the pane stays.
    connect(&editor_->Document(), &SNMP_Table_Document::Rows_Changed, this, [this](int first, int last) {
        bool changed = false;
        for (auto at = row_colours_.begin(); at != row_colours_.end();) {
            if (at.key() >= first && at.key() <= last) {
                at = row_colours_.erase(at);
                changed = true;
            } else {
                ++at;
            }
        }
        if (changed)
            model_->Row_Colours_Changed(first, last);
    });
    connect(P_Results, &Probe_Results_Pane::Row_Activated, this, [this](int row) { Go_To_Cell(row, static_cast<int>(SNMP_Field::OID)); });
    // The pane's port is the options' setting, changed where the outcome shows it matters.
    connect(P_Results, &Probe_Results_Pane::Port_Changed, this, [this](int port) { ctx_.settings.probe_port = port; });
    if (SNMP_Prober* prober = ctx_.services.prober) {
        P_Results->Attach(prober);
        // One repaint of the row numbers a batch covers, not one per row.
        connect(prober, &SNMP_Prober::Rows_Done, this, [this](const std::vector<Probe_Result>& results) {
            int first = std::numeric_limits<int>::max();
            int last = -1;
            for (const Probe_Result& result : results) {
                row_colours_.insert(result.table_row, Probe_Result_Colour(result));
                first = std::min(first, result.table_row);
                last = std::max(last, result.table_row);
            }
            if (last >= 0)
                model_->Row_Colours_Changed(first, last);
        });
    }
}

void TFSNMPManagerAccess::Add_From_Agent()
{
    ACG_SNMP->Commit_Edit();
    const int row = std::max(ACG_SNMP->currentIndex().row(), 0);
    Add_From_Agent_Dialog dialog(ctx_.texts, ctx_.services.walker, this);
    dialog.Set_Agent(editor_->Table().rows[static_cast<size_t>(row)], ctx_.settings.probe_port,
                     ctx_.settings.probe_timeout_ms);
    dialog.Set_MIB_Folders(Mib_Folders());
    if (dialog.exec() != QDialog::Accepted)
        return;
    Add_Picked_Rows(dialog.Picked(editor_->Table().rows[static_cast<size_t>(row)]));
}

void TFSNMPManagerAccess::Add_Picked_Rows(const std::vector<Picked_Row>& picked)
{
    if (picked.empty())
        return;
    const int row = std::max(ACG_SNMP->currentIndex().row(), 0);
    // Rows that all wrote the current row's place would overwrite each other's data in the device.
    std::vector<Picked_Row> placed = picked;
    const QString& current_position = editor_->Table().rows[static_cast<size_t>(row)][SNMP_Field::Position];
    Take_Free_Positions(placed, editor_->Table(),
                        current_position.trimmed().isEmpty() ? -1 : Read_Number(SNMP_Field::Position, current_position));
    std::vector<SNMP_Added_Row> rows;
    rows.reserve(placed.size());
    const QString position = ctx_.Text(Text_Position_To_Review);
    const std::vector<Row_Twin> twins = Repeated_Requests(placed);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Picked_Row& p = placed[i];
        SNMP_Added_Row& added = rows.emplace_back();
        added.row = p.row;
        added.review.emplace_back(SNMP_Field::Position, position);
        if (!p.kept_type_syntax.isEmpty())
            added.review.emplace_back(SNMP_Field::Type, ctx_.Text(Text_Type_Kept) + p.kept_type_syntax);
        if (twins[i].table_row >= 0 || twins[i].picked >= 0)
            added.review.emplace_back(SNMP_Field::OID, ctx_.Text(Text_Repeats_Hint));
    }
    const SNMP_Rows_Added done = editor_->Insert_Rows_After(row, rows);
    if (done.left_out > 0)
        ctx_.prompt().Warning(ctx_.Text(Text_Rows_Left_Out) + QString::number(done.left_out));
    // Named by their numbers after the insertion, the twin in the table as it moved down.
    QStringList pairs;
    for (int i = 0; i < done.added; ++i) {
        const Row_Twin& twin = twins[static_cast<size_t>(i)];
        int other = -1;
        if (twin.table_row >= 0)
            other = twin.table_row < done.first ? twin.table_row : twin.table_row + done.added;
        else if (twin.picked >= 0)
            other = done.first + twin.picked;
        if (other >= 0)
            pairs << ctx_.Text(Text_Repeats_Row) + QString::number(done.first + i + 1) + ctx_.Text(Text_Repeats_As)
                         + QString::number(other + 1);
    }
    if (!pairs.isEmpty())
        ctx_.prompt().Warning(ctx_.Text(Text_Repeats_Message) + pairs.join(QStringLiteral(", ")));
}

std::vector<TFSNMPManagerAccess::Row_Twin> TFSNMPManagerAccess::Repeated_Requests(const std::vector<Picked_Row>& picked) const
{
    // Against the rows a save writes, then against the objects picked before it (the same object
    // ticked on both tabs).
    const SNMP_Request_Table& table = editor_->Table();
    const int run = table.Leading_Run();
    std::vector<Row_Twin> twins(picked.size());
    for (size_t i = 0; i < picked.size(); ++i) {
        for (int r = 0; r < run && twins[i].table_row < 0; ++r)
            if (Same_Request(table.rows[static_cast<size_t>(r)], picked[i].row))
                twins[i].table_row = r;
        for (size_t q = 0; q < i && twins[i].table_row < 0 && twins[i].picked < 0; ++q)
            if (Same_Request(picked[q].row, picked[i].row))
                twins[i].picked = static_cast<int>(q);
    }
    return twins;
}
