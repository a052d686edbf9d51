// Turns a project's two files into the configuration image the converter loads.
#pragma once

#include "compiler/compiler_settings.h"
#include "compiler/configuration_image.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QString>
#include <memory>

class UI_Text_Table;
class Xml_Events;
class Image_Request_Reader;
struct SNMP_Request_Table;

namespace pugi {
class xml_document;
}

// Compiles again and again into the same large buffers (the records, the pool, the image), so a
// repeated compile neither takes fresh pages from the kernel nor copies them. Nothing of one compile
// reaches the next: every byte of the image is written anew. Not to be shared between threads.
class Configuration_Compiler {
public:
    Configuration_Compiler();
    ~Configuration_Compiler();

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

    // The same compile in pieces, for a caller that reads both files once for readers of its own too.
    // Begin() readies the records; every event of SNMP_Agent.xml goes to Request_Events() (none when
    // there is no file); End() takes the parsed ParGen.xml (null when there is no file) and how each
    // reading went, and fails as Compile does, a ParGen.xml fault first.
    void Begin(const Compiler_Settings& settings);
    Xml_Events& Request_Events();
    Result<QByteArray> End(const Result<void>& par_gen_read, const pugi::xml_document* par_gen,
                           const Result<void>& snmp_agent_read, const QString& snmp_agent_path,
                           const UI_Text_Table& texts);
    // The requests of the image the last compile built.
    int Request_Count() const { return static_cast<int>(block_.request_count); }
    // Whether the last End() read an SNMP_Agent.xml whose first node is a comment or processing
    // instruction, which the compiler takes as the root: no requests, and the user should know why.
    bool First_Node_Not_Root() const { return first_node_not_root_; }

private:
    // Ready for the requests: the parameters read, the records and the pool empty.
    Result<void> Start(const QString& par_gen_path, Parameter_Block& block);
    // The image from the records and the pool.
    Result<QByteArray> Finish(const Parameter_Block& block, const UI_Text_Table& texts);

    // Clears the pool and the records.
    void Clear();

    std::unique_ptr<Work_Requests> requests_;
    String_Pool pool_;
    QByteArray image_;
    Parameter_Block block_;
    std::unique_ptr<Image_Request_Reader> request_events_;
    bool first_node_not_root_ = false;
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
