#include "client/handlers/player_object.h"

void ApplyPlayerObject(const std::uint8_t*, int, PlayerState*) {
    // provisional: the full version creates the player's own object and fills the player's world values
}

void SetWorldVariant(const std::uint8_t*, int) {
    // provisional: the full version sets the world variant of the zones
}
