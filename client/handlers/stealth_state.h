#pragma once

#include <cstdint>

#include "client/protocol/server_message.h"

// The player's stealth flags, set by the stealth events and read by the
// position reports and player control.
extern std::int32_t StealthFlag;
extern std::int32_t SecondStealthFlag;

// Code 141: the player's stealth state. State 3 hides the player (flag,
// render mode 2, held items), 2 shows it again; 1 sets the second flag
// (render mode 1), any other state clears it.
void ApplyStealthState(const ServerMessage& message);
