// A project recovered from a configuration image: the two files whose compile gives the image
// byte for byte. An image keeps no disabled row, no Mnemonic and no text as it was typed.
#pragma once

#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QString>
#include <memory>

class UI_Text_Table;

struct Unpacked_Project {
    Communication_Parameters parameters;
    std::shared_ptr<SNMP_Request_Table> table;
    int requests = 0;
    QByteArray par_gen;    // the bytes of ParGen.xml
    QByteArray snmp_agent; // the bytes of SNMP_Agent.xml
};

// The files, proven by compiling them. Refused with the reason: an image that is not valid, and
// one that no project gives exactly (a value the compiler never writes, a text XML cannot hold).
Result<Unpacked_Project> Unpack_Image(const QByteArray& image, const UI_Text_Table& texts);

// Creates `folder` (which must not exist) with its bin folder and the two files. Nothing is
// left behind when a step fails.
Result<void> Write_Unpacked_Project(const Unpacked_Project& project, const QString& folder);

// The two files into an existing project folder (one just created for them), each replaced whole.
Result<void> Write_Unpacked_Files(const Unpacked_Project& project, const QString& folder);
