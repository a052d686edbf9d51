// The SNMP code's own reasons, as indexes of the UI text table (1064-1087, 1400-1418), so that the request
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
// A walk that got no answer at all: an agent is silent towards a wrong community or user.
inline constexpr int Text_Walk_No_Answer = 1700;
// Where an agent could not be reached: %1 the address, %2 the port, %3 the system's reason.
inline constexpr int Text_Agent_At_Port = 1701;

// What stands in the way of a MIB module. A skipped file's reason is a text of its own that fills the
// last argument of the sentence it stands in.
inline constexpr int Text_MIB_File_Skipped = 1076;           // %1 the file, %2 the reason
inline constexpr int Text_MIB_Module_File_Skipped = 1077;    // %1 the module, %2 its file, %3 the reason
inline constexpr int Text_MIB_Module_Missing = 1078;         // %1 the module
// 1079, 1082 and 1083 sent the user to fetch the standard modules with a command-line option; the
// program brings its own base modules now, so a missing one is said like any other module.
inline constexpr int Text_MIB_Standard_Module_Missing = 1079; // %1 the module
// %1 the importing module, %2 its file, %3 the module imported, %4 the line of the import.
inline constexpr int Text_MIB_Import_File_Skipped = 1080;    // %5 the imported one's file, %6 the reason
inline constexpr int Text_MIB_Import_Missing = 1081;
inline constexpr int Text_MIB_Standard_Import_Missing = 1082;
inline constexpr int Text_MIB_Standard_Modules_Missing = 1083; // %1 the modules, with commas
// Why a file of a MIB folder is not read.
inline constexpr int Text_MIB_Reason_Dangling_Link = 1084;
inline constexpr int Text_MIB_Reason_Not_Regular = 1085;
inline constexpr int Text_MIB_Reason_Too_Large = 1086;       // %1 the most MB there may be
inline constexpr int Text_MIB_Reason_Unreadable = 1087;      // %1 the system's reason

// What a MIB module misses, and the checks that could not run for it (1400-1418).
inline constexpr int Text_MIB_Nodes_Unplaced = 1400;        // %1 the module, %2 how many, %3 the first
inline constexpr int Text_MIB_Symbol_Missing = 1401;        // %1 the module, %2 its file, %3 the name, %4 its module
// One line per module: the module, what it misses, and the rest of the line as a text of its own.
inline constexpr int Text_MIB_Warn_Imports = 1402;          // %1 the module, %2 the modules, %3 the rest
inline constexpr int Text_MIB_Warn_Symbols = 1403;          // %1 the module, %2 the names, %3 the rest
inline constexpr int Text_MIB_Warn_Symbols_Also = 1404;     // %1 the names, %2 the rest
inline constexpr int Text_MIB_Warn_Not_Read = 1405;         // %1 the module, %2 its file, %3 net-snmp's words
inline constexpr int Text_MIB_Warn_Unplaced = 1406;         // %1 the module, %2 how many, %3 the rest
inline constexpr int Text_MIB_Warn_Unknown_Syntax_Also = 1407; // %1 how many, %2 the rest
inline constexpr int Text_MIB_Warn_Unplaced_Also = 1408;    // %1 how many
inline constexpr int Text_MIB_Warn_Unknown_Syntax = 1409;   // %1 the module, %2 how many
// The modules not linked whole, in one line; the rest behind a button.
inline constexpr int Text_MIB_Not_Linked = 1410;            // %1 the modules
inline constexpr int Text_MIB_And_More = 1411;              // %1 the first ones, %2 how many more
inline constexpr int Text_MIB_Details = 1412;
inline constexpr int Text_MIB_Details_Description = 1413;
inline constexpr int Text_MIB_Details_Title = 1414;
// An object whose syntax is not known; %1 the object, %2 the modules that would tell.
inline constexpr int Text_MIB_Syntax_Unknown = 1415;
inline constexpr int Text_MIB_Syntax_Unknown_Bare = 1416;
inline constexpr int Text_MIB_No_Object_Not_Linked = 1417;  // %1 the line of Text_MIB_Not_Linked
inline constexpr int Text_MIB_Details_Close = 1418;
// 1450-1457: answers held to the request, how a walk found nothing, the converter's limits.
inline constexpr int Text_OID_Not_Increasing = 1450;      // %1 the OID asked for, %2 the one answered
inline constexpr int Text_Walk_No_Such_Object = 1451;     // net-snmp's words for an empty subtree
inline constexpr int Text_Walk_No_Such_Instance = 1452;
inline constexpr int Text_Walk_End_Of_View = 1453;        // a start past the agent's last object
inline constexpr int Text_Answered_For_Other_OID = 1454;  // %1 the OID the agent answered for
inline constexpr int Text_Walk_Object_Limit = 1455;       // %1 the most objects
inline constexpr int Text_OID_Refused_By_Converter = 1456; // %1 the check's message
inline constexpr int Text_Objects_Left_Out = 1457;        // %1 how many
