/*
 * Draws and installs the link's session key, and shuts the link down when the exchange fails.
 */
#include "client/net/key_exchange.h"

#include <memory>

#include "client/net/link_log.h"
#include "client/net/net_link.h"
#include "client/net/stream_cipher.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "platform/net/system_random.h"

void WipeBytes(std::uint8_t* bytes, std::size_t length) {
    // Writing through volatile keeps the compiler from dropping these stores as dead when the
    // buffer is not read again.
    volatile std::uint8_t* p = bytes;
    for (std::size_t i = 0; i < length; ++i) {
        p[i] = 0;
    }
}

void InstallSessionKey(NetLinkBlock& link, const std::uint8_t* key) {
    std::uint8_t state[kStreamStateSize];
    ScheduleStreamKey(key, state);
    link.streamCipher = std::make_unique<StreamCipher>();
    link.streamCipher->StoreState(state);
    // The cipher now holds the state, so the stack copy is cleared.
    WipeBytes(state, sizeof(state));
}

bool DrawSessionKey(std::uint8_t* key) {
    for (int i = 0; i < kSessionKeySize; ++i) {
        // Each byte is redrawn until it is non-zero. On false the buffer is only partly filled and
        // must not be used as a key.
        do {
            if (!SystemRandomBytes(&key[i], 1)) {
                return false;
            }
        } while (key[i] == 0);
    }
    return true;
}

void FailKeyExchange(NetLinkBlock& link, const char* reason) {
    // The flag is set before the closes are requested, so code reacting to them can already see
    // the cause.
    link.keyExchangeFailed = 1;
    LinkLog(LinkLogTarget::CriticalAndDebug, "Key exchange failed: %s. The link to the service is closed.\n", reason);
    RequestTcpClose(link);
    RequestUdpClose(link);
}
