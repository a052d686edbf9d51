// The request editor on a full table: showing it (reset, position list, load, first paint of the
// table), OK (validation and saving of 900 rows), scrolling and typing, pasting a whole table and
// deleting a row, each with its undo.
#include "../tests/support/find_child.h"

#include "bench_project.h"
#include "format/snmp_request_table.h"
#include "editors/block_commands.h"
#include "editors/engine/snmp_table_editor.h"
#include "editors/grid_table_view.h"
#include "editors/view_text_grid.h"
#include "editors/tf_snmp_manager_access.h"
#include "workspace/prompt.h"

#include <QApplication>
#include <QUndoStack>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Any message means the measured path was not the intended one.
class Counting_Prompt : public Prompt {
public:
    void Error(const QString& text) override { last = text; ++count; }
    void Warning(const QString& text) override { last = text; ++count; }
    bool Question(const QString& text) override
    {
        // With answer false a question is counted like a message and gets No; with answer true it
        // gets Yes and leaves no trace in count.
        if (!answer) {
            last = text;
            ++count;
        }
        return answer;
    }
    void Information(const QString& text) override { last = text; ++count; }
    // File questions are counted and answered with an empty name, but they leave the last text as
    // it was.
    QString Open_File(const QString&, const QString&) override { ++count; return {}; }
    QString Save_File(const QString&, const QString&, const QString&) override { ++count; return {}; }
    int count = 0;
    QString last;
    bool answer = false; // a question answered Yes is part of the measured path
};

// Member order matters: the context holds a pointer to the prompt and the dialog is built on the
// context. Members are destroyed in reverse, so the dialog goes first and the temporary folder
// last.
struct Editor_Fixture {
    QTemporaryDir dir;
    Counting_Prompt prompt;
    std::unique_ptr<App_Context> context;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    Editor_Fixture()
    {
        Services services;
        services.prompt = &prompt;
        context = std::make_unique<App_Context>(dir.path(), services);
        Start_Up(*context);
        const QString folder = context->Project_Folder_Of(QStringLiteral("Bench"));
        QDir().mkpath(folder);
        context->Set_Open_Project(QStringLiteral("Bench"), folder);
        // The project has to be on disk before a benchmark calls FormShow, which loads it. Without
        // it no measurement makes sense, so qFatal ends the whole process.
        if (!Write_Full_Project(folder))
            qFatal("cannot write the full project");
        dialog = std::make_unique<TFSNMPManagerAccess>(*context);
        dialog->show();
        // Handles the events of the first showing here, so that they do not fall into a timed
        // loop.
        QApplication::processEvents();
    }
    void Go_To_First_Cell() { View_Text_Grid(*Child<Grid_Table_View>(*dialog, "ACG_SNMP")).Set_Current(1, 1); }
};

void Show_Full_Table(benchmark::State& state)
{
    Editor_Fixture f;
    for (auto _ : state) {
        if (!f.dialog->FormShow())
            state.SkipWithError("the file could not be read");
        // repaint() paints before it returns, whereas update() would only queue the paint and
        // leave it out of the measured time.
        Child<Grid_Table_View>(*f.dialog, "ACG_SNMP")->viewport()->repaint();
    }
    if (f.prompt.count != 0)
        state.SkipWithError(qPrintable(f.prompt.last));
}
BENCHMARK(Show_Full_Table)->Unit(benchmark::kMillisecond);

void OK_Full_Table(benchmark::State& state)
{
    Editor_Fixture f;
    // The table is loaded once, outside the loop, so each pass measures only the OK click on the
    // rows already loaded.
    f.dialog->FormShow();
    for (auto _ : state) {
        f.dialog->Btn_OKClick();
        benchmark::DoNotOptimize(f.dialog->result());
    }
    if (f.prompt.count != 0)
        state.SkipWithError(qPrintable(f.prompt.last));
    if (f.dialog->result() != QDialog::Accepted)
        state.SkipWithError("OK did not close the dialog");
}
BENCHMARK(OK_Full_Table)->Unit(benchmark::kMillisecond);

// One page down the full table and one cell typed, each with its repaint: both must feel instant.
void Scroll_And_Type(benchmark::State& state)
{
    Editor_Fixture f;
    f.dialog->FormShow();
    QScrollBar* bar = Child<Grid_Table_View>(*f.dialog, "ACG_SNMP")->verticalScrollBar();
    QAbstractItemModel* model = Child<Grid_Table_View>(*f.dialog, "ACG_SNMP")->model();
    int n = 0;
    for (auto _ : state) {
        // At the bottom the bar jumps back to the top, so the view keeps moving however many
        // passes run. With a maximum of 870 and a page of 30, for example, the values go 0, 30, up
        // to 870, then 0 again.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        Child<Grid_Table_View>(*f.dialog, "ACG_SNMP")->viewport()->repaint();
        // rowAt(0) is the row at the top edge of the viewport after the scroll, so the edit lands
        // in a row that is on screen.
        const QModelIndex cell = model->index(Child<Grid_Table_View>(*f.dialog, "ACG_SNMP")->rowAt(0), static_cast<int>(SNMP_Field::Mnemonic));
        // The counter makes each text differ from the one before ("typed 1", "typed 2"), so no
        // pass sets a value that an earlier pass already typed.
        model->setData(cell, QStringLiteral("typed %1").arg(++n));
        Child<Grid_Table_View>(*f.dialog, "ACG_SNMP")->viewport()->repaint();
    }
}
BENCHMARK(Scroll_And_Type)->Unit(benchmark::kMillisecond);

// The whole table as a spreadsheet puts it on the clipboard.
QString Full_Table_Text()
{
    const SNMP_Request_Table table = Full_Table();
    QString text;
    for (const SNMP_Request& row : table.rows) {
        for (int f = 0; f < SNMP_Field_Count; ++f) {
            // Tabs stand between fields only, so 22 fields give 21 tabs; the newline below ends
            // every row, the last one included.
            if (f)
                text += u'\t';
            text += row.field[static_cast<size_t>(f)];
        }
        text += u'\n';
    }
    return text;
}

// A 900 x 22 block pasted over an empty table with one repaint, and the paste undone.
void Paste_Full_Block(benchmark::State& state)
{
    Editor_Fixture f;
    // The fixture has just written the full project. Its request file must go before FormShow, or
    // the paste would land on 900 loaded rows instead of an empty table.
    QFile::remove(f.context->files.snmp_agent);
    f.dialog->FormShow();
    const QString text = Full_Table_Text();
    const bool undo = state.range(0) == 1;
    for (auto _ : state) {
        // Both variants do the same paste and undo and differ in which half is timed: with undo 1
        // the paste runs while the timer is paused, with undo 0 the undo does. The repaint is
        // timed in both.
        if (undo) {
            state.PauseTiming();
            Child<Block_Commands>(*f.dialog, "Block_Commands")->Paste_Text(text);
            state.ResumeTiming();
            Child<Block_Commands>(*f.dialog, "Block_Commands")->Undo();
        } else {
            f.Go_To_First_Cell();
            Child<Block_Commands>(*f.dialog, "Block_Commands")->Paste_Text(text);
        }
        Child<Grid_Table_View>(*f.dialog, "ACG_SNMP")->viewport()->repaint();
        state.PauseTiming();
        // Empties the table again for the next pass; in the other variant the timed part has
        // already done so.
        if (!undo)
            Child<Block_Commands>(*f.dialog, "Block_Commands")->Undo();
        f.Go_To_First_Cell();
        // The timer must be running when the loop comes round, because the library stops it itself
        // after the last pass.
        state.ResumeTiming();
    }
    if (f.prompt.count != 0)
        state.SkipWithError(qPrintable(f.prompt.last));
}
BENCHMARK(Paste_Full_Block)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Row 1 of a full table deleted, with its repaint, and the deletion undone.
void Delete_Row_1(benchmark::State& state)
{
    Editor_Fixture f;
    f.dialog->FormShow();
    // Set after FormShow, so a question during the load still counts as a failure, while one asked
    // by the deletion is answered Yes and not counted.
    f.prompt.answer = true;
    const bool undo = state.range(0) == 1;
    for (auto _ : state) {
        if (undo) {
            state.PauseTiming();
            f.Go_To_First_Cell();
            f.dialog->Btn_DelRowClick();
            state.ResumeTiming();
            Child<Block_Commands>(*f.dialog, "Block_Commands")->Undo();
        } else {
            f.Go_To_First_Cell();
            f.dialog->Btn_DelRowClick();
        }
        Child<Grid_Table_View>(*f.dialog, "ACG_SNMP")->viewport()->repaint();
        state.PauseTiming();
        // Puts the deleted row back, so that every pass deletes from the full table; otherwise the
        // second pass would start with 899 rows.
        if (!undo)
            Child<Block_Commands>(*f.dialog, "Block_Commands")->Undo();
        state.ResumeTiming();
    }
    if (f.prompt.count != 0)
        state.SkipWithError(qPrintable(f.prompt.last));
    // Each deletion has been undone by now, so the table must equal a freshly built full one; a
    // row or field lost in any pass shows up here.
    if (Child<SNMP_Table_Editor>(*f.dialog, "SNMP_Table_Editor")->Table() != Full_Table())
        state.SkipWithError("undo did not give back the table");
}
BENCHMARK(Delete_Row_1)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin when it is constructed, so the default has to be set
    // before that. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fixtures create widgets, which need a living QApplication; hence a main of its own
    // instead of BENCHMARK_MAIN.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
