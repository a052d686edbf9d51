// The request editor marks the rows that do not fit the MIB objects, read without holding up the dialog.
#include "support/request_editor_parts.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "editors/mib_row_checks.h"
#include "editors/snmp_table_model.h"
#include "editors/tf_snmp_manager_access.h"
#include "kit/warning_mark.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The source folder comes in from the build, so the tests find the modules wherever they are run.
const QString Fixture_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/fixtures");

// Only the OID, type and byte count differ between rows, as these are what the tests hold against
// the MIB objects.
SNMP_Request Fixture_Row(const char* oid, const char* type, const char* bytes)
{
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    r[SNMP_Field::IP_Address] = QStringLiteral("10.0.0.1");
    r[SNMP_Field::Version] = QStringLiteral("2");
    r[SNMP_Field::Community_String] = QStringLiteral("Vantor");
    r[SNMP_Field::OID] = QString::fromLatin1(oid);
    r[SNMP_Field::Type] = QString::fromLatin1(type);
    r[SNMP_Field::Mode] = QStringLiteral("Get");
    r[SNMP_Field::Number_Bytes] = QString::fromLatin1(bytes);
    return r;
}

// The table is saved but the dialog not yet shown, so each test can first choose whether there is
// a MIB folder.
struct MIB_Marks_Test : ::testing::Test {
    Test_Context t;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    MIB_Marks_Test()
    {
        t.Open_New_Project();
        SNMP_Request_Table table;
        // This row fits its object. The next one names a scalar without the .0 and gives 4 bytes
        // to a Counter64, which needs 8, so it is marked in two cells.
        table.rows[0] = Fixture_Row("1.3.6.1.4.1.59992.1.4.0", "Int", "4");
        table.rows[1] = Fixture_Row("1.3.6.1.4.1.59992.1.1", "Int", "4");
        EXPECT_TRUE(Succeeded(Save_SNMP_Table(table, t.ctx->files.snmp_agent)));
        dialog = std::make_unique<TFSNMPManagerAccess>(*t.ctx);
    }
    ~MIB_Marks_Test() override { dialog->hide(); }

    QModelIndex Index(int row, SNMP_Field field) { return Editor_Model(*dialog).index(row, static_cast<int>(field)); }
    bool Marked(int row, SNMP_Field field)
    {
        // Compares the whole brush and not just its colour; a cell without a background gives an
        // empty variant and is not marked.
        return Index(row, field).data(Qt::BackgroundRole) == QVariant(QBrush(Warning_Mark_Colour));
    }
    // The objects come in through the event loop: until then the dialog goes on without them.
    void Wait_For_Objects()
    {
        auto* checks = dialog->findChild<MIB_Row_Checks*>(QStringLiteral("MIB_Row_Checks"));
        ASSERT_NE(checks, nullptr);
        QEventLoop loop;
        // Must be called after FormShow and before any other event loop runs, or Ready could
        // already have been sent and the wait would end in the failure below.
        QObject::connect(checks, &MIB_Row_Checks::Ready, &loop, &QEventLoop::quit);
        // Ends the wait after a minute, so that a missing signal fails the test and doesn't hang
        // it. With the loop as its context the call is dropped once the loop is gone, so the
        // reference it holds can't outlive it.
        QTimer::singleShot(60000, &loop, [&loop] {
            ADD_FAILURE() << "the MIB objects never came";
            loop.quit();
        });
        loop.exec();
    }
};

// Goes from the first marks to edits that take a mark away, set one, and shorten the table.
TEST_F(MIB_Marks_Test, marks_the_cells_once_the_objects_are_read_and_follows_edits)
{
    // Set before FormShow, the only call here that can start the reading.
    t.ctx->settings.mib_folder = Fixture_MIBs;
    ASSERT_TRUE(dialog->FormShow());
    // The dialog is up before the modules are read.
    EXPECT_FALSE(Marked(1, SNMP_Field::OID));
    Wait_For_Objects();

    EXPECT_FALSE(Marked(0, SNMP_Field::OID));
    EXPECT_FALSE(Marked(0, SNMP_Field::Number_Bytes));
    EXPECT_TRUE(Marked(1, SNMP_Field::OID));
    EXPECT_TRUE(Marked(1, SNMP_Field::Number_Bytes));
    // Only the start is compared, as more text may follow in the hint.
    EXPECT_TRUE(Index(1, SNMP_Field::OID)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("A scalar object has the one instance .0: SW-FIXTURE-MIB::swFixUptime.0")));
    EXPECT_EQ(Index(1, SNMP_Field::Number_Bytes).data(Qt::ToolTipRole).toString(),
              QStringLiteral("SW-FIXTURE-MIB::swFixUptime has the syntax Counter64; it needs Num Bytes of at least 8"));

    // Eight bytes are just enough for a Counter64, so the mark goes with the edit, without reading
    // the modules again.
    Editor_Model(*dialog).setData(Index(1, SNMP_Field::Number_Bytes), QStringLiteral("8"));
    EXPECT_FALSE(Marked(1, SNMP_Field::Number_Bytes));
    Editor_Model(*dialog).setData(Index(0, SNMP_Field::Type), QStringLiteral("String"));
    EXPECT_TRUE(Marked(0, SNMP_Field::Type));
    // A row past the table's end is not saved, so not checked.
    Editor_Model(*dialog).setData(Index(0, SNMP_Field::IP_Address), QString());
    // Without its address row 0 no longer counts as a request, so the table ends before row 1.
    EXPECT_FALSE(Marked(1, SNMP_Field::OID));
    EXPECT_FALSE(Index(1, SNMP_Field::OID).data(Qt::ToolTipRole).toString().contains(QLatin1String("scalar")));
}

// Row 1 is the row that gets marked when the modules are there, so it is the one to look at.
TEST_F(MIB_Marks_Test, without_a_mib_folder_marks_nothing)
{
    ASSERT_TRUE(dialog->FormShow());
    // Lets anything already queued arrive; there is no Ready to wait for.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Marked(1, SNMP_Field::OID));
    EXPECT_FALSE(Marked(1, SNMP_Field::Number_Bytes));
}

} // namespace
