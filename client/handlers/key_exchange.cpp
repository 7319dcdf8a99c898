/*
 * Stores the service's version and, if asked, draws, installs and sends a session key while moving
 * the link from PublicKey to Cipher. A failure on the way leaves it in PublicKey.
 */
#include "client/handlers/key_exchange.h"

#include <cstring>

#include "client/messages/connection_messages.h"
#include "client/net/key_exchange.h"
#include "client/net/net_link.h"
#include "client/net/stream_cipher.h"
#include "client/state/service_replies.h"

void HandleKeyExchange(const ServerMessage& message) {
    LoginExchange& exchange = Replies().login;
    std::memcpy(exchange.serverVersion, message.payload + 1, sizeof(exchange.serverVersion));
    if (message.payload[0] == 1) {
        NetLinkBlock& link = ServiceLink();
        link.keyExchangeFailed = 0;
        link.linkState = LinkState::PublicKey;
        std::uint8_t key[kSessionKeySize];
        if (link.serviceKey == nullptr) {
            FailKeyExchange(link, "no service key is loaded");
        } else if (!DrawSessionKey(key)) {
            FailKeyExchange(link, "the system's random source failed");
        } else {
            InstallSessionKey(link, key);
            SendSessionKey(key, kSessionKeySize);
            WipeBytes(key, sizeof(key));
            // The state changes after the key has been sent, and not if the failure flag cleared
            // above has been set since.
            if (link.keyExchangeFailed == 0) {
                link.linkState = LinkState::Cipher;
            }
        }
    }
    // Set after a failure too, so it tells that a reply came, not that it worked.
    exchange.keyExchangeReplied = 1;
}
