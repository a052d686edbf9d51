/*
 * Checks the results pane through its widgets, its model and its signals, with a fake prober
 * standing in for real SNMP traffic. Start on the fake announces how many requests a test has, and
 * Answer then hands over hand-made results, singly or as a batch. The pane, attached to that
 * prober, files them by table row into its model, which the table view shows. Widgets are looked
 * up by object name, and texts are compared by index, so no wording is fixed here. The last test
 * calls the colour function directly and needs no pane.
 */
#include "support/fake_snmp_prober.h"
#include "support/indexed_texts.h"

#include "snmp/probe_texts.h"
#include "snmp/widgets/probe_results_pane.h"
#include "workspace/text_ids.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Sets just the three fields that the tests vary; the others keep the defaults of Probe_Result. A
// test that needs a value, a mode or a detail adds it to the returned copy.
Probe_Result Result(int row, Probe_Outcome outcome, Fit_Problem fit = Fit_Problem::None)
{
    Probe_Result r;
    r.table_row = row;
    r.outcome = outcome;
    r.fit = fit;
    return r;
}

// The pane keeps working with texts and prober, so it is declared after them: members are
// destroyed in reverse order, and the pane goes first.
struct Pane_Test : ::testing::Test {
    UI_Text_Table texts;
    Fake_SNMP_Prober prober;
    std::unique_ptr<Probe_Results_Pane> pane;
    void SetUp() override
    {
        // The texts are named before the pane is built, so whatever it reads while constructing
        // already matches Indexed_Text.
        Name_Every_Text(texts);
        pane = std::make_unique<Probe_Results_Pane>(texts);
        pane->Attach(&prober);
    }
    // findChild gives null when no child has that name, and the tests use the pointer unchecked.
    // Renaming a widget in the pane therefore breaks them at run time, not when compiling.
    QTableView* Table() { return pane->findChild<QTableView*>(QStringLiteral("TV_Results")); }
    QPushButton* Stop_Button() { return pane->findChild<QPushButton*>(QStringLiteral("Btn_Stop_Test")); }
    // An index outside the model is invalid and reads as an empty string, so expecting an empty
    // cell proves something only once the line is known to exist.
    QString Cell(int line, int column) { return Table()->model()->index(line, column).data().toString(); }
};

TEST_F(Pane_Test, lists_results_in_table_order_with_progress_and_translated_texts)
{
    prober.Start(std::vector<Probe_Request>(3), Probe_Options{});
    EXPECT_TRUE(Stop_Button()->isEnabled());
    Probe_Result answered = Result(7, Probe_Outcome::Answered, Fit_Problem::Text_For_Int);
    answered.value.type = QStringLiteral("OCTET STRING");
    answered.value.text = QStringLiteral("hello");
    answered.mode = Probe_Mode::Set;
    prober.Answer(answered);
    prober.Answer(Result(2, Probe_Outcome::Time_Out));
    EXPECT_EQ(pane->findChild<QProgressBar*>(QStringLiteral("PB_Progress"))->value(), 2);
    Probe_Result refused = Result(4, Probe_Outcome::Authentication_Failure);
    refused.detail = Text_Error({}, Text_Password_Too_Short);
    // The third answer of three ends the test: the Stop button goes dead without a click and the
    // state reads as done.
    prober.Answer(refused);
    EXPECT_FALSE(Stop_Button()->isEnabled());
    EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("L_State"))->text(), Indexed_Text(Text_Test_Done));

    ASSERT_EQ(Table()->model()->rowCount(), 3);
    EXPECT_EQ(Cell(0, Probe_Results_Model::Row), QStringLiteral("3")); // table rows count from 1
    // Outcome texts are found by offset from the first one: Time_Out is at 1 and
    // Authentication_Failure at 2. The enumeration and the text indices have to stay in step.
    EXPECT_EQ(Cell(0, Probe_Results_Model::Outcome), Indexed_Text(Text_Outcome_First + 1));
    EXPECT_EQ(Cell(1, Probe_Results_Model::Outcome), Indexed_Text(Text_Outcome_First + 2));
    EXPECT_EQ(Cell(1, Probe_Results_Model::Remark), Indexed_Text(Text_Password_Too_Short));
    EXPECT_EQ(Cell(2, Probe_Results_Model::Value), QStringLiteral("hello"));
    // Two remarks apply to this line, the misfit and the note on the Set, and they are joined in
    // that order with a semicolon.
    EXPECT_EQ(Cell(2, Probe_Results_Model::Remark),
              Indexed_Text(Text_Text_For_Int) + QStringLiteral("; ") + Indexed_Text(Text_Set_Read_With_Get));
    EXPECT_EQ(Table()->model()->headerData(Probe_Results_Model::Round_Trip, Qt::Horizontal).toString(),
              Indexed_Text(Text_Column_Round_Trip));
}

TEST_F(Pane_Test, a_row_tested_again_replaces_its_result)
{
    prober.Start(std::vector<Probe_Request>(1), Probe_Options{});
    prober.Answer(Result(5, Probe_Outcome::Time_Out));
    // A new start keeps the lines of the test before. The second answer finds its line by table
    // row 5, so the count stays at one.
    prober.Start(std::vector<Probe_Request>(1), Probe_Options{});
    prober.Answer(Result(5, Probe_Outcome::Answered));
    ASSERT_EQ(pane->Model()->rowCount(), 1);
    EXPECT_EQ(pane->Model()->Results()[0].outcome, Probe_Outcome::Answered);
}

TEST_F(Pane_Test, stop_test_stops_the_prober_and_says_so)
{
    prober.Start(std::vector<Probe_Request>(10), Probe_Options{});
    // Not a second "Cancel" beside the editor's own, which throws the edits away.
    EXPECT_EQ(Stop_Button()->text(), Indexed_Text(Text_Stop_Test));
    // Ten requests are still open here. click() does nothing on a disabled button, so the cancel
    // counted below also shows that the button was live.
    Stop_Button()->click();
    EXPECT_EQ(prober.cancels, 1);
    EXPECT_FALSE(prober.Running());
    EXPECT_FALSE(Stop_Button()->isEnabled());
    EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("L_State"))->text(), Indexed_Text(Text_Test_Cancelled));
}

TEST_F(Pane_Test, a_batch_goes_in_with_one_insertion_per_gap_it_fills)
{
    prober.Start(std::vector<Probe_Request>(1), Probe_Options{});
    prober.Answer(Result(450, Probe_Outcome::Answered));
    std::vector<Probe_Result> batch;
    // Handed over in falling order, so the pane has to sort the batch itself before it can insert
    // whole runs.
    for (int row = 899; row >= 0; --row)
        if (row != 450)
            batch.push_back(Result(row, row % 2 ? Probe_Outcome::Answered : Probe_Outcome::Time_Out));
    std::vector<std::pair<int, int>> inserted;
    // Connected only after row 450 is in, so that its own insertion is not recorded.
    QObject::connect(pane->Model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    prober.Start(std::vector<Probe_Request>(900), Probe_Options{});
    prober.Answer(batch);
    // Before and after the line that was there: two insertions, not 899.
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{1, 449}, {0, 449}}));
    ASSERT_EQ(pane->Model()->rowCount(), 900);
    for (int line = 0; line < 900; ++line)
        ASSERT_EQ(pane->Model()->Results()[static_cast<size_t>(line)].table_row, line);
    // Progress starts again with each test: 899 answers of this one, without the earlier answer
    // for row 450.
    EXPECT_EQ(pane->findChild<QProgressBar*>(QStringLiteral("PB_Progress"))->value(), 899);
}

TEST_F(Pane_Test, lines_of_an_earlier_test_show_greyed_until_tested_again)
{
    prober.Start(std::vector<Probe_Request>(2), Probe_Options{});
    prober.Answer({Result(1, Probe_Outcome::Answered), Result(2, Probe_Outcome::Answered)});
    prober.Start(std::vector<Probe_Request>(1), Probe_Options{});
    prober.Answer(Result(2, Probe_Outcome::Time_Out));
    const auto line = [&](int l, int role) { return Table()->model()->index(l, Probe_Results_Model::Outcome).data(role); };
    EXPECT_EQ(line(0, Qt::ForegroundRole), QVariant(QColor(Qt::gray)));
    EXPECT_FALSE(line(0, Qt::BackgroundRole).isValid()) << "an old outcome keeps no colour";
    EXPECT_FALSE(line(1, Qt::ForegroundRole).isValid());
    EXPECT_EQ(line(1, Qt::BackgroundRole), QVariant(Probe_Result_Colour(Result(2, Probe_Outcome::Time_Out))));
}

TEST_F(Pane_Test, a_row_not_sent_says_so_without_a_round_trip)
{
    prober.Start(std::vector<Probe_Request>(1), Probe_Options{});
    prober.Answer(Result(0, Probe_Outcome::Not_Sent));
    EXPECT_EQ(Cell(0, Probe_Results_Model::Outcome), Indexed_Text(Text_Outcome_Not_Sent));
    EXPECT_EQ(Cell(0, Probe_Results_Model::Round_Trip), QString());
}

TEST_F(Pane_Test, double_clicking_a_result_names_its_table_row)
{
    prober.Start(std::vector<Probe_Request>(2), Probe_Options{});
    prober.Answer(Result(9, Probe_Outcome::Answered));
    prober.Answer(Result(3, Probe_Outcome::Answered));
    std::vector<int> activated;
    QObject::connect(pane.get(), &Probe_Results_Pane::Row_Activated, [&](int row) { activated.push_back(row); });
    emit Table()->doubleClicked(Table()->model()->index(1, Probe_Results_Model::Value));
    EXPECT_EQ(activated, std::vector<int>{9});
}

TEST_F(Pane_Test, a_summary_counts_this_test_and_its_newest_line_is_in_view)
{
    // An earlier test of all 900 rows, then rows 880 to 899 again: their lines are at the bottom.
    std::vector<Probe_Result> all;
    for (int row = 0; row < 900; ++row) all.push_back(Result(row, Probe_Outcome::Answered));
    prober.Start(std::vector<Probe_Request>(900), Probe_Options{});
    prober.Answer(all);
    pane->resize(600, 200);
    pane->show();
    // Thirty requests but twenty answers, so the summary must count the results received, not
    // those asked for or the 900 from before.
    prober.Start(std::vector<Probe_Request>(30), Probe_Options{});
    std::vector<Probe_Result> again;
    const Probe_Outcome outcomes[] = {Probe_Outcome::Answered, Probe_Outcome::Time_Out, Probe_Outcome::Not_Reachable,
                                      Probe_Outcome::Authentication_Failure, Probe_Outcome::No_Such_Object};
    for (int row = 880; row < 900; ++row) again.push_back(Result(row, outcomes[row % 5]));
    prober.Answer(again);
    // 880..899: four of each outcome; refused are the unreachable agents and the refused credentials.
    EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("L_Summary"))->text(),
              Indexed_Text(Text_Summary).arg(20).arg(4).arg(4).arg(8) + Indexed_Text(Text_Summary_Errors).arg(4));
    // visualRect is in viewport coordinates, so a line scrolled away lies outside the viewport's
    // rectangle. At a height of 200 the pane cannot show 900 lines at once.
    const QRect newest = Table()->visualRect(Table()->model()->index(899, 0));
    EXPECT_TRUE(Table()->viewport()->rect().intersects(newest)) << "line 899 scrolled out of view";
}

TEST_F(Pane_Test, the_port_shown_is_the_one_set_and_a_change_is_told)
{
    std::vector<int> told;
    QObject::connect(pane.get(), &Probe_Results_Pane::Port_Changed, [&](int port) { told.push_back(port); });
    pane->Set_Port(17171);
    auto* port = pane->findChild<QSpinBox*>(QStringLiteral("SE_Port"));
    EXPECT_EQ(port->value(), 17171);
    EXPECT_TRUE(told.empty()) << "setting the port is no change of the user's";
    // Setting the spin box stands for the user's edit. The number has to differ from 17171, as a
    // spin box signals nothing when its value stays the same.
    port->setValue(161);
    EXPECT_EQ(told, std::vector<int>{161});
}

TEST(Probe_Result_Colour, sets_apart_fitting_misfitting_refused_missing_and_silent)
{
    const QColor fits = Probe_Result_Colour(Result(0, Probe_Outcome::Answered));
    const QColor misfit = Probe_Result_Colour(Result(0, Probe_Outcome::Answered, Fit_Problem::Number_Too_Big));
    const QColor refused = Probe_Result_Colour(Result(0, Probe_Outcome::Authentication_Failure));
    const QColor missing = Probe_Result_Colour(Result(0, Probe_Outcome::No_Such_Object));
    const QColor silent = Probe_Result_Colour(Result(0, Probe_Outcome::Time_Out));
    const QColor all[] = {fits, misfit, refused, missing, silent};
    for (size_t a = 0; a < std::size(all); ++a)
        for (size_t b = a + 1; b < std::size(all); ++b)
            EXPECT_NE(all[a], all[b]) << a << ' ' << b;
    EXPECT_EQ(Probe_Result_Colour(Result(0, Probe_Outcome::Unknown_User)), refused);
    // Colour and summary group this outcome differently: an unreachable agent has the colour of a
    // silent one, yet the summary counts it among the refused.
    EXPECT_EQ(Probe_Result_Colour(Result(0, Probe_Outcome::Not_Reachable)), silent);
}

} // namespace
