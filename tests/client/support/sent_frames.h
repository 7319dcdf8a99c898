#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Client frames queued in the send ring while no socket is open.
struct SentFrame {
    int code = 0;
    int parameter = 0;
    std::vector<std::uint8_t> payload;
};

// Takes every frame queued since the last call, oldest first.
std::vector<SentFrame> TakeSentFrames();

// Puts the link, the flags and the tables back to a fresh online state.
void ResetProtocolForTest();

// The payload, as hex text, of the one frame of that code the sender
// queues; empty when it queues anything else.
std::string SentHex(int code, void (*send)());
