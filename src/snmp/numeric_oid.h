// The one reading of an OID written in numbers, for everything that goes to net-snmp: the probe's
// requests, the MIB look-ups, the editor's and the command line's choice between a name and numbers.
#pragma once

#include "workspace/result.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

// net-snmp's MAX_OID_LEN.
inline constexpr int Numeric_OID_Max_Parts = 128;

struct Numeric_OID {
    bool numbers = false;         // the text holds only digits and dots: numbers, not a name
    std::vector<uint32_t> parts;  // when it reads
    std::optional<Error> error;   // why the text makes no OID in numbers; none when it does
    bool ok() const { return numbers && !error; }
    QString Text() const;         // "1.3.6.1"
};

// "1.3.6.1" or ".1.3.6.1", trimmed: at least two numbers, each below 2^32, at most 128 of them.
// A text with any other character is a name: `numbers` is false and `error` says so.
Numeric_OID Read_Numeric_OID(QStringView text);
