// The file functions' own reasons, as indexes of the UI text table (1052-1063), so that a dialog or
// the command line says them in the user's language (see Text_Error and Error_Text).
#pragma once

inline constexpr int Text_No_Such_File = 1052;
inline constexpr int Text_Not_A_Regular_File = 1053;
inline constexpr int Text_No_Such_Folder = 1054;
inline constexpr int Text_Length_Not_Expected = 1055;    // %1 the length, %2 the one expected
inline constexpr int Text_Larger_Than_Allowed = 1056;    // %1 the size, %2 the limit
inline constexpr int Text_Names_No_File = 1057;
inline constexpr int Text_Too_Many_Links = 1058;
inline constexpr int Text_Leads_Outside = 1059;          // %1 where the link leads, %2 the folder
inline constexpr int Text_Not_Regular_Nothing_Written = 1060;
inline constexpr int Text_Not_Saved_Because = 1061;      // %1 why
inline constexpr int Text_No_Image_To_Write = 1062;
inline constexpr int Text_Requests_Too_Large = 1063;     // %1 the limit in bytes
