// The probe's texts in the user's language, shared by the results pane and the command line.
#pragma once

#include "snmp/probe_result.h"

#include <QString>

class UI_Text_Table;

inline constexpr int Text_Outcome_First = 1240; // one per Probe_Outcome up to Not_Reachable, in its order
inline constexpr int Text_Column_Row = 1248;
inline constexpr int Text_Column_Outcome = 1249;
inline constexpr int Text_Column_Type = 1250;
inline constexpr int Text_Column_Value = 1251;
inline constexpr int Text_Column_Round_Trip = 1252;
inline constexpr int Text_Column_Remark = 1253;
inline constexpr int Text_Text_For_Int = 1255;
inline constexpr int Text_OID_For_Int = 1256;
inline constexpr int Text_Text_Too_Long = 1257;
inline constexpr int Text_Number_Too_Big = 1258;
inline constexpr int Text_Set_Read_With_Get = 1259;
inline constexpr int Text_Trap_Read_With_Get = 1260;
inline constexpr int Text_Tested_Of = 1261;
inline constexpr int Text_Test_Cancelled = 1262;
inline constexpr int Text_Results_Name = 1263;
inline constexpr int Text_Test_Done = 1264;
inline constexpr int Text_Outcome_Not_Sent = 1275;
inline constexpr int Text_Stop_Test = 1276;

inline constexpr int Text_Summary = 1704;       // %1 tested: %2 answered, %3 time-outs, %4 refused
inline constexpr int Text_Summary_Errors = 1705;
inline constexpr int Text_Summary_Not_Sent = 1706;
inline constexpr int Text_Test_Port = 1707;
inline constexpr int Text_Test_Port_Hint = 1708;
inline constexpr int Text_Test_Progress = 1709;
inline constexpr int Text_Stop_Test_Hint = 1742;
inline constexpr int Text_Results_Description = 1743;

int Outcome_Text_Index(Probe_Outcome outcome);
QString Outcome_Text(Probe_Outcome outcome, const UI_Text_Table& texts);

// How many results of a run came to each end.
struct Probe_Counts {
    int tested = 0;
    int answered = 0;   // a value came back
    int time_outs = 0;
    int refused = 0;    // nothing listens, or the credentials were refused
    int errors = 0;     // the agent answered with an error or no such object
    int not_sent = 0;
    void Add(Probe_Outcome outcome);
};

// "900 tested: 850 answered, 30 time-outs, 20 refused", the errors and rows not sent after it when any.
QString Summary_Text(const Probe_Counts& counts, const UI_Text_Table& texts);

// The remarks of a result in one line: why the value does not fit, that a Set or Trap row was only
// read, and the detail: the agent's or library's words, or a reason of our own in the user's language.
QString Remark_Text(const Probe_Result& result, const UI_Text_Table& texts);
