// Add from Agent: the object tree of a whole agent built and filtered as one types, and 900 picked
// objects put into the table.
#include "editors/engine/snmp_table_editor.h"
#include "snmp/picked_rows.h"
#include "snmp/widgets/snmp_object_tree_model.h"
#include "workspace/ui_text_table.h"

#include <QApplication>
#include <QTreeView>
#include <QUndoStack>
#include <benchmark/benchmark.h>

namespace {

// About what a walk of a switch gives: system scalars and 20 interface columns of 500 rows.
std::vector<SNMP_Object> Agent_Objects(int count)
{
    std::vector<SNMP_Object> objects;
    objects.reserve(static_cast<size_t>(count));
    // The order carries meaning: an entry's place plus one is its column number in the interface
    // table, so ifDescr at place 1 becomes column 2. The loop below counts on exactly 20 entries.
    const char* columns[] = {"ifIndex", "ifDescr", "ifType", "ifMtu", "ifSpeed", "ifPhysAddress", "ifAdminStatus",
                             "ifOperStatus", "ifLastChange", "ifInOctets", "ifInUcastPkts", "ifInNUcastPkts",
                             "ifInDiscards", "ifInErrors", "ifInUnknownProtos", "ifOutOctets", "ifOutUcastPkts",
                             "ifOutNUcastPkts", "ifOutDiscards", "ifOutErrors"};
    // Objects go row by row, 20 to a row: i = 41 gives column 1 of row 3, named IF-MIB::ifDescr.3
    // with an OID ending in 2.3. A count of 10,000 ends at row 500, a count of 900 at row 45.
    for (int i = 0; static_cast<int>(objects.size()) < count; ++i) {
        const int column = i % 20;
        const int row = i / 20 + 1;
        SNMP_Object o;
        o.oid = QStringLiteral("1.3.6.1.2.1.2.2.1.%1.%2").arg(column + 1).arg(row);
        o.name = QStringLiteral("IF-MIB::%1.%2").arg(QString::fromLatin1(columns[column])).arg(row);
        o.syntax = column == 1 ? QStringLiteral("OCTET STRING") : QStringLiteral("Counter32");
        o.base_type = o.syntax;
        o.leaf = true;
        Probe_Value v;
        v.type = o.syntax;
        v.kind = column == 1 ? Value_Kind::Text : Value_Kind::Number;
        // Only ifDescr holds text, which is what the filter benchmarks type. The numbers differ
        // from cell to cell because the column stays below 1000: row 3, column 5 gives 3005.
        v.text = column == 1 ? QStringLiteral("GigabitEthernet0/%1").arg(row) : QString::number(row * 1000 + column);
        v.bytes = v.text.size();
        o.value = v;
        objects.push_back(std::move(o));
    }
    return objects;
}

void BM_Build_Tree_10000(benchmark::State& state)
{
    // Made before the loop, so the time covers handing the objects to the model and not generating
    // them.
    const std::vector<SNMP_Object> objects = Agent_Objects(10'000);
    SNMP_Object_Tree_Model model(SNMP_Object_Tree_Model::Kind::Walked);
    for (auto _ : state) {
        model.Set_Objects(objects);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_Build_Tree_10000)->Unit(benchmark::kMillisecond);

// One keystroke: the filter grows by a letter, as typing "GigabitEthernet0/42" does.
void BM_Filter_Keystroke_10000(benchmark::State& state)
{
    SNMP_Object_Tree_Model model(SNMP_Object_Tree_Model::Kind::Walked);
    model.Set_Objects(Agent_Objects(10'000));
    const QString typed = QStringLiteral("GigabitEthernet0/42");
    qsizetype length = 0;
    for (auto _ : state) {
        // Runs from 1 to 19 and then back to 1, since 19 % 19 + 1 = 1. The filter is therefore
        // never empty, and one step in 19 shortens it instead of adding a letter.
        length = length % typed.size() + 1;
        model.Set_Filter(typed.left(length));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_Filter_Keystroke_10000)->Unit(benchmark::kMillisecond);

// The same in a shown tree that opens what the filter keeps, as the dialog's does, laid out and painted.
void BM_Filter_Keystroke_In_View_10000(benchmark::State& state)
{
    SNMP_Object_Tree_Model model(SNMP_Object_Tree_Model::Kind::Walked);
    model.Set_Objects(Agent_Objects(10'000));
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    // Connected after setModel, so the view's own handling of the reset, which forgets what was
    // expanded, runs before this slot opens the tree again. The expanding counts in the measured
    // time.
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [&] {
        if (!model.Filter().isEmpty())
            view.expandAll();
    });
    view.resize(900, 500);
    view.show();
    // Handles the events of the first showing now, so that they don't fall into the first
    // iteration.
    QApplication::processEvents();
    const QString typed = QStringLiteral("GigabitEthernet0/42");
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        model.Set_Filter(typed.left(length));
        // Paints at once instead of leaving an update in the queue; the events handled next
        // include any layout work the view has put off.
        view.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Filter_Keystroke_In_View_10000)->Unit(benchmark::kMillisecond);

// 900 ticked objects become rows after row 1 of an empty table, as one step.
void BM_Pick_900_Rows(benchmark::State& state)
{
    const std::vector<SNMP_Object> objects = Agent_Objects(900);
    UI_Text_Table texts;
    SNMP_Table_Editor editor(texts);
    SNMP_Request current;
    current[SNMP_Field::Enable] = QStringLiteral("Y");
    current[SNMP_Field::Position] = QStringLiteral("4");
    Pick_Agent agent;
    agent.ip_address = QStringLiteral("127.0.0.1");
    agent.version = QStringLiteral("2");
    agent.community = QStringLiteral("public");
    for (auto _ : state) {
        // Turning the objects into rows is timed together with the insertion.
        const std::vector<Picked_Row> picked = Picked_Rows(objects, agent, current);
        std::vector<SNMP_Added_Row> rows;
        rows.reserve(picked.size());
        for (const Picked_Row& p : picked) rows.push_back({p.row, {{SNMP_Field::Position, QStringLiteral("look")}}});
        const SNMP_Rows_Added added = editor.Insert_Rows_After(0, rows);
        benchmark::DoNotOptimize(added.added);
        // Taking the rows out again is not timed. One undo is enough because the insertion is one
        // step; without it each iteration would insert into a table still holding the rows of the
        // earlier ones.
        state.PauseTiming();
        editor.Stack().undo();
        editor.Clear_Review_Marks();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Pick_900_Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is made, which is when Qt chooses its platform. A platform set
    // by the caller is kept; otherwise the benchmarks run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tree view needs a living QApplication, so this outlasts all the runs. It also takes Qt's
    // own options out of argc and argv before the benchmark library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
