#include "snmp/probe_texts.h"

#include "workspace/result.h"
#include "workspace/ui_text_table.h"

#include <QStringList>

int Outcome_Text_Index(Probe_Outcome outcome)
{
    // The outcomes added later have indexes of their own, after the first block.
    if (outcome == Probe_Outcome::Not_Sent)
        return Text_Outcome_Not_Sent;
    return Text_Outcome_First + static_cast<int>(outcome);
}

QString Outcome_Text(Probe_Outcome outcome, const UI_Text_Table& texts)
{
    return texts[Outcome_Text_Index(outcome)];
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
    if (!result.detail.text.isEmpty())
        parts << Error_Text(result.detail, texts);
    return parts.join(QStringLiteral("; "));
}
