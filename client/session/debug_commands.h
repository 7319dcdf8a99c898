#pragma once

#include <cstdint>

// The client debug command mode and the word beside it.
extern std::int32_t DebugCommandMode;
extern std::int32_t DebugCommandValue;
