// The texts of the device update: the running program, its end, wine, the kept images and the change
// against the last update.
#pragma once

inline constexpr int Text_Update_Running = 1550;           // "The update program is running (%1 s)"
inline constexpr int Text_Update_Ended = 1551;             // "The update program ended (exit code %1)"
inline constexpr int Text_Update_Still_Running = 1552;     // "... is still running after %1 s; ..."
inline constexpr int Text_Update_Crashed = 1553;           // "The update program ended abnormally: "
inline constexpr int Text_Firmware_Missing = 1554;         // "The firmware file %1 does not exist. ..."
inline constexpr int Text_Wine_Missing = 1555;             // a Windows update program and no wine
inline constexpr int Text_Winepath_Failed = 1556;          // winepath gave no Windows path
inline constexpr int Text_Update_Running_Title = 1557;
inline constexpr int Text_Update_Running_Description = 1558;
inline constexpr int Text_Image_Kept = 1559;               // "The image handed to the update program is kept as %1"
inline constexpr int Text_Kept_Images_Removed = 1560;      // "%1 older kept images were removed ..."
inline constexpr int Text_Image_Not_Kept = 1561;           // "The image could not be kept: "
inline constexpr int Text_Keep_Sent_Images = 1562;         // the software option
inline constexpr int Text_Keep_Sent_Images_Hint = 1563;
inline constexpr int Text_First_Update = 1564;             // "First update of %1 from this project"
inline constexpr int Text_Same_As_Sent = 1565;             // "Same configuration as sent on %1"
inline constexpr int Text_Change_Details = 1566;           // "&Details..."
inline constexpr int Text_Change_Details_Hint = 1567;
inline constexpr int Text_Change_Name = 1568;              // the change line's screen-reader name
inline constexpr int Text_Change_Report_Title = 1569;      // "Changes against the image sent on %1"
inline constexpr int Text_Last_Sent_Unreadable = 1570;     // "The image sent last to %1 cannot be read: "
inline constexpr int Text_Change_Description = 1571;       // the change line's screen-reader description
inline constexpr int Text_Differs_From_Sent = 1572;        // "Another configuration than sent on %1"
inline constexpr int Text_Change_Close = 1573;             // "&Close"
