/*
 * Checks a tree model that arranges SNMP objects by OID, and a dialog that fills such trees from
 * an agent walk or from MIB modules and turns ticked objects into rows. The model tests hand
 * objects straight to the model and read it back as indented text lines. The dialog tests share a
 * fixture with a fake walker, so the test plays the agent: it starts a walk, delivers batches with
 * Find, finishes with End and then reads labels and trees. Widgets are looked up by object name,
 * and texts are recognised by their number instead of their wording. Where MIB modules matter, the
 * test assigns Read_MIB before the step that starts the reading.
 */
#include "support/fake_agent_walker.h"
#include "support/indexed_texts.h"
#include "support/qstring_printer.h"

#include "snmp/widgets/add_from_agent_dialog.h"
#include "snmp/widgets/snmp_object_tree_model.h"
#include "workspace/text_ids.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QThread>
#include <QPlainTextEdit>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a leaf as a walk would report it, with no MIB knowledge: the base type simply repeats the
// syntax. Only "OCTET STRING" makes a Text value; the other types used here, TimeTicks and
// Counter32, count as Number.
SNMP_Object Walked(const char* oid, const char* name, const char* type, const char* text)
{
    SNMP_Object o;
    o.oid = QString::fromLatin1(oid);
    o.name = QString::fromLatin1(name);
    o.syntax = QString::fromLatin1(type);
    o.base_type = o.syntax;
    o.leaf = true;
    Probe_Value v;
    v.type = o.syntax;
    v.text = QString::fromLatin1(text);
    v.kind = o.syntax == QLatin1String("OCTET STRING") ? Value_Kind::Text : Value_Kind::Number;
    // One per character of the shown text, so "eth0" gives 4. For a number this counts the digits,
    // "1234" also giving 4, and not the width of the type.
    v.bytes = v.text.size();
    o.value = v;
    return o;
}

// Two system scalars, one interface column of two instances and another column.
std::vector<SNMP_Object> Agent_Objects()
{
    // Tests rely on this order and number: one splits the list after the second element to make
    // two batches, and the tick counts are worked out from two system objects and three interface
    // objects.
    return {
        Walked("1.3.6.1.2.1.1.1.0", "SNMPv2-MIB::sysDescr.0", "OCTET STRING", "Linux box"),
        Walked("1.3.6.1.2.1.1.3.0", "DISMAN-EVENT-MIB::sysUpTimeInstance", "TimeTicks", "(4200) 0:00:42.00"),
        Walked("1.3.6.1.2.1.2.2.1.2.1", "IF-MIB::ifDescr.1", "OCTET STRING", "lo"),
        Walked("1.3.6.1.2.1.2.2.1.2.2", "IF-MIB::ifDescr.2", "OCTET STRING", "eth0"),
        Walked("1.3.6.1.2.1.2.2.1.10.1", "IF-MIB::ifInOctets.1", "Counter32", "1234"),
    };
}

// Sends the press and the release straight to the widget. sendEvent returns after the event is
// handled, so a caller can check the effect on its next line, and the events may live on the stack
// because Qt takes no ownership of them.
void Key(QWidget* to, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// As typed, one key at a time.
void Type(QWidget* to, const QString& text)
{
    // Qt's key codes for Latin letters and digits equal the upper-case character codes, so 'e' is
    // sent as Key_E while the text still carries the small "e" that a line edit inserts.
    for (const QChar c : text) Key(to, c.toUpper().unicode(), QString(c));
}

// Flattens the model depth first, one line per node: two blanks of indent per level, then column 1
// (the OID), a blank and column 0 (the name). A node without a name therefore leaves a line that
// ends in a blank.
QStringList Shown(const QAbstractItemModel& model, const QModelIndex& parent = {}, int depth = 0)
{
    QStringList lines;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        // Children hang under column 0, so this index serves both for the name and as the parent
        // in the recursive call.
        const QModelIndex at = model.index(r, 0, parent);
        lines << QString(depth * 2, u' ') + model.index(r, 1, parent).data().toString() + u' ' + at.data().toString();
        lines += Shown(model, at, depth + 1);
    }
    return lines;
}

TEST(SNMP_Object_Tree_Model, branches_where_the_oids_do_and_names_the_columns)
{
    SNMP_Object_Tree_Model model(SNMP_Object_Tree_Model::Kind::Walked);
    std::vector<SNMP_Object> objects = Agent_Objects();
    // Given backwards, so the expected order can only come from the model. It is also numeric: arc
    // 2 (ifDescr) comes before arc 10 (ifInOctets), where a comparison as text would put "10"
    // first.
    std::reverse(objects.begin(), objects.end());
    model.Set_Objects(objects);
    // A branch node stands only where objects part. 1.3.6.1.2.1 splits into .1 and .2.2.1, and
    // ifDescr has two instances, so both get a node; ifInOctets has a single instance and hangs
    // directly under the table entry with no column node between. Names lose their module prefix.
    const QStringList expected = {
        QStringLiteral("1.3.6.1.2.1 "),
        QStringLiteral("  1.3.6.1.2.1.1 "),
        QStringLiteral("    1.3.6.1.2.1.1.1.0 sysDescr.0"),
        QStringLiteral("    1.3.6.1.2.1.1.3.0 sysUpTimeInstance"),
        QStringLiteral("  1.3.6.1.2.1.2.2.1 "),
        QStringLiteral("    1.3.6.1.2.1.2.2.1.2 ifDescr"),
        QStringLiteral("      1.3.6.1.2.1.2.2.1.2.1 ifDescr.1"),
        QStringLiteral("      1.3.6.1.2.1.2.2.1.2.2 ifDescr.2"),
        QStringLiteral("    1.3.6.1.2.1.2.2.1.10.1 ifInOctets.1"),
    };
    EXPECT_EQ(Shown(model), expected);
    const QModelIndex descr = model.Index_Of_OID(QStringLiteral("1.3.6.1.2.1.1.1.0"));
    // Text values are displayed in quotes, although the object holds them without.
    EXPECT_EQ(descr.siblingAtColumn(SNMP_Object_Tree_Model::Walked_Value).data().toString(), QStringLiteral("\"Linux box\""));
    EXPECT_EQ(descr.siblingAtColumn(SNMP_Object_Tree_Model::Walked_Type).data().toString(), QStringLiteral("OCTET STRING"));
}

struct Filter_Case {
    const char* text;
    QStringList shown; // OIDs, depth first
};

TEST(SNMP_Object_Tree_Model, a_filter_keeps_matches_with_their_ancestors_and_what_lies_under_them)
{
    // Each case reaches another part of an object: the value (eth0), the name in any letter case
    // (IFDESCR), the OID, and the module prefix (DISMAN), which can be searched although the name
    // column leaves it out. The last case matches nothing, so not even the branch nodes remain.
    const Filter_Case cases[] = {
        {"eth0", {u"1.3.6.1.2.1"_s, u"1.3.6.1.2.1.2.2.1"_s, u"1.3.6.1.2.1.2.2.1.2"_s, u"1.3.6.1.2.1.2.2.1.2.2"_s}},
        {"IFDESCR", {u"1.3.6.1.2.1"_s, u"1.3.6.1.2.1.2.2.1"_s, u"1.3.6.1.2.1.2.2.1.2"_s, u"1.3.6.1.2.1.2.2.1.2.1"_s, u"1.3.6.1.2.1.2.2.1.2.2"_s}},
        {"1.3.6.1.2.1.1.3", {u"1.3.6.1.2.1"_s, u"1.3.6.1.2.1.1"_s, u"1.3.6.1.2.1.1.3.0"_s}},
        {"DISMAN", {u"1.3.6.1.2.1"_s, u"1.3.6.1.2.1.1"_s, u"1.3.6.1.2.1.1.3.0"_s}},
        {"no such thing", {}},
    };
    SNMP_Object_Tree_Model model(SNMP_Object_Tree_Model::Kind::Walked);
    model.Set_Objects(Agent_Objects());
    for (const Filter_Case& c : cases) {
        model.Set_Filter(QString::fromLatin1(c.text));
        QStringList oids;
        // Trimming removes the indent, after which the first word is the OID, whether or not the
        // node has a name.
        for (const QString& line : Shown(model)) oids << line.trimmed().section(u' ', 0, 0);
        EXPECT_EQ(oids, c.shown) << c.text;
        EXPECT_EQ(Shown(model).size(), c.shown.size()) << c.text;
    }
    model.Set_Filter(QString());
    // Five objects plus four branch nodes: the empty filter brings the whole tree back.
    EXPECT_EQ(Shown(model).size(), 9);
}

TEST(SNMP_Object_Tree_Model, ticking_a_node_ticks_the_objects_the_filter_shows_under_it)
{
    SNMP_Object_Tree_Model model(SNMP_Object_Tree_Model::Kind::Walked);
    model.Set_Objects(Agent_Objects());
    // Looks the index up anew on each call, since a plain QModelIndex must not be kept across a
    // change of filter or a new batch.
    const auto state = [&](const char* oid) {
        return model.Index_Of_OID(QString::fromLatin1(oid)).data(Qt::CheckStateRole).toInt();
    };
    const auto ticked = [&] {
        QStringList oids;
        for (const SNMP_Object& o : model.Ticked()) oids << o.oid;
        return oids;
    };
    model.Set_Filter(QStringLiteral("eth0"));
    // Ticks the table entry, which covers three objects, while the filter shows just one of them.
    // The two hidden ones must stay unticked, or a user would add rows never seen on screen.
    model.setData(model.Index_Of_OID(QStringLiteral("1.3.6.1.2.1.2.2.1")), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("1.3.6.1.2.1.2.2.1.2.2")});
    model.Set_Filter(QString());
    // With the filter gone the column has ifDescr.2 ticked and ifDescr.1 not, hence the partial
    // state, while the system branch was not touched at all.
    EXPECT_EQ(state("1.3.6.1.2.1.2.2.1.2"), Qt::PartiallyChecked);
    EXPECT_EQ(state("1.3.6.1.2.1.2.2.1.2.2"), Qt::Checked);
    EXPECT_EQ(state("1.3.6.1.2.1.1"), Qt::Unchecked);

    model.setData(model.Index_Of_OID(QStringLiteral("1.3.6.1.2.1")), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(model.Ticked_Count(), 5);
    EXPECT_EQ(state("1.3.6.1.2.1"), Qt::Checked);
    // Takes the two system objects out of the five, which leaves three ticked and turns the root
    // from checked to partial.
    model.setData(model.Index_Of_OID(QStringLiteral("1.3.6.1.2.1.1")), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(state("1.3.6.1.2.1"), Qt::PartiallyChecked);
    EXPECT_EQ(ticked().size(), 3);
    // A later batch of the walk keeps the ticks.
    model.Add_Objects({Walked("1.3.6.1.2.1.2.2.1.10.2", "IF-MIB::ifInOctets.2", "Counter32", "9")});
    // The new ifInOctets.2 arrives unticked. The count stays at 3, and the table entry, whose
    // three objects were all ticked until now, drops to partial.
    EXPECT_EQ(ticked().size(), 3);
    EXPECT_EQ(state("1.3.6.1.2.1.2.2.1"), Qt::PartiallyChecked);
}

TEST(SNMP_Object_Tree_Model, an_object_the_converter_cannot_take_is_greyed_with_the_reason_and_never_ticked)
{
    UI_Text_Table texts;
    // 127 characters: the OID itself fits, but a MIB scalar's row gets ".0" after it.
    const QString long_oid = QStringLiteral("1.3.6.1.4.1.20210") + QStringLiteral(".1").repeated(55);
    // 17 characters plus 55 times 2 make 127; with ".0" it would be 129. The assertion stops the
    // test if an edit to the literal moves it off this length.
    ASSERT_EQ(long_oid.size(), 127);
    SNMP_Object long_scalar;
    long_scalar.oid = long_oid;
    long_scalar.name = QStringLiteral("LONG-MIB::deep");
    long_scalar.leaf = true;
    long_scalar.scalar = true;
    // Copied to inherit the leaf and scalar flags; only OID and name differ. Its arc 99999 lies
    // past 65535, while the fine scalar below ends in exactly 65535, the largest arc accepted.
    SNMP_Object high_scalar = long_scalar;
    high_scalar.oid = QStringLiteral("1.3.6.1.4.1.99999.1");
    high_scalar.name = QStringLiteral("HIGH-MIB::high");
    SNMP_Object fine_scalar = long_scalar;
    fine_scalar.oid = QStringLiteral("1.3.6.1.4.1.2021.65535");
    fine_scalar.name = QStringLiteral("FINE-MIB::fine");
    struct Case {
        const char* name;
        SNMP_Object_Tree_Model::Kind kind;
        SNMP_Object object;
        bool refused;
    };
    // Refused cases stand beside accepted ones close to the border, so a limit that is off by one
    // shows up. The kind matters too: a walked OID already has its instance, while a MIB scalar is
    // judged with the ".0" it will get.
    const Case cases[] = {
        {"an index past 65535", SNMP_Object_Tree_Model::Kind::Walked,
         Walked("1.3.6.1.2.1.25.3.2.1.3.196608", "HOST-RESOURCES-MIB::hrDeviceDescr.196608", "OCTET STRING", "cpu"), true},
        {"an index of 65535", SNMP_Object_Tree_Model::Kind::Walked,
         Walked("1.3.6.1.2.1.25.3.2.1.3.65535", "HOST-RESOURCES-MIB::hrDeviceDescr.65535", "OCTET STRING", "cpu"), false},
        {"an enterprise past 65535", SNMP_Object_Tree_Model::Kind::MIB, high_scalar, true},
        {"a scalar whose instance makes the OID too long", SNMP_Object_Tree_Model::Kind::MIB, long_scalar, true},
        {"a scalar that fits", SNMP_Object_Tree_Model::Kind::MIB, fine_scalar, false},
    };
    for (const Case& c : cases) {
        SNMP_Object_Tree_Model model(c.kind);
        model.Set_Texts(&texts);
        // The five ordinary objects are all acceptable, so a refused count of 1 can come only from
        // the object of the case.
        std::vector<SNMP_Object> objects = Agent_Objects();
        objects.push_back(c.object);
        model.Set_Objects(objects);
        const QModelIndex at = model.Index_Of_OID(c.object.oid);
        ASSERT_TRUE(at.isValid()) << c.name;
        EXPECT_EQ(model.Refused_Count(), c.refused ? 1 : 0) << c.name;
        // An accepted object gives no colour of its own and is drawn in the view's normal one.
        EXPECT_EQ(at.data(Qt::ForegroundRole).isValid(), c.refused) << c.name;
        EXPECT_EQ(at.flags().testFlag(Qt::ItemIsUserCheckable), !c.refused) << c.name;
        // The reason is the first line of the tooltip; further lines may follow. The text in the
        // table has a placeholder that is filled in by then, so only the part before its first '%'
        // is compared.
        const QString reason = at.data(Qt::ToolTipRole).toString().section(u'\n', 0, 0);
        EXPECT_EQ(reason.startsWith(texts[Text_OID_Refused_By_Converter].section(u'%', 0, 0)), c.refused)
            << c.name << ": " << reason.toStdString();
        // A refused object gives the same reason to a screen reader, so grey colour and tooltip
        // are not the only signs of it.
        EXPECT_EQ(at.data(Qt::AccessibleDescriptionRole).toString() == reason, c.refused) << c.name;
        // Ticking everything leaves it out.
        model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
        // Six objects in all, five if one is refused. The root still reads fully checked in both
        // cases: a refused object does not count when a parent's state is worked out, else such a
        // branch could never be more than partial.
        EXPECT_EQ(model.Ticked_Count(), c.refused ? 5 : 6) << c.name;
        EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked) << c.name;
    }
}

// Sets up a dialog on a fake walker for an agent that uses version 2. The dialog is declared after
// the texts and the walker, so it is destroyed first, while both still exist.
struct Dialog_Test : ::testing::Test {
    UI_Text_Table texts;
    Fake_Agent_Walker walker;
    std::unique_ptr<Add_From_Agent_Dialog> dialog;
    SNMP_Request current;

    void SetUp() override
    {
        // Done before the dialog is built, so that any caption set during construction already
        // carries its number.
        Name_Every_Text(texts);
        dialog = std::make_unique<Add_From_Agent_Dialog>(texts, &walker);
        current[SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
        current[SNMP_Field::Version] = QStringLiteral("2");
        current[SNMP_Field::Community_String] = QStringLiteral("public");
        current[SNMP_Field::Position] = QStringLiteral("3");
        // Port and timeout are passed beside the row; the walk test finds the same 1161 and 500 in
        // the request that the walker receives.
        dialog->Set_Agent(current, 1161, 500);
    }
    // Finds a child by type and object name. A miss is reported with the name but does not end the
    // test, and null is returned, so callers that use the result directly depend on the name being
    // right.
    template <class T> T* Find(const char* name) const
    {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString Text(const char* label) const { return Find<QLabel>(label)->text(); }
    // The view works on the object model itself with no proxy between, so an index from this model
    // can be used on the view as it is. The reference is const; tests that change ticks go through
    // the view's model() instead.
    const SNMP_Object_Tree_Model& Tree_Model(const char* tree) const
    {
        return *qobject_cast<const SNMP_Object_Tree_Model*>(Find<QTreeView>(tree)->model());
    }
    const SNMP_Object_Tree_Model& Walked_Model() const { return Tree_Model("TV_Agent"); }
    const SNMP_Object_Tree_Model& MIB_Model() const { return Tree_Model("TV_MIB"); }
};

TEST_F(Dialog_Test, walks_the_agent_of_the_current_row_and_keeps_what_was_found_at_the_end)
{
    EXPECT_EQ(Find<QLineEdit>("E_Address")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Find<QLineEdit>("E_Auth_Pass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Find<QLineEdit>("E_Priv_Pass")->echoMode(), QLineEdit::Password);
    // The row asks for version 2, which identifies itself by a community, so there is no user to
    // enter.
    EXPECT_FALSE(Find<QLineEdit>("E_User")->isEnabled());
    // Differs from the "public" in the row on purpose: the walk has to use what the field says
    // now.
    Find<QLineEdit>("E_Community")->setText(QStringLiteral("private"));
    Find<QPushButton>("Btn_Walk")->click();
    ASSERT_EQ(walker.started.size(), 1u);
    const Walk_Request& sent = walker.started[0];
    EXPECT_EQ(sent.agent.agent, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(sent.agent.version, 2);
    EXPECT_EQ(sent.agent.community_or_user, QByteArray("private"));
    EXPECT_EQ(sent.start, QStringLiteral("1.3.6.1.2.1"));
    EXPECT_EQ(sent.port, 1161);
    EXPECT_EQ(sent.timeout_ms, 500);
    EXPECT_FALSE(Find<QPushButton>("Btn_Walk")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("Btn_Stop")->isEnabled());

    const std::vector<SNMP_Object> objects = Agent_Objects();
    // Two batches, of 2 and 3 objects. The label must show the running total of 5 and not the size
    // of the last batch.
    walker.Find({objects.begin(), objects.begin() + 2});
    walker.Find({objects.begin() + 2, objects.end()});
    EXPECT_EQ(Text("L_Found"), Indexed_Text(717) + QStringLiteral("5"));
    walker.End(Walk_End::Loop, QStringLiteral("1.3.6.1.2.1.2.2.1.2.2"));
    EXPECT_EQ(Text("L_End"), Indexed_Text(720) + QStringLiteral("1.3.6.1.2.1.2.2.1.2.2"));
    // A walk that ends in a loop keeps what it found, and the buttons return to the state in which
    // a new walk can start.
    EXPECT_EQ(Walked_Model().Objects().size(), 5u);
    EXPECT_TRUE(Find<QPushButton>("Btn_Walk")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Btn_Stop")->isEnabled());
}

TEST_F(Dialog_Test, each_end_of_a_walk_has_its_line)
{
    // Pairs each end with the number of its line. Loop and a stop by hand are left to the tests
    // around this one.
    const std::pair<Walk_End, int> ends[] = {
        {Walk_End::Done, 718}, {Walk_End::Too_Big, 721}, {Walk_End::Time_Out, 722},
        {Walk_End::Agent_Error, 723}, {Walk_End::Not_Reachable, 724}, {Walk_End::Bad_Start, 725},
    };
    for (const auto& [end, text] : ends) {
        // Each round starts a new walk, which works only because the End of the round before has
        // put the dialog back to idle.
        dialog->Walk();
        walker.End(end, QStringLiteral("why"));
        // The end of the subtree is a sentence of its own; the detail (the agent saying the
        // subtree held nothing) follows it as another.
        const QString apart = end == Walk_End::Done ? QStringLiteral(" ") : QString();
        EXPECT_EQ(Text("L_End"), Indexed_Text(text) + apart + QStringLiteral("why")) << text;
    }
    // An agent that never answered did not stop answering: the line says why it may be silent.
    dialog->Walk();
    // Here the detail is a complete sentence of its own and replaces the usual time-out line
    // instead of being added to it.
    walker.End(Walk_End::Time_Out, Text_Error({}, Text_Walk_No_Answer));
    EXPECT_EQ(Text("L_End"), Indexed_Text(Text_Walk_No_Answer));
}

TEST_F(Dialog_Test, stop_ends_the_walk_at_once_and_keeps_the_objects)
{
    dialog->Walk();
    walker.Find(Agent_Objects());
    Find<QPushButton>("Btn_Stop")->click();
    EXPECT_EQ(walker.stops, 1);
    // No event loop runs between the click and this check, so stopping has to take effect within
    // the click itself.
    EXPECT_FALSE(walker.Running());
    EXPECT_EQ(Text("L_End"), Indexed_Text(719));
    EXPECT_EQ(Walked_Model().Objects().size(), 5u);
    // Leaving the dialog stops a walk still running.
    dialog->Walk();
    // The counter goes from 1 to 2: closing the dialog has to stop the second walk, which would
    // otherwise go on reporting to a dialog that is gone from the screen.
    dialog->reject();
    EXPECT_EQ(walker.stops, 2);
}

TEST_F(Dialog_Test, filter_and_tick_by_keyboard_then_ok_gives_the_rows)
{
    dialog->Walk();
    walker.Find(Agent_Objects());
    walker.End(Walk_End::Done);
    auto* filter = Find<QLineEdit>("E_Agent_Filter");
    Type(filter, QStringLiteral("eth"));
    auto* tree = Find<QTreeView>("TV_Agent");
    EXPECT_EQ(tree->model()->rowCount(), 1);
    // Fetched after typing, because the filter changes what the model shows and an older index
    // might no longer be valid.
    const QModelIndex eth0 = Walked_Model().Index_Of_OID(QStringLiteral("1.3.6.1.2.1.2.2.1.2.2"));
    ASSERT_TRUE(eth0.isValid());
    EXPECT_TRUE(tree->isExpanded(eth0.parent())); // a filter opens what it shows
    tree->setFocus();
    // Space acts on the current item, so this decides which box the key below toggles.
    tree->setCurrentIndex(eth0);
    Key(tree, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(eth0.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(Text("L_Ticked"), Indexed_Text(730) + QStringLiteral("1"));
    EXPECT_FALSE(tree->accessibleName().isEmpty());
    EXPECT_FALSE(filter->accessibleName().isEmpty());

    // A picked row starts from the row passed in: community and position come through unchanged,
    // while OID and mnemonic come from the object. The mnemonic drops the module, so
    // IF-MIB::ifDescr.2 becomes ifDescr.2.
    const std::vector<Picked_Row> rows = dialog->Picked(current);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].row[SNMP_Field::OID], QStringLiteral("1.3.6.1.2.1.2.2.1.2.2"));
    EXPECT_EQ(rows[0].row[SNMP_Field::Community_String], QStringLiteral("public"));
    EXPECT_EQ(rows[0].row[SNMP_Field::Position], QStringLiteral("3"));
    EXPECT_EQ(rows[0].row[SNMP_Field::Mnemonic], QStringLiteral("ifDescr.2"));
    Find<QPushButton>("Btn_OK")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(Dialog_Test, the_mib_tab_reads_the_modules_off_the_gui_thread_and_a_scalar_gets_its_instance)
{
    const Qt::HANDLE gui = QThread::currentThreadId();
    // Starts out as the GUI thread, so the later check for a different thread also fails if the
    // reader was not called at all.
    Qt::HANDLE read_on = gui;
    QStringList read_folders;
    int reads = 0;
    // Runs on another thread and writes to locals of this test. The test looks at them after
    // MIB_Loaded has arrived, when the reader is done with them.
    dialog->Read_MIB = [&](const QStringList& folders) {
        ++reads;
        read_on = QThread::currentThreadId();
        read_folders = folders;
        MIB_Objects mib;
        SNMP_Object system;
        system.oid = QStringLiteral("1.3.6.1.2.1.1");
        system.name = QStringLiteral("SNMPv2-MIB::system");
        SNMP_Object contact;
        contact.oid = QStringLiteral("1.3.6.1.2.1.1.4");
        contact.name = QStringLiteral("SNMPv2-MIB::sysContact");
        contact.syntax = QStringLiteral("DisplayString");
        contact.base_type = QStringLiteral("OCTET STRING");
        contact.access = MIB_Access::Read_Write;
        contact.scalar = true;
        contact.leaf = true;
        contact.size_max = 255;
        // The roots of net-snmp's tree are single arcs.
        SNMP_Object ccitt;
        ccitt.oid = QStringLiteral("0");
        ccitt.name = QStringLiteral("ccitt");
        SNMP_Object iso;
        iso.oid = QStringLiteral("1");
        iso.name = QStringLiteral("iso");
        mib.objects = {ccitt, iso, system, contact};
        // Two kinds of problem: one carries the library's own words, the other a text number with
        // an argument, which has to be put into the dialog's language when shown.
        mib.problems = {Error{{}, 0, 0, QStringLiteral("net-snmp: FOO-MIB: cannot find module")},
                        Text_Error({}, Text_MIB_Module_Missing, {QStringLiteral("BAR-MIB")})};
        MIB_Module_Report vendor;
        vendor.module = QStringLiteral("SW-VNDR-MIB");
        vendor.user_folder = true;
        vendor.missing_imports = {QStringLiteral("SNMPv2-TC")};
        vendor.unknown_syntax = 3;
        mib.modules = {vendor};
        return mib;
    };
    // The numbered texts have no placeholders, so a filled-in module name would not be visible.
    // These get "%1" added to make it part of the result.
    texts.Set(Text_MIB_Module_Missing, Indexed_Text(Text_MIB_Module_Missing) + QStringLiteral(" %1"));
    texts.Set(Text_MIB_Not_Linked, Indexed_Text(Text_MIB_Not_Linked) + QStringLiteral(" %1"));
    // %1 is the module, %2 its missing imports and %3 the addition about unknown syntaxes, so the
    // vendor report becomes "SW-VNDR-MIB <1402> SNMPv2-TC" followed by that addition.
    texts.Set(Text_MIB_Warn_Imports, QStringLiteral("%1 <1402> %2%3"));
    dialog->Set_MIB_Folders({QStringLiteral("/mibs")});
    QEventLoop wait;
    bool loaded = false;
    // Connected before the tab is switched, so the signal cannot be missed. With the loop as
    // context object, the handler runs in the loop's thread and the connection ends with the loop.
    QObject::connect(dialog.get(), &Add_From_Agent_Dialog::MIB_Loaded, &wait, [&] {
        loaded = true;
        wait.quit();
    });
    // Upper bound of ten seconds: the loop then quits with loaded still false, and the assertion
    // after it fails instead of the test hanging.
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    Find<QTabWidget>("Tabs")->setCurrentIndex(1);
    // Read before the event loop gets to run, while the dialog has not yet taken in the result
    // from the other thread.
    EXPECT_EQ(Text("L_MIB_Status"), Indexed_Text(Text_Reading_MIB)) << "still reading";
    wait.exec();
    ASSERT_TRUE(loaded);
    EXPECT_NE(read_on, gui);
    EXPECT_EQ(read_folders, QStringList{QStringLiteral("/mibs")});
    // One line names the module not linked whole; every line of it is behind Details, not in a
    // tooltip taller than the screen.
    EXPECT_EQ(Text("L_MIB_Status"), Indexed_Text(717) + QStringLiteral("4\n") + Indexed_Text(Text_MIB_Not_Linked)
                                        + QStringLiteral(" SW-VNDR-MIB"));
    EXPECT_TRUE(Find<QLabel>("L_MIB_Status")->toolTip().isEmpty());
    auto* details = Find<QPushButton>("Btn_MIB_Details");
    ASSERT_FALSE(details->isHidden());
    EXPECT_EQ(details->text(), Indexed_Text(Text_MIB_Details));
    EXPECT_EQ(details->accessibleDescription(), Indexed_Text(Text_MIB_Details_Description));
    QString shown;
    QString title;
    // Stands in for opening the window, so nothing waits for a user. Title and text are copied
    // here because the window is only known to exist during the call.
    dialog->Show_Details = [&](QDialog& window) {
        title = window.windowTitle();
        shown = window.findChild<QPlainTextEdit*>(QStringLiteral("E_MIB_Details"))->toPlainText();
    };
    details->click();
    EXPECT_EQ(title, Indexed_Text(Text_MIB_Details_Title));
    // The library's words as they stand, our own in the dialog's language.
    EXPECT_EQ(shown, QStringLiteral("SW-VNDR-MIB <1402> SNMPv2-TC") + Indexed_Text(Text_MIB_Warn_Unknown_Syntax_Also)
                         + QStringLiteral("\nnet-snmp: FOO-MIB: cannot find module\n") + Indexed_Text(Text_MIB_Module_Missing)
                         + QStringLiteral(" BAR-MIB"));
    const SNMP_Object_Tree_Model& mib = MIB_Model();
    const QModelIndex contact = mib.Index_Of_OID(QStringLiteral("1.3.6.1.2.1.1.4"));
    EXPECT_EQ(contact.siblingAtColumn(SNMP_Object_Tree_Model::MIB_Access).data().toString(), QStringLiteral("read-write"));
    // The arcs 0 and 1 part at the very top, so ccitt and iso are two roots without a common
    // parent.
    EXPECT_EQ(mib.rowCount(), 2);
    // From sysContact up to system and from there straight to iso: the arcs between have no object
    // and nothing parts at them, so they get no nodes.
    EXPECT_EQ(mib.parent(mib.parent(contact)).data().toString(), QStringLiteral("iso"));
    // The node itself is no object to pick; ticking it ticks its scalar.
    auto* tree = Find<QTreeView>("TV_MIB");
    tree->model()->setData(mib.Index_Of_OID(QStringLiteral("1.3.6.1.2.1.1")), Qt::Checked, Qt::CheckStateRole);
    const std::vector<Picked_Row> rows = dialog->Picked(current);
    ASSERT_EQ(rows.size(), 1u);
    // The MIB gives 1.3.6.1.2.1.1.4 and the row needs the instance, hence the ".0" at the end.
    // With no value read, the byte count below comes from the largest size the syntax allows.
    EXPECT_EQ(rows[0].row[SNMP_Field::OID], QStringLiteral("1.3.6.1.2.1.1.4.0"));
    EXPECT_EQ(rows[0].row[SNMP_Field::Number_Bytes], QStringLiteral("255"));
    // The same folders are not read again.
    Find<QTabWidget>("Tabs")->setCurrentIndex(0);
    Find<QTabWidget>("Tabs")->setCurrentIndex(1);
    EXPECT_EQ(reads, 1);
    EXPECT_NE(Text("L_MIB_Status"), Indexed_Text(Text_Reading_MIB));
}

TEST_F(Dialog_Test, objects_the_converter_cannot_take_are_counted_and_a_walk_stops_at_the_limit_it_names)
{
    // Six is the five ordinary objects plus the refused one: objects the converter cannot take
    // count towards the limit as well.
    dialog->Object_Limit = 6;
    dialog->Walk();
    std::vector<SNMP_Object> objects = Agent_Objects();
    objects.push_back(Walked("1.3.6.1.2.1.25.3.2.1.3.196608", "HOST-RESOURCES-MIB::hrDeviceDescr.196608", "OCTET STRING", "cpu"));
    walker.Find(objects);
    // Exactly at the limit the walk goes on; only an object beyond it stops the walk.
    EXPECT_TRUE(walker.Running());
    EXPECT_TRUE(Text("L_Ticked").contains(Indexed_Text(Text_Objects_Left_Out))) << Text("L_Ticked").toStdString();

    // The batch that passes the limit is cut to it and the walk stops, saying where.
    walker.Find({Walked("1.3.6.1.2.1.25.3.2.1.3.196609", "", "OCTET STRING", "a"),
                 Walked("1.3.6.1.2.1.25.3.2.1.3.196610", "", "OCTET STRING", "b")});
    EXPECT_FALSE(walker.Running());
    // The limit was already full, so both objects of the second batch are cut off.
    EXPECT_EQ(Walked_Model().Objects().size(), 6u);
    EXPECT_EQ(Text("L_End"), Indexed_Text(Text_Walk_Object_Limit));
    // A walk stopped by hand says so, as before.
    dialog->Walk();
    dialog->Stop();
    EXPECT_EQ(Text("L_End"), Indexed_Text(719));
}

TEST_F(Dialog_Test, ok_reads_walked_objects_through_the_mib_objects_as_the_mib_tab_does)
{
    // sysDescr answered with 9 characters; its syntax allows 255.
    dialog->Read_MIB = [](const QStringList&) {
        MIB_Objects mib;
        // Described without an instance, as a MIB does. The walked 1.3.6.1.2.1.1.1.0 has to be
        // matched to it by leaving off its ".0".
        SNMP_Object descr;
        descr.oid = QStringLiteral("1.3.6.1.2.1.1.1");
        descr.name = QStringLiteral("SNMPv2-MIB::sysDescr");
        descr.syntax = QStringLiteral("DisplayString");
        descr.base_type = QStringLiteral("OCTET STRING");
        descr.access = MIB_Access::Read_Only;
        descr.scalar = descr.leaf = true;
        descr.size_max = 255;
        mib.objects = {descr};
        return mib;
    };
    dialog->show();
    dialog->Walk();
    walker.Find(Agent_Objects());
    walker.End(Walk_End::Done);
    const QModelIndex descr = Walked_Model().Index_Of_OID(QStringLiteral("1.3.6.1.2.1.1.1.0"));
    Find<QTreeView>("TV_Agent")->model()->setData(descr, Qt::Checked, Qt::CheckStateRole);
    // OK right away: the modules the walk's end began to read are waited for.
    Find<QPushButton>("Btn_OK")->click();
    // The test runs no event loop of its own after the click, so the click must do all the waiting
    // before the dialog is accepted.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::vector<Picked_Row> rows = dialog->Picked(current);
    ASSERT_EQ(rows.size(), 1u);
    // 255 is the size from the MIB; the 9 characters of "Linux box" would make the field too short
    // for a longer answer. The mnemonic is the MIB's name too, without the ".0" of the walked one.
    EXPECT_EQ(rows[0].row[SNMP_Field::Number_Bytes], QStringLiteral("255"));
    EXPECT_EQ(rows[0].row[SNMP_Field::Mnemonic], QStringLiteral("sysDescr"));
}

} // namespace

// Follows Enter through the dialog: it starts a walk or moves the focus, but must not press OK, as
// a dialog's default button would. The fixture can be used here, outside the unnamed namespace,
// because its names are visible in the rest of the file.
TEST_F(Dialog_Test, enter_walks_from_the_address_goes_to_the_tree_from_a_filter_and_never_adds)
{
    dialog->show();
    // Focus checks such as hasFocus hold only in the active window, so the dialog is made active
    // first.
    QApplication::setActiveWindow(dialog.get());
    auto* address = Find<QLineEdit>("E_Address");
    address->setFocus();
    Key(address, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(dialog->isVisible()) << "Enter in Address";
    ASSERT_EQ(walker.started.size(), 1u) << "Enter in Address walks";
    Key(Find<QLineEdit>("E_Start"), Qt::Key_Return, QStringLiteral("\r"));
    // Enter in the start field is ignored while the first walk is running, so the number of
    // started walks stays at one.
    EXPECT_EQ(walker.started.size(), 1u) << "not again while a walk runs";
    walker.Find(Agent_Objects());
    walker.End(Walk_End::Done);

    auto* filter = Find<QLineEdit>("E_Agent_Filter");
    filter->setFocus();
    Type(filter, QStringLiteral("eth0"));
    Key(filter, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(dialog->isVisible()) << "Enter in Filter";
    auto* tree = Find<QTreeView>("TV_Agent");
    EXPECT_TRUE(tree->hasFocus()) << "Enter in Filter goes to the tree";
    // Moving the focus alone is not enough for the keyboard: there must be a current item for
    // Space and the arrow keys to work from.
    EXPECT_TRUE(tree->currentIndex().isValid());
    Key(tree, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(dialog->isVisible()) << "Enter in the tree";

    // Built by hand because Key sends its events without a modifier. The press alone is enough to
    // accept the dialog.
    QKeyEvent ctrl_enter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
    QApplication::sendEvent(tree, &ctrl_enter);
    EXPECT_FALSE(dialog->isVisible()) << "Ctrl+Enter is OK";
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}
