// The compiler's own reading of SNMP_Agent.xml: enabled rows become request records and pooled strings.
#pragma once

#include "compiler/compiler_settings.h"
#include "compiler/configuration_image.h"
#include "workspace/result.h"

#include <QString>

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

// The same for a table in memory: one record per enabled row of its leading run (the rows a save
// writes), read as the file of that table would be.
Read_Requests_Status Read_Requests_From_Table(const SNMP_Request_Table& table, const Compiler_Settings& settings,
                                              Parameter_Block& block, Work_Requests& requests, String_Pool& pool);
