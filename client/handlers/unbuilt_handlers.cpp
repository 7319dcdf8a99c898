#include "client/handlers/unbuilt_handlers.h"

#include "client/diagnostics/diagnostic_logs.h"

void HandleUnbuilt(const ServerMessage& message) {
    // provisional: each code gets its own handler that applies the payload to the world, the windows and the tables
    DebugLog("Server message %d (%d bytes) not handled\n", message.code, message.length);
}
