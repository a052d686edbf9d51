/*
 * Drives a compile in stages: the buffers are cleared, parameters and requests are filled in, and
 * Finish() lays both out as image bytes. With files, Begin() prepares a reader that fills the
 * records from XML events, and End() adds the parameters and reports a failed reading. With a
 * table in memory, Start() takes the place of Begin() and the requests come straight from the
 * table. Both ways work on the same member records, pool and block, so one compile has to finish
 * before the next starts. Write_Image() is a separate step that puts the finished bytes on disk.
 */
#include "compiler/compiler.h"

#include "compiler/read_parameters.h"
#include "compiler/read_requests.h"
#include "format/snmp_request_table.h"
#include "workspace/atomic_file.h"
#include "workspace/contained_path.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/xml_file.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <memory>
#include <system_error>

Configuration_Compiler::Configuration_Compiler()
    : requests_(std::make_unique<Work_Requests>())
{
}

Configuration_Compiler::~Configuration_Compiler() = default;

// The byte count goes back to zero together with the strings because Finish() compares it with
// String_Room: a count left over would refuse an image that fits.
void Configuration_Compiler::Clear()
{
    String_Pool& pool = pool_;
    pool.strings.clear();
    pool.index_of.clear();
    pool.bytes = 0;
    // Room for String_Fields strings in each of Request_Records records, so filling up to that
    // number needs no regrowth.
    pool.strings.reserve(String_Fields * Request_Records);
    pool.index_of.reserve(String_Fields * Request_Records);
    Clear_Requests(*requests_);
}

Result<void> Configuration_Compiler::Start(const QString& par_gen_path, Parameter_Block& block)
{
    // The defaults go in before the file is read, so a project without ParGen.xml keeps them.
    Clear();
    Set_Image_Defaults(block);
    return Read_Parameters_For_Image(par_gen_path, block);
}

Result<QByteArray> Configuration_Compiler::Finish(const Parameter_Block& block, const UI_Text_Table& texts)
{
    // Strings past the request area would push the parameter block away from the address the
    // converter reads it at, so such an image is never built.
    if (pool_.bytes > String_Room)
        return Error{{}, 0, 0, texts[Text_Strings_Too_Long] + QString::number(pool_.bytes) + texts[Text_Bytes_Available]
                                   + QString::number(String_Room)};

    // A buffer still shared with an earlier result stays with that result.
    if (!image_.isDetached())
        image_ = QByteArray(Image_Size, Qt::Uninitialized);
    // The order is fixed: the request area yields the offset of the parameter block, and the
    // parameter block yields the final length the buffer is cut to.
    const int block_offset = Build_Request_Area(image_, block.first_request_address, 0, *requests_, pool_);
    const int length = Build_Parameter_Block(image_, block_offset, block);
    image_.truncate(length);
    return image_;
}

void Configuration_Compiler::Begin(const Compiler_Settings& settings)
{
    Clear();
    block_ = Parameter_Block();
    Set_Image_Defaults(block_);
    // The reader is handed the block, the records and the pool, so it is made only after all three
    // are reset.
    request_events_ = Request_Reader_For_Image(settings, block_, *requests_, pool_);
    // Reset here so that an End() that fails early does not leave the answer of the previous
    // project.
    first_node_not_root_ = false;
}

// Valid only between Begin() and End(): End() moves the reader out and leaves the pointer null.
Xml_Events& Configuration_Compiler::Request_Events()
{
    return *request_events_;
}

Result<QByteArray> Configuration_Compiler::End(const Result<void>& par_gen_read, const pugi::xml_document* par_gen,
                                               const Result<void>& snmp_agent_read, const QString& snmp_agent_path,
                                               const UI_Text_Table& texts)
{
    // Held in a local, the reader is freed on every return below, so each End() needs a Begin() of
    // its own.
    const std::unique_ptr<Image_Request_Reader> events = std::move(request_events_);
    if (!par_gen_read) {
        // The request events may have been delivered before this fault is reported, so the count
        // is zeroed for Request_Count().
        block_.request_count = 0;
        return par_gen_read.error();
    }
    // Without a file the block keeps the defaults Begin() set.
    if (par_gen)
        Read_Parameters_For_Image(*par_gen, block_);
    if (!snmp_agent_read) {
        block_.request_count = 0;
        return snmp_agent_read.error();
    }
    first_node_not_root_ = events->First_Node_Not_Root();
    switch (events->Status()) {
    case Read_Requests_Status::Done:
        break;
    case Read_Requests_Status::Too_Many_Requests:
        return Error{{}, 0, 0, texts[Text_Too_Many_Requests] + QString::number(Request_Records) + texts[Text_In_File]
                                   + snmp_agent_path};
    }
    return Finish(block_, texts);
}

Result<QByteArray> Configuration_Compiler::Compile(const QString& par_gen_path, const QString& snmp_agent_path,
                                                   const Compiler_Settings& settings, const UI_Text_Table& texts)
{
    Begin(settings);
    const bool has_par_gen = QFileInfo::exists(par_gen_path);
    pugi::xml_document par_gen;
    // A missing file counts as a successful reading; the null document passed to End() is what
    // tells it apart.
    const Result<void> par_gen_read = has_par_gen ? Load_Xml_File(par_gen_path, par_gen) : Result<void>();
    // A fault in ParGen.xml is told first; the requests are not read then.
    const Result<void> snmp_agent_read = !par_gen_read || !QFileInfo::exists(snmp_agent_path)
        ? Result<void>()
        : Read_Xml_File_Events(snmp_agent_path, Request_Events());
    return End(par_gen_read, has_par_gen ? &par_gen : nullptr, snmp_agent_read, snmp_agent_path, texts);
}

Result<QByteArray> Configuration_Compiler::Compile(const QString& par_gen_path, const SNMP_Request_Table& table,
                                                   const Compiler_Settings& settings, const UI_Text_Table& texts)
{
    // The member block is used rather than a local one because Request_Count() reads it after the
    // compile.
    block_ = Parameter_Block();
    if (const Result<void> started = Start(par_gen_path, block_); !started)
        return started.error();
    // This bound is why no check for too many requests follows, unlike in End().
    static_assert(SNMP_Table_Rows <= Request_Records, "a table never holds more requests than the image");
    Read_Requests_From_Table(table, settings, block_, *requests_, pool_);
    return Finish(block_, texts);
}

Result<QByteArray> Compile_Configuration(const QString& par_gen_path, const QString& snmp_agent_path,
                                         const Compiler_Settings& settings, const UI_Text_Table& texts)
{
    Configuration_Compiler compiler;
    return compiler.Compile(par_gen_path, snmp_agent_path, settings, texts);
}

Result<QByteArray> Compile_Configuration(const QString& par_gen_path, const SNMP_Request_Table& table,
                                         const Compiler_Settings& settings, const UI_Text_Table& texts)
{
    Configuration_Compiler compiler;
    return compiler.Compile(par_gen_path, table, settings, texts);
}

QString Compile_Error_Sentence(const Error& error, const UI_Text_Table& texts)
{
    // An error without a file is already a whole sentence, so it gets no words in front.
    if (error.file.isEmpty())
        return Error_Text(error, texts);
    return texts[Text_Unreadable_File] + Error_Sentence(error, texts);
}

Result<void> Write_Image(const QByteArray& image, const QString& path, const QString& project_folder)
{
    // Refused before any folder is created, so an empty image leaves the disk untouched.
    if (image.isEmpty())
        return Text_Error(path, Text_No_Image_To_Write);
    const auto not_created = [](const QString& folder, const std::error_code& ec) {
        return Result<void>(Error{folder, 0, 0, QString::fromLocal8Bit(ec.message())});
    };
    if (project_folder.isEmpty()) {
        const QString folder = QFileInfo(path).absolutePath();
        std::error_code ec;
        // Creates every missing level; with an error_code a failure is returned instead of thrown,
        // and a folder that already exists is no error.
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), ec);
        if (ec)
            return not_created(folder, ec);
        return Write_File_Atomically(path, image);
    }
    // The bin folder may itself be a link; it is created only where it really leads.
    const Result<QString> bin = Resolve_Inside(project_folder, QFileInfo(path).path());
    if (!bin)
        return bin.error();
    if (!QFileInfo(*bin).exists()) {
        std::error_code ec;
        // Creates the last level only: a missing parent makes this fail instead of being created
        // too.
        std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(*bin).toStdString()), ec);
        if (ec)
            return not_created(*bin, ec);
    }
    return Write_File_Inside(project_folder, path, image);
}
