/*
 * Turns a walk's end into a line for people or a fixed word for scripts.
 */
#include "snmp/walk_texts.h"

#include "workspace/ui_text_table.h"

QString Walk_End_Text(Walk_End end, const Error& detail, const UI_Text_Table& texts)
{
    // The texts from Text_Walk_End_First on must keep the order of Walk_End: Loop, with value 2,
    // takes the third.
    const QString line = texts[Text_Walk_End_First + static_cast<int>(end)];
    return detail.Text().isEmpty() ? line : line + QStringLiteral(": ") + Error_Text(detail, texts);
}

const char* Walk_End_Name(Walk_End end)
{
    switch (end) {
    case Walk_End::Done: return "done";
    case Walk_End::Stopped: return "stopped";
    case Walk_End::Loop: return "loop";
    case Walk_End::Too_Big: return "too-big";
    case Walk_End::Time_Out: return "time-out";
    case Walk_End::Agent_Error: return "agent-error";
    case Walk_End::Not_Reachable: return "not-reachable";
    case Walk_End::Bad_Start: return "bad-start";
    }
    return "?";
}
