#pragma once

#include "client/protocol/server_message.h"

// Server code 34: takes the service's version and, when byte 0 is 1, draws a
// new session key, installs its stream-cipher state and sends the key under
// the service's public key; from then on the link is enciphered. Always
// marks the reply as seen.
void HandleKeyExchange(const ServerMessage& message);
