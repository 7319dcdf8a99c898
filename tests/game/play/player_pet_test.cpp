/*
 * Checks that the player's pet record keeps its table object in step with the pet's server id. The
 * record holds both: the server id says which pet it is, and UpdatePlayerPet looks up or drops the
 * object id to match. An object id of 0 means that no object stands for the pet at present.
 */
#include "game/play/player/player_pet.h"

#include <gtest/gtest.h>

#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"

namespace {

class PetCheck : public ::testing::Test {
protected:
    void SetUp() override { InitGameObjectTable(); }
    void TearDown() override {
        PlayerPet() = PlayerPetRecord{};
        FreeGameObjectTable();
    }
    static std::int32_t Creature(std::uint32_t serverId) {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        GetGameObject(id).serverId = serverId;
        MarkGameObjectInUse(id);
        return id;
    }
};

TEST_F(PetCheck, ThePetFollowsItsServerId) {
    const std::int32_t other = Creature(70);
    // The fields are the object id, then the server id. The creature with server id 70 is already
    // in the table and must not be taken for pet 71.
    PlayerPet() = PlayerPetRecord{0, 71};
    UpdatePlayerPet();
    EXPECT_EQ(PlayerPet().object, 0) << "the pet's object has not come yet";

    const std::int32_t pet = Creature(71);
    UpdatePlayerPet();
    EXPECT_EQ(PlayerPet().object, pet);

    GetGameObject(pet).serverId = 72;  // the slot now serves another object
    UpdatePlayerPet();
    EXPECT_EQ(PlayerPet().object, 0);

    PlayerPet() = PlayerPetRecord{other, 70};
    RemoveGameObject(other);
    UpdatePlayerPet();
    EXPECT_EQ(PlayerPet().object, 0) << "a removed object is dropped";
    EXPECT_EQ(PlayerPet().serverId, 70) << "the pet itself stays until its message clears it";

    PlayerPet() = PlayerPetRecord{pet, 0};
    UpdatePlayerPet();
    EXPECT_EQ(PlayerPet().object, 0) << "no server id, no object";
}

}  // namespace
