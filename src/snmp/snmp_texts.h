// The SNMP code's own reasons, as indexes of the UI text table (1064-1075), so that the request
// editor, the probe's results, the walk and the command line say them in the user's language (see
// Text_Error and Error_Text). net-snmp's own words stay as the library gives them.
#pragma once

// Numbers that make no OID; %1 is the text as written.
inline constexpr int Text_Not_Numbers = 1064;
inline constexpr int Text_Empty_Sub_Identifier = 1065;
inline constexpr int Text_Too_Many_Sub_Identifiers = 1066; // %2 the most there may be
inline constexpr int Text_Sub_Identifier_Too_Large = 1067; // %2 the sub-identifier
inline constexpr int Text_Too_Few_Sub_Identifiers = 1068;

// A name or numbers the MIB modules do not translate.
inline constexpr int Text_No_Module_Names = 1069;          // %1 the numbers
inline constexpr int Text_Not_Defined_By_Module = 1070;    // %1 the name, %2 the module
inline constexpr int Text_No_Module_Defines = 1071;        // %1 the name

// The probe's and the walk's own details.
inline constexpr int Text_Answer_Holds_No_Value = 1072;
inline constexpr int Text_No_Engine_ID = 1073;
inline constexpr int Text_Password_Too_Short = 1074;
inline constexpr int Text_No_IPv4_Address = 1075;          // %1 the agent as given
