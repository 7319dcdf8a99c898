#pragma once

#include <string>

// The login name of the user running the process; empty when unknown.
std::string GetUserName();
