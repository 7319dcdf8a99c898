/*
 * Takes each server frame through a single table row, which supplies the state rule, the minimum
 * length, the converter and the handler.
 */
#include "client/dispatch/server_dispatcher.h"

#include "client/dispatch/server_message_table.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"

void DispatchServerMessage(int code, std::uint8_t* payload, int length, PlayerState* state) {
    if (length < 0 || (payload == nullptr && length > 0)) {
        return;
    }
    const ServerMessageRow* row = FindServerMessage(code);
    if (row == nullptr || !IsAcceptedIn(row->states, Client().run.gameState)) {
        return;
    }
    // The length test comes first, so a payload below the minimum is never handed to the
    // converter.
    if (length < row->minLength || (row->convert != nullptr && !row->convert(payload, length))) {
        LogShortPayload(code, length);
        return;
    }
    row->handle(ServerMessage{code, payload, length, state});
}
