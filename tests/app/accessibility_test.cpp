// A screen reader must be able to say what every control of every window is, in the language
// the user chose.
#include "support/find_child.h"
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
#include "kit/clickable_label.h"
#include "update/widgets/tf_boot.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

// The roles a user acts on. A clickable label counts as well, whatever role it has.
bool Is_Control(const QAccessibleInterface* a)
{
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

void Collect(QAccessibleInterface* a, const std::string& path, Names& names)
{
    if (!a || a->state().invisible)
        return;
    if (Is_Control(a))
        names[path] = a->text(QAccessible::Name);
    // A table's cells are named by their column titles; a choice list's entries by their text.
    if (a->role() == QAccessible::Table || a->role() == QAccessible::ComboBox)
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
        window = std::make_unique<TFCorbalteFirmWare>(*t.ctx);
        window->Create_Dialogs();
        t.Open_New_Project(QStringLiteral("Plant"));
        Child<QLabel>(*window, "LL_Update")->show();
    }

    // Language files, flags and the project list give the dialogs something to show.
    Names All_Names()
    {
        Names names;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 window.get(), Child<TFNew_Project>(*window, "FNew_Project"), Child<TFOpenConf>(*window, "FOpenConf"),
                 Child<TFSoftOptions>(*window, "FSoftOptions"), Child<TFParGen>(*window, "FParGen"),
                 Child<TFSNMPManagerAccess>(*window, "FSNMPManagerAccess"), Child<TFBoot>(*window, "TFBoot"),
                 Child<TFAbout>(*window, "FAbout")})
            names.merge(Window_Names(w));
        return names;
    }

    Test_Context t;
    std::unique_ptr<TFCorbalteFirmWare> window;
};

} // namespace

TEST(Accessibility, every_control_of_every_window_has_a_name_in_both_languages)
{
    for (const char* language : {"English", "Italian"}) {
        Program program{QString::fromLatin1(language)};
        const Names names = program.All_Names();
        for (const auto& [path, name] : names)
            EXPECT_FALSE(name.trimmed().isEmpty()) << language << ": " << path;
        // The walk reached the controls of every kind that had no name of its own.
        for (const char* control : {"FCorbalteFirmWare/Btn_Info", "FParGen/GB_SNMP_Manager/E_IP1_SNMP_Manager",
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
    const Names after = switched.All_Names();

    EXPECT_EQ(after, expected);
    // The names a language file gives differ from the English ones, so the check above means something.
    const std::string icon = "FCorbalteFirmWare/Btn_Opz";
    ASSERT_TRUE(english.count(icon)) << "the main window is named";
    EXPECT_NE(english.at(icon), after.at(icon));
    const std::string byte = "FParGen/GB_SNMP_Manager/E_SM2_SNMP_Manager";
    ASSERT_TRUE(after.count(byte));
    EXPECT_EQ(after.at(byte), italian.t.ctx->Text(1232).arg(italian.t.ctx->Text(406).trimmed()).arg(2));
}
