#pragma once

#include "client/net/link_settings.h"

// Client messages are built and sent only while the client is online.
inline bool MessagesOnline() {
    return ConnectionMode == kConnectionOnline;
}
