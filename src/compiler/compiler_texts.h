// Indexes of the UI texts the compiler's messages are made of.
#pragma once

inline constexpr int Text_Unreadable_File = 1120;   // + the reader's description
inline constexpr int Text_Too_Many_Requests = 1121; // + 900 + Text_In_File + path
inline constexpr int Text_In_File = 1122;
inline constexpr int Text_Strings_Too_Long = 1123;  // + bytes needed + Text_Bytes_Available + room
inline constexpr int Text_Bytes_Available = 1124;
inline constexpr int Text_Image_Not_Written = 1125; // + the system's description
inline constexpr int Text_Project_Folder_Missing = 1200;       // + the folder
inline constexpr int Text_Unreadable_Compiler_Settings = 1201; // + the reader's description
inline constexpr int Text_Check_Failed = 1295;              // + the file + the check's message
