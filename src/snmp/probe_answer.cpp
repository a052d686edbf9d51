#include "snmp/probe_answer.h"

#include "snmp/net_snmp_value.h"
#include "snmp/probe_texts.h"
#include "snmp/walk_answer.h"
#include "workspace/text_ids.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {

// From sending to the answer's arrival at the socket: an answer that waited there while this thread
// was busy with other rows does not count that wait.
double Round_Trip_Ms(Clock::time_point sent, int fd)
{
    const double elapsed = Elapsed_Ms(sent);
    timeval arrived{};
    if (fd < 0 || ioctl(fd, SIOCGSTAMP, &arrived) != 0)
        return elapsed;
    const auto since_arrival = std::chrono::system_clock::now()
        - std::chrono::system_clock::time_point(std::chrono::seconds(arrived.tv_sec)
                                               + std::chrono::microseconds(arrived.tv_usec));
    const double waited = std::chrono::duration<double, std::milli>(since_arrival).count();
    return waited > 0 && waited < elapsed ? elapsed - waited : elapsed;
}

// False for a datagram from another address or port than the agent's: the socket takes answers
// from anyone, and net-snmp matches them by request ID alone.
bool From_The_Agent(const Flight& f, const netsnmp_pdu* pdu)
{
    in_addr agent {};
    if (!pdu || !pdu->transport_data || pdu->transport_data_length < static_cast<int>(sizeof(netsnmp_indexed_addr_pair))
        || inet_pton(AF_INET, f.request.agent.toLatin1().constData(), &agent) != 1)
        return true;
    const sockaddr_in& from = static_cast<const netsnmp_indexed_addr_pair*>(pdu->transport_data)->remote_addr.sin;
    return from.sin_family == AF_INET && from.sin_addr.s_addr == agent.s_addr
        && ntohs(from.sin_port) == f.run->options.port;
}

// The OID of an answer's object when it is not the one the row asked for; empty when it is, and
// for answers that name no object (a report, an error status).
QString Answered_For(const Flight& f, const netsnmp_pdu* pdu)
{
    if (!pdu || pdu->command == SNMP_MSG_REPORT || pdu->errstat != SNMP_ERR_NOERROR || !pdu->variables)
        return QString();
    const netsnmp_variable_list* vb = pdu->variables;
    if (snmp_oid_compare(vb->name, vb->name_length, f.asked.data(), f.asked.size()) == 0)
        return QString();
    return Numbers(vb->name, vb->name_length);
}

} // namespace

void Stamp_Arrivals(int fd)
{
    timeval unused{};
    ioctl(fd, SIOCGSTAMP, &unused);
}

void Read_Probe_Answer(Flight& f, const netsnmp_pdu* pdu)
{
    Probe_Result& r = f.result;
    if (pdu->command == SNMP_MSG_REPORT) {
        const int type = snmpv3_get_report_type(const_cast<netsnmp_pdu*>(pdu));
        r.detail = Words(QString::fromLatin1(snmp_api_errstring(type)));
        switch (type) {
        case SNMPERR_AUTHENTICATION_FAILURE:
        case SNMPERR_DECRYPTION_ERR:
        case SNMPERR_UNSUPPORTED_SEC_LEVEL:
            r.outcome = Probe_Outcome::Authentication_Failure;
            break;
        case SNMPERR_UNKNOWN_USER_NAME:
            r.outcome = Probe_Outcome::Unknown_User;
            break;
        default:
            r.outcome = Probe_Outcome::Agent_Error;
            break;
        }
        return;
    }
    if (pdu->errstat != SNMP_ERR_NOERROR) {
        r.detail = Words(QString::fromLatin1(snmp_errstring(static_cast<int>(pdu->errstat))));
        // SNMPv1 says noSuchName for a missing object and a missing instance alike.
        r.outcome = pdu->errstat == SNMP_ERR_NOSUCHNAME ? Probe_Outcome::No_Such_Object : Probe_Outcome::Agent_Error;
        return;
    }
    const netsnmp_variable_list* vb = pdu->variables;
    if (!vb) {
        r.outcome = Probe_Outcome::Agent_Error;
        r.detail = Text_Error({}, Text_Answer_Holds_No_Value);
        return;
    }
    switch (vb->type) {
    case SNMP_NOSUCHOBJECT:
        r.outcome = Probe_Outcome::No_Such_Object;
        return;
    case SNMP_NOSUCHINSTANCE:
        r.outcome = Probe_Outcome::No_Such_Instance;
        return;
    case SNMP_ENDOFMIBVIEW:
        r.outcome = Probe_Outcome::No_Such_Object;
        r.detail = Words(QStringLiteral("endOfMibView"));
        return;
    default:
        break;
    }
    r.outcome = Probe_Outcome::Answered;
    r.value = Value_Of(vb);
    r.fit = Check_Fit(f.request, r.value);
}

int On_Answer(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* magic)
{
    const Library_Error_Scope clean(Library_Error_Scope::On_Exit);
    auto* f = static_cast<Flight*>(magic);
    if (f->done)
        return 1;
    // Not handled: the request keeps waiting for its agent's answer.
    if ((operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || operation == NETSNMP_CALLBACK_OP_SEC_ERROR)
        && !From_The_Agent(*f, pdu))
        return 0;
    // net-snmp hands the discovery's report over as a security error; it carries the engine ID all the same.
    if (f->discovery && pdu && pdu->securityEngineIDLen > 0
        && (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || operation == NETSNMP_CALLBACK_OP_SEC_ERROR)) {
        f->engine_id = QByteArray(reinterpret_cast<const char*>(pdu->securityEngineID),
                                  static_cast<qsizetype>(pdu->securityEngineIDLen));
        f->result.outcome = Probe_Outcome::Answered;
        f->result.round_trip_ms = Elapsed_Ms(f->sent);
        f->done = true;
        return 1;
    }
    switch (operation) {
    case NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE:
        if (f->discovery) {
            f->engine_id = QByteArray(reinterpret_cast<const char*>(pdu->securityEngineID),
                                      static_cast<qsizetype>(pdu->securityEngineIDLen));
            f->result.outcome = f->engine_id.isEmpty() ? Probe_Outcome::Agent_Error : Probe_Outcome::Answered;
            if (f->engine_id.isEmpty())
                f->result.detail = Text_Error({}, Text_No_Engine_ID);
        } else if (f->run->walk && pdu->command != SNMP_MSG_REPORT) {
            Read_Walk_Answer(*f, pdu);
        } else if (const QString other = Answered_For(*f, pdu); !other.isEmpty()) {
            // Not this request's answer, whatever its request ID: the row waits on for its own.
            f->answered_for = other;
            return 0;
        } else {
            Read_Probe_Answer(*f, pdu);
        }
        break;
    case NETSNMP_CALLBACK_OP_TIMED_OUT:
        f->result.outcome = Probe_Outcome::Time_Out;
        if (!f->answered_for.isEmpty()) {
            f->result.outcome = Probe_Outcome::Agent_Error;
            f->result.detail = Text_Error({}, Text_Answered_For_Other_OID, {f->answered_for});
        }
        break;
    case NETSNMP_CALLBACK_OP_SEND_FAILED:
        Unreachable(*f, f->session && f->session->handle ? f->session->handle->s_errno : 0, snmp_errno);
        break;
    case NETSNMP_CALLBACK_OP_SEC_ERROR:
        // The agent's report says which: a wrong password, an unknown user...
        if (pdu && pdu->command == SNMP_MSG_REPORT && !f->discovery) {
            Read_Probe_Answer(*f, pdu);
        } else {
            f->result.outcome = Probe_Outcome::Authentication_Failure;
            f->result.detail = Words(QString::fromLatin1(snmp_api_errstring(snmp_errno)));
        }
        break;
    default:
        return 1; // a resend or a connection event: the message is still on its way
    }
    const bool answer = operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || operation == NETSNMP_CALLBACK_OP_SEC_ERROR;
    f->result.round_trip_ms = answer ? Round_Trip_Ms(f->sent, f->session ? f->session->fd : -1) : Elapsed_Ms(f->sent);
    f->done = true;
    return 1;
}
