// Turns a project's two files into the configuration image the converter loads.
#pragma once

#include "compiler/compiler_settings.h"
#include "compiler/configuration_image.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QString>
#include <memory>

class UI_Text_Table;
struct SNMP_Request_Table;

// Compiles again and again into the same large buffers (the records, the pool, the image), so a
// repeated compile neither takes fresh pages from the kernel nor copies them. Nothing of one compile
// reaches the next: every byte of the image is written anew. Not to be shared between threads.
class Configuration_Compiler {
public:
    Configuration_Compiler();

    // Reads both files from disk every time; the same files always give the same bytes. The image
    // buffer is reused only when the caller no longer holds the previous result's image.
    // A file that cannot be read or parsed gives its reader's error, with the file and, when the
    // parser found one, the line and column; anything else gives a whole sentence and no file.
    Result<QByteArray> Compile(const QString& par_gen_path, const QString& snmp_agent_path,
                               const Compiler_Settings& settings, const UI_Text_Table& texts);
    // The requests from a table in memory, as the file a save of it writes would give them; the
    // communication parameters from their file (its defaults when there is none).
    Result<QByteArray> Compile(const QString& par_gen_path, const SNMP_Request_Table& table,
                               const Compiler_Settings& settings, const UI_Text_Table& texts);

private:
    // Ready for the requests: the parameters read, the records and the pool empty.
    Result<void> Start(const QString& par_gen_path, Parameter_Block& block);
    // The image from the records and the pool.
    Result<QByteArray> Finish(const Parameter_Block& block, const UI_Text_Table& texts);

    std::unique_ptr<Work_Requests> requests_;
    String_Pool pool_;
    QByteArray image_;
};

// One compile with buffers of its own.
Result<QByteArray> Compile_Configuration(const QString& par_gen_path, const QString& snmp_agent_path,
                                         const Compiler_Settings& settings, const UI_Text_Table& texts);

Result<QByteArray> Compile_Configuration(const QString& par_gen_path, const SNMP_Request_Table& table,
                                         const Compiler_Settings& settings, const UI_Text_Table& texts);

// The sentence a dialog shows for a failed compile: a file that cannot be read is named after the
// words that say the configuration was not compiled.
QString Compile_Error_Sentence(const Error& error, const UI_Text_Table& texts);

// Writes the image atomically, creating a missing bin folder. A failure names the file or the folder
// that could not be written, with the system's description.
// With a project folder the image and its folder are written only where their links lead inside
// it, so a project received from someone else cannot aim a compile at another file; without one
// (a file the user named himself) the path is taken as it stands.
Result<void> Write_Image(const QByteArray& image, const QString& path, const QString& project_folder);
