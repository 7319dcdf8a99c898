#pragma once

#include "client/protocol/server_message.h"

struct PlayerState;

// Code 78: the player's horse (its name and saddlebags in the mount window,
// the horse object, kept until the player's object exists) or another
// rider mounting or leaving its horse.
void ApplyHorse(const ServerMessage& message);
// Gives the player's new object the horse kept for it.
void ApplyPendingHorse(PlayerState* state);

// The hideable effects of an object's four attached groups are hidden
// (while it stands beside its horse) or shown (while it rides).
void HideSaddleEffects(int object);
void ShowSaddleEffects(int object);
