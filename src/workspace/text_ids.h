// Every index of the UI text table that the code names, grouped by subject. An index is an external
// interface (language files address texts by it), so a text keeps its number for good. To add one:
// its English default in ui_text_defaults.cpp, its line in LANGUAGE/English.lng and
// LANGUAGE/Italian.lng, and its name here; the language tests hold the four together.
#pragma once

// X(name, index), one line per text; the comment says what fills its %1, %2...
// clang-format off
#define SW51820_TEXT_IDS(X) \
    /* -- The file functions' own reasons (1052-1063), said through Text_Error and Error_Text */                       \
    X(Text_No_Such_File, 1052)                                                                                         \
    X(Text_Not_A_Regular_File, 1053)                                                                                   \
    X(Text_No_Such_Folder, 1054)                                                                                       \
    X(Text_Length_Not_Expected, 1055)                  /* %1 the length, %2 the one expected */                        \
    X(Text_Larger_Than_Allowed, 1056)                  /* %1 the size, %2 the limit */                                 \
    X(Text_Names_No_File, 1057)                                                                                        \
    X(Text_Too_Many_Links, 1058)                                                                                       \
    X(Text_Leads_Outside, 1059)                        /* %1 where the link leads, %2 the folder */                    \
    X(Text_Not_Regular_Nothing_Written, 1060)                                                                          \
    X(Text_Not_Saved_Because, 1061)                    /* %1 why */                                                    \
    X(Text_No_Image_To_Write, 1062)                                                                                    \
    X(Text_Requests_Too_Large, 1063)                   /* %1 the limit in bytes */                                     \
                                                                                                                       \
    /* -- Errors in general */                                                                                         \
    /* "%1: %2 (line %3, column %4)" and "%1: %2 (line %3)". */                                                        \
    X(Text_Error_At_Line_Column, 1050)                                                                                 \
    X(Text_Error_At_Line, 1051)                                                                                        \
                                                                                                                       \
    /* -- Address fields */                                                                                            \
    /* "%1, byte %2": what a screen reader says for one byte field of an address (its line, its number). */            \
    X(Text_Byte_Name, 1232)                                                                                            \
                                                                                                                       \
    /* -- The data folder */                                                                                           \
    /* "The data folder cannot be used, so the program stops: " + the text of Locate_Workspace's error. */             \
    X(Text_Data_Folder_Unusable, 1297)                                                                                 \
                                                                                                                       \
    /* -- Clipboard rows */                                                                                            \
    X(Text_Row_In_Use, 1100)                                                                                           \
    X(Text_Clipboard_Width, 1101)                                                                                      \
    X(Text_Nothing_Copied, 1102)                                                                                       \
                                                                                                                       \
    /* -- CSV files */                                                                                                 \
    X(Text_Stray_Quote, 1194)                                                                                          \
    X(Text_Open_Quote, 1195)                                                                                           \
    X(Text_Unreadable_Line, 1203)                                                                                      \
    X(Text_Sentence_End, 1208)                                                                                         \
    X(Text_Wide_Encoding, 1043)                                                                                        \
    X(Text_Read_As, 1044)                                                                                              \
                                                                                                                       \
    /* -- The request table's file */                                                                                  \
    /* "The first node of the file is not its root element, so no request was read: " + the file: what a */            \
    /* reader says when Load_SNMP_Table finds `first_node_not_root`. Such a file is read as files in the field */      \
    /* are (the comment is the root, the table stays empty), but never in silence. */                                  \
    X(Text_First_Node_Not_Root, 1296)                                                                                  \
    /* "The SNMP requests could not be saved: ", before the reason Save_SNMP_Table gives. */                           \
    X(Text_Requests_Not_Saved, 1115)                                                                                   \
                                                                                                                       \
    /* -- Comparing two request tables */                                                                              \
    X(Text_Tables_Heading, 1526)                                                                                       \
    X(Text_Row_Only_Old, 1527)                         /* %1 row */                                                    \
    X(Text_Row_Only_New, 1528)                                                                                         \
    X(Text_Row_Numbered, 1529)                                                                                         \
    X(Text_Tables_Same, 1530)                                                                                          \
    X(Text_Secret_Changed, 1520)                                                                                       \
                                                                                                                       \
    /* -- Importing a table from a sheet */                                                                            \
    X(Text_Too_Many_Rows, 1196)                                                                                        \
    X(Text_Column_Twice, 1197)                                                                                         \
    X(Text_Column_Required, 1198)                                                                                      \
    X(Text_Value_Without_Column, 1199)                                                                                 \
    X(Text_Empty_File, 1202)                                                                                           \
    X(Text_Rows_Read, 1204)                                                                                            \
    X(Text_Columns_Ignored, 1205)                                                                                      \
    X(Text_Columns_Missing, 1206)                                                                                      \
    X(Text_List_Separator, 1207)                                                                                       \
    X(Text_Nul, 1040)                                                                                                  \
    X(Text_Value_Too_Long, 1041)                                                                                       \
    X(Text_Table_Too_Large, 1042)                                                                                      \
    X(Text_Not_Understood, 1045)                                                                                       \
    X(Text_Missing_Warning, 1049)                                                                                      \
    X(Text_Colon, 1193)                                                                                                \
    X(Text_Check_Boxes_Read, 1302)                                                                                     \
    X(Text_Cells_Decoded_Again, 1307)                                                                                  \
    X(Text_Cannot_Decode_Again, 1308)                                                                                  \
    X(Text_Field_On_Line, 1310)                                                                                        \
    X(Text_Rows_Not_Kept, 1358)                                                                                        \
                                                                                                                       \
    /* -- Checks of the request table's rows */                                                                        \
    X(Text_Error_Row, 637)                                                                                             \
    X(Text_Bad_Address, 638)                                                                                           \
    X(Text_OID_Code_First, 639)                        /* Check_OID code k (from 1) is reported by text 638 + k */     \
    X(Text_Bad_Time, 645)                                                                                              \
    X(Text_Bad_Number_Bytes, 646)                                                                                      \
    X(Text_No_Conversion, 656)                                                                                         \
    X(Text_No_Security_Level, 683)                                                                                     \
    X(Text_No_Auth_Mode, 684)                                                                                          \
    X(Text_No_Priv_Mode, 685)                                                                                          \
    X(Text_Error_In_Rows, 686)                                                                                         \
    X(Text_And, 687)                                                                                                   \
    X(Text_Duplicate, 688)                                                                                             \
    X(Text_Too_Many_Characters, 689)                                                                                   \
    X(Text_Empty_OID, 1110)                                                                                            \
    /* -- The request table's columns: the title and the hint of each field, in the order of SNMP_Field */             \
    X(Text_Field_Enable, 609)                                                                                          \
    X(Text_Field_Enable_Hint, 623)                                                                                     \
    X(Text_Field_IP_Address, 610)                                                                                      \
    X(Text_Field_IP_Address_Hint, 624)                                                                                 \
    X(Text_Field_Version, 611)                                                                                         \
    X(Text_Field_Version_Hint, 625)                                                                                    \
    X(Text_Field_Community_String, 612)                                                                                \
    X(Text_Field_Community_String_Hint, 626)                                                                           \
    X(Text_Field_OID, 613)                                                                                             \
    X(Text_Field_OID_Hint, 627)                                                                                        \
    X(Text_Field_Type, 614)                                                                                            \
    X(Text_Field_Type_Hint, 628)                                                                                       \
    X(Text_Field_Mode, 615)                                                                                            \
    X(Text_Field_Mode_Hint, 629)                                                                                       \
    X(Text_Field_On_Change, 616)                                                                                       \
    X(Text_Field_On_Change_Hint, 630)                                                                                  \
    X(Text_Field_On_Command, 617)                                                                                      \
    X(Text_Field_On_Command_Hint, 631)                                                                                 \
    X(Text_Field_On_Timer, 618)                                                                                        \
    X(Text_Field_On_Timer_Hint, 632)                                                                                   \
    X(Text_Field_Time, 619)                                                                                            \
    X(Text_Field_Time_Hint, 633)                                                                                       \
    X(Text_Field_Position, 620)                                                                                        \
    X(Text_Field_Position_Hint, 634)                                                                                   \
    X(Text_Field_Number_Bytes, 621)                                                                                    \
    X(Text_Field_Number_Bytes_Hint, 635)                                                                               \
    X(Text_Field_Convert_From, 654)                                                                                    \
    X(Text_Field_Convert_From_Hint, 655)                                                                               \
    X(Text_Field_Cancel, 660)                                                                                          \
    X(Text_Field_Cancel_Hint, 661)                                                                                     \
    X(Text_Field_User, 662)                                                                                            \
    X(Text_Field_User_Hint, 668)                                                                                       \
    X(Text_Field_Auth_Pass, 663)                                                                                       \
    X(Text_Field_Auth_Pass_Hint, 669)                                                                                  \
    X(Text_Field_Priv_Pass, 664)                                                                                       \
    X(Text_Field_Priv_Pass_Hint, 670)                                                                                  \
    X(Text_Field_Security_Level, 665)                                                                                  \
    X(Text_Field_Security_Level_Hint, 671)                                                                             \
    X(Text_Field_Auth_Mode, 666)                                                                                       \
    X(Text_Field_Auth_Mode_Hint, 672)                                                                                  \
    X(Text_Field_Priv_Mode, 667)                                                                                       \
    X(Text_Field_Priv_Mode_Hint, 673)                                                                                  \
    X(Text_Field_Mnemonic, 622)                                                                                        \
    X(Text_Field_Mnemonic_Hint, 636)                                                                                   \
                                                                                                                       \
    /* -- The communication parameters' checks */                                                                      \
    X(Text_SNMP_IP_Range_First, 444)                   /* one per byte, 444-447 */                                     \
    X(Text_SNMP_Mask_Range_First, 448)                 /* 448-451 */                                                   \
    X(Text_SNMP_Gateway_Range_First, 452)              /* 452-455 */                                                   \
    X(Text_Modbus_IP_Range_First, 456)                 /* 456-459 */                                                   \
    X(Text_Modbus_Mask_Range_First, 460)               /* 460-463 */                                                   \
    X(Text_Modbus_Gateway_Range_First, 464)            /* 464-467 */                                                   \
    X(Text_Modbus_Port_Range, 468)                                                                                     \
                                                                                                                       \
    /* -- Workbooks */                                                                                                 \
    X(Text_Not_A_Workbook, 1047)                                                                                       \
    X(Text_Writer_Not_Started, 1090)                                                                                   \
    X(Text_Part_Missing, 1091)                                                                                         \
    X(Text_Part_Too_Large, 1092)                                                                                       \
    X(Text_No_Sheet, 1093)                                                                                             \
    X(Text_Cell_Outside_Sheet, 1094)                                                                                   \
    X(Text_No_Shared_String, 1095)                                                                                     \
    X(Text_Date_Cells, 1300)                                                                                           \
    X(Text_Date_For_Oid, 1301)                                                                                         \
    X(Text_Formula_Without_Value, 1303)                                                                                \
    X(Text_Merged_Cells, 1304)                                                                                         \
    X(Text_Hidden_Imported, 1305)                                                                                      \
    X(Text_Sheet_And_Header, 1306)                                                                                     \
    X(Text_Doubtful_Numbers, 1309)                                                                                     \
    X(Text_Too_Many_Merged, 1311)                                                                                      \
    X(Text_Crc_Fails, 1350)                                                                                            \
    X(Text_Shorter, 1351)                                                                                              \
    X(Text_Longer, 1352)                                                                                               \
    X(Text_Member_Twice, 1353)                                                                                         \
    X(Text_Reference_Not_Of_Row, 1354)                                                                                 \
    X(Text_Lone_Surrogate, 1355)                                                                                       \
    X(Text_Too_Many_Cells, 1356)                                                                                       \
                                                                                                                       \
    /* -- What a save or a reading changes in a table */                                                               \
    X(Text_Warning_Row, 1210)                                                                                          \
    X(Text_Comma, 1211)                                                                                                \
    X(Text_Warning_Colon, 1212)                                                                                        \
    X(Text_Characters_Lost, 1213)                                                                                      \
    X(Text_Bytes_Wrap, 1214)                                                                                           \
    X(Text_Warning, 1215)                                                                                              \
    X(Text_Saved_But, 1216)                                                                                            \
    X(Text_Further_Warnings, 1217)                                                                                     \
    X(Text_Station_Name, 408)                                                                                          \
    X(Text_Sent_Empty, 1290)                                                                                           \
    X(Text_Device_Reads_As, 1283)                                                                                      \
    X(Text_Same_Request, 1359)                                                                                         \
    X(Text_One_Number_OID, 1360)                                                                                       \
    X(Text_Shared_Position, 1703)                                                                                      \
                                                                                                                       \
    /* -- Questions and messages */                                                                                    \
    X(Text_Yes, 1161)                                                                                                  \
    X(Text_No, 1162)                                                                                                   \
                                                                                                                       \
    /* -- The image comparison, the recovery of a project from an image and the checks over every row the compiler reads */ \
    /* The parameter fields by name. */                                                                                \
    X(Text_Snmp_Side_Ip, 1500)                                                                                         \
    X(Text_Snmp_Side_Mask, 1501)                                                                                       \
    X(Text_Snmp_Side_Gateway, 1502)                                                                                    \
    X(Text_Snmp_Side_Station, 1503)                                                                                    \
    X(Text_Modbus_Side_Ip, 1504)                                                                                       \
    X(Text_Modbus_Side_Mask, 1505)                                                                                     \
    X(Text_Modbus_Side_Gateway, 1506)                                                                                  \
    X(Text_Modbus_Side_Port, 1507)                                                                                     \
    X(Text_Images_Identical, 1508)                                                                                     \
    X(Text_Images_Differ_In_Layout_Only, 1509)                                                                         \
    X(Text_Requests_Counted, 1510)                     /* "Requests" + the counts below */                             \
    X(Text_Count_Added, 1511)                          /* %1 */                                                        \
    X(Text_Count_Removed, 1512)                                                                                        \
    X(Text_Count_Moved, 1513)                                                                                          \
    X(Text_Count_Changed, 1514)                                                                                        \
    X(Text_Section_Parameters, 1515)                                                                                   \
    X(Text_Section_Added, 1516)                                                                                        \
    X(Text_Section_Removed, 1517)                                                                                      \
    X(Text_Section_Moved, 1518)                                                                                        \
    X(Text_Section_Changed, 1519)                                                                                      \
    X(Text_Request_Counts, 1521)                       /* %1 old, %2 new */                                            \
    X(Text_Old_Image_Checksum, 1522)                   /* %1 stored, %2 computed */                                    \
    X(Text_New_Image_Checksum, 1523)                                                                                   \
    X(Text_Old_Image_Layout, 1524)                                                                                     \
    X(Text_New_Image_Layout, 1525)                     /* %1 the problem */                                            \
                                                                                                                       \
    /* -- Rows as the compiler reads them */                                                                           \
    X(Text_Row_After_End, 1544)                        /* %1 the row, %2 the row without an address */                 \
    X(Text_Row_Without_Ip, 1545)                       /* %1 the row */                                                \
    X(Text_Row_Beyond_Table, 1543)                     /* %1 the row */                                                \
                                                                                                                       \
    /* -- The compiler's messages */                                                                                   \
    X(Text_Unreadable_File, 1120)                      /* + the reader's description */                                \
    X(Text_Too_Many_Requests, 1121)                    /* + 900 + Text_In_File + path */                               \
    X(Text_In_File, 1122)                                                                                              \
    X(Text_Strings_Too_Long, 1123)                     /* + bytes needed + Text_Bytes_Available + room */              \
    X(Text_Bytes_Available, 1124)                                                                                      \
    X(Text_Image_Not_Written, 1125)                    /* + the system's description */                                \
    X(Text_Project_Folder_Missing, 1200)               /* + the folder */                                              \
    X(Text_Unreadable_Compiler_Settings, 1201)         /* + the reader's description */                                \
    X(Text_Check_Failed, 1295)                         /* + the file + the check's message */                          \
                                                                                                                       \
    /* -- Reading an image back */                                                                                     \
    X(Text_Unpack_Invalid, 1531)                                                                                       \
    X(Text_Unpack_Not_Exact, 1532)                                                                                     \
    X(Text_Unpack_Record_Differs, 1533)                                                                                \
    X(Text_Unpack_Block_Differs, 1534)                                                                                 \
    X(Text_Unpack_Folder_Exists, 1535)                                                                                 \
    X(Text_Unpack_Character, 1547)                                                                                     \
    X(Text_Unpack_Checksum, 1548)                      /* %1 stored, %2 computed */                                    \
    X(Text_Unpack_String_Differs, 1549)                                                                                \
                                                                                                                       \
    /* -- Checks against the MIB modules */                                                                            \
    X(Text_MIB_No_Object, 1142)                                                                                        \
    X(Text_MIB_Scalar, 1143)                                                                                           \
    X(Text_MIB_Not_Readable, 1144)                                                                                     \
    X(Text_MIB_Not_Readable_End, 1145)                                                                                 \
    X(Text_MIB_Has_Syntax, 1146)                                                                                       \
    X(Text_MIB_Fits_Type, 1147)                                                                                        \
    X(Text_MIB_Needs_Bytes, 1148)                                                                                      \
                                                                                                                       \
    /* -- The probe's results, in the results pane and on the command line */                                          \
    X(Text_Outcome_First, 1240)                        /* one per Probe_Outcome up to Not_Reachable, in its order */   \
    X(Text_Column_Row, 1248)                                                                                           \
    X(Text_Column_Outcome, 1249)                                                                                       \
    X(Text_Column_Type, 1250)                                                                                          \
    X(Text_Column_Value, 1251)                                                                                         \
    X(Text_Column_Round_Trip, 1252)                                                                                    \
    X(Text_Column_Remark, 1253)                                                                                        \
    X(Text_Text_For_Int, 1255)                                                                                         \
    X(Text_OID_For_Int, 1256)                                                                                          \
    X(Text_Text_Too_Long, 1257)                                                                                        \
    X(Text_Number_Too_Big, 1258)                                                                                       \
    X(Text_Set_Read_With_Get, 1259)                                                                                    \
    X(Text_Trap_Read_With_Get, 1260)                                                                                   \
    X(Text_Tested_Of, 1261)                                                                                            \
    X(Text_Test_Cancelled, 1262)                                                                                       \
    X(Text_Results_Name, 1263)                                                                                         \
    X(Text_Test_Done, 1264)                                                                                            \
    X(Text_Outcome_Not_Sent, 1275)                                                                                     \
    X(Text_Stop_Test, 1276)                                                                                            \
    X(Text_Summary, 1704)                              /* %1 tested: %2 answered, %3 time-outs, %4 refused */          \
    X(Text_Summary_Errors, 1705)                                                                                       \
    X(Text_Summary_Not_Sent, 1706)                                                                                     \
    X(Text_Test_Port, 1707)                                                                                            \
    X(Text_Test_Port_Hint, 1708)                                                                                       \
    X(Text_Test_Progress, 1709)                                                                                        \
    X(Text_Stop_Test_Hint, 1742)                                                                                       \
    X(Text_Results_Description, 1743)                                                                                  \
                                                                                                                       \
    /* -- The SNMP code's own reasons (1064-1087, 1400-1418, 1450-1457); net-snmp's own words stay as the library gives them */ \
    /* Numbers that make no OID; %1 is the text as written. */                                                         \
    X(Text_Not_Numbers, 1064)                                                                                          \
    X(Text_Empty_Sub_Identifier, 1065)                                                                                 \
    X(Text_Too_Many_Sub_Identifiers, 1066)             /* %2 the most there may be */                                  \
    X(Text_Sub_Identifier_Too_Large, 1067)             /* %2 the sub-identifier */                                     \
    X(Text_Too_Few_Sub_Identifiers, 1068)                                                                              \
    /* A name or numbers the MIB modules do not translate. */                                                          \
    X(Text_No_Module_Names, 1069)                      /* %1 the numbers */                                            \
    X(Text_Not_Defined_By_Module, 1070)                /* %1 the name, %2 the module */                                \
    X(Text_No_Module_Defines, 1071)                    /* %1 the name */                                               \
    /* The probe's and the walk's own details. */                                                                      \
    X(Text_Answer_Holds_No_Value, 1072)                                                                                \
    X(Text_No_Engine_ID, 1073)                                                                                         \
    X(Text_Password_Too_Short, 1074)                                                                                   \
    X(Text_No_IPv4_Address, 1075)                      /* %1 the agent as given */                                     \
    /* A walk that got no answer at all: an agent is silent towards a wrong community or user. */                      \
    X(Text_Walk_No_Answer, 1700)                                                                                       \
    /* Where an agent could not be reached: %1 the address, %2 the port, %3 the system's reason. */                    \
    X(Text_Agent_At_Port, 1701)                                                                                        \
    /* What stands in the way of a MIB module. A skipped file's reason is a text of its own that fills the */          \
    /* last argument of the sentence it stands in. */                                                                  \
    X(Text_MIB_File_Skipped, 1076)                     /* %1 the file, %2 the reason */                                \
    X(Text_MIB_Module_File_Skipped, 1077)              /* %1 the module, %2 its file, %3 the reason */                 \
    X(Text_MIB_Module_Missing, 1078)                   /* %1 the module */                                             \
    /* 1079, 1082 and 1083 sent the user to fetch the standard modules with a command-line option; the */              \
    /* program brings its own base modules now, so a missing one is said like any other module. */                     \
    X(Text_MIB_Standard_Module_Missing, 1079)          /* %1 the module */                                             \
    /* %1 the importing module, %2 its file, %3 the module imported, %4 the line of the import. */                     \
    X(Text_MIB_Import_File_Skipped, 1080)              /* %5 the imported one's file, %6 the reason */                 \
    X(Text_MIB_Import_Missing, 1081)                                                                                   \
    X(Text_MIB_Standard_Import_Missing, 1082)                                                                          \
    X(Text_MIB_Standard_Modules_Missing, 1083)         /* %1 the modules, with commas */                               \
    /* Why a file of a MIB folder is not read. */                                                                      \
    X(Text_MIB_Reason_Dangling_Link, 1084)                                                                             \
    X(Text_MIB_Reason_Not_Regular, 1085)                                                                               \
    X(Text_MIB_Reason_Too_Large, 1086)                 /* %1 the most MB there may be */                               \
    X(Text_MIB_Reason_Unreadable, 1087)                /* %1 the system's reason */                                    \
    /* What a MIB module misses, and the checks that could not run for it (1400-1418). */                              \
    X(Text_MIB_Nodes_Unplaced, 1400)                   /* %1 the module, %2 how many, %3 the first */                  \
    X(Text_MIB_Symbol_Missing, 1401)                   /* %1 the module, %2 its file, %3 the name, %4 its module */    \
    /* One line per module: the module, what it misses, and the rest of the line as a text of its own. */              \
    X(Text_MIB_Warn_Imports, 1402)                     /* %1 the module, %2 the modules, %3 the rest */                \
    X(Text_MIB_Warn_Symbols, 1403)                     /* %1 the module, %2 the names, %3 the rest */                  \
    X(Text_MIB_Warn_Symbols_Also, 1404)                /* %1 the names, %2 the rest */                                 \
    X(Text_MIB_Warn_Not_Read, 1405)                    /* %1 the module, %2 its file, %3 net-snmp's words */           \
    X(Text_MIB_Warn_Unplaced, 1406)                    /* %1 the module, %2 how many, %3 the rest */                   \
    X(Text_MIB_Warn_Unknown_Syntax_Also, 1407)         /* %1 how many, %2 the rest */                                  \
    X(Text_MIB_Warn_Unplaced_Also, 1408)               /* %1 how many */                                               \
    X(Text_MIB_Warn_Unknown_Syntax, 1409)              /* %1 the module, %2 how many */                                \
    /* The modules not linked whole, in one line; the rest behind a button. */                                         \
    X(Text_MIB_Not_Linked, 1410)                       /* %1 the modules */                                            \
    X(Text_MIB_And_More, 1411)                         /* %1 the first ones, %2 how many more */                       \
    X(Text_MIB_Details, 1412)                                                                                          \
    X(Text_MIB_Details_Description, 1413)                                                                              \
    X(Text_MIB_Details_Title, 1414)                                                                                    \
    /* An object whose syntax is not known; %1 the object, %2 the modules that would tell. */                          \
    X(Text_MIB_Syntax_Unknown, 1415)                                                                                   \
    X(Text_MIB_Syntax_Unknown_Bare, 1416)                                                                              \
    X(Text_MIB_No_Object_Not_Linked, 1417)             /* %1 the line of Text_MIB_Not_Linked */                        \
    X(Text_MIB_Details_Close, 1418)                                                                                    \
    /* 1450-1457: answers held to the request, how a walk found nothing, the converter's limits. */                    \
    X(Text_OID_Not_Increasing, 1450)                   /* %1 the OID asked for, %2 the one answered */                 \
    X(Text_Walk_No_Such_Object, 1451)                  /* net-snmp's words for an empty subtree */                     \
    X(Text_Walk_No_Such_Instance, 1452)                                                                                \
    X(Text_Walk_End_Of_View, 1453)                     /* a start past the agent's last object */                      \
    X(Text_Answered_For_Other_OID, 1454)               /* %1 the OID the agent answered for */                         \
    X(Text_Walk_Object_Limit, 1455)                    /* %1 the most objects */                                       \
    X(Text_OID_Refused_By_Converter, 1456)             /* %1 the check's message */                                    \
    X(Text_Objects_Left_Out, 1457)                     /* %1 how many */                                               \
                                                                                                                       \
    /* -- The walk, in its dialog and on the command line */                                                           \
    X(Text_Walk_End_First, 1126)                       /* one per Walk_End, in its order (1126-1133) */                \
    X(Text_Objects_Found, 1134)                        /* "%1 objects found" */                                        \
                                                                                                                       \
    /* -- Add from Agent */                                                                                            \
    X(Text_Add_From_Agent_Step, 691)                                                                                   \
    X(Text_Add_From_Agent_Hint, 692)                                                                                   \
    X(Text_Tab_Agent, 693)                                                                                             \
    X(Text_Tab_MIB, 694)                                                                                               \
    X(Text_Address, 695)                                                                                               \
    X(Text_Version, 696)                                                                                               \
    X(Text_Community, 697)                                                                                             \
    X(Text_User, 698)                                                                                                  \
    X(Text_Level, 699)                                                                                                 \
    X(Text_Auth_Mode, 700)                                                                                             \
    X(Text_Auth_Pass, 701)                                                                                             \
    X(Text_Priv_Mode, 702)                                                                                             \
    X(Text_Priv_Pass, 703)                                                                                             \
    X(Text_Port, 704)                                                                                                  \
    X(Text_Start, 705)                                                                                                 \
    X(Text_Walk, 706)                                                                                                  \
    X(Text_Stop, 707)                                                                                                  \
    X(Text_Filter, 708)                                                                                                \
    X(Text_Name, 709)                                                                                                  \
    X(Text_OID, 710)                                                                                                   \
    X(Text_Type, 711)                                                                                                  \
    X(Text_Value, 712)                                                                                                 \
    X(Text_Syntax, 713)                                                                                                \
    X(Text_Access, 714)                                                                                                \
    X(Text_Units, 715)                                                                                                 \
    X(Text_Description, 716)                                                                                           \
    X(Text_Objects_Found_Label, 717)                                                                                   \
    X(Text_End_Done, 718)                              /* 718 to 725 in the order of Walk_End */                       \
    X(Text_Reading_MIB, 726)                                                                                           \
    X(Text_Ticked, 730)                                                                                                \
    /* The editor's OK and Cancel. */                                                                                  \
    X(Text_OK, 602)                                                                                                    \
    X(Text_Cancel, 603)                                                                                                \
    /* What a screen reader says of each control beside its name. */                                                   \
    X(Text_Clear_Button, 1712)                                                                                         \
    X(Text_Clear_Filter, 1714)                                                                                         \
    X(Text_MIB_Problems_Summary, 1734)                                                                                 \
    X(Text_Tab_Agent_Hint, 1735)                                                                                       \
    X(Text_Tab_MIB_Hint, 1736)                                                                                         \
    X(Text_Address_Description, 1715)                                                                                  \
    X(Text_Version_Description, 1716)                                                                                  \
    X(Text_Port_Description, 1717)                                                                                     \
    X(Text_Community_Description, 1718)                                                                                \
    X(Text_User_Description, 1719)                                                                                     \
    X(Text_Level_Description, 1720)                                                                                    \
    X(Text_Auth_Mode_Description, 1721)                                                                                \
    X(Text_Auth_Pass_Description, 1722)                                                                                \
    X(Text_Priv_Mode_Description, 1723)                                                                                \
    X(Text_Priv_Pass_Description, 1724)                                                                                \
    X(Text_Start_Description, 1725)                                                                                    \
    X(Text_Walk_Description, 1726)                                                                                     \
    X(Text_Stop_Description, 1727)                                                                                     \
    X(Text_Walk_Progress_Description, 1728)                                                                            \
    X(Text_Filter_Description, 1729)                                                                                   \
    X(Text_Agent_Tree_Description, 1730)                                                                               \
    X(Text_MIB_Tree_Description, 1731)                                                                                 \
    X(Text_Add_Rows_Description, 1732)                                                                                 \
    X(Text_Close_Description, 1733)                                                                                    \
                                                                                                                       \
    /* -- The device update: the running program, its end, wine, the kept images and the change against the last update */ \
    X(Text_Update_Running, 1550)                       /* "The update program is running (%1 s)" */                    \
    X(Text_Update_Ended, 1551)                         /* "The update program ended (exit code %1)" */                 \
    X(Text_Update_Still_Running, 1552)                 /* "... is still running after %1 s; ..." */                    \
    X(Text_Update_Crashed, 1553)                       /* "The update program ended abnormally: " */                   \
    X(Text_Firmware_Missing, 1554)                     /* "The firmware file %1 does not exist. ..." */                \
    X(Text_Wine_Missing, 1555)                         /* a Windows update program and no wine */                      \
    X(Text_Winepath_Failed, 1556)                      /* winepath gave no Windows path */                             \
    X(Text_Update_Running_Title, 1557)                                                                                 \
    X(Text_Update_Running_Description, 1558)                                                                           \
    X(Text_Image_Kept, 1559)                           /* "The image handed to the update program is kept as %1" */    \
    X(Text_Kept_Images_Removed, 1560)                  /* "%1 older kept images were removed ..." */                   \
    X(Text_Image_Not_Kept, 1561)                       /* "The image could not be kept: " */                           \
    X(Text_Keep_Sent_Images, 1562)                     /* the software option */                                       \
    X(Text_Keep_Sent_Images_Hint, 1563)                                                                                \
    X(Text_First_Update, 1564)                         /* "First update of %1 from this project" */                    \
    X(Text_Same_As_Sent, 1565)                         /* "Same configuration as sent on %1" */                        \
    X(Text_Change_Details, 1566)                       /* "&Details..." */                                             \
    X(Text_Change_Details_Hint, 1567)                                                                                  \
    X(Text_Change_Name, 1568)                          /* the change line's screen-reader name */                      \
    X(Text_Change_Report_Title, 1569)                  /* "Changes against the image sent on %1" */                    \
    X(Text_Last_Sent_Unreadable, 1570)                 /* "The image sent last to %1 cannot be read: " */              \
    X(Text_Change_Description, 1571)                   /* the change line's screen-reader description */               \
    X(Text_Differs_From_Sent, 1572)                    /* "Another configuration than sent on %1" */                   \
    X(Text_Change_Close, 1573)                         /* "&Close" */                                                  \
                                                                                                                       \
    /* -- The update dialog */                                                                                         \
    X(Text_Ping_Not_Permitted, 1140)                                                                                   \
    X(Text_Update_Program_Not_Started, 1141)                                                                           \
    X(Text_Update_Caption, 1002)                                                                                       \
    X(Text_Update_Subtitle, 1003)                                                                                      \
    X(Text_Device_IP_Address, 1006)                                                                                    \
    X(Text_Update_Options, 1014)                                                                                       \
    X(Text_Update_Firmware_And_Configuration, 1015)                                                                    \
    X(Text_Update_Firmware_Only, 1016)                                                                                 \
    X(Text_Update_Configuration_Only, 1017)                                                                            \
    X(Text_Read_Back, 1018)                                                                                            \
    X(Text_Update_Cancel, 1019)                                                                                        \
    X(Text_Update_Execute, 1020)                                                                                       \
    X(Text_IP_Byte_1_Hint, 1021)                                                                                       \
    X(Text_IP_Byte_2_Hint, 1022)                                                                                       \
    X(Text_IP_Byte_3_Hint, 1023)                                                                                       \
    X(Text_IP_Byte_4_Hint, 1024)                                                                                       \
    X(Text_Update_Options_Hint, 1032)                                                                                  \
    X(Text_Read_Back_Hint, 1033)                                                                                       \
    X(Text_Update_Cancel_Hint, 1034)                                                                                   \
    X(Text_Update_Execute_Hint, 1035)                                                                                  \
    X(Text_Device_Not_Found, 1036)                                                                                     \
    X(Text_Check_IP_Address, 1037)                                                                                     \
                                                                                                                       \
    /* -- The request table's edits (undo steps) */                                                                    \
    /* The names of the steps, as their actions read. */                                                               \
    X(Text_Delete_Row, 604)                                                                                            \
    X(Text_Insert_Row, 605)                                                                                            \
    X(Text_Paste_Row, 607)                                                                                             \
    X(Text_Cut, 1165)                                                                                                  \
    X(Text_Paste, 1167)                                                                                                \
    X(Text_Clear, 1168)                                                                                                \
    X(Text_Fill_Down, 1169)                                                                                            \
    X(Text_Import, 1172)                                                                                               \
                                                                                                                       \
    /* -- The request table's cells */                                                                                 \
    X(Text_Password_Set, 1710)                                                                                         \
    X(Text_Password_Empty, 1711)                                                                                       \
                                                                                                                       \
    /* -- The parameter editor */                                                                                      \
    X(Text_Not_Saved, 1106)                                                                                            \
    X(Text_Replace_Unreadable, 1230)                                                                                   \
    X(Text_Station_Name_Hint, 429)                                                                                     \
    X(Text_Communication_Caption, 400)                                                                                 \
    X(Text_Communication_Subtitle, 401)                                                                                \
    X(Text_Communication_OK, 402)                                                                                      \
    X(Text_Communication_Cancel, 403)                                                                                  \
    X(Text_SNMP_Section_First, 404)                    /* the title; its captions follow in order (405-408) */         \
    X(Text_Modbus_Section_First, 409)                  /* the title; its captions follow in order (410-413) */         \
    X(Text_Collapse, 414)                                                                                              \
    X(Text_Expand, 415)                                                                                                \
    X(Text_Communication_OK_Hint, 480)                                                                                 \
    X(Text_Communication_Cancel_Hint, 481)                                                                             \
    X(Text_Field_Hints_First, 416)                     /* 416-429 the SNMP Manager side, 430-443 Modbus TCP Slave, in keyboard order */ \
                                                                                                                       \
    /* -- The request editor */                                                                                        \
    X(Text_Table_Ends_At, 1220)                                                                                        \
    X(Text_Rows_Lost, 1221)                                                                                            \
    X(Text_Save_Anyway, 1222)                                                                                          \
    X(Text_Caption, 600)                                                                                               \
    X(Text_Subtitle, 601)                                                                                              \
    X(Text_Numbering_Title, 608)                                                                                       \
    X(Text_Table_Name, 1233)                                                                                           \
    X(Text_Delete_Question, 647)                                                                                       \
    X(Text_Copy_Row, 606)                                                                                              \
    X(Text_Undo, 1163)                                                                                                 \
    X(Text_Redo, 1164)                                                                                                 \
    X(Text_Copy, 1166)                                                                                                 \
    X(Text_Find, 1170)                                                                                                 \
    X(Text_Export, 1171)                                                                                               \
    X(Text_Find_Label, 1173)                                                                                           \
    X(Text_Find_Next, 1174)                                                                                            \
    X(Text_Find_Previous, 1175)                                                                                        \
    X(Text_Not_Found, 1176)                                                                                            \
    X(Text_Paste_Cut, 1177)                                                                                            \
    X(Text_Paste_Rows, 1178)                                                                                           \
    X(Text_Paste_Fields, 1179)                                                                                         \
    X(Text_Export_Title, 1181)                                                                                         \
    X(Text_Import_Title, 1182)                                                                                         \
    X(Text_Csv_Not_Saved, 1209)                                                                                        \
    /* The file types of Export and Import (a workbook or CSV) and the protection of formulas. */                      \
    X(Text_Workbook_Filter, 1183)                                                                                      \
    X(Text_Csv_Utf8_Filter, 1185)                                                                                      \
    X(Text_Import_Filter, 1186)                                                                                        \
    X(Text_Protect_Formulas, 1187)                                                                                     \
    X(Text_Workbook_Not_Saved, 1188)                                                                                   \
    X(Text_Not_Imported, 1190)                                                                                         \
    X(Text_Find_Close, 1184)                                                                                           \
    X(Text_Test_Requests, 1271)                                                                                        \
    X(Text_Nothing_To_Test, 1272)                                                                                      \
    X(Text_Oid_Name_Is, 1273)                                                                                          \
    X(Text_Oid_Not_Translated, 1274)                                                                                   \
    /* The communication editor's question before leaving with changes. */                                             \
    X(Text_Exit_Unsaved, 469)                                                                                          \
    /* The row buttons' captions with their mnemonics; 604-607 stay plain for the menu and the history. */             \
    X(Text_Delete_Row_Button, 1279)                                                                                    \
    X(Text_Insert_Row_Button, 1280)                                                                                    \
    X(Text_Copy_Row_Button, 1281)                                                                                      \
    X(Text_Paste_Row_Button, 1282)                                                                                     \
    X(Text_Add_From_Agent, 690)                                                                                        \
    X(Text_Type_Kept, 727)                                                                                             \
    X(Text_Position_To_Review, 1702)                                                                                   \
    X(Text_Rows_Left_Out, 729)                                                                                         \
    X(Text_Clear_Find, 1713)                                                                                           \
    X(Text_Find_Description, 1740)                                                                                     \
    X(Text_Table_Description, 1741)                                                                                    \
    X(Text_Repeats_Message, 1600)                                                                                      \
    X(Text_Repeats_Row, 1601)                                                                                          \
    X(Text_Repeats_As, 1602)                                                                                           \
    X(Text_Repeats_Hint, 1603)                                                                                         \
    X(Text_Import_Check_Fails, 1357)                                                                                   \
    X(Text_OK_Hint, 648)                                                                                               \
    X(Text_Cancel_Hint, 649)                                                                                           \
    X(Text_Delete_Row_Hint, 650)                                                                                       \
    X(Text_Insert_Row_Hint, 651)                                                                                       \
    X(Text_Copy_Row_Hint, 652)                                                                                         \
    X(Text_Paste_Row_Hint, 653)                                                                                        \
                                                                                                                       \
    /* -- The command line's commands */                                                                               \
    /* "The IP Address of row N is empty, so the table would end there...": a save keeps only the rows before it. */   \
    X(Text_Rows_After_End, 1048)                                                                                       \
                                                                                                                       \
    /* -- The command line's image commands */                                                                         \
    X(Text_Unpacked, 1536)                             /* %1 requests */                                               \
    X(Text_Not_In_Image, 1537)                         /* what an image cannot give back */                            \
                                                                                                                       \
    /* -- The command line's options */                                                                                \
    /* "A language is the name of a file in the LANGUAGE folder, not a path: " + the text given. */                    \
    X(Text_Language_Not_A_Name, 1546)                                                                                  \
                                                                                                                       \
    /* -- The commissioning report and the commands that make it */                                                    \
    X(Text_Report_Title, 1800)                         /* "Commissioning report" */                                    \
    X(Text_Report_Project, 1801)                                                                                       \
    X(Text_Report_Date, 1802)                                                                                          \
    X(Text_Report_Version, 1803)                                                                                       \
    X(Text_Report_Parameters, 1804)                                                                                    \
    X(Text_Report_SNMP_Side, 1805)                                                                                     \
    X(Text_Report_Modbus_Side, 1806)                                                                                   \
    X(Text_Report_IP_Address, 1807)                                                                                    \
    X(Text_Report_Subnet_Mask, 1808)                                                                                   \
    X(Text_Report_Gateway, 1809)                                                                                       \
    X(Text_Report_Gateway_Off, 1810)                   /* %1 the address */                                            \
    X(Text_Report_Station_Name, 1811)                                                                                  \
    X(Text_Report_Port, 1812)                                                                                          \
    X(Text_Report_Image, 1813)                                                                                         \
    X(Text_Report_Image_Size, 1814)                    /* %1 bytes */                                                  \
    X(Text_Report_Checksum, 1815)                                                                                      \
    X(Text_Report_Image_Requests, 1816)                                                                                \
    X(Text_Report_Image_Not_Built, 1817)               /* + the reason */                                              \
    X(Text_Report_Checks, 1818)                                                                                        \
    X(Text_Report_Checks_Passed, 1819)                                                                                 \
    X(Text_Report_Check_Fails, 1820)                   /* + the message */                                             \
    X(Text_Report_Warnings, 1821)                      /* %1 how many */                                               \
    X(Text_Report_Updates, 1822)                                                                                       \
    X(Text_Report_No_Updates, 1823)                                                                                    \
    X(Text_Report_Requests, 1824)                      /* %1 how many */                                               \
    X(Text_Report_Column_Row, 1825)                                                                                    \
    X(Text_Report_Column_Agent, 1826)                                                                                  \
    X(Text_Report_Column_Version, 1827)                                                                                \
    X(Text_Report_Column_OID, 1828)                                                                                    \
    X(Text_Report_Column_Mode, 1829)                                                                                   \
    X(Text_Report_Column_Triggers, 1830)                                                                               \
    X(Text_Report_Column_Time, 1831)                                                                                   \
    X(Text_Report_Column_Position, 1832)                                                                               \
    X(Text_Report_Column_Bytes, 1833)                                                                                  \
    X(Text_Report_Column_Conversion, 1834)                                                                             \
    X(Text_Report_Column_Mnemonic, 1835)                                                                               \
    X(Text_Report_Column_Credentials, 1836)                                                                            \
    X(Text_Report_Page, 1837)                          /* %1 this page, %2 the pages */                                \
    X(Text_Report_Community_Set, 1838)                                                                                 \
    X(Text_Report_Community_Empty, 1839)                                                                               \
    X(Text_Report_Passwords_Set, 1840)                 /* %1 auth: set/empty, %2 priv: set/empty */                    \
    X(Text_Report_Set, 1841)                                                                                           \
    X(Text_Report_Empty, 1842)                                                                                         \
    X(Text_Report_Trigger_Change, 1843)                                                                                \
    X(Text_Report_Trigger_Command, 1844)                                                                               \
    X(Text_Report_Trigger_Timer, 1845)                                                                                 \
    X(Text_Report_Trigger_Cancel, 1846)                                                                                \
    X(Text_Report_No_Requests, 1847)                                                                                   \
    X(Text_Report_Column_Sent, 1848)                                                                                   \
    X(Text_Report_Column_Address, 1849)                                                                                \
    X(Text_Report_Column_Options, 1850)                                                                                \
    X(Text_Report_Column_Size, 1851)                                                                                   \
    X(Text_Report_Column_Checksum, 1852)                                                                               \
    X(Text_Report_Column_Outcome, 1853)                                                                                \
    X(Text_Report_Footer, 1854)                        /* %1 the date, %2 the version */                               \
    X(Text_Report_No_Par_Gen, 1855)                    /* ParGen.xml missing: the defaults are shown */                \
    X(Text_Report_Button, 1856)                        /* "Report..." */                                               \
    X(Text_Report_Button_Hint, 1857)                                                                                   \
    X(Text_Report_Save_Title, 1858)                                                                                    \
    X(Text_Report_Written, 1859)                       /* + the file */                                                \
    X(Text_Report_Not_Written, 1860)                   /* + the reason */                                              \
    X(Text_Report_Gateway_On, 1861)                    /* %1 the address */                                            \
    X(Text_Report_Image_Size_Value, 1862)              /* %1 bytes */                                                  \
    X(Text_Report_Passwords_All_Set, 1863)                                                                             \
    X(Text_Report_Image_Check_Fails, 1864)                                                                             \
    X(Text_Report_End_Exited, 1865)                    /* %1 the exit code */                                          \
    X(Text_Report_End_Crashed, 1866)                                                                                   \
    X(Text_Report_End_Still_Running, 1867)                                                                             \
    X(Text_Report_End_Unknown, 1868)                                                                                   \
    X(Text_Report_Not_An_Image, 1869)                  /* %1 the checksum it holds */                                  \
    X(Text_Report_MIB_Checks_Incomplete, 1870)                                                                         \
                                                                                                                       \
    /* -- The main window */                                                                                           \
    X(Text_Settings_Not_Saved, 1160)                                                                                   \
    X(Text_From_Image, 1538)                                                                                           \
    X(Text_Choose_Image, 1539)                                                                                         \
    X(Text_Image_Files, 1540)                                                                                          \
    X(Text_From_Image_Hint, 1541)                                                                                      \
    X(Text_Begin, 0)                                                                                                   \
    X(Text_Step_1, 1)                                                                                                  \
    X(Text_Step_2, 2)                                                                                                  \
    X(Text_Step_3, 3)                                                                                                  \
    X(Text_Step_4, 4)                                                                                                  \
    X(Text_No_Configuration_Open, 9)                                                                                   \
    X(Text_Use_Step_1, 10)                                                                                             \
    X(Text_Configuration_Open, 11)                     /* + the name */                                                \
    X(Text_New_Configuration, 15)                                                                                      \
    X(Text_Open_Configuration, 16)                                                                                     \
    X(Text_Update_Device, 17)                                                                                          \
    X(Text_Project_Not_Valid, 18)                                                                                      \
    X(Text_New_Version_Link, 19)                                                                                       \
    X(Text_Set_Communication, 20)                                                                                      \
    X(Text_SNMP_Manager, 21)                                                                                           \
    X(Text_New_Configuration_Hint, 27)                                                                                 \
    X(Text_Open_Configuration_Hint, 28)                                                                                \
    X(Text_Set_Communication_Hint, 29)                                                                                 \
    X(Text_SNMP_Manager_Hint, 30)                                                                                      \
    X(Text_Update_Device_Hint, 31)                                                                                     \
    X(Text_Download_Link_Description, 1739)                                                                            \
                                                                                                                       \
    /* -- New configuration */                                                                                         \
    X(Text_From_Image_Caption, 1542)                                                                                   \
    X(Text_New_Project_Caption, 100)                                                                                   \
    X(Text_New_Project_Subtitle, 101)                                                                                  \
    X(Text_New_Project_Name, 102)                                                                                      \
    X(Text_New_Project_OK, 103)                                                                                        \
    X(Text_New_Project_Cancel, 104)                                                                                    \
    X(Text_Project_Not_Creatable, 105)                                                                                 \
    X(Text_Project_Already_Exists, 106)                                                                                \
    X(Text_Project_Name_Empty, 107)                                                                                    \
    X(Text_New_Project_Name_Hint, 108)                                                                                 \
    X(Text_New_Project_OK_Hint, 109)                                                                                   \
    X(Text_New_Project_Cancel_Hint, 110)                                                                               \
                                                                                                                       \
    /* -- Options */                                                                                                   \
    X(Text_Checking, 1231)                                                                                             \
    X(Text_Probe_Page, 1265)                                                                                           \
    X(Text_Probe_Timeout, 1266)                                                                                        \
    X(Text_MIB_Folder, 1267)                                                                                           \
    X(Text_Browse, 1268)                                                                                               \
    X(Text_Choose_MIB_Folder, 1269)                                                                                    \
    X(Text_MIB_Hint, 1270)                                                                                             \
    X(Text_Probe_Port, 1277)                                                                                           \
    X(Text_Probe_Port_Hint, 1278)                                                                                      \
    X(Text_Options_Caption, 300)                                                                                       \
    X(Text_Options_Subtitle, 301)                                                                                      \
    X(Text_Options_Language_Tab, 302)                                                                                  \
    X(Text_Options_Connection_Tab, 303)                                                                                \
    X(Text_Selected_Language, 304)                     /* + the language */                                            \
    X(Text_Page, 305)                                  /* "Page " 1 " / " 2 */                                         \
    X(Text_Page_Of, 306)                                                                                               \
    X(Text_Previous_Page, 307)                                                                                         \
    X(Text_Next_Page, 308)                                                                                             \
    X(Text_Enable_Internet, 309)                                                                                       \
    X(Text_Check_Update_At_Start, 310)                                                                                 \
    X(Text_Check_Update, 311)                                                                                          \
    X(Text_Options_OK, 312)                                                                                            \
    X(Text_Options_Cancel, 313)                                                                                        \
    X(Text_New_Version_Available, 314)                                                                                 \
    X(Text_No_Update_Available, 315)                                                                                   \
    X(Text_Change_Language_From, 316)                  /* "... from " the language " to " the new one "?" */           \
    X(Text_Change_Language_To, 317)                                                                                    \
    X(Text_Change_Language_End, 318)                                                                                   \
    X(Text_Options_Settings_Tab, 319)                                                                                  \
    X(Text_Enter_Jumps_To_Next_Field, 320)                                                                             \
    X(Text_Double_Click_Fits_Columns, 321)                                                                             \
    X(Text_Options_Description, 1746)                                                                                  \
    X(Text_Options_OK_Hint, 1744)                                                                                      \
    X(Text_Options_Cancel_Hint, 1745)                                                                                  \
    X(Text_Language_Page_Hint, 1747)                                                                                   \
    X(Text_Connection_Page_Hint, 1748)                                                                                 \
    X(Text_Settings_Page_Hint, 1749)                                                                                   \
    X(Text_Probe_Page_Hint, 1750)                                                                                      \
    X(Text_Check_Update_Hint, 1751)                                                                                    \
    X(Text_Enable_Internet_Hint, 1752)                                                                                 \
    X(Text_Check_Update_At_Start_Hint, 1753)                                                                           \
    X(Text_Browse_MIB_Folder_Hint, 1754)                                                                               \
    X(Text_MIB_Folder_Hint, 1755)                                                                                      \
    X(Text_Probe_Timeout_Hint, 1756)                                                                                   \
    X(Text_Double_Click_Fits_Columns_Hint, 1757)                                                                       \
    X(Text_Enter_Jumps_To_Next_Field_Hint, 1758)                                                                       \
                                                                                                                       \
    /* -- Open configuration */                                                                                        \
    X(Text_Open_Project_Caption, 200)                                                                                  \
    X(Text_Open_Project_Subtitle, 201)                                                                                 \
    X(Text_Open_Project_List, 202)                                                                                     \
    X(Text_Open_Project_OK, 203)                                                                                       \
    X(Text_Open_Project_Cancel, 204)                                                                                   \
    X(Text_Open_Project_List_Hint, 205)                                                                                \
    X(Text_Open_Project_OK_Hint, 206)                                                                                  \
    X(Text_Open_Project_Cancel_Hint, 207)                                                                              \
                                                                                                                       \
    /* -- About */                                                                                                     \
    X(Text_About_OK_Hint, 1737)                                                                                        \
    X(Text_Home_Link_Description, 1738)                                                                                \
    X(Text_Data_Folder_Description, 1759)              /* %1 the folder */

// clang-format on

#define SW51820_TEXT_ID_CONSTANT(name, index) inline constexpr int name = index;
// Expands each X(name, index) to a constant, so X(Text_Yes, 1161) becomes inline constexpr int
// Text_Yes = 1161. Being inline, the constants may be defined in every source that includes this
// header. A name listed twice does not compile, but a number listed twice does. The constants are
// plain ints so that code can count on from the first of a run: Check_OID code 3 is text
// Text_OID_Code_First + 2 = 641, which has no name of its own. Inserting or moving a text inside
// such a run breaks that sum.
SW51820_TEXT_IDS(SW51820_TEXT_ID_CONSTANT)
#undef SW51820_TEXT_ID_CONSTANT

struct Text_Id {
    // The constant's name exactly as the list spells it, made by the preprocessor's # operator,
    // for example "Text_Yes". It points to a string literal, which lives as long as the program,
    // so nobody frees it and copies of a Text_Id may share it.
    const char* name;
    // The number of the text in the UI text table, equal to the constant of that name. It is not
    // the entry's position in Text_Ids.
    int index;
};

// The list itself, for the checks that every id has its texts and no number has two names.
#define SW51820_TEXT_ID_ENTRY(name, index) Text_Id{#name, index},
// Made from the same list as the constants, so the two cannot drift apart, and the compiler counts
// the entries. They stand in the order of the list, which goes by subject and not by number:
// Text_Ids[0] is Text_No_Such_File with index 1052, and 1050 comes after 1063. To find a text by
// its number, search the index members; do not use the number as a subscript and do not assume
// sorted entries. Of a run addressed through its first text only the named members appear: 444 is
// here, 445 to 447 are not.
inline constexpr Text_Id Text_Ids[] = {SW51820_TEXT_IDS(SW51820_TEXT_ID_ENTRY)};
#undef SW51820_TEXT_ID_ENTRY
