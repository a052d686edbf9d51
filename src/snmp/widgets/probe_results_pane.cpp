#include "snmp/widgets/probe_results_pane.h"

#include "snmp/probe_texts.h"
#include "snmp/snmp_prober.h"
#include "workspace/ui_text_table.h"

#include <QHBoxLayout>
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
    Btn_Stop_Test = new QPushButton(this);
    Btn_Stop_Test->setObjectName(QStringLiteral("Btn_Stop_Test"));
    Btn_Stop_Test->setEnabled(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(PB_Progress, 1);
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
    Set_Lang();
}

void Probe_Results_Pane::Attach(SNMP_Prober* prober)
{
    if (prober_)
        disconnect(prober_, nullptr, this, nullptr);
    prober_ = prober;
    if (!prober_)
        return;
    connect(prober_, &SNMP_Prober::Rows_Done, model_, &Probe_Results_Model::Add);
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
    L_State->setText(state_text_ ? texts_[state_text_] : QString());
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
