#include "client/client_messages.h"

#include <algorithm>
#include <cstring>

#include "client/main_init.h"
#include "client/net/frame_codec.h"

namespace {

constexpr int kConnectCode = 244;

}  // namespace

int SendConnectRequest() {
    // provisional: the full builder writes through the bounded message writer
    std::uint8_t payload[5] = {0};
    std::memcpy(payload + 1, ClientVersion, sizeof(ClientVersion));
    return SendTcpFrame(payload, kConnectCode, sizeof(payload), 0);
}

int SendSessionKey(const std::uint8_t* key, int n) {
    // provisional: the full builder writes through the bounded message writer
    const int count = std::clamp(n, 0, 255);
    std::uint8_t payload[6 + 255] = {1};
    std::memcpy(payload + 1, ClientVersion, sizeof(ClientVersion));
    payload[5] = static_cast<std::uint8_t>(count);
    std::memcpy(payload + 6, key, static_cast<std::size_t>(count));
    return SendTcpFrame(payload, kConnectCode, count + 6, 0);
}

void SendMsg16(int) {
    // provisional: the full version sends code 16 with the character name while online
}

void SendMsg172(int) {
    // provisional: the full version sends code 172 while online
}

void SendSlotRequest(int) {
    // provisional: the full version sends code 252 with the account name while online
}

void SendLeave() {
    // provisional: the full version sends code 184 with the leave value while online
}

void SendCrashRecord(const CrashRecord&) {
    // provisional: the full version sends the record as code 55 while online
}
