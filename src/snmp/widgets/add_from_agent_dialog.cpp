/*
 * Lets the user tick SNMP objects, found by walking a live agent or read from MIB modules, and
 * hands the ticked ones on as rows. Each tab shows its own tree model: walked objects arrive in
 * batches through the walker's signals, while modules are read off the GUI thread and taken over
 * in one go when the reading ends. The state behind the labels is kept in members, so Set_Lang can
 * write all texts anew at any time. Closing with OK while walked objects are ticked waits for the
 * module reading, since the rows are made with its help.
 */
#include "snmp/widgets/add_from_agent_dialog.h"

#include "format/snmp_reading.h"
#include "kit/accessible_widgets.h"
#include "format/snmp_vocabulary.h"
#include "snmp/off_gui_thread.h"
#include "snmp/widgets/snmp_object_tree_model.h"
#include "workspace/result.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace {

// The standard MIB-2 subtree.
const QString Default_Start = QStringLiteral("1.3.6.1.2.1");

QLineEdit* Line(QWidget* parent, const char* name, bool password = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (password)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// The entries and their order come from the vocabulary. Set_Agent and Version_Changed work with
// indexes into these lists, so a change of order there has to be followed here.
QComboBox* List(QWidget* parent, const char* name, int field)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(SNMP_List_Entries(field));
    return c;
}

QTreeView* Tree(QWidget* parent, const char* name, SNMP_Object_Tree_Model* model)
{
    auto* t = new QTreeView(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setModel(model);
    // With uniform heights the view need not measure each row, which counts in a tree of many
    // thousand objects.
    t->setUniformRowHeights(true);
    t->setAlternatingRowColors(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->header()->setStretchLastSection(true);
    t->header()->resizeSection(0, 320);
    t->header()->resizeSection(1, 200);
    return t;
}

} // namespace

// `walker` may be null: Walk then stays disabled and the MIB tab still works. The order of the
// steps matters: the models exist before the tabs whose trees and filters are connected to them,
// and Set_Lang comes last because it writes to widgets of both tabs.
Add_From_Agent_Dialog::Add_From_Agent_Dialog(const UI_Text_Table& texts, Agent_Walker* walker, QWidget* parent)
    : QDialog(parent), texts_(texts), walker_(walker)
{
    setObjectName(QStringLiteral("Add_From_Agent"));
    walked_ = new SNMP_Object_Tree_Model(SNMP_Object_Tree_Model::Kind::Walked, this);
    mib_ = new SNMP_Object_Tree_Model(SNMP_Object_Tree_Model::Kind::MIB, this);
    walked_->Set_Texts(&texts_);
    mib_->Set_Texts(&texts_);
    // The watcher lives in the dialog's thread and reports there, so Take_MIB may touch the model
    // and the labels although the reading ran elsewhere.
    connect(&mib_watcher_, &QFutureWatcher<MIB_Objects>::finished, this, &Add_From_Agent_Dialog::Take_MIB);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Tab_Agent = new QWidget(Tabs);
    Tab_Agent->setObjectName(QStringLiteral("Tab_Agent"));
    Tab_MIB = new QWidget(Tabs);
    Tab_MIB->setObjectName(QStringLiteral("Tab_MIB"));
    // The titles are empty until Set_Lang fills them in. The order fixes the indexes used below
    // and in Set_Lang: 0 is the agent, 1 the MIB.
    Tabs->addTab(Tab_Agent, QString());
    Tabs->addTab(Tab_MIB, QString());
    Create_Agent_Tab(Tab_Agent);
    Create_MIB_Tab(Tab_MIB);
    // The modules are read when their tab is first opened, not with the dialog. Later visits cost
    // nothing, as Load_MIB returns at once while the folders are the same.
    connect(Tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1)
            Load_MIB();
    });

    L_Ticked = new QLabel(this);
    L_Ticked->setObjectName(QStringLiteral("L_Ticked"));
    Buttons = new QDialogButtonBox(this);
    Btn_OK = Buttons->addButton(QDialogButtonBox::Ok);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel = Buttons->addButton(QDialogButtonBox::Cancel);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(L_Ticked, 1);
    bottom->addWidget(Buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs, 1);
    layout->addLayout(bottom);

    for (SNMP_Object_Tree_Model* model : {walked_, mib_})
        connect(model, &QAbstractItemModel::dataChanged, this, &Add_From_Agent_Dialog::Update_Ticked);
    Follow_Expansion(TV_Agent, walked_, &walked_open_);
    Follow_Expansion(TV_MIB, mib_, &mib_open_);

    if (walker_) {
        connect(walker_, &Agent_Walker::Objects_Found, this, [this](const std::vector<SNMP_Object>& objects) {
            // A tree past some hundred thousand objects would take the machine's memory: the walk
            // stops there and says so.
            const size_t room = Object_Limit - std::min(walked_->Objects().size(), Object_Limit);
            // If the limit were 1000 and the tree held 950, room would be 50: a batch of 80 adds
            // its first 50 and stops the walk. The min above keeps room at 0 for a full tree,
            // where an unsigned subtraction could otherwise wrap to a huge number.
            if (objects.size() <= room) {
                walked_->Add_Objects(objects);
            } else {
                walked_->Add_Objects(std::vector<SNMP_Object>(objects.begin(), objects.begin() + static_cast<long>(room)));
                // Set before Stop, so that Show_End finds it even if stopping ends the walk at
                // once.
                limit_reached_ = true;
                walker_->Stop();
            }
            Update_Ticked();
        });
        connect(walker_, &Agent_Walker::Progress, this, [this](int found) {
            // Kept beside the label, because Set_Lang has to write the number again behind the
            // label's text.
            found_ = found;
            L_Found->setText(texts_[Text_Objects_Found_Label] + QString::number(found));
        });
        connect(walker_, &Agent_Walker::Finished, this, &Add_From_Agent_Dialog::Walk_Finished);
    }
    Set_Walking(false);
    Btn_Walk->setEnabled(walker_ != nullptr);
    setSizeGripEnabled(true);
    resize(900, 620);
    Set_Lang();
}

Add_From_Agent_Dialog::~Add_From_Agent_Dialog()
{
    if (walker_) {
        // Disconnected before Stop, so that the end of the walk calls no slot of a dialog that is
        // being destroyed. The walker itself is not deleted here.
        walker_->disconnect(this);
        if (walker_->Running())
            walker_->Stop();
    }
    // The reading holds no reference to the dialog, but it must not outlive the program.
    if (mib_loading_)
        mib_reading_.waitForFinished();
}

void Add_From_Agent_Dialog::Create_Agent_Tab(QWidget* tab)
{
    // The buddy does more than take the focus for the label's shortcut: Set_Lang reaches the field
    // through it to give it a name for screen readers. Each label in Set_Lang's list therefore
    // needs one.
    const auto label = [tab](const char* name, QWidget* buddy) {
        auto* l = new QLabel(tab);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    E_Address = Line(tab, "E_Address");
    L_Address = label("L_Address", E_Address);
    CB_Version = List(tab, "CB_Version", static_cast<int>(SNMP_Field::Version));
    L_Version = label("L_Version", CB_Version);
    SE_Port = new QSpinBox(tab);
    SE_Port->setObjectName(QStringLiteral("SE_Port"));
    SE_Port->setRange(1, 65535);
    SE_Port->setValue(161);
    L_Port = label("L_Port", SE_Port);
    E_Community = Line(tab, "E_Community");
    L_Community = label("L_Community", E_Community);
    E_User = Line(tab, "E_User");
    L_User = label("L_User", E_User);
    CB_Level = List(tab, "CB_Level", static_cast<int>(SNMP_Field::Security_Level));
    L_Level = label("L_Level", CB_Level);
    CB_Auth_Mode = List(tab, "CB_Auth_Mode", static_cast<int>(SNMP_Field::Auth_Mode));
    L_Auth_Mode = label("L_Auth_Mode", CB_Auth_Mode);
    E_Auth_Pass = Line(tab, "E_Auth_Pass", true);
    L_Auth_Pass = label("L_Auth_Pass", E_Auth_Pass);
    CB_Priv_Mode = List(tab, "CB_Priv_Mode", static_cast<int>(SNMP_Field::Priv_Mode));
    L_Priv_Mode = label("L_Priv_Mode", CB_Priv_Mode);
    E_Priv_Pass = Line(tab, "E_Priv_Pass", true);
    L_Priv_Pass = label("L_Priv_Pass", E_Priv_Pass);
    E_Start = Line(tab, "E_Start");
    E_Start->setText(Default_Start);
    L_Start = label("L_Start", E_Start);
    Btn_Walk = new QPushButton(tab);
    Btn_Walk->setObjectName(QStringLiteral("Btn_Walk"));
    // Push buttons in a dialog are auto-default, so Enter in a field could press one of them.
    // Enter is handled explicitly further down instead.
    Btn_Walk->setAutoDefault(false);
    Btn_Stop = new QPushButton(tab);
    Btn_Stop->setObjectName(QStringLiteral("Btn_Stop"));
    Btn_Stop->setAutoDefault(false);
    PB_Walk = new QProgressBar(tab);
    PB_Walk->setObjectName(QStringLiteral("PB_Walk"));
    PB_Walk->setTextVisible(false);
    PB_Walk->setMaximumHeight(12);
    L_Found = new QLabel(tab);
    L_Found->setObjectName(QStringLiteral("L_Found"));
    L_End = new QLabel(tab);
    L_End->setObjectName(QStringLiteral("L_End"));
    L_End->setWordWrap(true);
    L_End->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shown with how the walk ended: an empty label is a nameless stop for a screen reader.
    L_End->hide();
    E_Agent_Filter = Line(tab, "E_Agent_Filter");
    E_Agent_Filter->setClearButtonEnabled(true);
    L_Agent_Filter = label("L_Agent_Filter", E_Agent_Filter);
    TV_Agent = Tree(tab, "TV_Agent", walked_);

    auto* grid = new QGridLayout;
    grid->addWidget(L_Address, 0, 0);
    grid->addWidget(E_Address, 0, 1);
    grid->addWidget(L_Version, 0, 2);
    grid->addWidget(CB_Version, 0, 3);
    grid->addWidget(L_Port, 0, 4);
    grid->addWidget(SE_Port, 0, 5);
    grid->addWidget(L_Community, 1, 0);
    grid->addWidget(E_Community, 1, 1);
    grid->addWidget(L_User, 1, 2);
    grid->addWidget(E_User, 1, 3);
    grid->addWidget(L_Level, 1, 4);
    grid->addWidget(CB_Level, 1, 5);
    grid->addWidget(L_Auth_Mode, 2, 0);
    grid->addWidget(CB_Auth_Mode, 2, 1);
    grid->addWidget(L_Auth_Pass, 2, 2);
    grid->addWidget(E_Auth_Pass, 2, 3);
    grid->addWidget(L_Priv_Mode, 3, 0);
    grid->addWidget(CB_Priv_Mode, 3, 1);
    grid->addWidget(L_Priv_Pass, 3, 2);
    grid->addWidget(E_Priv_Pass, 3, 3);
    grid->addWidget(L_Start, 4, 0);
    grid->addWidget(E_Start, 4, 1, 1, 3);
    auto* walk = new QHBoxLayout;
    walk->addWidget(Btn_Walk);
    walk->addWidget(Btn_Stop);
    grid->addLayout(walk, 4, 4, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* progress = new QHBoxLayout;
    progress->addWidget(PB_Walk, 1);
    progress->addWidget(L_Found);
    auto* filter = new QHBoxLayout;
    filter->addWidget(L_Agent_Filter);
    filter->addWidget(E_Agent_Filter, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    layout->addLayout(progress);
    layout->addWidget(L_End);
    layout->addLayout(filter);
    layout->addWidget(TV_Agent, 1);

    connect(CB_Version, &QComboBox::currentIndexChanged, this, &Add_From_Agent_Dialog::Version_Changed);
    connect(CB_Level, &QComboBox::currentIndexChanged, this, &Add_From_Agent_Dialog::Version_Changed);
    connect(Btn_Walk, &QPushButton::clicked, this, &Add_From_Agent_Dialog::Walk);
    connect(Btn_Stop, &QPushButton::clicked, this, &Add_From_Agent_Dialog::Stop);
    // Enter in a field of the agent starts the walk (not again while one runs); only OK adds rows.
    for (QLineEdit* field : {E_Address, E_Community, E_User, E_Auth_Pass, E_Priv_Pass, E_Start})
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (Btn_Walk->isEnabled())
                Walk();
        });
    connect(E_Agent_Filter, &QLineEdit::textChanged, walked_, &SNMP_Object_Tree_Model::Set_Filter);
    connect(E_Agent_Filter, &QLineEdit::returnPressed, this, [this] { Go_To_Tree(TV_Agent); });
    // The lists were filled before the connects above, so no signal has told the fields which of
    // them the first entries leave in use.
    Version_Changed();
}

// Only builds the widgets: the tree stays empty until Take_MIB hands the model its objects, and
// Set_Lang then writes the status line and shows the Details button if there is something to list.
void Add_From_Agent_Dialog::Create_MIB_Tab(QWidget* tab)
{
    E_MIB_Filter = Line(tab, "E_MIB_Filter");
    E_MIB_Filter->setClearButtonEnabled(true);
    L_MIB_Filter = new QLabel(tab);
    L_MIB_Filter->setObjectName(QStringLiteral("L_MIB_Filter"));
    L_MIB_Filter->setBuddy(E_MIB_Filter);
    TV_MIB = Tree(tab, "TV_MIB", mib_);
    L_MIB_Status = new QLabel(tab);
    L_MIB_Status->setObjectName(QStringLiteral("L_MIB_Status"));
    L_MIB_Status->setWordWrap(true);
    L_MIB_Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // What stood in the way of the modules is one line; the whole list is behind this button.
    Btn_MIB_Details = new QPushButton(tab);
    Btn_MIB_Details->setObjectName(QStringLiteral("Btn_MIB_Details"));
    Btn_MIB_Details->setVisible(false);
    auto* filter = new QHBoxLayout;
    filter->addWidget(L_MIB_Filter);
    filter->addWidget(E_MIB_Filter, 1);
    auto* status = new QHBoxLayout;
    status->addWidget(L_MIB_Status, 1);
    status->addWidget(Btn_MIB_Details, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(filter);
    layout->addWidget(TV_MIB, 1);
    layout->addLayout(status);
    connect(E_MIB_Filter, &QLineEdit::textChanged, mib_, &SNMP_Object_Tree_Model::Set_Filter);
    connect(Btn_MIB_Details, &QPushButton::clicked, this, &Add_From_Agent_Dialog::Show_MIB_Details);
    connect(E_MIB_Filter, &QLineEdit::returnPressed, this, [this] { Go_To_Tree(TV_MIB); });
}

// Carries the open branches over a model reset, which makes the view forget them. They are
// remembered by OID, as an index does not survive a reset. With a filter set the whole tree is
// expanded and nothing is recorded, so clearing the filter brings back what was open before. The
// lambdas keep `open`, so it must point to something that lives as long as the dialog, as its two
// sets do.
void Add_From_Agent_Dialog::Follow_Expansion(QTreeView* view, SNMP_Object_Tree_Model* model, QSet<QString>* open)
{
    connect(view, &QTreeView::expanded, this, [model, open](const QModelIndex& index) {
        if (model->Filter().trimmed().isEmpty())
            open->insert(model->OID_Of(index));
    });
    connect(view, &QTreeView::collapsed, this, [model, open](const QModelIndex& index) {
        if (model->Filter().trimmed().isEmpty())
            open->remove(model->OID_Of(index));
    });
    connect(model, &QAbstractItemModel::modelReset, this, [view, model, open] {
        if (!model->Filter().trimmed().isEmpty()) {
            view->expandAll();
            return;
        }
        for (const QString& oid : *open)
            if (const QModelIndex index = model->Index_Of_OID(oid); index.isValid())
                view->setExpanded(index, true);
        // Opens the tree down to where it first branches, so the first look shows something.
        QModelIndex at;
        // With one root, one child under it and three objects under that, the root and the child
        // are opened and the loop stops at the three. An empty tree stops it at once. These
        // openings pass through the expanded signal too and are recorded, and a branch of this
        // chain that the user closed opens again at the next reset.
        while (model->rowCount(at) == 1) {
            at = model->index(0, 0, at);
            view->setExpanded(at, true);
        }
    });
}

// Besides the fixed texts this writes those that depend on the state: the count found, how the
// walk ended and what the modules gave. Take_MIB relies on that and calls it to show a new
// reading, so the state must be complete before the call.
void Add_From_Agent_Dialog::Set_Lang()
{
    const auto t = [this](int index) { return texts_[index]; };
    setWindowTitle(t(Text_Add_From_Agent_Step));
    Tabs->setTabText(0, t(Text_Tab_Agent));
    Tabs->setTabText(1, t(Text_Tab_MIB));
    const std::pair<QLabel*, int> labels[] = {
        {L_Address, Text_Address}, {L_Version, Text_Version}, {L_Port, Text_Port},
        {L_Community, Text_Community}, {L_User, Text_User}, {L_Level, Text_Level},
        {L_Auth_Mode, Text_Auth_Mode}, {L_Auth_Pass, Text_Auth_Pass}, {L_Priv_Mode, Text_Priv_Mode},
        {L_Priv_Pass, Text_Priv_Pass}, {L_Start, Text_Start}, {L_Agent_Filter, Text_Filter},
        {L_MIB_Filter, Text_Filter},
    };
    for (const auto& [label, text] : labels) {
        label->setText(t(text));
        label->buddy()->setAccessibleName(Label_Name(t(text)));
    }
    const std::pair<QWidget*, int> descriptions[] = {
        {E_Address, Text_Address_Description}, {CB_Version, Text_Version_Description}, {SE_Port, Text_Port_Description},
        {E_Community, Text_Community_Description}, {E_User, Text_User_Description}, {CB_Level, Text_Level_Description},
        {CB_Auth_Mode, Text_Auth_Mode_Description}, {E_Auth_Pass, Text_Auth_Pass_Description},
        {CB_Priv_Mode, Text_Priv_Mode_Description}, {E_Priv_Pass, Text_Priv_Pass_Description},
        {E_Start, Text_Start_Description}, {Btn_Walk, Text_Walk_Description}, {Btn_Stop, Text_Stop_Description},
        {PB_Walk, Text_Walk_Progress_Description}, {E_Agent_Filter, Text_Filter_Description},
        {E_MIB_Filter, Text_Filter_Description}, {TV_Agent, Text_Agent_Tree_Description},
        {TV_MIB, Text_MIB_Tree_Description}, {Btn_OK, Text_Add_Rows_Description}, {Btn_Cancel, Text_Close_Description},
    };
    for (const auto& [widget, text] : descriptions) {
        widget->setAccessibleDescription(t(text));
        widget->setToolTip(t(text));
    }
    Tabs->setAccessibleName(t(Text_Add_From_Agent_Step));
    Tabs->setAccessibleDescription(t(Text_Add_From_Agent_Hint));
    Tabs->tabBar()->setAccessibleDescription(t(Text_Add_From_Agent_Hint));
    Tabs->setTabToolTip(0, t(Text_Tab_Agent_Hint));
    Tabs->setTabToolTip(1, t(Text_Tab_MIB_Hint));
    for (QLineEdit* filter : {E_Agent_Filter, E_MIB_Filter})
        Name_Clear_Button(filter, t(Text_Clear_Button), t(Text_Clear_Filter));
    Btn_Walk->setText(t(Text_Walk));
    Btn_Stop->setText(t(Text_Stop));
    Btn_OK->setText(t(Text_OK));
    Btn_Cancel->setText(t(Text_Cancel));
    walked_->Set_Headers({t(Text_Name), t(Text_OID), t(Text_Type), t(Text_Value)});
    mib_->Set_Headers({t(Text_Name), t(Text_OID), t(Text_Syntax), t(Text_Access), t(Text_Units), t(Text_Description)});
    TV_Agent->setAccessibleName(t(Text_Tab_Agent));
    TV_MIB->setAccessibleName(t(Text_Tab_MIB));
    PB_Walk->setAccessibleName(Label_Name(t(Text_Objects_Found_Label)));
    L_Found->setText(t(Text_Objects_Found_Label) + QString::number(found_));
    Show_End();
    // While a reading runs, its notice wins over the count of an earlier one. A count below zero
    // means that no reading has been taken over yet, and the line is left alone.
    if (mib_loading_)
        L_MIB_Status->setText(t(Text_Reading_MIB));
    else if (mib_count_ >= 0) {
        // One line names the modules not linked whole: a folder of broken modules gives hundreds
        // of the parser's lines, which the Details show.
        QStringList lines{t(Text_Objects_Found_Label) + QString::number(mib_count_)};
        if (const QString not_linked = MIB_Not_Linked_Line(mib_report_, texts_); !not_linked.isEmpty())
            lines << not_linked;
        L_MIB_Status->setText(lines.join(u'\n'));
        Btn_MIB_Details->setVisible(!mib_details_.isEmpty());
        // A reader says a label's description whole: the count, not hundreds of module lines.
        L_MIB_Status->setAccessibleDescription(mib_details_.isEmpty() ? QString()
                                                                      : t(Text_MIB_Problems_Summary).arg(mib_details_.size()));
    }
    Btn_MIB_Details->setText(t(Text_MIB_Details));
    // The visible text can carry a shortcut mark and dots that a screen reader should not speak:
    // "&Details..." becomes "Details".
    Btn_MIB_Details->setAccessibleName(t(Text_MIB_Details).remove(u'&').remove(QStringLiteral("...")));
    Btn_MIB_Details->setAccessibleDescription(t(Text_MIB_Details_Description));
    Update_Ticked();
}

// Fills the fields from a row. The lists are set by index, not by the row's text, so the values
// have to be brought from the vocabulary's enums to the lists' positions.
void Add_From_Agent_Dialog::Set_Agent(const SNMP_Request& row, int port, int timeout_ms)
{
    E_Address->setText(row[SNMP_Field::IP_Address].trimmed());
    // Versions count from 1 and the list from 0: version 3 gives index 2, which is the one
    // Version_Changed tests for.
    CB_Version->setCurrentIndex(static_cast<int>(Read_Version(row[SNMP_Field::Version])) - 1);
    E_Community->setText(row[SNMP_Field::Community_String]);
    E_User->setText(row[SNMP_Field::User]);
    const SNMP_Security level = Read_Security_Level(row[SNMP_Field::Security_Level]);
    // A blank level selects the first entry. The others stand one above their index, so a level
    // with the value 3 gives index 2. The two modes below equal their index and need no shift.
    CB_Level->setCurrentIndex(level == SNMP_Security::Blank ? 0 : static_cast<int>(level) - 1);
    CB_Auth_Mode->setCurrentIndex(static_cast<int>(Read_Auth_Mode(row[SNMP_Field::Auth_Mode])));
    CB_Priv_Mode->setCurrentIndex(static_cast<int>(Read_Priv_Mode(row[SNMP_Field::Priv_Mode])));
    E_Auth_Pass->setText(row[SNMP_Field::Auth_Pass]);
    E_Priv_Pass->setText(row[SNMP_Field::Priv_Pass]);
    SE_Port->setValue(port);
    timeout_ms_ = timeout_ms;
    // Called directly, because setCurrentIndex sends no signal when the index stays the same.
    Version_Changed();
}

void Add_From_Agent_Dialog::Set_MIB_Folders(const QStringList& folders)
{
    // Only noted here: objects already read stay in the tree until the next Load_MIB sees that the
    // folders differ and reads again.
    mib_folders_ = folders;
}

// Enables just the fields that the version and the level use. Version 3 with authentication but no
// privacy, for example, leaves user, level and the two authentication fields on, and turns the
// community and the two privacy fields off. A disabled field keeps its text, so Walk has to check
// the level again before it sends a passphrase.
void Add_From_Agent_Dialog::Version_Changed()
{
    const bool v3 = CB_Version->currentIndex() == 2;
    const SNMP_Security level = Read_Security_Level(CB_Level->currentText());
    E_Community->setEnabled(!v3);
    for (QWidget* w : std::initializer_list<QWidget*>{E_User, CB_Level})
        w->setEnabled(v3);
    for (QWidget* w : std::initializer_list<QWidget*>{CB_Auth_Mode, E_Auth_Pass})
        w->setEnabled(v3 && Has_Auth(level));
    for (QWidget* w : std::initializer_list<QWidget*>{CB_Priv_Mode, E_Priv_Pass})
        w->setEnabled(v3 && Has_Priv(level));
}

// The fields as they stand, with the lists' entries as text. Walk translates them for the engine,
// and Picked passes them on for the rows, so both start from the same values.
Pick_Agent Add_From_Agent_Dialog::Agent() const
{
    Pick_Agent agent;
    // Only the address is trimmed: a space at either end may belong to a community, a user name or
    // a passphrase.
    agent.ip_address = E_Address->text().trimmed();
    agent.version = CB_Version->currentText();
    agent.community = E_Community->text();
    agent.user = E_User->text();
    agent.security_level = CB_Level->currentText();
    agent.auth_mode = CB_Auth_Mode->currentText();
    agent.priv_mode = CB_Priv_Mode->currentText();
    agent.auth_pass = E_Auth_Pass->text();
    agent.priv_pass = E_Priv_Pass->text();
    return agent;
}

void Add_From_Agent_Dialog::Walk()
{
    if (!walker_)
        return;
    const Pick_Agent agent = Agent();
    Walk_Request request;
    Probe_Request& to = request.agent;
    to.agent = agent.ip_address;
    to.version = static_cast<int>(Read_Version(agent.version));
    const bool v3 = to.version == 3;
    // The request has one field for both: the user name for version 3, the community for versions
    // 1 and 2.
    to.community_or_user = (v3 ? agent.user : agent.community).toUtf8();
    const SNMP_Security level = Read_Security_Level(agent.security_level);
    // Whatever is neither of the two levels with authentication, a blank one included, is sent as
    // No_Auth_No_Priv.
    to.security = level == SNMP_Security::Auth_Priv      ? Probe_Security::Auth_Priv
                  : level == SNMP_Security::Auth_No_Priv ? Probe_Security::Auth_No_Priv
                                                         : Probe_Security::No_Auth_No_Priv;
    // The level alone is not enough: its list keeps its choice when the version goes back to 1 or
    // 2, and the passphrase fields keep their text.
    if (v3 && Has_Auth(level)) {
        // A choice of two: what is not MD5 goes out as SHA, and below, what is not DES goes out as
        // AES. A further mode in the vocabulary needs a case of its own here, or it would be sent
        // as one of these.
        to.auth = Read_Auth_Mode(agent.auth_mode) == SNMP_Auth::MD5 ? Probe_Auth::MD5 : Probe_Auth::SHA;
        to.auth_pass = agent.auth_pass.toUtf8();
    }
    if (v3 && Has_Priv(level)) {
        to.priv = Read_Priv_Mode(agent.priv_mode) == SNMP_Priv::DES ? Probe_Priv::DES : Probe_Priv::AES;
        to.priv_pass = agent.priv_pass.toUtf8();
    }
    request.start = E_Start->text().trimmed();
    request.port = SE_Port->value();
    request.timeout_ms = timeout_ms_;
    request.mib_folders = mib_folders_;
    // What the last walk left is cleared before Start, not after: should the walker report at
    // once, its first objects or its end must not be wiped again. The ticks in the MIB tab are not
    // touched.
    walked_->Clear();
    walked_open_.clear();
    found_ = 0;
    last_end_.reset();
    last_detail_ = Error();
    L_End->clear();
    L_End->hide();
    L_Found->setText(texts_[Text_Objects_Found_Label] + QString::number(found_));
    limit_reached_ = false;
    Set_Walking(true);
    walker_->Start(request);
}

void Add_From_Agent_Dialog::Stop()
{
    // done() calls this on each close, so it has to do nothing when there is no walker or no walk
    // is running.
    if (walker_ && walker_->Running())
        walker_->Stop();
}

void Add_From_Agent_Dialog::Walk_Finished(Walk_End end, const Error& detail)
{
    Set_Walking(false);
    // Kept as well as shown, so that Set_Lang can write the end again through Show_End.
    last_end_ = end;
    last_detail_ = detail;
    Show_End();
    // What was found stays listed, whatever ended the walk.
    found_ = static_cast<int>(walked_->Objects().size());
    // The size of the tree replaces the number last reported by Progress. The two can differ when
    // the object limit cut a batch short.
    L_Found->setText(texts_[Text_Objects_Found_Label] + QString::number(found_));
    // The rows picked from the walk are read through the MIB objects: reading them starts now.
    if (found_ > 0)
        Load_MIB();
}

void Add_From_Agent_Dialog::Show_End()
{
    // Empty before the first walk and again from the start of each walk to its end, so a Set_Lang
    // in between shows no old result.
    if (!last_end_)
        return;
    L_End->show();
    // The limit ends a walk through the same Stop as the button, and the flag tells the two apart.
    // If the walk ended in another way after all, that end is shown instead.
    if (limit_reached_ && *last_end_ == Walk_End::Stopped) {
        L_End->setText(texts_[Text_Walk_Object_Limit].arg(QLocale().toString(static_cast<qulonglong>(Object_Limit))));
        return;
    }
    // An agent silent from the first request was never walked: saying it stopped would mislead.
    if (*last_end_ == Walk_End::Time_Out && last_detail_.Text_Index() == Text_Walk_No_Answer) {
        L_End->setText(Error_Text(last_detail_, texts_));
        return;
    }
    // The end of the whole subtree is a sentence, and so is what follows it: how the agent said
    // the subtree held nothing. The other ends' lines lead into their detail.
    const QString detail = Error_Text(last_detail_, texts_);
    const bool apart = *last_end_ == Walk_End::Done && !detail.isEmpty();
    // The texts from Text_End_Done on must keep the order of Walk_End: Too_Big, with value 3,
    // takes the fourth.
    L_End->setText(texts_[Text_End_Done + static_cast<int>(*last_end_)] + (apart ? QStringLiteral(" ") : QString()) + detail);
}

void Add_From_Agent_Dialog::Set_Walking(bool walking)
{
    Btn_Walk->setEnabled(!walking && walker_);
    Btn_Stop->setEnabled(walking);
    // A busy bar: a walk does not know its end in advance.
    PB_Walk->setRange(0, walking ? 0 : 1);
    // A minimum and maximum of 0 make Qt draw the moving bar. At rest the range is 0 to 1 and the
    // value 0, which is an empty bar.
    PB_Walk->setValue(0);
    if (!walking && Btn_Stop->hasFocus())
        Btn_Walk->setFocus();
}

void Add_From_Agent_Dialog::Update_Ticked()
{
    // Both trees count whichever tab is in front, since Picked takes the ticked objects of both.
    QString line = texts_[Text_Ticked] + QString::number(walked_->Ticked_Count() + mib_->Ticked_Count());
    if (const int refused = walked_->Refused_Count() + mib_->Refused_Count(); refused > 0)
        line += QStringLiteral("    ") + texts_[Text_Objects_Left_Out].arg(refused);
    L_Ticked->setText(line);
}

void Add_From_Agent_Dialog::Load_MIB()
{
    // One reading at a time, and none for folders already read. If the folders change while a
    // reading runs, that reading still completes for the old ones; the next call finds that
    // mib_read_for_ differs and starts another.
    if (mib_loading_ || (mib_read_ && mib_read_for_ == mib_folders_))
        return;
    mib_read_for_ = mib_folders_;
    L_MIB_Status->setText(texts_[Text_Reading_MIB]);
    // The reading outlives nothing: the dialog waits for it when it goes.
    mib_loading_ = true;
    // The lambda takes its own copy of the folders, so the other thread does not read a member
    // that Set_MIB_Folders may change meanwhile.
    mib_reading_ = Read_Off_GUI_Thread([folders = mib_folders_, reader = Read_MIB] { return reader(folders); });
    mib_watcher_.setFuture(mib_reading_);
}

void Add_From_Agent_Dialog::Take_MIB()
{
    // Called by the reading's end, or at once by a caller that waited for it.
    if (!mib_loading_ || !mib_reading_.isFinished())
        return;
    // Lowered before Set_Lang, which would otherwise still say that the reading runs. It also
    // makes a second call harmless: when done() has taken the result by hand, the watcher's signal
    // still comes later and must not take it again, as takeResult empties the future.
    mib_loading_ = false;
    MIB_Objects read = mib_reading_.takeResult();
    mib_read_ = true;
    // The count, the modules and the warnings are all drawn from `read` before its objects are
    // moved into the model; afterwards that list must not be used.
    mib_count_ = static_cast<int>(read.objects.size());
    mib_report_.modules = read.modules;
    mib_details_ = MIB_Module_Warnings(read, false) + read.problems;
    mib_->Set_Objects(std::move(read.objects));
    Set_Lang();
    emit MIB_Loaded();
}

void Add_From_Agent_Dialog::Show_MIB_Details()
{
    // A window of its own, as long as the list is: each module's line, then every line the parser gave.
    QDialog details(this);
    details.setObjectName(QStringLiteral("Dlg_MIB_Details"));
    details.setWindowTitle(texts_[Text_MIB_Details_Title]);
    auto* text = new QPlainTextEdit(&details);
    text->setObjectName(QStringLiteral("E_MIB_Details"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setAccessibleName(texts_[Text_MIB_Details_Title]);
    QStringList lines;
    for (const Error& e : mib_details_)
        lines << Error_Text(e, texts_);
    // The same line can come up more than once. The number in the status label's description is
    // taken before this, so the window may list fewer lines than it says.
    lines.removeDuplicates();
    text->setPlainText(lines.join(u'\n'));
    auto* buttons = new QDialogButtonBox(&details);
    // The reject role makes the button box emit rejected, which the connect below turns into
    // closing the window.
    QPushButton* close = buttons->addButton(texts_[Text_MIB_Details_Close], QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Btn_Close"));
    connect(buttons, &QDialogButtonBox::rejected, &details, &QDialog::reject);
    auto* layout = new QVBoxLayout(&details);
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
    details.resize(720, 360);
    // Show_Details, where set, shows the window in place of exec. `details` is a local object, so
    // the callee must not keep a reference to it after returning.
    if (Show_Details)
        Show_Details(details);
    else
        details.exec();
}

std::vector<Picked_Row> Add_From_Agent_Dialog::Picked(const SNMP_Request& current) const
{
    std::vector<SNMP_Object> objects = walked_->Ticked();
    std::vector<SNMP_Object> from_mib = mib_->Ticked();
    // Walked objects come first, those of the MIB tab after them. An object ticked in both trees
    // is in the list twice when Picked_Rows gets it.
    objects.insert(objects.end(), std::make_move_iterator(from_mib.begin()), std::make_move_iterator(from_mib.end()));
    // A null pointer says that no modules have been read. After OK with walked objects ticked this
    // does not happen, because done() has waited for a reading by then.
    return Picked_Rows(objects, Agent(), current, mib_read_ ? &mib_->Objects() : nullptr);
}

void Add_From_Agent_Dialog::Go_To_Tree(QTreeView* tree)
{
    // Enter after typing a filter goes to what it left, ready for Space to tick.
    if (!tree->currentIndex().isValid() && tree->model()->rowCount() > 0)
        tree->setCurrentIndex(tree->model()->index(0, 0));
    // A row that is already current stays current. If the filter left no rows, the tree still gets
    // the focus.
    tree->setFocus(Qt::OtherFocusReason);
}

void Add_From_Agent_Dialog::keyPressEvent(QKeyEvent* event)
{
    // Enter that a field or the tree hands on presses no button: a half-typed address or filter
    // must not add rows. Only OK adds them, or Ctrl+Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Key_Enter is the key on the keypad and brings KeypadModifier with it. As that is masked out
    // above, Ctrl with either key compares equal to ControlModifier.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (modifiers == Qt::ControlModifier && Btn_OK->isEnabled())
            Btn_OK->click();
        // Accepted here and not passed on, since QDialog's own handler would look for a default
        // button to press. Other keys do go there, so Escape still closes the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Add_From_Agent_Dialog::done(int result)
{
    // accept() and reject() both end in done(), so OK, Cancel and Escape alike stop a running
    // walk.
    Stop();
    // Walked objects are sized and named by the MIB object that defines them, as in the MIB tab.
    if (result == Accepted && walked_->Ticked_Count() > 0) {
        Load_MIB();
        if (mib_loading_) {
            // Blocks the GUI until the modules are read. The watcher's signal needs the event loop
            // and would come too late for a caller that asks for Picked right after the dialog
            // closes, so Take_MIB is called directly.
            mib_reading_.waitForFinished();
            Take_MIB();
        }
    }
    QDialog::done(result);
}

void Add_From_Agent_Dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The button box made OK the default as it was shown; no button is, so none looks as if Enter pressed it.
    for (QPushButton* b : {Btn_OK, Btn_Cancel}) {
        // Clearing the default alone would not last: an auto-default button becomes the default
        // again when it gets the focus.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    E_Address->setFocus();
}
