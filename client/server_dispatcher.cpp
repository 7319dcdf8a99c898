#include "client/server_dispatcher.h"

#include "client/net/key_exchange.h"

std::int32_t LoginAccepted = 0;
std::int32_t KeyExchangeReplied = 0;
std::uint8_t ServerVersion[4] = {};

namespace {

constexpr int kKeyExchangeCode = 34;

}  // namespace

void DispatchServerMessage(int code, std::uint8_t* payload, int length, PlayerState* state) {
    // provisional: the full dispatcher accepts codes by game state, converts each payload and calls its handler
    static_cast<void>(state);
    if (code == kKeyExchangeCode) {
        OnKeyExchangeMessage(payload, length);
    }
}
