#pragma once

#include <cstdint>

struct PlayerState;

// The one entry of every server frame: payload is writable and holds at most
// 2060 bytes. Looks the code up in the table of server messages, checks the
// game state and the length, converts the payload in place once and runs
// the code's handler.
void DispatchServerMessage(int code, std::uint8_t* payload, int length, PlayerState* state);
