// The request table's layout in the editor: the row height and, per column, its width before any
// fitting, its title and its hint.
#pragma once

#include "format/snmp_vocabulary.h"
#include "workspace/text_ids.h"

#include <array>

inline constexpr int Request_Row_Height = 22;

struct Request_Column {
    int width;
    int title;
    int hint;
};

inline constexpr std::array<Request_Column, SNMP_Field_Count> Request_Columns = {{
    {50, Text_Field_Enable, Text_Field_Enable_Hint},
    {90, Text_Field_IP_Address, Text_Field_IP_Address_Hint},
    {60, Text_Field_Version, Text_Field_Version_Hint},
    {106, Text_Field_Community_String, Text_Field_Community_String_Hint},
    {100, Text_Field_OID, Text_Field_OID_Hint},
    {65, Text_Field_Type, Text_Field_Type_Hint},
    {65, Text_Field_Mode, Text_Field_Mode_Hint},
    {75, Text_Field_On_Change, Text_Field_On_Change_Hint},
    {50, Text_Field_On_Command, Text_Field_On_Command_Hint},
    {65, Text_Field_On_Timer, Text_Field_On_Timer_Hint},
    {65, Text_Field_Time, Text_Field_Time_Hint},
    {75, Text_Field_Position, Text_Field_Position_Hint},
    {75, Text_Field_Number_Bytes, Text_Field_Number_Bytes_Hint},
    {95, Text_Field_Convert_From, Text_Field_Convert_From_Hint},
    {50, Text_Field_Cancel, Text_Field_Cancel_Hint},
    {70, Text_Field_User, Text_Field_User_Hint},
    {70, Text_Field_Auth_Pass, Text_Field_Auth_Pass_Hint},
    {70, Text_Field_Priv_Pass, Text_Field_Priv_Pass_Hint},
    {100, Text_Field_Security_Level, Text_Field_Security_Level_Hint},
    {75, Text_Field_Auth_Mode, Text_Field_Auth_Mode_Hint},
    {75, Text_Field_Priv_Mode, Text_Field_Priv_Mode_Hint},
    {80, Text_Field_Mnemonic, Text_Field_Mnemonic_Hint},
}};
