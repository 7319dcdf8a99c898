#pragma once

#include "client/protocol/server_message.h"

struct PlayerState;

// Code 219: an object in view changes its model (a creature's monster row
// and scale, a player figure's model, build and variant); one for the
// player's own session before its object exists is kept for later.
void ApplyModelChange(const ServerMessage& message);
// Applies and forgets the kept model change once the player's own object
// exists.
void ApplyPendingModelChange(PlayerState* state);
// Code 21: what another player or a creature wears and holds.
void ApplyWornItems(const ServerMessage& message);
