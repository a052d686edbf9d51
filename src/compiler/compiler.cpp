#include "compiler/compiler.h"

#include "compiler/read_parameters.h"
#include "compiler/read_requests.h"
#include "compiler/compiler_texts.h"
#include "format/snmp_request_table.h"
#include "workspace/atomic_file.h"
#include "workspace/contained_path.h"
#include "workspace/file_texts.h"
#include "workspace/ui_text_table.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <memory>
#include <system_error>

Configuration_Compiler::Configuration_Compiler()
    : requests_(std::make_unique<Work_Requests>())
{
}

Result<void> Configuration_Compiler::Start(const QString& par_gen_path, Parameter_Block& block)
{
    String_Pool& pool = pool_;
    pool.strings.clear();
    pool.index_of.clear();
    pool.bytes = 0;
    pool.strings.reserve(String_Fields * Request_Records);
    pool.index_of.reserve(String_Fields * Request_Records);
    Set_Image_Defaults(block);
    Clear_Requests(*requests_);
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
    const int block_offset = Build_Request_Area(image_, block.first_request_address, 0, *requests_, pool_);
    const int length = Build_Parameter_Block(image_, block_offset, block);
    image_.truncate(length);
    return image_;
}

Result<QByteArray> Configuration_Compiler::Compile(const QString& par_gen_path, const QString& snmp_agent_path,
                                                   const Compiler_Settings& settings, const UI_Text_Table& texts)
{
    Parameter_Block block;
    if (const Result<void> started = Start(par_gen_path, block); !started)
        return started.error();
    const Result<Read_Requests_Status> read = Read_Requests_For_Image(snmp_agent_path, settings, block, *requests_, pool_);
    if (!read)
        return read.error();
    switch (*read) {
    case Read_Requests_Status::Done:
        break;
    case Read_Requests_Status::Too_Many_Requests:
        return Error{{}, 0, 0, texts[Text_Too_Many_Requests] + QString::number(Request_Records) + texts[Text_In_File]
                                   + snmp_agent_path};
    }
    return Finish(block, texts);
}

Result<QByteArray> Configuration_Compiler::Compile(const QString& par_gen_path, const SNMP_Request_Table& table,
                                                   const Compiler_Settings& settings, const UI_Text_Table& texts)
{
    Parameter_Block block;
    if (const Result<void> started = Start(par_gen_path, block); !started)
        return started.error();
    static_assert(SNMP_Table_Rows <= Request_Records, "a table never holds more requests than the image");
    Read_Requests_From_Table(table, settings, block, *requests_, pool_);
    return Finish(block, texts);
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
    if (error.file.isEmpty())
        return error.text;
    return texts[Text_Unreadable_File] + Error_Sentence(error, texts);
}

Result<void> Write_Image(const QByteArray& image, const QString& path, const QString& project_folder)
{
    if (image.isEmpty())
        return Text_Error(path, Text_No_Image_To_Write);
    const auto not_created = [](const QString& folder, const std::error_code& ec) {
        return Result<void>(Error{folder, 0, 0, QString::fromLocal8Bit(ec.message())});
    };
    if (project_folder.isEmpty()) {
        const QString folder = QFileInfo(path).absolutePath();
        std::error_code ec;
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
        std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(*bin).toStdString()), ec);
        if (ec)
            return not_created(*bin, ec);
    }
    return Write_File_Inside(project_folder, path, image);
}
