/*
 * Runs one server message: AcceptingTable picks the handler table by code and GameState, and a
 * message that no table accepts is dropped without a log line.
 */
#include "client/server_dispatcher.h"

#include "client/dispatch/dispatch_tables.h"
#include "client/dispatch/login_messages.h"
#include "client/dispatch/world_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"

void DispatchServerMessage(int code, std::uint8_t* payload, int length, PlayerState* state) {
    if (length < 0 || (payload == nullptr && length > 0)) {
        return;
    }
    switch (AcceptingTable(code, GameState)) {
        case DispatchTable::WorldOnly: {
            const PayloadConverter convert = WorldCodeConverter(code);
            // The handler must not see a payload whose conversion failed; a code without a
            // converter goes through with its bytes as they came.
            if (convert != nullptr && !convert(payload, length)) {
                LogShortPayload(code, length);
                return;
            }
            HandleWorldMessage(code, payload, length, state);
            return;
        }
        case DispatchTable::CharacterPhase: HandleCharacterPhaseMessage(code, payload, length); return;
        case DispatchTable::AnyState: HandleAnyStateMessage(code, payload, length, state); return;
        case DispatchTable::None: return;
    }
}
