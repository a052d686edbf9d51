// The rows the compiler takes from SNMP_Agent.xml against the rows the editor's table holds: the
// compiler reads every element inside the root, the editor stops at the first row without an IP
// Address, so a hand-edited file can send the converter requests no check has seen.
#pragma once

#include "workspace/result.h"
#include "workspace/xml_file.h"

#include <QString>
#include <memory>

class UI_Text_Table;

// Fails, naming the first such row (counted as the editor counts them), when an enabled row lies
// at or after the end of the table. A file that cannot be read passes: its reader says why when the
// project is compiled.
Result<void> Check_Compiled_Rows(const QString& snmp_agent_path, const UI_Text_Table& texts);

// The same check told the events of a file that is read for other readers too; Check() is valid only
// once the file was read without fault.
class Compiled_Rows_Events : public Xml_Events {
public:
    virtual ~Compiled_Rows_Events() = default;
    virtual Result<void> Check(const QString& snmp_agent_path, const UI_Text_Table& texts) const = 0;
};
std::unique_ptr<Compiled_Rows_Events> Compiled_Rows_Reader();
