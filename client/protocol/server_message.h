#pragma once

#include <cstdint>

struct PlayerState;

// One server message on its way from a frame to its handler: the code, the
// payload (writable; at most 2060 bytes, already converted to host order by
// the code's converter and at least the code's minimum length) and the
// player state the pumps hand in.
struct ServerMessage {
    int code = 0;
    std::uint8_t* payload = nullptr;
    int length = 0;
    PlayerState* state = nullptr;
};

// Every server-message handler has this form.
using ServerHandler = void (*)(const ServerMessage& message);
