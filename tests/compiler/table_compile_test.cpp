// The compiler reads the project's file straight from the parser's bytes for speed, and a table in
// memory through the typed readers; both must give the device the same image.
#include "compiler/compiler_fixture.h"
#include "support/succeeded.h"

#include "format/snmp_reading.h"
#include "format/snmp_request_table.h"
#include "workspace/atomic_file.h"

#include <memory>

namespace {

// Every field the compiler reads: version 3 with both passwords, so that each one counts.
SNMP_Request Full_Row(int n)
{
    // Row n of the table. The number goes into the address, OID, position, user and both
    // passwords, so two records taken in the wrong order can't pass for each other.
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    r[SNMP_Field::IP_Address] = QStringLiteral("10.0.%1.1").arg(n);
    r[SNMP_Field::Version] = QStringLiteral("3");
    r[SNMP_Field::Community_String] = QStringLiteral("public");
    r[SNMP_Field::OID] = QStringLiteral("1.3.6.1.2.1.1.%1").arg(n);
    r[SNMP_Field::Type] = QStringLiteral("Int");
    r[SNMP_Field::Mode] = QStringLiteral("Get");
    // All four start as N, so that a case that puts Y in one of them changes that flag alone.
    r[SNMP_Field::On_Change] = r[SNMP_Field::On_Command] = r[SNMP_Field::On_Timer] = r[SNMP_Field::Cancel] = QStringLiteral("N");
    r[SNMP_Field::Time] = QStringLiteral("500");
    r[SNMP_Field::Position] = QString::number(n);
    r[SNMP_Field::Number_Bytes] = QStringLiteral("2");
    r[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    r[SNMP_Field::User] = QStringLiteral("user%1").arg(n);
    r[SNMP_Field::Auth_Pass] = QStringLiteral("auth%1").arg(n);
    r[SNMP_Field::Priv_Pass] = QStringLiteral("priv%1").arg(n);
    r[SNMP_Field::Security_Level] = QStringLiteral("Auth Priv");
    r[SNMP_Field::Auth_Mode] = QStringLiteral("MD5");
    r[SNMP_Field::Priv_Mode] = QStringLiteral("DES");
    return r;
}

} // namespace

// Builds one table with a row for each case, compiles it once from the saved file and once from
// memory, and compares the two images. The cases hold text that two readers could easily take
// differently, so a rule changed in one reader must be changed in the other too.
TEST(Compile_Table, the_byte_reader_of_the_file_and_the_typed_readers_give_the_same_image)
{
    // One field and the text put there in place of the good one. The text is UTF-8.
    struct Case {
        SNMP_Field field;
        const char* text;
    };
    // Blanks and letter case, empty cells, unknown words, and numbers too large for one byte (300)
    // or two (70000). "\xC3\xBF" is ÿ and "\xC4\xB1" the dotless i: two bytes each in the file but
    // one character in a QString, which is where a reader of bytes and a reader of text could
    // part.
    const Case cases[] = {
        {SNMP_Field::Enable, "Y"},           {SNMP_Field::Enable, " y\t"},        {SNMP_Field::Enable, "yes"},        {SNMP_Field::Enable, ""},
        {SNMP_Field::Enable, "\xC3\xBF"},    {SNMP_Field::On_Change, "y"},        {SNMP_Field::On_Command, " Y"},     {SNMP_Field::On_Timer, "Y "},
        {SNMP_Field::On_Timer, "2"},         {SNMP_Field::Cancel, "x"},           {SNMP_Field::Cancel, "Y"},          {SNMP_Field::Type, "int"},
        {SNMP_Field::Type, "INT "},          {SNMP_Field::Type, "\xC4\xB1nt"},    {SNMP_Field::Type, "Float"},        {SNMP_Field::Mode, "get"},
        {SNMP_Field::Mode, " Get"},          {SNMP_Field::Mode, "sEt"},           {SNMP_Field::Mode, "Trap"},         {SNMP_Field::Mode, ""},
        {SNMP_Field::Version, "1"},          {SNMP_Field::Version, "2"},          {SNMP_Field::Version, "v2c"},       {SNMP_Field::Version, "SNMPv3"},
        {SNMP_Field::Version, "7"},          {SNMP_Field::Version, "0"},          {SNMP_Field::Version, ""},          {SNMP_Field::Version, " 2"},
        {SNMP_Field::ConvertFrom, " float * 10 "},                    {SNMP_Field::ConvertFrom, "Float*10"}, {SNMP_Field::ConvertFrom, "FLOAT * 100"},
        {SNMP_Field::Security_Level, "auth nopriv"},                  {SNMP_Field::Security_Level, ""},   {SNMP_Field::Security_Level, "NoAuth NoPriv"},
        {SNMP_Field::Auth_Mode, "sha"},      {SNMP_Field::Auth_Mode, ""},         {SNMP_Field::Priv_Mode, " aes"},    {SNMP_Field::Priv_Mode, "3DES"},
        {SNMP_Field::Time, "x"},             {SNMP_Field::Position, "70000"},     {SNMP_Field::Number_Bytes, "300"},  {SNMP_Field::Community_String, "\xC3\xA9t\xC3\xA9"},
    };
    auto table = std::make_unique<SNMP_Request_Table>();
    int enabled = 0;
    int n = 0;
    for (const Case& c : cases) {
        // The reference is bound before n++ in the next statement, so case n stands in row n.
        SNMP_Request& row = table->rows[static_cast<size_t>(n)];
        row = Full_Row(n++);
        row.field[static_cast<size_t>(c.field)] = QString::fromUtf8(c.text);
        // Counted by Is_Enabled on the changed row, not written as a number, so new cases can be
        // added without a count to keep up.
        enabled += Is_Enabled(row) ? 1 : 0;
    }

    Compiler_Project project;
    // The file has to be there before Compile() reads it.
    ASSERT_TRUE(Succeeded(Write_File_Atomically(project.Snmp_Agent(), SNMP_Table_Bytes(*table))));
    const Result<QByteArray> from_file = project.Compile();
    // Generator, settings and texts are the project's own, so the way the table comes in is the
    // only difference between the two calls.
    const Result<QByteArray> from_table = Compile_Configuration(project.Par_Gen(), *table, project.settings, project.texts);
    ASSERT_TRUE(from_file) << Error_Line(from_file.error()).toStdString();
    ASSERT_TRUE(from_table) << Error_Line(from_table.error()).toStdString();
    // Two images that lack the same requests would still be equal; the count rules that out.
    EXPECT_EQ(U32_At(*from_table, Block(Request_Count_Offset)), static_cast<uint32_t>(enabled));
    ASSERT_EQ(from_file->size(), from_table->size());
    // Record by record first, so that a failure names the record. k counts enabled requests, so it
    // falls behind the row number after a disabled row.
    for (int k = 0; k < enabled; ++k)
        EXPECT_EQ(from_file->mid(Record(k), Request_Record_Size), from_table->mid(Record(k), Request_Record_Size))
            << "record " << k;
    // This also covers the bytes outside the records. A plain true or false keeps a failure from
    // printing both images.
    EXPECT_TRUE(*from_file == *from_table);
}

// Row 1 stays empty between two good rows, so the leading run is row 0 alone.
TEST(Compile_Table, a_table_compiles_only_its_leading_run_as_a_save_would)
{
    auto table = std::make_unique<SNMP_Request_Table>();
    table->rows[0] = Full_Row(0);
    table->rows[2] = Full_Row(2);
    Compiler_Project project;
    const Result<QByteArray> compiled = Compile_Configuration(project.Par_Gen(), *table, project.settings, project.texts);
    ASSERT_TRUE(compiled);
    // A 2 here would mean that row 2, which a save drops, had still reached the device.
    EXPECT_EQ(U32_At(*compiled, Block(Request_Count_Offset)), 1u);
}
