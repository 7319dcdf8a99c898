#pragma once

#include <cstdint>

struct PlayerState;

// The messages of the world, after their converter has run.
void HandleWorldMessage(int code, std::uint8_t* payload, int length, PlayerState* state);
