#pragma once

#include "client/main_init.h"

// Client messages are built and sent only while the client is online.
inline bool MessagesOnline() {
    return ConnectionMode == kConnectionOnline;
}
