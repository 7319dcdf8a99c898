#include "client/net/key_exchange.h"

#include <cstring>

#include "client/client_messages.h"
#include "client/diagnostic_logs.h"
#include "client/net/net_link.h"
#include "client/net/stream_cipher.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/server_dispatcher.h"
#include "platform/net/system_random.h"

std::int32_t KeyExchangeFailed = 0;

namespace {

constexpr int kKeyExchangePayloadSize = 5;

void Wipe(std::uint8_t* bytes, std::size_t length) {
    volatile std::uint8_t* p = bytes;
    for (std::size_t i = 0; i < length; ++i) {
        p[i] = 0;
    }
}

void InstallCipher(const std::uint8_t* key) {
    std::uint8_t state[kStreamStateSize];
    ScheduleStreamKey(key, state);
    delete NetLink.streamCipher;
    NetLink.streamCipher = new StreamCipher();
    NetLink.streamCipher->StoreState(state);
    Wipe(state, sizeof(state));
}

}  // namespace

bool DrawSessionKey(std::uint8_t* key) {
    for (int i = 0; i < kSessionKeySize; ++i) {
        do {
            if (!SystemRandomBytes(&key[i], 1)) {
                return false;
            }
        } while (key[i] == 0);
    }
    return true;
}

void FailKeyExchange(const char* reason) {
    KeyExchangeFailed = 1;
    CriticalAndDebugLog("Key exchange failed: %s. The link to the service is closed.\n", reason);
    RequestTcpClose();
    RequestUdpClose();
}

void OnKeyExchangeMessage(const std::uint8_t* payload, int length) {
    if (length < kKeyExchangePayloadSize) {
        DebugLog("Key exchange message of %d bytes ignored: too short.\n", length);
        return;
    }
    std::memcpy(ServerVersion, payload + 1, sizeof(ServerVersion));
    if (payload[0] == 1) {
        KeyExchangeFailed = 0;
        NetLink.linkState = LinkState::PublicKey;
        std::uint8_t key[kSessionKeySize];
        if (NetLink.serviceKey == nullptr) {
            FailKeyExchange("no service key is loaded");
        } else if (!DrawSessionKey(key)) {
            FailKeyExchange("the system's random source failed");
        } else {
            InstallCipher(key);
            SendSessionKey(key, kSessionKeySize);
            Wipe(key, sizeof(key));
            if (KeyExchangeFailed == 0) {
                NetLink.linkState = LinkState::Cipher;
            }
        }
    }
    KeyExchangeReplied = 1;
}
