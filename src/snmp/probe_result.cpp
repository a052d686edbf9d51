/*
 * Judges whether a received value fits its row's Type and Num Bytes, and turns values, outcomes
 * and fit problems into printable text. Check_Fit leaves the size of numbers to Number_Fits, and
 * Least_Bytes_For tries that same test with growing widths, so the two agree. The functions work
 * on their arguments alone and keep no state between calls.
 */
#include "snmp/probe_result.h"

bool Number_Fits(bool negative, uint64_t magnitude, int bytes)
{
    // Must return before the shifts below: moving a 64-bit one by 64 places is undefined.
    if (bytes >= 8)
        return true;
    if (bytes <= 0)
        return magnitude == 0;
    // A negative number needs the signed range; a positive one may use every bit.
    const int bits = 8 * bytes;
    // In one byte -128 fits, as its magnitude 128 equals 1 << 7, and -129 does not.
    if (negative)
        return bits > 0 && magnitude <= (uint64_t{1} << (bits - 1));
    // 255 still fits one byte, 256 needs two.
    return magnitude < (uint64_t{1} << bits);
}

int Least_Bytes_For(bool negative, uint64_t magnitude)
{
    int bytes = 1;
    // Ends at 8 bytes at the latest, where every magnitude is accepted; zero gives 1, the starting
    // width.
    while (!Number_Fits(negative, magnitude, bytes))
        ++bytes;
    return bytes;
}

Fit_Problem Check_Fit(const Probe_Request& request, const Probe_Value& value)
{
    if (request.int_type) {
        if (value.kind == Value_Kind::Text)
            return Fit_Problem::Text_For_Int;
        if (value.kind == Value_Kind::OID)
            return Fit_Problem::OID_For_Int;
        // A value of kind None or Other is not judged against an Int row.
        if (value.kind != Value_Kind::Number)
            return Fit_Problem::None;
        return Number_Fits(value.negative, value.magnitude, request.number_bytes) ? Fit_Problem::None
                                                                                  : Fit_Problem::Number_Too_Big;
    }
    // A text exactly as long as Num Bytes fits; numbers and OIDs pass in a row that is not Int.
    if (value.kind == Value_Kind::Text && value.bytes > request.number_bytes)
        return Fit_Problem::Text_Too_Long;
    return Fit_Problem::None;
}

QString Hex_Bytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString Value_Line(const Probe_Value& value)
{
    if (value.kind != Value_Kind::Text || value.hex)
        return value.text;
    QString line = QStringLiteral("\"");
    for (const QChar c : value.text) {
        switch (c.unicode()) {
        case '"': line += QStringLiteral("\\\""); break;
        case '\\': line += QStringLiteral("\\\\"); break;
        case '\n': line += QStringLiteral("\\n"); break;
        case '\r': line += QStringLiteral("\\r"); break;
        case '\t': line += QStringLiteral("\\t"); break;
        case '\v': line += QStringLiteral("\\v"); break;
        case '\f': line += QStringLiteral("\\f"); break;
        default:
            // Other control characters take two hex digits, so a code of 1 becomes \x01.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                line += c;
        }
    }
    return line + QLatin1Char('"');
}

const char* Outcome_Name(Probe_Outcome outcome)
{
    switch (outcome) {
    case Probe_Outcome::Answered: return "answered";
    case Probe_Outcome::Time_Out: return "time-out";
    case Probe_Outcome::Authentication_Failure: return "authentication-failure";
    case Probe_Outcome::Unknown_User: return "unknown-user";
    case Probe_Outcome::No_Such_Object: return "no-such-object";
    case Probe_Outcome::No_Such_Instance: return "no-such-instance";
    case Probe_Outcome::Agent_Error: return "agent-error";
    case Probe_Outcome::Not_Reachable: return "not-reachable";
    case Probe_Outcome::Not_Sent: return "not-sent";
    }
    return "?";
}

const char* Fit_Name(Fit_Problem fit)
{
    switch (fit) {
    case Fit_Problem::None: return "";
    case Fit_Problem::Text_For_Int: return "text-for-int";
    case Fit_Problem::OID_For_Int: return "oid-for-int";
    case Fit_Problem::Text_Too_Long: return "text-too-long";
    case Fit_Problem::Number_Too_Big: return "number-too-big";
    }
    return "?";
}
