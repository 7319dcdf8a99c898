#include "client/session/debug_commands.h"

std::int32_t DebugCommandMode = 0;
std::int32_t DebugCommandValue = 0;
