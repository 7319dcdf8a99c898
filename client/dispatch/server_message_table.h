#pragma once

#include <cstdint>

#include "client/protocol/payload_converters.h"
#include "client/protocol/server_codes.h"
#include "client/protocol/server_message.h"

// The game states in which a server message is handled: only in the world
// (game state 1); in the world, at the join and at character creation
// (game states 1, 2 and 11); in every state.
enum class AcceptedIn : std::uint8_t { World, CharacterPhase, AnyState };

bool IsAcceptedIn(AcceptedIn states, std::int32_t gameState);

// One row per server code. A frame of the code is handled when the game state is
// one of its states; a payload shorter than minLength, or one its converter
// refuses, is logged and dropped; otherwise the converter (nullptr: none)
// swaps the payload's fields to host order in place and the handler runs.
struct ServerMessageRow {
    ServerCode code;
    const char* name;
    AcceptedIn states;
    int minLength;
    PayloadConverter convert;
    ServerHandler handle;
};

// The row of a code; nullptr when the client does not accept the code at all.
const ServerMessageRow* FindServerMessage(int code);
