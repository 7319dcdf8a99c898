#pragma once

#include <cstdint>

struct PlayerState;

// Code 32: the player's own object, after ConvertServer32.
void ApplyPlayerObject(const std::uint8_t* payload, int length, PlayerState* state);
// Code 36: the world variant, its 32-bit field already in host order.
void SetWorldVariant(const std::uint8_t* payload, int length);
