#pragma once

#include <cstdint>

// Appearance changes the service sends for the player before the player's
// own object exists, kept until it does.

// A model change (code 219) for the player's own session id.
struct PendingModelChange {
    bool set = false;
    std::uint16_t id = 0;
    std::uint16_t modelWord = 0;
    std::uint8_t scale = 0;
    std::uint8_t flags = 0;
};
// The player's horse (code 78 for the player).
struct PendingHorse {
    bool set = false;
    int kind = 0;
    int appearanceB = 0;       // bits 0-6 of its byte
    int appearanceByteB = 0;   // the whole byte, bit 7 the alternate-model flag
    int appearanceC = 0;
    std::uint32_t model = 0;   // the model with its alternate flag in bit 16
};

PendingModelChange& PendingModel();
PendingHorse& PendingPlayerHorse();
// Keeps a model change, replacing one kept before.
void StorePendingModelChange(std::uint16_t id, std::uint16_t modelWord, std::uint8_t scale, std::uint8_t flags);
// Forgets both (at the end of every world session, so that a change kept
// for a player who never appeared does not reach the next one).
void ClearPendingAppearance();
