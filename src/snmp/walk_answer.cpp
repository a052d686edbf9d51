#include "snmp/walk_answer.h"

#include "snmp/mib_translator.h"
#include "snmp/net_snmp_value.h"
#include "snmp/numeric_oid.h"
#include "snmp/probe_texts.h"
#include "workspace/text_ids.h"

#include <cstring>

namespace {

void End_Walk(Walk& w, Walk_End end, const Error& detail = Error())
{
    w.ended = true;
    w.end = end;
    w.detail = detail;
}

SNMP_Object Object_Of(const Walk& w, const netsnmp_variable_list* vb)
{
    SNMP_Object o;
    o.oid = Numbers(vb->name, vb->name_length);
    if (w.naming) {
        char text[1024];
        // Without a module that names it, net-snmp prints the numbers under the tree's roots.
        if (snprint_objid(text, sizeof text, vb->name, vb->name_length) > 0 && std::strstr(text, "::"))
            o.name = QString::fromLatin1(text);
    }
    o.value = Value_Of(vb);
    o.syntax = o.value->type;
    o.base_type = o.value->type;
    o.leaf = true;
    return o;
}

} // namespace

// The walk ends at the first object outside the subtree or at an end of the view; an OID that does
// not increase would make it go round for ever.
void Read_Walk_Answer(Flight& f, const netsnmp_pdu* pdu)
{
    Walk& w = *f.run->walk;
    Probe_Result& r = f.result;
    r.outcome = Probe_Outcome::Answered;
    if (w.asking_start) {
        // snmpwalk's last try on an empty subtree: the start itself may be an object.
        const netsnmp_variable_list* vb = pdu->variables;
        if (pdu->errstat != SNMP_ERR_NOERROR || !vb || vb->type == SNMP_NOSUCHOBJECT)
            w.empty = Text_Error({}, w.past_end ? Text_Walk_End_Of_View : Text_Walk_No_Such_Object);
        else if (vb->type == SNMP_NOSUCHINSTANCE)
            w.empty = Text_Error({}, Text_Walk_No_Such_Instance);
        else if (vb->type == SNMP_ENDOFMIBVIEW)
            w.empty = Text_Error({}, Text_Walk_End_Of_View);
        else
            f.objects.push_back(Object_Of(w, vb));
        End_Walk(w, Walk_End::Done);
        return;
    }
    if (pdu->errstat == SNMP_ERR_TOOBIG) {
        f.too_big = true;
        return;
    }
    // SNMPv1 has no end of view: the agent says noSuchName past its last object.
    if (pdu->errstat == SNMP_ERR_NOSUCHNAME && pdu->version == SNMP_VERSION_1) {
        w.past_end = w.found_count == 0;
        End_Walk(w, Walk_End::Done);
        return;
    }
    if (pdu->errstat != SNMP_ERR_NOERROR) {
        r.outcome = Probe_Outcome::Agent_Error;
        r.detail = Words(QString::fromLatin1(snmp_errstring(static_cast<int>(pdu->errstat))));
        return;
    }
    if (!pdu->variables) {
        r.outcome = Probe_Outcome::Agent_Error;
        r.detail = Text_Error({}, Text_Answer_Holds_No_Value);
        return;
    }
    for (const netsnmp_variable_list* vb = pdu->variables; vb; vb = vb->next_variable) {
        if (vb->type == SNMP_ENDOFMIBVIEW || vb->type == SNMP_NOSUCHOBJECT || vb->type == SNMP_NOSUCHINSTANCE) {
            // Nothing at all after the start: snmpwalk says so, and asks for no start.
            if (w.found_count == 0 && f.objects.empty())
                w.empty = Text_Error({}, Text_Walk_End_Of_View);
            End_Walk(w, Walk_End::Done);
            return;
        }
        // Before the subtree's end: an agent that answers a smaller OID, inside the subtree or not,
        // would make a walk go round, and what it says there is not to be trusted.
        if (snmp_oid_compare(vb->name, vb->name_length, w.last.data(), w.last.size()) <= 0) {
            End_Walk(w, Walk_End::Loop,
                     Text_Error({}, Text_OID_Not_Increasing,
                                {Numbers(w.last.data(), w.last.size()), Numbers(vb->name, vb->name_length)}));
            return;
        }
        if (netsnmp_oid_is_subtree(w.root.data(), w.root.size(), vb->name, vb->name_length) != 0) {
            End_Walk(w, Walk_End::Done);
            return;
        }
        f.objects.push_back(Object_Of(w, vb));
        w.last.assign(vb->name, vb->name + vb->name_length);
    }
}

void After_Walk_Answer(Run& run, Flight& f)
{
    Walk& w = *run.walk;
    if (!f.objects.empty()) {
        w.found_count += static_cast<int>(f.objects.size());
        w.found(std::move(f.objects));
    }
    if (!w.ended) {
        switch (f.result.outcome) {
        case Probe_Outcome::Answered:
            w.answered = true;
            // As snmpbulkwalk users expect: fewer objects per answer before giving up.
            if (f.too_big && (f.request.version == 1 || w.repetitions <= 1))
                End_Walk(w, Walk_End::Too_Big, Words(QString::fromLatin1(snmp_errstring(SNMP_ERR_TOOBIG))));
            else if (f.too_big)
                w.repetitions /= 2;
            break;
        case Probe_Outcome::Time_Out:
            End_Walk(w, Walk_End::Time_Out, !w.answered ? Text_Error({}, Text_Walk_No_Answer) : f.result.detail);
            break;
        case Probe_Outcome::Not_Reachable:
            End_Walk(w, Walk_End::Not_Reachable, f.result.detail);
            break;
        case Probe_Outcome::Not_Sent:
            End_Walk(w, Walk_End::Bad_Start, f.result.detail);
            break;
        default:
            End_Walk(w, Walk_End::Agent_Error,
                     f.result.detail.Text().isEmpty() ? Text_Error({}, Outcome_Text_Index(f.result.outcome))
                                                    : f.result.detail);
            break;
        }
    }
    if (!w.ended) {
        run.waiting.push_back(f.request);
        return;
    }
    if (w.end == Walk_End::Done && w.found_count == 0 && !w.asking_start && w.empty.Text().isEmpty()) {
        w.asking_start = true;
        w.ended = false;
        run.waiting.push_back(f.request);
        return;
    }
    run.finished = [finished = std::move(w.finished), end = w.end,
                    detail = w.end == Walk_End::Done ? w.empty : w.detail] { finished(end, detail); };
}

Result<std::vector<oid>> Walk_Start(const Walk_Request& request)
{
    const QString start = request.start.trimmed().isEmpty() ? QStringLiteral("1.3.6.1.2.1") : request.start.trimmed();
    Result<Numeric_OID> numbers = Read_Numeric_OID(start);
    // A request's OID has two numbers at least, but the whole tree starts at one ("1").
    if (Written_In_Numbers(start) && !numbers) {
        Result<Numeric_OID> longer = Read_Numeric_OID(start + QStringLiteral(".0"));
        if (longer && longer->parts.size() == 2) {
            longer->parts.pop_back();
            numbers = longer;
        }
    }
    if (!Written_In_Numbers(start)) {
        // On the owner thread already: the translator's own entry point, not a job for this thread.
        const Translated_OID t = Translate_OID_On_Owner_Thread(start, request.mib_folders);
        numbers = t ? Read_Numeric_OID(t->numeric) : Result<Numeric_OID>(t.error());
    }
    if (!numbers)
        return numbers.error();
    return std::vector<oid>(numbers->parts.begin(), numbers->parts.end());
}
