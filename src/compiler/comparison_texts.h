// Indexes of the UI texts of the image comparison, the recovery of a project from an image and the
// checks that cover every row the compiler reads.
#pragma once

// The parameter fields by name.
inline constexpr int Text_Snmp_Side_Ip = 1500;
inline constexpr int Text_Snmp_Side_Mask = 1501;
inline constexpr int Text_Snmp_Side_Gateway = 1502;
inline constexpr int Text_Snmp_Side_Station = 1503;
inline constexpr int Text_Modbus_Side_Ip = 1504;
inline constexpr int Text_Modbus_Side_Mask = 1505;
inline constexpr int Text_Modbus_Side_Gateway = 1506;
inline constexpr int Text_Modbus_Side_Port = 1507;

inline constexpr int Text_Images_Identical = 1508;
inline constexpr int Text_Images_Differ_In_Layout_Only = 1509;
inline constexpr int Text_Requests_Counted = 1510; // "Requests" + the counts below
inline constexpr int Text_Count_Added = 1511;      // %1
inline constexpr int Text_Count_Removed = 1512;
inline constexpr int Text_Count_Moved = 1513;
inline constexpr int Text_Count_Changed = 1514;
inline constexpr int Text_Section_Parameters = 1515;
inline constexpr int Text_Section_Added = 1516;
inline constexpr int Text_Section_Removed = 1517;
inline constexpr int Text_Section_Moved = 1518;
inline constexpr int Text_Section_Changed = 1519;
inline constexpr int Text_Secret_Changed = 1520;
inline constexpr int Text_Request_Counts = 1521; // %1 old, %2 new
inline constexpr int Text_Old_Image_Checksum = 1522; // %1 stored, %2 computed
inline constexpr int Text_New_Image_Checksum = 1523;
inline constexpr int Text_Old_Image_Layout = 1524;
inline constexpr int Text_New_Image_Layout = 1525;   // %1 the problem
