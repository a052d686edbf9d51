// Asks the maker's server whether a newer configurator exists.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class Http_Client;
class Http_Query;

using Version_Answer = std::function<void(bool newer)>;

// Starts the question and returns at once; `done` gets the answer later, from the event loop:
// true only when the server names a version newer than this one. Every failure gives false, and
// so does a null client (no way to ask). Destroying the returned query drops the question.
std::unique_ptr<Http_Query> Check_Version(Http_Client* http, Version_Answer done);
// The same against another address of the query.
std::unique_ptr<Http_Query> Check_Version(Http_Client* http, const QString& query_url, Version_Answer done);
