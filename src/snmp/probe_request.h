// What the probe sends: the image's request records read back, each with the table row it came from.
#pragma once

#include "compiler/compiler_settings.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class UI_Text_Table;
struct Image_Dump;
struct SNMP_Request_Table;

enum class Probe_Security { No_Auth_No_Priv, Auth_No_Priv, Auth_Priv };
enum class Probe_Auth { None, MD5, SHA };
enum class Probe_Priv { None, DES, AES };
enum class Probe_Mode : uint8_t { Get = 0, Set = 1, Trap = 2 };

struct Probe_Request {
    int table_row = 0;            // index into SNMP_Request_Table::rows: table row 1 is 0
    QString agent;                // dotted IPv4, as the record holds it
    int version = 1;              // 1, 2 or 3
    QByteArray community_or_user; // the image's bytes, as the converter sends them
    QByteArray auth_pass;
    QByteArray priv_pass;
    Probe_Security security = Probe_Security::No_Auth_No_Priv;
    Probe_Auth auth = Probe_Auth::None;
    Probe_Priv priv = Probe_Priv::None;
    QByteArray oid;
    bool int_type = false;
    int number_bytes = 0;
    Probe_Mode mode = Probe_Mode::Get;
    // The message of the editor's check that refuses the row: such a row is not sent.
    QString refusal;

    bool operator==(const Probe_Request&) const = default;
};

// Reads the requests of a decoded image back. Records are the enabled rows of the table's leading
// run, compacted; record k is given the table row it was compiled from.
Result<std::vector<Probe_Request>> Probe_Requests_From_Image(const Image_Dump& dump, const SNMP_Request_Table& table);

// Each request whose row the editor's checks refuse is given the check's message as its refusal:
// the converter is never sent such a row, so neither is the agent.
// Compiles the table as the editor holds it (saved or not) with the compiler's default credentials,
// without writing anything into the project, and reads the requests back from the image. Reads no
// file, so an error is a sentence naming none.
Result<std::vector<Probe_Request>> Build_Probe_Requests(const SNMP_Request_Table& table, const Compiler_Settings& settings,
                                                        const UI_Text_Table& texts);

// The same for a project on disk, compiling its files as they stand with the compiler settings file.
// A file that cannot be read gives its reader's error, with the line and column when known.
Result<std::vector<Probe_Request>> Build_Probe_Requests_For_Project(const QString& project_folder,
                                                                    const QString& compiler_settings_file,
                                                                    const UI_Text_Table& texts);
