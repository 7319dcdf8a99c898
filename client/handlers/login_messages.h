#pragma once

#include "client/protocol/server_message.h"

// Handlers of the messages of the connect, log-in and character phases.
// Each runs after the dispatcher checked the code's minimum length and ran
// its converter; fields read past that length go through the bounded reader.

// Accepted in every game state.
void HandlePlayerObject(const ServerMessage& message);        // 32
void HandleAccountPrivilege(const ServerMessage& message);    // 33
void HandleKeyExchangeRefused(const ServerMessage& message);  // 35
void HandleWorldVariant(const ServerMessage& message);        // 36
void HandleSessionId(const ServerMessage& message);           // 40
void HandlePingEcho(const ServerMessage& message);            // 41
void HandleLoginAccepted(const ServerMessage& message);       // 42
void HandleWorldEntryStart(const ServerMessage& message);     // 43
void HandleLoginRefused(const ServerMessage& message);        // 44
void HandleWorldEntryReady(const ServerMessage& message);     // 45
void HandleDatagramConfirmed(const ServerMessage& message);   // 47
void HandleNameCheck195(const ServerMessage& message);        // 195
void HandleNameCheck204(const ServerMessage& message);        // 204
void HandleSlotValues240(const ServerMessage& message);       // 240
void HandleSlotValues241(const ServerMessage& message);       // 241
void HandleCharacterList(const ServerMessage& message);       // 253
void HandleRealmAssignment(const ServerMessage& message);     // 254
// Codes the service may send that the client accepts and ignores.
void IgnoreServerMessage(const ServerMessage& message);

// Accepted in the world, at the join and at character creation.
void HandleEndpointRemove(const ServerMessage& message);    // 140
void HandleEndpointList(const ServerMessage& message);      // 158
void HandleNameMutexRelease(const ServerMessage& message);  // 164
void HandleSessionRemove(const ServerMessage& message);     // 172
void HandleServerChat(const ServerMessage& message);        // 175
void HandleCurrentEndpoint(const ServerMessage& message);   // 177
void HandleEndpointQuery(const ServerMessage& message);     // 178
