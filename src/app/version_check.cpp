/*
 * Asks for a version over one HTTP GET and turns the reply body into a yes or no for the caller,
 * through the same wrapper when there is no client.
 */
#include "app/version_check.h"

#include "workspace/http_client.h"
#include "workspace/maker_links.h"
#include "workspace/version_compare.h"

std::unique_ptr<Http_Query> Check_Version(Http_Client* http, Version_Answer done)
{
    return Check_Version(http, Version_Query_Url(), std::move(done));
}

std::unique_ptr<Http_Query> Check_Version(Http_Client* http, const QString& query_url, Version_Answer done)
{
    const auto answer = [done = std::move(done)](const QByteArray& body) { done(Is_Newer_Version(body)); };
    if (!http)
        return Answered_Http_Query(answer);
    return http->Get(query_url, answer);
}
