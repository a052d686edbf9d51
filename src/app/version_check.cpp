#include "app/version_check.h"

bool Check_Version(Http_Client*) { return false; }
