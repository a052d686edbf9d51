// The one reading of an OID written in numbers, for everything that goes to net-snmp: the probe's
// requests, the MIB look-ups, the editor's and the command line's choice between a name and numbers.
#pragma once

#include "workspace/result.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// net-snmp's MAX_OID_LEN.
inline constexpr int Numeric_OID_Max_Parts = 128;

struct Numeric_OID {
    std::vector<uint32_t> parts;
    QString Text() const; // "1.3.6.1"
};

// The text, trimmed, holds only digits and dots: numbers, not a name, whether or not they make an OID.
bool Written_In_Numbers(QStringView text);

// "1.3.6.1" or ".1.3.6.1", trimmed: at least two numbers, each below 2^32, at most 128 of them;
// else why the text makes no OID in numbers. A text with any other character is a name, and the
// error says so.
Result<Numeric_OID> Read_Numeric_OID(QStringView text);
