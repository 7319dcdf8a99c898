#pragma once

#include "client/protocol/server_message.h"

struct PlayerState;

// Code 78: the player's horse (its name and saddlebags in the mount window,
// the horse object, kept until the player's object exists) or another
// rider mounting or leaving its horse.
void ApplyHorse(const ServerMessage& message);
// Gives the player's new object the horse kept for it.
void ApplyPendingHorse(PlayerState* state);

// The rider stands beside its horse: its horse's plate off, its whole
// figure shown, the saddle effects of its attached groups hidden and its
// model transform reset.
void StandBesideHorse(int object);
