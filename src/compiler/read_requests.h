// The compiler's own reading of SNMP_Agent.xml: enabled rows become request records and pooled strings.
#pragma once

#include "compiler/compiler_settings.h"
#include "compiler/configuration_image.h"
#include "workspace/result.h"
#include "workspace/xml_file.h"

#include <QString>
#include <memory>

struct SNMP_Request_Table;

// Adds the text unless an equal one (exact, case-sensitive) is there; returns its index, from 1.
int Pool_String(String_Pool& pool, const QString& text);

enum class Read_Requests_Status {
    Done,
    Too_Many_Requests, // more enabled rows than request records
};

// Sets the request count to 0 and the first request address, then, when the file exists, fills one
// record per enabled row (records must be cleared before) and pools their strings. Fails when the
// file cannot be parsed.
Result<Read_Requests_Status> Read_Requests_For_Image(const QString& snmp_agent_path, const Compiler_Settings& settings,
                                                     Parameter_Block& block, Work_Requests& requests,
                                                     String_Pool& pool);

// The reader Read_Requests_For_Image tells the file's events to, for a caller that reads the file
// for other readers too: the request count is set to 0 and the first request address now, and the
// records are filled as the events come. Status() is valid only once the file was read without fault.
class Image_Request_Reader : public Xml_Events {
public:
    virtual ~Image_Request_Reader() = default;
    virtual Read_Requests_Status Status() const = 0;
    // A comment or processing instruction came first, so it is the root and no row was read.
    virtual bool First_Node_Not_Root() const = 0;
};
std::unique_ptr<Image_Request_Reader> Request_Reader_For_Image(const Compiler_Settings& settings, Parameter_Block& block,
                                                         Work_Requests& requests, String_Pool& pool);

// The same for a table in memory: one record per enabled row of its leading run (the rows a save
// writes), read as the file of that table would be.
Read_Requests_Status Read_Requests_From_Table(const SNMP_Request_Table& table, const Compiler_Settings& settings,
                                              Parameter_Block& block, Work_Requests& requests, String_Pool& pool);
