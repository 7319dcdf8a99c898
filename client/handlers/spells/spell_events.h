#pragma once

#include "client/protocol/server_message.h"

// The service's spell events: the visual of a cast that landed, fizzled or
// was resisted, and the start and end of a cast.

// Code 27: caster effects and animation, the travel, impact, resist,
// landing or fizzle effect on the target, and the spell's sounds.
void ApplySpellVisual(const ServerMessage& message);
// Code 114: a caster starts casting a spell for a time.
void ApplyCastStart(const ServerMessage& message);
// Code 115: a caster's cast ends: its animations of a kind, cast loop,
// cast effects and spell sounds stop.
void ApplyCastEnd(const ServerMessage& message);
