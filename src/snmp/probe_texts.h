// The probe's texts in the user's language, shared by the results pane and the command line.
#pragma once

#include "snmp/probe_result.h"
#include "workspace/text_ids.h"

#include <QString>

class UI_Text_Table;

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
