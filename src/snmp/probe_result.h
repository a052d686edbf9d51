// What one probed row gave: the outcome, the value received and whether it fits the row.
#pragma once

#include "snmp/probe_request.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

enum class Probe_Outcome {
    Answered,
    Time_Out,
    Authentication_Failure,
    Unknown_User,
    No_Such_Object,
    No_Such_Instance,
    Agent_Error,   // the agent's error status, named in the detail
    Not_Reachable, // nothing listens there, no route, or the request could not be sent
    Not_Sent,      // nothing went out: the OID is a name not translated, or the editor's checks refuse the row
};
inline constexpr int Probe_Outcome_Count = 9;

// How the value received disagrees with the row's Type and Num Bytes.
enum class Fit_Problem { None, Text_For_Int, OID_For_Int, Text_Too_Long, Number_Too_Big };

enum class Value_Kind { None, Number, Text, OID, Other };

struct Probe_Value {
    Value_Kind kind = Value_Kind::None;
    QString type;             // the SNMP type, e.g. "INTEGER", "OCTET STRING", "Counter64"
    QString text;             // printable form: an octet string's text or hex bytes, unquoted
    bool negative = false;    // numbers: sign and magnitude, so Counter64 and INTEGER both fit
    uint64_t magnitude = 0;
    qsizetype bytes = 0;      // octet strings: their length
    QByteArray octets;        // octet strings and Opaque: the bytes received, exactly
    bool hex = false;         // shown as hex bytes, as net-snmp's printable rule decides
};

// The value on one line as an engineer reads it: a text quoted with C escapes ("A\nB"), hex bytes
// bare (80 81 FE FF), anything else as it is.
QString Value_Line(const Probe_Value& value);

// Bytes as "80 81 FE FF".
QString Hex_Bytes(const QByteArray& bytes);

struct Probe_Result {
    int table_row = 0;
    Probe_Outcome outcome = Probe_Outcome::Time_Out;
    Error detail;             // the agent's error status, net-snmp's message or a reason of our own; no text when none
    Probe_Value value;
    double round_trip_ms = 0;
    Fit_Problem fit = Fit_Problem::None;
    Probe_Mode mode = Probe_Mode::Get; // a Set or Trap row was read with a GET, nothing written

    bool Fits() const { return outcome == Probe_Outcome::Answered && fit == Fit_Problem::None; }
    // A row not sent has no round trip.
    bool Sent() const { return outcome != Probe_Outcome::Not_Sent; }
};

Fit_Problem Check_Fit(const Probe_Request& request, const Probe_Value& value);

// Whether Num Bytes of `bytes` hold the number (its sign and magnitude) as the device stores it,
// and the fewest that do.
bool Number_Fits(bool negative, uint64_t magnitude, int bytes);
int Least_Bytes_For(bool negative, uint64_t magnitude);

// Stable English names for the command line and JSON: "answered", "time-out", ...
const char* Outcome_Name(Probe_Outcome outcome);
const char* Fit_Name(Fit_Problem fit);
