#pragma once

#include <string>

// The login name of the user running the process (from the user database,
// else $USER or $LOGNAME); empty when unknown.
std::string GetUserName();
