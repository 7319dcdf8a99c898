#pragma once

#include <cstdint>

struct PlayerState;

// The messages of the connect, log-in and character phases that every game
// state accepts. Each reads its payload through the bounded reader; a short
// payload is logged and ignored.
void HandleAnyStateMessage(int code, std::uint8_t* payload, int length, PlayerState* state);

// The messages of the character phase (join, creation and the world).
void HandleCharacterPhaseMessage(int code, std::uint8_t* payload, int length);
