// Asks the maker's server whether a newer configurator exists.
#pragma once

#include <QString>

class Http_Client;

// True only when the server names a version newer than this one; every failure gives false,
// and so does a null client (no way to ask).
bool Check_Version(Http_Client* http);
// The same against another address of the query.
bool Check_Version(Http_Client* http, const QString& query_url);
