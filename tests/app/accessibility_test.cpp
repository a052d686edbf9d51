// A screen reader must be able to say what every control of every window is, in the language
// the user chose.
#include "support/find_child.h"
#include "support/request_editor_parts.h"
#include "support/qstring_printer.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "app/tf_about.h"
#include "app/tf_corbalte_firmware.h"
#include "app/tf_new_project.h"
#include "app/tf_open_conf.h"
#include "app/tf_soft_options.h"
#include "editors/tf_par_gen.h"
#include "editors/tf_snmp_manager_access.h"
#include "editors/snmp_table_model.h"
#include "kit/accessible_widgets.h"
#include "kit/clickable_label.h"
#include "snmp/widgets/add_from_agent_dialog.h"
#include "update/widgets/tf_boot.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <map>

namespace {

// The roles a user acts on, and whatever takes the keyboard focus. A clickable label counts as
// well, whatever role it has.
bool Is_Control(const QAccessibleInterface* a)
{
    if (a->state().focusable)
        return true;
    switch (a->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return qobject_cast<const Clickable_Label*>(a->object()) != nullptr;
    }
}

// Names by a path of object names (or child positions), for every control on screen.
using Names = std::map<std::string, QString>;

// Descriptions of the controls of the windows that give each one, beside the names.
Names descriptions;

void Collect(QAccessibleInterface* a, const std::string& path, Names& names)
{
    if (!a || a->state().invisible)
        return;
    if (Is_Control(a)) {
        names[path] = a->text(QAccessible::Name);
        descriptions[path] = a->text(QAccessible::Description);
    }
    // A table's cells are named by their column titles; a list's, a tree's and a choice list's
    // entries by their text.
    if (a->role() == QAccessible::Table || a->role() == QAccessible::ComboBox || a->role() == QAccessible::List
        || a->role() == QAccessible::Tree)
        return;
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* child = a->child(i);
        if (!child)
            continue;
        const QString name = child->object() ? child->object()->objectName() : QString();
        Collect(child, path + "/" + (name.isEmpty() ? std::to_string(i) : name.toStdString()), names);
    }
}

// Every state of the window that shows other controls: each page, each section collapsed.
Names Window_Names(QWidget* window)
{
    Names names;
    window->show();
    QApplication::processEvents();
    const std::string root = window->objectName().toStdString();
    Collect(QAccessible::queryAccessibleInterface(window), root, names);
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            Collect(QAccessible::queryAccessibleInterface(window), root, names);
        }
        pages->setCurrentIndex(0);
    }
    // The find bar, the test results and the clear buttons show only when used.
    if (auto* editor = qobject_cast<TFSNMPManagerAccess*>(window)) {
        Child<QWidget>(*editor, "Find_Bar")->show();
        Child<QWidget>(*editor, "P_Results")->show();
        Child<QLineEdit>(*editor, "E_Find")->setText(QStringLiteral("x"));
        Collect(QAccessible::queryAccessibleInterface(window), root, names);
        Child<QLineEdit>(*editor, "E_Find")->clear();
    }
    if (auto* add = qobject_cast<Add_From_Agent_Dialog*>(window)) {
        for (const char* filter : {"E_Agent_Filter", "E_MIB_Filter"})
            Child<QLineEdit>(*add, filter)->setText(QStringLiteral("x"));
        for (int tab = 0; tab < 2; ++tab) {
            Child<QTabWidget>(*add, "Tabs")->setCurrentIndex(tab);
            Collect(QAccessible::queryAccessibleInterface(window), root, names);
        }
        Child<QTabWidget>(*add, "Tabs")->setCurrentIndex(0);
        for (const char* filter : {"E_Agent_Filter", "E_MIB_Filter"})
            Child<QLineEdit>(*add, filter)->clear();
    }
    if (auto* parameters = qobject_cast<TFParGen*>(window)) {
        Child<QPushButton>(*parameters, "Btn_SNMP_Manager_Collapse")->click();
        Child<QPushButton>(*parameters, "Btn_Modbus_TCP_Slave_Collapse")->click();
        Collect(QAccessible::queryAccessibleInterface(window), root, names);
        Child<QPushButton>(*parameters, "Btn_SNMP_Manager_Expande")->click();
        Child<QPushButton>(*parameters, "Btn_Modbus_TCP_Slave_Expande")->click();
    }
    if (window->parentWidget())
        window->hide();
    return names;
}

struct Program {
    explicit Program(const QString& language)
    {
        for (const char* name : {"English", "Italian"}) {
            const QString file = QString::fromLatin1(name) + QStringLiteral(".lng");
            QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/") + file,
                        QDir(t.ctx->workspace.language_folder).filePath(file));
        }
        QImage flag(16, 16, QImage::Format_RGB32);
        flag.fill(Qt::green);
        flag.save(QDir(t.ctx->workspace.language_folder).filePath(QStringLiteral("DefaultFlag.bmp")), "BMP");
        Application_Settings settings;
        settings.language = language;
        EXPECT_TRUE(Succeeded(Save_Setting(settings, t.ctx->workspace.settings_file)));
        static const bool installed = [] { Install_Accessible_Widgets(); return true; }();
        (void)installed;
        window = std::make_unique<TFCorbalteFirmWare>(*t.ctx);
        window->Create_Dialogs();
        t.Open_New_Project(QStringLiteral("Plant"));
        Child<QLabel>(*window, "LL_Update")->show();
        add_from_agent = std::make_unique<Add_From_Agent_Dialog>(t.ctx->texts, nullptr, window.get());
        add_from_agent->Read_MIB = [](const QStringList&) { return MIB_Objects(); };
    }

    // Language files, flags and the project list give the dialogs something to show.
    Names All_Names()
    {
        Names names;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 window.get(), Child<TFNew_Project>(*window, "FNew_Project"), Child<TFOpenConf>(*window, "FOpenConf"),
                 Child<TFSoftOptions>(*window, "FSoftOptions"), Child<TFParGen>(*window, "FParGen"),
                 Child<TFSNMPManagerAccess>(*window, "FSNMPManagerAccess"), Child<TFBoot>(*window, "TFBoot"),
                 Child<TFAbout>(*window, "FAbout"), static_cast<QWidget*>(add_from_agent.get())})
            names.merge(Window_Names(w));
        return names;
    }

    Test_Context t;
    std::unique_ptr<TFCorbalteFirmWare> window;
    // Made afresh at each opening in the program, so in the language of that moment.
    std::unique_ptr<Add_From_Agent_Dialog> add_from_agent;
};

} // namespace

TEST(Accessibility, grid_cells_say_their_column_their_state_and_never_a_password)
{
    Program program{QStringLiteral("English")};
    auto* editor = Child<TFSNMPManagerAccess>(*program.window, "FSNMPManagerAccess");
    ASSERT_TRUE(editor->FormShow());
    editor->show();
    SNMP_Table_Model& model = Editor_Model(*editor);
    const auto set = [&](int row, SNMP_Field field, const char* text) {
        model.setData(model.index(row, static_cast<int>(field)), QString::fromLatin1(text));
    };
    set(0, SNMP_Field::IP_Address, "127.0.0.1");
    set(0, SNMP_Field::On_Change, "Y");
    set(0, SNMP_Field::On_Command, "N");
    set(0, SNMP_Field::Auth_Pass, "secret");
    auto* table = Child<QTableView>(*editor, "ACG_SNMP");
    QAccessibleTableInterface* grid = QAccessible::queryAccessibleInterface(table)->tableInterface();
    ASSERT_NE(grid, nullptr);
    const auto cell = [&](SNMP_Field field) { return grid->cellAt(0, static_cast<int>(field)); };
    for (const auto& [field, checked] : {std::pair{SNMP_Field::On_Change, true}, std::pair{SNMP_Field::On_Command, false}}) {
        QAccessibleInterface* box = cell(field);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(QAccessible::Name), program.t.ctx->Text(SNMP_Field_Title(static_cast<int>(field))));
        EXPECT_TRUE(box->state().checkable) << SNMP_Field_Name(static_cast<int>(field));
        EXPECT_EQ(box->state().checked, checked) << SNMP_Field_Name(static_cast<int>(field));
    }
    // Only a check box has an action, and it ticks or clears the box as one step to undo.
    QAccessibleInterface* on_change = cell(SNMP_Field::On_Change);
    EXPECT_EQ(on_change->role(), QAccessible::CheckBox);
    ASSERT_NE(on_change->actionInterface(), nullptr);
    EXPECT_EQ(on_change->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    on_change->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Editor_Engine(*editor).Table().rows[0][SNMP_Field::On_Change], QStringLiteral("N"));
    EXPECT_FALSE(on_change->state().checked);
    Editor_Block_Commands(*editor).Undo();
    EXPECT_EQ(Editor_Engine(*editor).Table().rows[0][SNMP_Field::On_Change], QStringLiteral("Y"));
    for (const SNMP_Field plain : {SNMP_Field::IP_Address, SNMP_Field::Auth_Pass}) {
        EXPECT_EQ(cell(plain)->role(), QAccessible::Cell) << SNMP_Field_Name(static_cast<int>(plain));
        EXPECT_EQ(cell(plain)->actionInterface(), nullptr) << SNMP_Field_Name(static_cast<int>(plain));
    }
    EXPECT_EQ(cell(SNMP_Field::Auth_Pass)->text(QAccessible::Name), program.t.ctx->Text(1710));
    EXPECT_EQ(cell(SNMP_Field::Priv_Pass)->text(QAccessible::Name), program.t.ctx->Text(1711));
    // A column's hint is its title's description; the titles follow the corner of the numbering.
    QAccessibleInterface* title = QAccessible::queryAccessibleInterface(table)->child(1 + static_cast<int>(SNMP_Field::Position));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(title->text(QAccessible::Description), program.t.ctx->Text(634));
    editor->hide();
}

TEST(Accessibility, every_control_of_every_window_has_a_name_in_both_languages)
{
    for (const char* language : {"English", "Italian"}) {
        Program program{QString::fromLatin1(language)};
        const Names names = program.All_Names();
        for (const auto& [path, name] : names)
            EXPECT_FALSE(name.trimmed().isEmpty()) << language << ": " << path;
        // The walk reached the controls of every kind that had no name of its own.
        // Every control says what it is for as well; a label's text is what it says. The options'
        // language page and the tab bar's scroll buttons (Qt's own) are left to their makers.
        for (const auto& [path, description] : descriptions) {
            const auto ends_with = [&path](const std::string& end) {
                return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
            };
            const bool exempt = path.find("/L_") != std::string::npos || ends_with("/qt_tabwidget_tabbar")
                                || path.find("/TS_Language/") != std::string::npos || ends_with("ScrollLeftButton")
                                || ends_with("ScrollRightButton");
            if (!exempt) {
                EXPECT_FALSE(description.trimmed().isEmpty()) << language << ": " << path << " has no description";
            }
        }
        // A choice list is named by its label, not by the value it holds ("2").
        const std::string version = "Add_From_Agent/Tabs/qt_tabwidget_stackedwidget/Tab_Agent/CB_Version";
        ASSERT_TRUE(names.count(version)) << language;
        EXPECT_EQ(names.at(version), Label_Name(program.t.ctx->Text(696))) << language;
        EXPECT_EQ(names.count("FSNMPManagerAccess/Find_Bar/E_Find/0"), 1u) << language << ": the find field's clear button";
        EXPECT_EQ(QAccessible::queryAccessibleInterface(program.window.get())->role(), QAccessible::Window) << language;
        for (const char* control : {"FCorbalteFirmWare/Btn_Info", "Add_From_Agent/Tabs/qt_tabwidget_stackedwidget/Tab_Agent/CB_Version",
                                    "Add_From_Agent/Tabs/qt_tabwidget_stackedwidget/Tab_MIB/TV_MIB",
                                    "FSNMPManagerAccess/Table_Results_Split/P_Results/SE_Port", "FParGen/GB_SNMP_Manager/E_IP1_SNMP_Manager",
                                    "FParGen/GB_Modbus_TCP_Slave/Btn_Modbus_TCP_Slave_Expande",
                                    "FSoftOptions/PC_Options/qt_tabwidget_stackedwidget/TS_Language/I_L1",
                                    "FOpenConf/ListBox1", "FSNMPManagerAccess/Table_Results_Split/ACG_SNMP", "TFBoot/P_IP_Address/E_IP4",
                                    "FAbout/Image2"})
            EXPECT_TRUE(names.count(control)) << language << ": " << control;
    }
}

TEST(Accessibility, names_follow_a_language_switch)
{
    Program italian{QStringLiteral("Italian")};
    const Names expected = italian.All_Names();

    Program switched{QStringLiteral("English")};
    const Names english = switched.All_Names();
    switched.t.ctx->settings.language = QStringLiteral("Italian");
    ASSERT_TRUE(Succeeded(Load_Language(switched.t.ctx->texts, switched.t.ctx->settings, switched.t.ctx->workspace.language_folder)));
    switched.window->Change_Language();
    switched.add_from_agent->Set_Lang();
    const Names after = switched.All_Names();

    EXPECT_EQ(after.size(), expected.size());
    for (const auto& [path, name] : expected)
        EXPECT_EQ(after.count(path) ? after.at(path) : QStringLiteral("(missing)"), name) << path;
    // The names a language file gives differ from the English ones, so the check above means something.
    const std::string icon = "FCorbalteFirmWare/Btn_Opz";
    ASSERT_TRUE(english.count(icon)) << "the main window is named";
    EXPECT_NE(english.at(icon), after.at(icon));
    const std::string byte = "FParGen/GB_SNMP_Manager/E_SM2_SNMP_Manager";
    ASSERT_TRUE(after.count(byte));
    EXPECT_EQ(after.at(byte), italian.t.ctx->Text(1232).arg(italian.t.ctx->Text(406).trimmed()).arg(2));
}
