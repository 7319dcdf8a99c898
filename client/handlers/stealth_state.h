#pragma once

#include <cstdint>

// The player's stealth flags, set by the stealth events and read by the
// position reports and player control.
extern std::int32_t StealthFlag;
extern std::int32_t SecondStealthFlag;
