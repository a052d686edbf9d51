#include "app/version_check.h"

#include "workspace/http_client.h"
#include "workspace/maker_links.h"
#include "workspace/version_compare.h"

bool Check_Version(Http_Client* http)
{
    return Check_Version(http, Version_Query_Url());
}

bool Check_Version(Http_Client* http, const QString& query_url)
{
    if (!http)
        return false;
    return Is_Newer_Version(http->Get(query_url));
}
