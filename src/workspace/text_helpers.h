// Checks and conversions of the texts the user types: integers, dotted addresses, OIDs.
#pragma once

#include "workspace/text_ids.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The one integer reader of the program: optional leading blanks, an optional sign, decimal digits
// and nothing after, within signed 32 bits. Anything else is unreadable (nullopt).
std::optional<int32_t> Read_Integer(const QString& text);

// Read_Integer, or `fallback` when the text is unreadable.
int32_t Read_Integer_Or(const QString& text, int32_t fallback);

// Removes blanks and control characters at both ends.
QString Trim_Blanks(const QString& text);

// Empty after Trim_Blanks.
bool Is_Blank(const QString& text);

// Upper-cases the ASCII letters only.
QString Upper_Ascii(const QString& text);

// True when the text is NOT a valid dotted address (an error flag). Fields are not trimmed.
// A valid field stores its byte; an invalid one stores 0. An empty text leaves the bytes alone.
bool Parse_IP_Bytes(const QString& text, std::array<uint8_t, 4>& bytes);

// True when the trimmed text splits into four parts at dots that all read 0 to 255.
// The parts found (trimmed) are stored in `fields` whether valid or not.
bool Split_IP_Address(const QString& text, std::array<QString, 4>& fields);

// 0 for a valid OID, else the code of the first failing rule (1 to 6).
// The largest number allowed between two dots.
inline constexpr int64_t OID_Number_Max = 65535;
int Check_OID(const QString& text);
