#include "snmp/widgets/probe_results_pane.h"

#include "kit/accessible_widgets.h"
#include "snmp/probe_texts.h"
#include "snmp/snmp_prober.h"
#include "workspace/ui_text_table.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QVBoxLayout>

Probe_Results_Pane::Probe_Results_Pane(const UI_Text_Table& texts, QWidget* parent)
    : QWidget(parent), texts_(texts), model_(new Probe_Results_Model(texts, this))
{
    setObjectName(QStringLiteral("P_Probe_Results"));
    TV_Results = new QTableView(this);
    TV_Results->setObjectName(QStringLiteral("TV_Results"));
    TV_Results->setModel(model_);
    TV_Results->setSelectionBehavior(QAbstractItemView::SelectRows);
    TV_Results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing to edit here: Tab goes on to the next control instead of through 900 x 6 cells.
    TV_Results->setTabKeyNavigation(false);
    TV_Results->verticalHeader()->hide();
    TV_Results->horizontalHeader()->setStretchLastSection(true);
    PB_Progress = new QProgressBar(this);
    PB_Progress->setObjectName(QStringLiteral("PB_Progress"));
    PB_Progress->setRange(0, 1);
    PB_Progress->setValue(0);
    L_State = new QLabel(this);
    L_State->setObjectName(QStringLiteral("L_State"));
    L_Summary = new QLabel(this);
    L_Summary->setObjectName(QStringLiteral("L_Summary"));
    SE_Port = new QSpinBox(this);
    SE_Port->setObjectName(QStringLiteral("SE_Port"));
    SE_Port->setRange(1, 65535);
    SE_Port->setValue(161);
    L_Port = new QLabel(this);
    L_Port->setObjectName(QStringLiteral("L_Port"));
    L_Port->setBuddy(SE_Port);
    Btn_Stop_Test = new QPushButton(this);
    Btn_Stop_Test->setObjectName(QStringLiteral("Btn_Stop_Test"));
    Btn_Stop_Test->setEnabled(false);

    auto* bar = new QHBoxLayout;
    // The window's edges are no place for a label or a button.
    bar->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(L_Port);
    bar->addWidget(SE_Port);
    bar->addWidget(PB_Progress, 1);
    bar->addWidget(L_Summary);
    bar->addWidget(L_State);
    bar->addWidget(Btn_Stop_Test);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(TV_Results, 1);

    connect(TV_Results, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit Row_Activated(model_->Results()[static_cast<size_t>(index.row())].table_row);
    });
    connect(Btn_Stop_Test, &QPushButton::clicked, this, &Probe_Results_Pane::Stop_Test);
    connect(SE_Port, &QSpinBox::valueChanged, this, [this](int port) {
        if (!setting_port_)
            emit Port_Changed(port);
    });
    Set_Lang();
}

void Probe_Results_Pane::Set_Port(int port)
{
    setting_port_ = true;
    SE_Port->setValue(port);
    setting_port_ = false;
}

void Probe_Results_Pane::Results_Came(const std::vector<Probe_Result>& results)
{
    L_Summary->setText(Summary_Text(model_->Run_Counts(), texts_));
    // The newest line in view: after the earlier results it would sit below them, out of sight.
    int newest = -1;
    for (const Probe_Result& r : results)
        newest = std::max(newest, model_->Line_Of(r.table_row));
    if (newest >= 0)
        TV_Results->scrollTo(model_->index(newest, 0));
}

void Probe_Results_Pane::Attach(SNMP_Prober* prober)
{
    if (prober_)
        disconnect(prober_, nullptr, this, nullptr);
    prober_ = prober;
    if (!prober_)
        return;
    connect(prober_, &SNMP_Prober::Rows_Done, model_, &Probe_Results_Model::Add);
    connect(prober_, &SNMP_Prober::Rows_Done, this, &Probe_Results_Pane::Results_Came);
    connect(prober_, &SNMP_Prober::Progress, this, [this](int done, int total) {
        if (done == 0)
            Started(total);
        PB_Progress->setValue(done);
    });
    connect(prober_, &SNMP_Prober::Finished, this, &Probe_Results_Pane::Ended);
    connect(prober_, &QObject::destroyed, this, [this] { prober_ = nullptr; });
}

void Probe_Results_Pane::Started(int total)
{
    // Results of rows not tested again stay, greyed; those tested again are replaced as they come.
    model_->Begin_Run();
    PB_Progress->setRange(0, std::max(total, 1));
    PB_Progress->setValue(0);
    state_text_ = 0;
    L_State->clear();
    L_Summary->setText(Summary_Text(model_->Run_Counts(), texts_));
    Btn_Stop_Test->setEnabled(true);
}

bool Probe_Results_Pane::Stop_Test()
{
    if (!prober_ || !prober_->Running())
        return false;
    prober_->Cancel();
    return true;
}

void Probe_Results_Pane::Ended(bool cancelled)
{
    Btn_Stop_Test->setEnabled(false);
    // The number of the text is kept, not the string, so that Set_Lang can show the same outcome
    // in another language.
    state_text_ = cancelled ? Text_Test_Cancelled : Text_Test_Done;
    L_State->setText(texts_[state_text_]);
}

namespace {
constexpr int Row_Width = 60;
constexpr int Outcome_Width = 160;
constexpr int Value_Width = 220;
} // namespace

void Probe_Results_Pane::Set_Lang()
{
    Btn_Stop_Test->setText(texts_[Text_Stop_Test]);
    PB_Progress->setFormat(texts_[Text_Tested_Of]);
    TV_Results->setAccessibleName(texts_[Text_Results_Name]);
    TV_Results->setAccessibleDescription(texts_[Text_Results_Description]);
    Btn_Stop_Test->setToolTip(texts_[Text_Stop_Test_Hint]);
    L_State->setText(state_text_ ? texts_[state_text_] : QString());
    if (!L_Summary->text().isEmpty())
        L_Summary->setText(Summary_Text(model_->Run_Counts(), texts_));
    L_Port->setText(texts_[Text_Test_Port]);
    SE_Port->setAccessibleName(Label_Name(texts_[Text_Test_Port]));
    SE_Port->setToolTip(texts_[Text_Test_Port_Hint]);
    SE_Port->setAccessibleDescription(texts_[Text_Test_Port_Hint]);
    PB_Progress->setAccessibleName(texts_[Text_Test_Progress]);
    model_->Texts_Changed();
    // Every title readable in every language; a value of a few words on one line.
    QHeaderView* header = TV_Results->horizontalHeader();
    for (int c = 0; c < Probe_Results_Model::Remark; ++c) {
        const int wanted = c == Probe_Results_Model::Row ? Row_Width
            : c == Probe_Results_Model::Outcome          ? Outcome_Width
            : c == Probe_Results_Model::Value            ? Value_Width
                                                         : header->defaultSectionSize();
        header->resizeSection(c, std::max(wanted, header->sectionSizeHint(c)));
    }
}
