// Reads a configuration image back: every field by name, the strings its requests point at, and
// whether length, layout, addresses and checksum are what the compiler writes.
#pragma once

#include "compiler/configuration_image.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct Dumped_String {
    uint32_t address = 0;
    bool readable = false; // the address points at the start of a terminated string in the string area
    QString text;          // one character per byte
};

struct Dumped_Request {
    int index = 0;
    Work_Request fields;
    std::array<Dumped_String, String_Fields> strings;
};

struct Image_Dump {
    qsizetype length = 0;
    bool length_ok = false;
    bool layout_ok = false;
    bool addresses_ok = false;
    bool checksum_ok = false;
    QStringList problems; // what is wrong, one line each

    // The rest is filled only when the length is right.
    Parameter_Block block;
    QString station_name;
    uint32_t checksum_stored = 0;
    uint32_t checksum_computed = 0;
    std::vector<Dumped_Request> requests; // the used ones

    // Nothing when length, layout, addresses and checksum are what the compiler writes, else the
    // problems in one error, "; " between them.
    Result<void> Verdict() const;
};

Image_Dump Decode_Image(const QByteArray& image);

// Values as dump writes them: an address of the parameter block dotted, a request's agent number as
// its dotted address, a text in quotes with every byte beyond printable ASCII as \xNN.
QString Image_Dotted(const IP_Bytes& ip);
QString Image_Agent_Dotted(uint32_t address);
QString Image_Quoted(const QString& text);

// A field of the parameter block as the dump shows it: numbers in decimal, addresses in hex,
// IPv4 addresses dotted, the station name quoted.
QString Parameter_Field_Text(const Parameter_Field& f, const Image_Dump& d);

// "ON_CHANGE|TIMER|INT|V3|AUTH|SHA"; unknown bits as hex; "-" for none.
QString Flag_Names(uint32_t flags);
QString Conversion_Name(uint8_t code);
QString Mode_Name(uint8_t code);

QString Image_Dump_Text(const Image_Dump& dump);
QByteArray Image_Dump_Json(const Image_Dump& dump);
