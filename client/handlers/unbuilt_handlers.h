#pragma once

#include "client/protocol/server_message.h"

// The handler of the server messages the client does not apply yet: it
// notes the code and ignores the payload.
void HandleUnbuilt(const ServerMessage& message);
