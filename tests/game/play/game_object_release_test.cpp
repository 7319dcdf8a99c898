/*
 * Creates objects in the game object table, removes them and checks what removal leaves behind:
 * the freed slot and the highest-used count, looks, names, the links between riders, mounts and
 * vehicles, the text menu speaker and emitter flags. Ids are handed out from 1 upwards, and 0
 * stands for no object. The tests write links straight into the object records, so removal itself
 * has to find and undo them.
 */
#include "game/play/lifecycle/object_release.h"

#include "game/figures/appearance/object_look.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"
#include "tests/game/play/live_game_objects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table as the play floor starts it: removal releases what objects hold
// outside the table.
class GameObjectReleaseTest : public LiveGameObjects {};

TEST_F(GameObjectReleaseTest, RemovingFreesTheSlotAndRecountsTheHighestUsed) {
    EXPECT_EQ(MakeLive(kCreatureKind), 1);
    EXPECT_EQ(MakeLive(kCreatureKind), 2);
    EXPECT_EQ(MakeLive(kGroundObjectKind), 3);
    // The count is one past the highest id in use: ids 1 to 3 give 4.
    EXPECT_EQ(GameObjectHighestUsed(), 4);

    RemoveGameObject(2);
    // Slot 3 is still in use, so a hole at 2 leaves the count alone. The next creation fills that
    // hole before going beyond 3.
    EXPECT_EQ(GameObjectHighestUsed(), 4);
    EXPECT_FALSE(IsGameObjectActive(2));
    EXPECT_EQ(CreateGameObject(kPlayerFigureKind), 2);
    MarkGameObjectInUse(2);

    RemoveGameObject(3);
    // The highest id left is the reused 2, so the count drops to 3.
    EXPECT_EQ(GameObjectHighestUsed(), 3);
}

TEST_F(GameObjectReleaseTest, ARemovedOrReusedSlotStartsWithAFreshLook) {
    const auto dress = [](std::int32_t id) {
        GetObjectLook(id).worn[kTorsoSlot].item = 300;
        GetObjectLook(id).hoodUp = 1;
    };
    const std::int32_t id = MakeLive(kPlayerFigureKind);
    dress(id);
    RemoveGameObject(id);
    EXPECT_EQ(GetObjectLook(id).worn[kTorsoSlot].item, 0) << "removal takes the look off";
    dress(id);  // a look left on a free slot
    // Getting the same id back matters here: it shows that creation clears the slot too and does
    // not depend on removal having done it.
    EXPECT_EQ(MakeLive(kCreatureKind), id);
    EXPECT_EQ(GetObjectLook(id).worn[kTorsoSlot].item, 0) << "a new object in the slot wears nothing";
    EXPECT_EQ(GetObjectLook(id).hoodUp, 0);
}

TEST_F(GameObjectReleaseTest, AFullTableGivesNoSlotAndIdZeroIsNeverHandedOut) {
    for (int i = 1; i < kGameObjectSlots; ++i) {
        ASSERT_NE(MakeLive(kCreatureKind), 0);
    }
    // Slot 0 is reserved, so kGameObjectSlots - 1 objects fill the table and the 0 returned here
    // means failure.
    EXPECT_EQ(CreateGameObject(kCreatureKind), 0);
    EXPECT_FALSE(IsGameObjectActive(0));
}

TEST_F(GameObjectReleaseTest, IdsOutOfRangeReadTheSharedZeroRecord) {
    GameObject& below = GetGameObject(-1);
    GameObject& above = GetGameObject(kGameObjectSlots);
    EXPECT_EQ(&below, &above);
    above.inUse = 1;
    // Each out-of-range lookup has to hand the shared record out zeroed, or the 1 written through
    // the earlier reference would show up here.
    EXPECT_EQ(GetGameObject(-1).inUse, 0);
    EXPECT_FALSE(IsGameObjectActive(kGameObjectSlots));
    // Both calls must simply return for ids outside the table.
    RemoveGameObject(-5);
    ClearGameObjectSlot(kGameObjectSlots);
}

TEST_F(GameObjectReleaseTest, NamesAreCutToTheirFieldAndToTheReadersBuffer) {
    const std::int32_t id = MakeLive(kPlayerFigureKind);
    SetGameObjectName(id, kObjectName, std::string(60, 'n').c_str());
    char full[64];
    GetGameObjectName(kObjectName, id, full, sizeof(full));
    // The field keeps 47 of the 60 characters. A reader's buffer of 10 likewise gets 9 and the
    // terminator.
    EXPECT_EQ(std::string(full), std::string(47, 'n'));
    char small[10];
    GetGameObjectName(kObjectName, id, small, sizeof(small));
    EXPECT_EQ(std::string(small), std::string(9, 'n'));

    EXPECT_TRUE(HasGameObjectName(kObjectName, id));
    EXPECT_FALSE(HasGameObjectName(kGuildName, id));
    EXPECT_FALSE(HasGameObjectName(5, id));
    // The buffer still holds the 47 letters from before, so an empty string proves that a failed
    // read writes the terminator.
    GetGameObjectName(kObjectName, 2000, full, sizeof(full));
    EXPECT_STREQ(full, "");
    GetGameObjectName(7, id, full, sizeof(full));
    EXPECT_STREQ(full, "");

    RemoveGameObject(id);
    EXPECT_FALSE(HasGameObjectName(kObjectName, id));
}

TEST_F(GameObjectReleaseTest, RemovalSetsDownPassengersAndFreesTheRider) {
    const std::int32_t vehicle = MakeLive(kGroundObjectKind);
    const std::int32_t passenger = MakeLive(kPlayerFigureKind);
    const std::int32_t mount = MakeLive(kCreatureKind);
    GetGameObject(passenger).vehicleId = static_cast<std::int16_t>(vehicle);
    GetGameObject(passenger).seatIndex = 2;
    GetGameObject(passenger).mountId = static_cast<std::int16_t>(mount);
    // The mount link is stored on both sides, as riderId here and mountId on the passenger.
    // Removing the mount must clear the passenger's side, or it would point at a slot open to
    // reuse.
    GetGameObject(mount).riderId = static_cast<std::int16_t>(passenger);

    RemoveGameObject(vehicle);
    EXPECT_EQ(GetGameObject(passenger).vehicleId, 0);
    EXPECT_EQ(GetGameObject(passenger).seatIndex, 0);

    RemoveGameObject(mount);
    EXPECT_EQ(GetGameObject(passenger).mountId, 0);
    EXPECT_TRUE(IsGameObjectActive(passenger));
}

TEST_F(GameObjectReleaseTest, RemovalTakesTheRidersHorseAndClearsTheMenuSpeaker) {
    const std::int32_t rider = MakeLive(kPlayerFigureKind);
    const std::int32_t horse = MakeLive(kCreatureKind);
    const std::int32_t bystander = MakeLive(kCreatureKind);
    GetGameObject(rider).horseId = static_cast<std::uint32_t>(horse);
    GetGameObject(rider).serverId = 77;
    SetTextMenuSpeaker(77);
    SetEmitterFlags(rider, 1);

    // Removing an unrelated object is the counter-check: neither the horse nor the speaker may
    // change.
    RemoveGameObject(bystander);
    EXPECT_EQ(TextMenuSpeaker(), 77);
    EXPECT_TRUE(IsGameObjectActive(horse));

    RemoveGameObject(rider);
    EXPECT_FALSE(IsGameObjectActive(horse));
    EXPECT_EQ(TextMenuSpeaker(), 0);
    EXPECT_EQ(GetEmitterFlags(rider), 0u) << "the next figure in the slot starts without flags";
    // With the bystander, the rider and the horse all gone the count is 0, not one past some id.
    EXPECT_EQ(GameObjectHighestUsed(), 0);
}

}  // namespace
