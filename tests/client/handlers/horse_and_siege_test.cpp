/*
 * Dispatches horse and siege weapon messages and checks the game objects they change. A horse
 * message for rider 0 describes the player's own horse, which is held as pending until the
 * player's object exists; one with a rider's id mounts or dismounts that rider. A siege message
 * names a weapon and an action, and takes its wind-up time from the spell and effect records that
 * the tests fill in. Those records and the pending horse are shared state, so the fixture clears
 * them on both sides of each test.
 */
#include <string>
#include <vector>

#include "client/state/client_state.h"
#include "client/state/pending_appearance.h"
#include "client/handlers/mounts/horse_messages.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/manager/support/detached_data_store.h"
#include "ui/manager/calls/unplaced_values.h"

namespace {

constexpr int kHorse = 78;
constexpr int kSiege = 227;
constexpr unsigned kOwnId = 90;
constexpr unsigned kRiderId = 91;
constexpr unsigned kWeaponId = 92;
constexpr unsigned kTargetId = 93;

class HorseAndSiege : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        ClearGameRecords();
        ClearPendingAppearance();
        // Only the player's id is set here. The object is made by OwnObject when a test asks for
        // it, so a horse can arrive before its owner.
        stats_[kOwnServerIdStat] = kOwnId;
    }
    void TearDown() override {
        ClearGameRecords();
        ClearPendingAppearance();
        ProtocolTest::TearDown();
    }

    int OwnObject() {
        const int own = AddObject(kPlayerFigureKind, kOwnId);
        state_.ownObjectId = own;
        return own;
    }

    DetachedDataStore store_;
};

// A horse message; for rider 0 with the saddlebags and the name.
std::vector<std::uint8_t> Horse(unsigned rider, int kind, int b, unsigned model, int c, const std::string& name = "") {
    // Eight fixed bytes: rider, kind, b, a 16-bit model, an unused zero and c. For rider 0 come
    // two saddlebag bytes, a name length and the name, so Swift makes 8 + 3 + 5 = 16 bytes.
    std::vector<std::uint8_t> payload(8);
    PutBig16(payload, 0, rider);
    payload[2] = static_cast<std::uint8_t>(kind);
    payload[3] = static_cast<std::uint8_t>(b);
    PutBig16(payload, 4, model);
    payload[7] = static_cast<std::uint8_t>(c);
    if (rider == 0) {
        payload.push_back(4);  // saddlebag value 2
        payload.push_back(6);  // saddlebag value 1
        payload.push_back(static_cast<std::uint8_t>(name.size()));
        payload.insert(payload.end(), name.begin(), name.end());
    }
    return payload;
}

TEST_F(HorseAndSiege, ThePlayersHorseIsKeptUntilItsObjectExists) {
    // 0x85 carries two things: its low bits give appearanceB 5, and its top bit is added to the
    // model as 0x10000, which makes 65536 + 700.
    Dispatch(kHorse, Horse(0, 3, 0x85, 700, 2, "Swift"));
    EXPECT_EQ(store_.Text("mount_name"), "Swift");
    EXPECT_EQ(store_.Number(kSaddlebagValue1Key), 6);
    EXPECT_EQ(store_.Number(kSaddlebagValue2Key), 4);
    ASSERT_TRUE(PendingPlayerHorse().set);
    EXPECT_EQ(PendingPlayerHorse().appearanceB, 5);
    EXPECT_EQ(PendingPlayerHorse().model, 0x10000u + 700u);

    const int own = OwnObject();
    // Applying uses up the pending horse, so it cannot be created a second time.
    ApplyPendingHorse(&state_);
    EXPECT_FALSE(PendingPlayerHorse().set);
    const int horse = static_cast<int>(GetGameObject(own).horseId);
    ASSERT_NE(horse, 0);
    EXPECT_EQ(GetGameObject(horse).mountModel, 3u);
}

TEST_F(HorseAndSiege, ThePlayersHorseIsReplacedOnlyWhenItChangesAndDroppedByKindZero) {
    const int own = OwnObject();
    Dispatch(kHorse, Horse(0, 3, 5, 700, 2, "Swift"));
    const int first = static_cast<int>(GetGameObject(own).horseId);
    ASSERT_NE(first, 0);
    GetGameObject(first).level = 77;  // marks this horse object
    // An identical message must keep the same object; the mark of 77 would be lost in a new one.
    Dispatch(kHorse, Horse(0, 3, 5, 700, 2, "Swift"));
    EXPECT_EQ(GetGameObject(static_cast<int>(GetGameObject(own).horseId)).level, 77);
    // Only b differs, 6 in place of 5, and that is enough to replace the horse.
    Dispatch(kHorse, Horse(0, 3, 6, 700, 2, "Swift"));
    const GameObject& replaced = GetGameObject(static_cast<int>(GetGameObject(own).horseId));
    EXPECT_NE(replaced.level, 77);
    EXPECT_EQ(replaced.figureTextureB, 6u);

    // Kind 0 removes the horse. The payload still carries 6 and 4 for the saddlebags, so the
    // stored 0 shows that these bytes are not taken over.
    Dispatch(kHorse, Horse(0, 0, 0, 0, 0));
    EXPECT_EQ(GetGameObject(own).horseId, 0u);
    EXPECT_EQ(store_.Text("mount_name"), "");
    EXPECT_EQ(store_.Number(kSaddlebagValue1Key), 0);
}

TEST_F(HorseAndSiege, OtherRidersMountAndLeaveTheirHorses) {
    const int rider = AddObject(kPlayerFigureKind, kRiderId);
    Dispatch(kHorse, Horse(kRiderId, 2, 1, 500, 1));
    EXPECT_EQ(GetGameObject(rider).ridingHorse, 1);
    EXPECT_NE(GetGameObject(rider).horseId, 0u);
    // For another rider, kind 0 ends the ride and drops the horse as well, unlike the player's own
    // case below.
    Dispatch(kHorse, Horse(kRiderId, 0, 0, 0, 0));
    EXPECT_EQ(GetGameObject(rider).ridingHorse, 0);
    EXPECT_EQ(GetGameObject(rider).horseId, 0u);

    // The player's own object keeps its horse beside it.
    const int own = OwnObject();
    Dispatch(kHorse, Horse(0, 3, 5, 700, 2, "Swift"));
    const int horse = static_cast<int>(GetGameObject(own).horseId);
    // Sent with the player's id this time, so it starts the ride on the horse that the rider 0
    // message made. plateState is 1 on the horse while it is ridden.
    Dispatch(kHorse, Horse(kOwnId, 3, 5, 700, 2));
    EXPECT_EQ(GetGameObject(own).ridingHorse, 1);
    EXPECT_EQ(GetGameObject(horse).plateState, 1);
    Dispatch(kHorse, Horse(kOwnId, 0, 0, 0, 0));
    EXPECT_EQ(GetGameObject(own).ridingHorse, 0);
    EXPECT_EQ(GetGameObject(horse).plateState, 0);
    EXPECT_EQ(static_cast<int>(GetGameObject(own).horseId), horse);
}

TEST_F(HorseAndSiege, MalformedHorseMessagesChangeNothing) {
    std::vector<std::uint8_t> cut = Horse(0, 3, 5, 700, 2, "Swift");
    // The length byte still says five, but only four letters remain.
    cut.pop_back();  // the name runs past the payload
    Dispatch(kHorse, cut);
    std::vector<std::uint8_t> noName = Horse(0, 3, 5, 700, 2);
    // Ten bytes are the fixed part and the two saddlebag values.
    noName.resize(10);  // the name's length byte is missing
    Dispatch(kHorse, noName);
    Dispatch(kHorse, {0, 0, 3, 5, 2, 188, 0});  // short of the fixed fields
    EXPECT_EQ(store_.Text("mount_name"), "") << "a refused horse names no mount";
    // There is no player object here, so an accepted message would have left a pending horse, as
    // in the first test.
    EXPECT_FALSE(PendingPlayerHorse().set);
}

// A 25-byte payload: weapon, x, y, z and target in 32 bits each, ammunition and tenths of a second
// in 16 bits, and the action in the last byte. Action 1 aims, 2 and 3 load, and 4 fires.
std::vector<std::uint8_t> Siege(unsigned weapon, int x, int y, int z, unsigned target, int ammunition, int tenths,
                                int action) {
    std::vector<std::uint8_t> payload(25);
    PutBig32(payload, 0, weapon);
    PutBig32(payload, 4, static_cast<std::uint32_t>(x));
    PutBig32(payload, 8, static_cast<std::uint32_t>(y));
    PutBig32(payload, 12, static_cast<std::uint32_t>(z));
    PutBig32(payload, 16, target);
    PutBig16(payload, 20, static_cast<unsigned>(ammunition));
    PutBig16(payload, 22, static_cast<unsigned>(tenths));
    payload[24] = static_cast<std::uint8_t>(action);
    return payload;
}

TEST_F(HorseAndSiege, SiegeWeaponsAimLoadQueueAndFire) {
    const int weapon = AddObject(kGroundObjectKind, kWeaponId);
    const int target = AddObject(kCreatureKind, kTargetId);
    const int wall = AddObject(kGroundObjectKind, 94);
    // The door id is what makes this ground object a wall.
    GetGameObject(wall).doorId = 700000001;
    // The wind-up is found in two steps: ammunition 50 names spell row 50, whose column 3 names
    // effect row 8, whose column 5 holds 2500 milliseconds. That gives the 2.5 seconds below.
    SpellRecordTable()[50].column[3] = 8;  // the wind-up
    SpellEffectRecordTable()[8].column[5] = 2500;

    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, kTargetId, 0, 0, 1));
    EXPECT_EQ(GetGameObject(weapon).aimTargetId, target);
    // The refused aim does not keep the old one: the creature set just before is cleared to 0.
    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, 94, 0, 0, 1));  // a wall is no aim
    EXPECT_EQ(GetGameObject(weapon).aimTargetId, 0);

    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, 0, 50, 0, 3));
    EXPECT_EQ(GetGameObject(weapon).siegeRow, 50);
    EXPECT_EQ(GetGameObject(weapon).siegePhase, 1);
    EXPECT_FLOAT_EQ(GetGameObject(weapon).siegePhaseLength, 2.5f);
    // Moves the timer on, so that a restarted wind-up would show as 0.
    GetGameObject(weapon).siegeTimer = 1.0f;
    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, 0, 50, 0, 3));
    EXPECT_FLOAT_EQ(GetGameObject(weapon).siegeTimer, 1.0f) << "the same ammunition does not wind up again";

    // Firing enters phase 3. A wall as target gives sound kind 12 and no target gives 13, and the
    // height is stored with its sign turned, 30 as -30.
    Dispatch(kSiege, Siege(kWeaponId, 1000, 2000, 30, 94, 50, 40, 4));
    EXPECT_EQ(GetGameObject(weapon).siegePhase, 3);
    EXPECT_EQ(GetGameObject(weapon).siegeSoundKind, 12);
    EXPECT_EQ(GetGameObject(weapon).targetZ, -30.0f);
    Dispatch(kSiege, Siege(kWeaponId, 1000, 2000, 30, 0, 50, 40, 4));
    EXPECT_EQ(GetGameObject(weapon).siegeSoundKind, 13);

    const float release = GetGameObject(weapon).siegePhaseLength;
    // The new ammunition waits in queuedSiegeRow while row 50 and phase 3 stay current. Only the
    // animation timer changes at once: 20 tenths are 2.0 seconds.
    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, 0, 51, 20, 3));  // loading while firing queues
    EXPECT_EQ(GetGameObject(weapon).siegeShotQueued, 1);
    EXPECT_EQ(GetGameObject(weapon).queuedSiegeRow, 51);
    EXPECT_EQ(GetGameObject(weapon).siegeRow, 50);
    EXPECT_EQ(GetGameObject(weapon).siegePhase, 3);
    EXPECT_FLOAT_EQ(GetGameObject(weapon).siegeAnimTimer, 2.0f);
    EXPECT_FLOAT_EQ(GetGameObject(weapon).siegePhaseLength, release) << "the running release keeps its length";
}

// Both loads start the one wind-up of the siege firing sequence: the row's
// wind-up record gives the phase and its length, and a new ammunition
// restarts it from its own record.
TEST_F(HorseAndSiege, LoadingWindsUpTheAmmunitionOnce) {
    const int weapon = AddObject(kGroundObjectKind, kWeaponId);
    SpellRecordTable()[50].column[3] = 8;
    SpellRecordTable()[51].column[3] = 9;
    // If this column were taken for the wind-up, row 51 would last 2.5 seconds and not the
    // expected 1.5.
    SpellRecordTable()[51].column[10] = 8;  // a caster effect is no wind-up
    SpellEffectRecordTable()[8].column[5] = 2500;
    SpellEffectRecordTable()[9].column[5] = 1500;

    // Action 2 also sets the animation phase and its timer, 30 tenths giving 3.0 seconds,
    // independent of the 2.5 seconds of wind-up.
    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, 0, 50, 30, 2));
    EXPECT_EQ(GetGameObject(weapon).animPhase, 2);
    EXPECT_FLOAT_EQ(GetGameObject(weapon).siegeAnimTimer, 3.0f);
    EXPECT_EQ(GetGameObject(weapon).siegePhase, 1);
    EXPECT_FLOAT_EQ(GetGameObject(weapon).siegePhaseLength, 2.5f);

    GetGameObject(weapon).siegeTimer = 1.0f;
    // During a wind-up, other ammunition replaces the current one and starts again from 0;
    // queueing happens only while the weapon is firing.
    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, 0, 51, 0, 3));
    EXPECT_EQ(GetGameObject(weapon).siegeRow, 51);
    EXPECT_EQ(GetGameObject(weapon).siegePhase, 1);
    EXPECT_FLOAT_EQ(GetGameObject(weapon).siegeTimer, 0.0f);
    EXPECT_FLOAT_EQ(GetGameObject(weapon).siegePhaseLength, 1.5f);
    EXPECT_EQ(GetGameObject(weapon).siegeShotQueued, 0);
}

TEST_F(HorseAndSiege, MalformedSiegeActionsChangeNothing) {
    const int weapon = AddObject(kGroundObjectKind, kWeaponId);
    AddObject(kCreatureKind, kTargetId);
    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, kTargetId, 0, 0, 5));      // no such action
    Dispatch(kSiege, Siege(kWeaponId, 0, 0, 0, kTargetId, 15000, 0, 3));  // ammunition past the table
    // Whole, this would be a valid aim at an existing creature, so aimTargetId staying 0 shows
    // that the missing action byte stopped it.
    std::vector<std::uint8_t> cut = Siege(kWeaponId, 0, 0, 0, kTargetId, 0, 0, 1);
    cut.pop_back();
    Dispatch(kSiege, cut);
    EXPECT_EQ(GetGameObject(weapon).aimTargetId, 0);
    EXPECT_EQ(GetGameObject(weapon).siegePhase, 0);
}

}  // namespace
