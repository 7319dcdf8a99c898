#pragma once

#include <cstdint>

#include "client/protocol/payload_converters.h"

// Which of the three code tables accepts a server code: table A in the
// world only, table B in the world, at the join and at character creation,
// table C in every state.
enum class DispatchTable { None, WorldOnly, CharacterPhase, AnyState };

// The table that handles the code in the game state; None when the message
// is dropped.
DispatchTable AcceptingTable(int code, std::int32_t gameState);

// Converter of a table A code: swaps its layout in place, false when the
// payload is short. A code without converter has none (nullptr).
PayloadConverter WorldCodeConverter(int code);
