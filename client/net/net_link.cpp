#include "client/net/net_link.h"

NetLinkBlock NetLink;
std::uint8_t ReceiveRing[kRingSize];
std::uint8_t SendRing[kRingSize];
std::int32_t ConnectionLost = 0;

int RingUsed(std::int32_t write, std::int32_t read) {
    const int used = write - read;
    return used < 0 ? used + kRingSize : used;
}

int RingFree(std::int32_t write, std::int32_t read) { return kRingSize - 1 - RingUsed(write, read); }

void ResetRingPositions() {
    NetLink.receiveWrite = 0;
    NetLink.receiveRead = 0;
    NetLink.sendWrite = 0;
    NetLink.sendRead = 0;
}
