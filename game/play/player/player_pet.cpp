#include "game/play/player/player_pet.h"

#include "game/state/table/game_object_table.h"
#include "game/world/status/status_display.h"

namespace {

bool StillThePet(const PlayerPetRecord& pet) {
    return IsGameObjectActive(pet.object) &&
           GetGameObject(pet.object).serverId == static_cast<std::uint32_t>(pet.serverId);
}

void TakeObject(PlayerPetRecord& pet, int object) {
    pet.object = object;
    RefreshPlayerTargetDisplay();
}

}  // namespace

PlayerPetRecord& PlayerPet() {
    static PlayerPetRecord pet;
    return pet;
}

void UpdatePlayerPet() {
    PlayerPetRecord& pet = PlayerPet();
    if (pet.serverId == 0) {
        pet.object = 0;
        return;
    }
    if (pet.object != 0) {
        if (!StillThePet(pet)) TakeObject(pet, 0);
        return;
    }
    if (const int object = FindObjectByServerId(pet.serverId); object != 0) TakeObject(pet, object);
}
