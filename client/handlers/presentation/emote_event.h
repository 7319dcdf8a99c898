#pragma once

#include "client/protocol/server_message.h"

// Code 249: an object's emote. Moving objects and riders ignore it; a
// creature or player figure ends its emote animation, and the emotes 47
// and 48 change its face, 67 plays its creature sound.
void ApplyEmote(const ServerMessage& message);
