#pragma once

#include <cstdint>

struct PlayerState;

// Values that the connect and log-in messages set and the log-in waits poll.
extern std::int32_t LoginAccepted;
extern std::int32_t KeyExchangeReplied;
extern std::uint8_t ServerVersion[4];

// The one entry of every server frame: payload is writable and holds at most
// 2060 bytes.
void DispatchServerMessage(int code, std::uint8_t* payload, int length, PlayerState* state);
