// Asks the maker's server whether a newer configurator exists.
#pragma once

class Http_Client;

// True only when the server names a version newer than this one; every failure gives false.
bool Check_Version(Http_Client* http);
