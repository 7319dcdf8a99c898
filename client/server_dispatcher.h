#pragma once

#include <cstdint>

#include "client/dispatch/service_flags.h"

struct PlayerState;

// The one entry of every server frame: payload is writable and holds at most
// 2060 bytes. Accepts the code by GameState, converts the payload in place
// and runs its handler.
void DispatchServerMessage(int code, std::uint8_t* payload, int length, PlayerState* state);
