#include "editors/request_test_runner.h"

#include "compiler/compiler_settings.h"
#include "editors/engine/snmp_table_editor.h"
#include "editors/grid_table_view.h"
#include "editors/snmp_table_model.h"
#include "snmp/probe_request.h"
#include "snmp/snmp_prober.h"
#include "snmp/widgets/probe_results_pane.h"
#include "workspace/app_context.h"
#include "workspace/prompt.h"
#include "workspace/text_ids.h"

#include <QLayout>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <algorithm>
#include <limits>

namespace {

constexpr int Results_Height = 220;

} // namespace

Request_Test_Runner::Request_Test_Runner(App_Context& context, SNMP_Table_Editor& editor, SNMP_Table_Model& model,
                                         Grid_Table_View& view, QWidget& window)
    : QObject(&window), ctx_(context), editor_(editor), model_(model), view_(view), window_(window)
{
    setObjectName(QStringLiteral("Request_Test_Runner"));
    pane_ = new Probe_Results_Pane(ctx_.texts, &window);
    pane_->setObjectName(QStringLiteral("P_Results"));
    pane_->hide();
    // Stop Test is not to touch the window's edge.
    if (QLayout* layout = pane_->layout())
        layout->setContentsMargins(8, 0, 8, 0);
    model_.Row_Colour = [this](int row) { return row_colours_.value(row); };
    // An edited row's colour no longer says anything about it; its line in the pane stays.
    connect(&editor_.Document(), &SNMP_Table_Document::Rows_Changed, this, [this](int first, int last) {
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
            model_.Row_Colours_Changed(first, last);
    });
    // The pane's port is the options' setting, changed where the outcome shows it matters.
    connect(pane_, &Probe_Results_Pane::Port_Changed, this, [this](int port) { ctx_.settings.probe_port = port; });
    if (SNMP_Prober* prober = ctx_.services.prober) {
        pane_->Attach(prober);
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
                model_.Row_Colours_Changed(first, last);
        });
    }
}

void Request_Test_Runner::Set_Lang()
{
    pane_->Set_Lang();
}

void Request_Test_Runner::Reset()
{
    pane_->hide();
    pane_->Model()->Clear();
    pane_->Set_Port(ctx_.settings.probe_port);
    row_colours_.clear();
}

void Request_Test_Runner::Run()
{
    SNMP_Prober* prober = ctx_.services.prober;
    if (!prober)
        return;
    view_.Commit_Edit();
    const Result<Compiler_Settings> settings = Load_Compiler_Settings(ctx_.workspace.compiler_settings_file);
    if (!settings) {
        ctx_.prompt().Error(Error_Sentence(settings.error(), ctx_.texts));
        return;
    }
    Result<std::vector<Probe_Request>> built = Build_Probe_Requests(editor_.Table(), *settings, ctx_.texts);
    if (!built) {
        ctx_.prompt().Error(Error_Sentence(built.error(), ctx_.texts));
        return;
    }
    std::vector<Probe_Request> requests = *std::move(built);
    const QModelIndexList selected = view_.selectionModel()->selectedIndexes();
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
    pane_->Set_Port(options.port);
    if (pane_->isHidden()) {
        // Room for the results without taking it from the table.
        const QRect screen = window_.screen() ? window_.screen()->availableGeometry() : QRect();
        const int height = window_.height();
        const int taller = std::min(height + Results_Height, screen.isValid() ? screen.height() - 60 : height + Results_Height);
        if (window_.isVisible() && taller > height)
            window_.resize(window_.width(), taller);
        pane_->show();
        if (auto* split = qobject_cast<QSplitter*>(pane_->parentWidget())) {
            const int total = split->height();
            split->setSizes({std::max(total - Results_Height, total / 2), std::min(Results_Height, total / 2)});
        }
    }
    prober->Start(requests, options);
}

void Request_Test_Runner::Stop()
{
    pane_->Stop_Test();
}

void Request_Test_Runner::Cancel()
{
    if (SNMP_Prober* prober = ctx_.services.prober; prober && prober->Running())
        prober->Cancel();
}
