/*
 * Turns probe outcomes and results into lines of the user's language, taking the wording from the
 * UI text table by index. Probe_Counts::Add sorts the outcomes of a run into counters, which
 * Summary_Text prints, while Remark_Text joins what is to be said of a single result. The counters
 * are the only state and belong to the caller.
 */
#include "snmp/probe_texts.h"

#include "workspace/result.h"
#include "workspace/ui_text_table.h"

#include <QStringList>

int Outcome_Text_Index(Probe_Outcome outcome)
{
    // The outcomes added later have indexes of their own, after the first block.
    if (outcome == Probe_Outcome::Not_Sent)
        return Text_Outcome_Not_Sent;
    // The first block of texts must keep the enum's order: Answered, 0, takes its first index and
    // Not_Reachable, 7, its eighth.
    return Text_Outcome_First + static_cast<int>(outcome);
}

QString Outcome_Text(Probe_Outcome outcome, const UI_Text_Table& texts)
{
    return texts[Outcome_Text_Index(outcome)];
}

void Probe_Counts::Add(Probe_Outcome outcome)
{
    // Rows not sent count as tested too, so the other five counters add up to this one.
    ++tested;
    switch (outcome) {
    case Probe_Outcome::Answered: ++answered; break;
    case Probe_Outcome::Time_Out: ++time_outs; break;
    case Probe_Outcome::Not_Reachable:
    case Probe_Outcome::Authentication_Failure:
    case Probe_Outcome::Unknown_User: ++refused; break;
    case Probe_Outcome::No_Such_Object:
    case Probe_Outcome::No_Such_Instance:
    case Probe_Outcome::Agent_Error: ++errors; break;
    case Probe_Outcome::Not_Sent: ++not_sent; break;
    }
}

QString Summary_Text(const Probe_Counts& c, const UI_Text_Table& texts)
{
    // Each arg call fills the lowest-numbered marker left, so the order of the calls decides which
    // count stands where.
    QString line = texts[Text_Summary].arg(c.tested).arg(c.answered).arg(c.time_outs).arg(c.refused);
    if (c.errors > 0)
        line += texts[Text_Summary_Errors].arg(c.errors);
    if (c.not_sent > 0)
        line += texts[Text_Summary_Not_Sent].arg(c.not_sent);
    return line;
}

QString Remark_Text(const Probe_Result& result, const UI_Text_Table& texts)
{
    QStringList parts;
    switch (result.fit) {
    case Fit_Problem::None: break;
    case Fit_Problem::Text_For_Int: parts << texts[Text_Text_For_Int]; break;
    case Fit_Problem::OID_For_Int: parts << texts[Text_OID_For_Int]; break;
    case Fit_Problem::Text_Too_Long: parts << texts[Text_Text_Too_Long]; break;
    case Fit_Problem::Number_Too_Big: parts << texts[Text_Number_Too_Big]; break;
    }
    if (result.mode == Probe_Mode::Set)
        parts << texts[Text_Set_Read_With_Get];
    else if (result.mode == Probe_Mode::Trap)
        parts << texts[Text_Trap_Read_With_Get];
    if (!result.detail.Text().isEmpty())
        parts << Error_Text(result.detail, texts);
    return parts.join(QStringLiteral("; "));
}
