#include "client/handlers/key_exchange.h"

#include <cstring>

#include "client/messages/connection_messages.h"
#include "client/net/key_exchange.h"
#include "client/net/net_link.h"
#include "client/net/stream_cipher.h"
#include "client/state/service_flags.h"

void HandleKeyExchange(const ServerMessage& message) {
    std::memcpy(ServerVersion, message.payload + 1, sizeof(ServerVersion));
    if (message.payload[0] == 1) {
        NetLink.keyExchangeFailed = 0;
        NetLink.linkState = LinkState::PublicKey;
        std::uint8_t key[kSessionKeySize];
        if (NetLink.serviceKey == nullptr) {
            FailKeyExchange("no service key is loaded");
        } else if (!DrawSessionKey(key)) {
            FailKeyExchange("the system's random source failed");
        } else {
            InstallSessionKey(key);
            SendSessionKey(key, kSessionKeySize);
            WipeBytes(key, sizeof(key));
            if (NetLink.keyExchangeFailed == 0) {
                NetLink.linkState = LinkState::Cipher;
            }
        }
    }
    KeyExchangeReplied = 1;
}
