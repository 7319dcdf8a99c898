#pragma once

#include <cstdint>

// The player's pet: its object slot (0 none) and its server id (0 none), set
// and cleared by the pet messages.
struct PlayerPetRecord {
    std::int32_t object = 0;
    std::int32_t serverId = 0;
};
PlayerPetRecord& PlayerPet();

// Keeps the pet matched to its object: a pet without server id loses its
// object; an object that is gone or now serves another id is dropped, and a
// pet without object takes the object of its server id when there is one.
// The target display is refreshed whenever the object changes.
void UpdatePlayerPet();
