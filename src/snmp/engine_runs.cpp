/*
 * Turns net-snmp's OID arrays, steady-clock times and error codes into the values a probe or walk
 * reports, and clears the library's global error state around a row's work.
 */
#include "snmp/engine_runs.h"

#include "workspace/text_ids.h"

#include <cstring>

Error Words(const QString& text)
{
    return Error({}, 0, 0, text);
}

QString Numbers(const oid* name, size_t length)
{
    QString text;
    // Four characters an arc, dot included, is only a first guess at the room: longer arcs make
    // the text grow, and a length of 0 gives an empty text.
    text.reserve(static_cast<qsizetype>(length) * 4);
    for (size_t k = 0; k < length; ++k) {
        if (k > 0)
            text += QLatin1Char('.');
        text += QString::number(name[k]);
    }
    return text;
}

double Elapsed_Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void Unreachable(Flight& f, int system_error, int library_error)
{
    f.result.outcome = Probe_Outcome::Not_Reachable;
    // A nonzero system error wins; the library's code is put into words only when that is 0.
    const QString reason = system_error != 0 ? QString::fromLocal8Bit(std::strerror(system_error))
                                             : QString::fromLatin1(snmp_api_errstring(library_error));
    f.result.detail = Text_Error({}, Text_Agent_At_Port, {f.request.agent, QString::number(f.run->options.port), reason});
}

namespace {

void Clear_Library_Error()
{
    snmp_api_errstring(SNMPERR_SUCCESS); // reading the message forgets the detail
    snmp_errno = SNMPERR_SUCCESS;
}

} // namespace

Library_Error_Scope::Library_Error_Scope(When when)
{
    if (when == On_Entry_And_Exit)
        Clear_Library_Error();
}

Library_Error_Scope::~Library_Error_Scope()
{
    Clear_Library_Error();
}
