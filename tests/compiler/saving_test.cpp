// Every file the program writes: a failed write keeps the old file and says why, and project files
// are written only inside their own project, whatever links it holds.
#include "compiler_fixture.h"
#include "support/file_size_limit.h"
#include "support/succeeded.h"

#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"
#include "workspace/application_settings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Save functions run against a file size limit and against symbolic links, with the folders
// compared afterwards. The first test saves each kind of file over known old bytes under a limit
// too small for it. The other two build a fresh Linked_Project per case, replace some of its
// entries by links, save through the usual project paths and then look at the real places on disk.
// Few_Rows supplies the small table that all three tests save.
std::unique_ptr<SNMP_Request_Table> Few_Rows()
{
    auto table = std::make_unique<SNMP_Request_Table>();
    for (int i = 0; i < 3; ++i) {
        table->rows[static_cast<size_t>(i)][SNMP_Field::IP_Address] = QStringLiteral("10.0.0.%1").arg(i + 1);
        table->rows[static_cast<size_t>(i)][SNMP_Field::OID] = QStringLiteral("1.3.6.1");
    }
    return table;
}

} // namespace

TEST(Saving, a_full_disk_keeps_every_old_file_and_says_why)
{
    Compiler_Project p;
    const QByteArray image = p.Image();
    const auto table = Few_Rows();
    // Wraps each save function in the same signature, so one loop can put all of them through the
    // same failure. The lambdas refer to `image`, `table` and `p`, which must outlive the loop.
    const struct {
        const char* file;
        std::function<Result<void>(const QString& path)> save;
    } kinds[] = {
        {"ParGen.xml", [](const QString& path) { return Save_Par_Gen(Communication_Parameters{}, path); }},
        {"SNMP_Agent.xml", [&](const QString& path) { return Save_SNMP_Table(*table, path); }},
        {"Corbalt.xml", [](const QString& path) { return Save_Setting(Application_Settings{}, path); }},
        {"Compiler.xml", [](const QString& path) { return Save_Compiler_Settings(Factory_Compiler_Settings(), path); }},
        {"bin/bank.bin", [&](const QString& path) { return Write_Image(image, path, p.dir.path()); }},
    };
    for (const auto& k : kinds) {
        const QString path = p.dir.filePath(QString::fromLatin1(k.file));
        // The old content names its own file, so a mix-up between two kinds would show as well as
        // a lost file.
        const QByteArray old_bytes = QByteArray("the old ") + k.file + " as it was before the save";
        Write_Test_File(path, old_bytes);
        const QDir folder(QFileInfo(path).path());
        // Hidden and system entries are listed too, so that a temporary file left behind by the
        // failed save shows up in the second listing.
        const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        // Past 16 bytes every write fails, so no kind fits: the first write stops short, the next says why.
        const Limited_Save result = Save_With_File_Size_Limit(16, [&] { return k.save(path); });
        // Checked first, because the outcome fields mean something only if the limited save ran to
        // its end.
        ASSERT_TRUE(result.finished) << k.file;
        EXPECT_FALSE(result.saved) << k.file;
        // The file is named once, as the error's file; the text is the reason alone.
        EXPECT_EQ(QFileInfo(result.error.file).canonicalFilePath(), QFileInfo(path).canonicalFilePath()) << k.file;
        const std::string text = result.error.Text().toStdString();
        // This is the system's own English text for a write past the file size limit, so the check
        // depends on the message language.
        EXPECT_TRUE(result.error.Text().contains(QLatin1String("File too large"))) << k.file << ": " << text;
        EXPECT_FALSE(result.error.Text().contains(QFileInfo(path).fileName())) << k.file << ": " << text;
        EXPECT_EQ(Read_Test_File(path), old_bytes) << k.file;
        // The same names as before the save: nothing added, nothing removed.
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entries) << k.file;
    }
}

namespace {

// PROJECTS/Plant beside a folder outside every project that holds one file worth protecting.
struct Linked_Project {
    // Must stay the first member: the two paths below are initialised from it in declaration
    // order. Its destructor removes the whole tree, links included.
    QTemporaryDir root;
    QString project = root.filePath(QStringLiteral("PROJECTS/Plant"));
    QString outside = root.filePath(QStringLiteral("outside"));

    Linked_Project()
    {
        // Makes PROJECTS and Plant along the way.
        QDir().mkpath(project + QStringLiteral("/bin"));
        QDir().mkpath(root.filePath(QStringLiteral("PROJECTS/Other")));
        Write_Test_File(outside + QStringLiteral("/victim"), "precious");
    }
    QString At(const char* relative) const { return root.filePath(QString::fromLatin1(relative)); }
    // Replaces whatever stands at `relative` by a link to `target` ("@" stands for the root).
    void Link(const char* relative, const char* target) const
    {
        const QString at = At(relative);
        // One of these two calls applies, depending on whether a folder or a file stands there;
        // with nothing there both do no harm. The place must be free, because QFile::link does not
        // overwrite.
        QDir(at).removeRecursively();
        QFile::remove(at);
        QString to = QString::fromLatin1(target);
        // "@/outside/victim" becomes an absolute path. A target without "@" stays relative, and
        // the system resolves it from the folder that holds the link, not from the root.
        to.replace(QLatin1Char('@'), root.path());
        // The target need not exist, which is how the dangling cases are made. A failed ASSERT
        // leaves only this function; the calling test is marked failed but goes on.
        ASSERT_TRUE(QFile::link(to, at)) << relative;
    }
};

// Selects which save function a refusal case goes through.
enum class Saved_File { Par_Gen, Snmp_Agent, Image };

} // namespace

TEST(Saving, a_link_that_leads_out_of_the_project_is_refused_and_nothing_is_written)
{
    const QByteArray image = Compiler_Project().Image();
    const auto table = Few_Rows();
    // Relative targets count from the link's own folder: from PROJECTS/Plant,
    // "../../outside/new.xml" climbs two levels to the root, while a link in Plant/bin needs
    // three. "../Other" from Plant leads to the neighbouring project, which counts as outside too.
    const struct {
        const char* name;
        Saved_File file;
        // A list, since the chain case needs two links: ParGen.xml leads to hop.xml, still inside
        // the project, and only hop.xml leads out. Checking just the first step would miss it.
        std::vector<std::pair<const char*, const char*>> links; // at, target
    } cases[] = {
        {"ParGen.xml to a file outside", Saved_File::Par_Gen, {{"PROJECTS/Plant/ParGen.xml", "@/outside/victim"}}},
        {"SNMP_Agent.xml to a file outside", Saved_File::Snmp_Agent,
         {{"PROJECTS/Plant/SNMP_Agent.xml", "@/outside/victim"}}},
        {"dangling ParGen.xml", Saved_File::Par_Gen, {{"PROJECTS/Plant/ParGen.xml", "@/outside/new.xml"}}},
        {"dangling SNMP_Agent.xml, relative", Saved_File::Snmp_Agent,
         {{"PROJECTS/Plant/SNMP_Agent.xml", "../../outside/new.xml"}}},
        {"bank.bin to a file outside", Saved_File::Image, {{"PROJECTS/Plant/bin/bank.bin", "@/outside/victim"}}},
        {"dangling bank.bin", Saved_File::Image, {{"PROJECTS/Plant/bin/bank.bin", "@/outside/new.bin"}}},
        {"bank.bin up through ..", Saved_File::Image, {{"PROJECTS/Plant/bin/bank.bin", "../../../outside/victim"}}},
        {"bin to a folder outside", Saved_File::Image, {{"PROJECTS/Plant/bin", "@/outside"}}},
        {"bin to another project", Saved_File::Image, {{"PROJECTS/Plant/bin", "../Other"}}},
        {"bin dangling outside", Saved_File::Image, {{"PROJECTS/Plant/bin", "@/outside/bin"}}},
        {"a chain that ends outside", Saved_File::Par_Gen,
         {{"PROJECTS/Plant/ParGen.xml", "hop.xml"}, {"PROJECTS/Plant/hop.xml", "@/outside/victim"}}},
        {"a link to itself", Saved_File::Par_Gen, {{"PROJECTS/Plant/ParGen.xml", "ParGen.xml"}}},
    };
    for (const auto& c : cases) {
        // A new tree for every case, so links made for one cannot affect the next.
        Linked_Project l;
        for (const auto& [at, target] : c.links)
            l.Link(at, target);
        // Called on the spot, so that one constant result can come from any of the three save
        // functions. Write_Image also takes the project folder, as its file sits one level deeper,
        // in bin.
        const Result<void> saved = [&] {
            if (c.file == Saved_File::Par_Gen)
                return Save_Par_Gen(Communication_Parameters{}, l.project + QStringLiteral("/ParGen.xml"));
            if (c.file == Saved_File::Snmp_Agent)
                return Save_SNMP_Table(*table, l.project + QStringLiteral("/SNMP_Agent.xml"));
            return Write_Image(image, l.project + QStringLiteral("/bin/bank.bin"), l.project);
        }();
        ASSERT_FALSE(saved) << c.name;
        // The error must name a path inside the project, as the caller gave it, and not the place
        // the link leads to. The added slash keeps a sibling whose name merely begins with Plant
        // from matching.
        EXPECT_TRUE(saved.error().file.startsWith(l.project + QLatin1Char('/'))) << c.name << ": "
                                                                                  << Error_Line(saved.error()).toStdString();
        // The victim must be the only entry: the dangling cases would otherwise leave new.xml,
        // new.bin or a bin folder here.
        EXPECT_EQ(QDir(l.outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("victim")}) << c.name;
        EXPECT_EQ(Read_Test_File(l.outside + QStringLiteral("/victim")), "precious") << c.name;
        // Matters for the case where bin links to ../Other, which would put bank.bin into another
        // project.
        EXPECT_TRUE(QDir(l.At("PROJECTS/Other")).isEmpty()) << c.name;
    }
}

TEST(Saving, links_that_stay_inside_the_project_are_followed)
{
    const QByteArray image = Compiler_Project().Image();
    const auto table = Few_Rows();
    // Each case gives the links to make and then, relative to the root, the real place where each
    // of the three files must arrive.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;
        const char* par_gen; // where each file lands
        const char* snmp_agent;
        const char* bank_bin;
    } cases[] = {
        {"the project folder itself is a link", {{"PROJECTS/Plant", "@/elsewhere/Plant"}}, "elsewhere/Plant/ParGen.xml",
         "elsewhere/Plant/SNMP_Agent.xml", "elsewhere/Plant/bin/bank.bin"},
        {"links to files inside",
         {{"PROJECTS/Plant/ParGen.xml", "kept/ParGen.xml"}, {"PROJECTS/Plant/SNMP_Agent.xml", "@/PROJECTS/Plant/kept/t.xml"},
          {"PROJECTS/Plant/bin/bank.bin", "../kept/image.bin"}},
         "PROJECTS/Plant/kept/ParGen.xml", "PROJECTS/Plant/kept/t.xml", "PROJECTS/Plant/kept/image.bin"},
        {"bin to a missing folder inside", {{"PROJECTS/Plant/bin", "build"}}, "PROJECTS/Plant/ParGen.xml",
         "PROJECTS/Plant/SNMP_Agent.xml", "PROJECTS/Plant/build/bank.bin"},
    };
    for (const auto& c : cases) {
        Linked_Project l;
        // Target for the case that links the whole project folder. Both folders are made before
        // the links: afterwards, a path through PROJECTS/Plant would already lead elsewhere.
        QDir().mkpath(l.At("elsewhere/Plant/bin"));
        // Holds the targets of the file links. The folder "build" is deliberately not made, so in
        // the last case Write_Image has to create it behind the bin link.
        QDir().mkpath(l.At("PROJECTS/Plant/kept"));
        for (const auto& [at, target] : c.links)
            l.Link(at, target);
        EXPECT_TRUE(Succeeded(Save_Par_Gen(Communication_Parameters{}, l.project + QStringLiteral("/ParGen.xml")))) << c.name;
        EXPECT_TRUE(Succeeded(Save_SNMP_Table(*table, l.project + QStringLiteral("/SNMP_Agent.xml")))) << c.name;
        EXPECT_TRUE(Succeeded(Write_Image(image, l.project + QStringLiteral("/bin/bank.bin"), l.project))) << c.name;
        // Read from the real place and not through the link, which shows where the bytes went. In
        // the second case that is kept/ParGen.xml.
        EXPECT_EQ(Read_Test_File(l.At(c.par_gen)), Par_Gen_Bytes(Communication_Parameters{})) << c.name;
        EXPECT_EQ(Read_Test_File(l.At(c.snmp_agent)), SNMP_Table_Bytes(*table)) << c.name;
        EXPECT_EQ(Read_Test_File(l.At(c.bank_bin)), image) << c.name;
        // exists() follows links and is false for a dangling one, so the usual project path must
        // still lead to a file after the save.
        EXPECT_TRUE(QFileInfo(l.project + QStringLiteral("/ParGen.xml")).exists()) << c.name;
    }
}
