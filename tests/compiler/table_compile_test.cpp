// The compiler reads the project's file straight from the parser's bytes for speed, and a table in
// memory through the typed readers; both must give the device the same image.
#include "compiler/compiler_fixture.h"

#include "format/snmp_reading.h"
#include "format/snmp_request_table.h"
#include "workspace/atomic_file.h"

#include <memory>

namespace {

// Every field the compiler reads: version 3 with both passwords, so that each one counts.
SNMP_Request Full_Row(int n)
{
    SNMP_Request r;
    r[Enable] = QStringLiteral("Y");
    r[IP_Address] = QStringLiteral("10.0.%1.1").arg(n);
    r[Version] = QStringLiteral("3");
    r[Community_String] = QStringLiteral("public");
    r[OID] = QStringLiteral("1.3.6.1.2.1.1.%1").arg(n);
    r[Type] = QStringLiteral("Int");
    r[Mode] = QStringLiteral("Get");
    r[On_Change] = r[On_Command] = r[On_Timer] = r[Cancel] = QStringLiteral("N");
    r[Time] = QStringLiteral("500");
    r[Position] = QString::number(n);
    r[Number_Bytes] = QStringLiteral("2");
    r[ConvertFrom] = QStringLiteral("None");
    r[User] = QStringLiteral("user%1").arg(n);
    r[Auth_Pass] = QStringLiteral("auth%1").arg(n);
    r[Priv_Pass] = QStringLiteral("priv%1").arg(n);
    r[Security_Level] = QStringLiteral("Auth Priv");
    r[Auth_Mode] = QStringLiteral("MD5");
    r[Priv_Mode] = QStringLiteral("DES");
    return r;
}

} // namespace

TEST(Compile_Table, the_byte_reader_of_the_file_and_the_typed_readers_give_the_same_image)
{
    struct Case {
        SNMP_Field field;
        const char* text;
    };
    const Case cases[] = {
        {Enable, "Y"},           {Enable, " y\t"},        {Enable, "yes"},        {Enable, ""},
        {Enable, "\xC3\xBF"},    {On_Change, "y"},        {On_Command, " Y"},     {On_Timer, "Y "},
        {On_Timer, "2"},         {Cancel, "x"},           {Cancel, "Y"},          {Type, "int"},
        {Type, "INT "},          {Type, "\xC4\xB1nt"},    {Type, "Float"},        {Mode, "get"},
        {Mode, " Get"},          {Mode, "sEt"},           {Mode, "Trap"},         {Mode, ""},
        {Version, "1"},          {Version, "2"},          {Version, "v2c"},       {Version, "SNMPv3"},
        {Version, "7"},          {Version, "0"},          {Version, ""},          {Version, " 2"},
        {ConvertFrom, " float * 10 "},                    {ConvertFrom, "Float*10"}, {ConvertFrom, "FLOAT * 100"},
        {Security_Level, "auth nopriv"},                  {Security_Level, ""},   {Security_Level, "NoAuth NoPriv"},
        {Auth_Mode, "sha"},      {Auth_Mode, ""},         {Priv_Mode, " aes"},    {Priv_Mode, "3DES"},
        {Time, "x"},             {Position, "70000"},     {Number_Bytes, "300"},  {Community_String, "\xC3\xA9t\xC3\xA9"},
    };
    auto table = std::make_unique<SNMP_Request_Table>();
    int enabled = 0;
    int n = 0;
    for (const Case& c : cases) {
        SNMP_Request& row = table->rows[static_cast<size_t>(n)];
        row = Full_Row(n++);
        row.field[static_cast<size_t>(c.field)] = QString::fromUtf8(c.text);
        enabled += Is_Enabled(row) ? 1 : 0;
    }

    Compiler_Project project;
    QString error;
    ASSERT_TRUE(Write_File_Atomically(project.Snmp_Agent(), SNMP_Table_Bytes(*table), &error)) << error.toStdString();
    const Compile_Result from_file = project.Compile();
    const Compile_Result from_table = Compile_Configuration(project.Par_Gen(), *table, project.settings, project.texts);
    ASSERT_TRUE(from_file.ok()) << from_file.error.toStdString();
    ASSERT_TRUE(from_table.ok()) << from_table.error.toStdString();
    EXPECT_EQ(U32_At(from_table.image, Block(Request_Count_Offset)), static_cast<uint32_t>(enabled));
    ASSERT_EQ(from_file.image.size(), from_table.image.size());
    for (int k = 0; k < enabled; ++k)
        EXPECT_EQ(from_file.image.mid(Record(k), Request_Record_Size), from_table.image.mid(Record(k), Request_Record_Size))
            << "record " << k;
    EXPECT_TRUE(from_file.image == from_table.image);
}

TEST(Compile_Table, a_table_compiles_only_its_leading_run_as_a_save_would)
{
    auto table = std::make_unique<SNMP_Request_Table>();
    table->rows[0] = Full_Row(0);
    table->rows[2] = Full_Row(2);
    Compiler_Project project;
    const Compile_Result compiled = Compile_Configuration(project.Par_Gen(), *table, project.settings, project.texts);
    ASSERT_TRUE(compiled.ok());
    EXPECT_EQ(U32_At(compiled.image, Block(Request_Count_Offset)), 1u);
}
