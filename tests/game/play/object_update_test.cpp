/*
 * Runs whole frames of the game-object update and single steps of it: movement, steering, corpses,
 * figure range, floors and the player's shadow. The fixture's tests place objects in a zone
 * covering the whole world, call a step or a frame, and mostly read the result from the object's
 * slot in the table. Headings count 4096 to a full turn, with 0 towards +y and 1024 towards -x;
 * update times count 10000 to the second. Menu options, world options and game records are shared,
 * so a test that changes them zeroes or clears them before it ends.
 */
#include "game/figures/plates/name_plates.h"
#include "game/play/lifecycle/object_death.h"
#include "game/play/update/figure_range.h"
#include "game/play/update/object_update.h"
#include "game/play/update/player_shadow.h"
#include "game/play/update/shadow_light.h"
#include "game/render/shadows/shadow_registry.h"
#include "game/state/player/player_records.h"
#include "game/state/records/game_records.h"
#include "game/state/settings/menu_options.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/object_floor.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_set.h"
#include "platform/runtime/crt_rand.h"
#include "tests/game/play/live_game_objects.h"
#include "tests/support/whole_world_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class ObjectUpdate : public ObjectsInWholeWorld {
protected:

    std::int32_t Creature(float x, float y, int heading, float speed) {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        GameObject& object = GetGameObject(id);
        object.x = x;
        object.y = y;
        object.heading = static_cast<std::int16_t>(heading);
        object.speed = speed;
        object.stepHeight = 128;
        MarkGameObjectInUse(id);
        return id;
    }
    PlayerState player_;
};

TEST_F(ObjectUpdate, DeadReckoningAdvancesInEightUnitSteps) {
    const std::int32_t id = Creature(100.0f, 100.0f, 0, 100.0f);
    // 100 units a second for 0.25 s is 25 units. That is no multiple of eight, and the whole
    // distance still arrives: 100 + 25 = 125.
    UpdateGameObjects(player_, 2500);  // 0.25 s
    EXPECT_NEAR(GetGameObject(id).y, 125.0f, 1e-3f);
    EXPECT_NEAR(GetGameObject(id).x, 100.0f, 1e-3f);
    GetGameObject(id).heading = 1024;  // facing -x
    UpdateGameObjects(player_, 2500);
    EXPECT_NEAR(GetGameObject(id).x, 75.0f, 1e-3f);
}

// Walking 1e30 units in steps of eight would hold up the frame. At most 256 steps are allowed, so
// the creature moves no further than 2048 units; NaN and infinity do not move it at all.
TEST_F(ObjectUpdate, ServiceSpeedsThatCannotEndAFrameMoveBoundedOrNotAtAll) {
    const std::int32_t huge = Creature(0.0f, 0.0f, 0, 1.0e30f);
    const std::int32_t nan = Creature(0.0f, 0.0f, 0, std::numeric_limits<float>::quiet_NaN());
    const std::int32_t infinite = Creature(0.0f, 0.0f, 0, std::numeric_limits<float>::infinity());
    UpdateGameObjects(player_, 160);
    EXPECT_GT(GetGameObject(huge).y, 0.0f);
    EXPECT_LE(GetGameObject(huge).y, 256.0f * 8.0f);
    EXPECT_EQ(GetGameObject(nan).y, 0.0f);
    EXPECT_EQ(GetGameObject(infinite).y, 0.0f);
}

TEST_F(ObjectUpdate, BlockedCreaturesTurnAwayByTheirServerId) {
    struct Case {
        int result, heading, serverId, expected;
    };
    // The new heading is an axis direction plus or minus 256 + 8 * serverId, so ids 0, 1 and 3
    // give 256, 264 and 280. Result 2 turns the x part of the motion round and keeps the y part:
    // 500 points to +y and -x, and 0 - 280 wraps to 3816, which points to +y and +x. Result 3
    // turns the y part round: 500 becomes 1024 + 280 = 1304.
    const Case cases[] = {{2, 500, 3, 3816}, {2, 1500, 3, 2328}, {2, 2500, 0, 1792}, {2, 3500, 1, 264},
                          {3, 500, 3, 1304}, {3, 1500, 3, 744},  {3, 2500, 3, 3352}, {3, 3500, 3, 2792}};
    const std::int32_t id = Creature(0.0f, 0.0f, 0, 0.0f);
    for (const Case& c : cases) {
        GameObject& object = GetGameObject(id);
        object.heading = static_cast<std::int16_t>(c.heading);
        object.serverId = static_cast<std::uint32_t>(c.serverId);
        DeflectCreature(c.result, id);
        EXPECT_EQ(object.heading, c.expected) << c.result << " " << c.heading;
        EXPECT_EQ(object.prevHeading, c.heading);
    }
    // Another creature in the way does not turn it.
    const std::int32_t other = Creature(0.0f, 0.0f, 0, 0.0f);
    GetGameObject(id).heading = 100;
    // A creature in the way is reported as 100 plus its id.
    DeflectCreature(100 + other, id);
    EXPECT_EQ(GetGameObject(id).heading, 100);
}

TEST_F(ObjectUpdate, SteeringAccelerationAndTurning) {
    const std::int32_t id = Creature(0.0f, 0.0f, 0, 50.0f);
    GameObject& object = GetGameObject(id);
    object.targetX = -500.0f;
    // The 0.1 towards +y puts the exact direction a little short of 1024, at about 1023.87, and
    // the fraction is dropped, so 1023 is expected and not 1024.
    object.targetY = 0.1f;
    SteerGameObject(id);
    EXPECT_EQ(object.heading, 1023);  // towards -x
    object.x = -495.0f;
    SteerGameObject(id);
    EXPECT_EQ(object.speed, 0.0f);  // arrived within 16

    object.speed = 80.0f;
    object.maxSpeed = 85.0f;
    object.acceleration = 100;
    AccelerateGameObject(id, 10000);
    EXPECT_EQ(object.speed, 85.0f);
    object.acceleration = -1000;
    AccelerateGameObject(id, 10000);
    EXPECT_EQ(object.speed, 0.0f);
    EXPECT_EQ(object.acceleration, 0);

    object.heading = 4090;
    object.targetHeading = 10;
    // From 4090 to 10 is 16 units over the wrap (4096 - 4090 + 10), against 4080 the other way.
    // The rate covers just these 16, so the turn ends on the target and clears turnRate, and the
    // next call has nothing left to do.
    object.turnRate = 100000;  // 16 units in 16 ms
    EXPECT_TRUE(TurnGameObject(id, 16));
    EXPECT_EQ(object.heading, 10);
    EXPECT_EQ(object.turnRate, 0);
    EXPECT_FALSE(TurnGameObject(id, 16));
}

TEST_F(ObjectUpdate, CorpsesSinkAndAreRemovedAtTheEnd) {
    const std::int32_t id = Creature(0.0f, 0.0f, 0, 0.0f);
    GetGameObject(id).kind = kCorpseKind;
    // The timer counts milliseconds and the ticks tenths of one: 20000 is 20 s, with 15 s left
    // after the first tick, 5 s after the second and none after the third, which removes the
    // object.
    GetGameObject(id).corpseTimer = 20000;
    TickCorpse(id, 50000);  // 5 s: not sinking yet
    EXPECT_EQ(GetGameObject(id).z, 0.0f);
    TickCorpse(id, 100000);  // 10 s more: sinking
    EXPECT_LT(GetGameObject(id).z, 0.0f);
    TickCorpse(id, 100000);
    EXPECT_FALSE(IsGameObjectActive(id));
}

TEST_F(ObjectUpdate, MountsMoveBeforeTheirRiders) {
    const std::int32_t rider = Creature(0.0f, 0.0f, 0, 100.0f);
    // The mount is created after its rider, so going by order of creation would move the rider
    // first. 100 units a second for 0.1 s takes the mount to y = 10.
    const std::int32_t mount = Creature(0.0f, 0.0f, 0, 100.0f);
    GetGameObject(rider).vehicleId = static_cast<std::int16_t>(mount);
    UpdateGameObjects(player_, 1000);
    EXPECT_NEAR(GetGameObject(mount).y, 10.0f, 1e-3f);
    EXPECT_EQ(GetGameObject(rider).y, 0.0f);  // seated objects are carried, not moved by themselves
}

TEST_F(ObjectUpdate, FarFiguresAreDroppedByTheClipDistanceAndAskedForAgainInsideIt) {
    struct Case {
        int clipChoice;
        bool large;
        float distance;
        bool kept;
    };
    // Choice 0 keeps figures up to 4000, or 6000 for large objects; choice 5 reaches 5500, and
    // choice 8 reaches 8000 for large ones. Each pair tests the limit itself, which still keeps
    // the figure, and one unit beyond, which drops it.
    const Case cases[] = {
        {0, false, 4000.0f, true}, {0, false, 4001.0f, false}, {0, true, 6000.0f, true},  {0, true, 6001.0f, false},
        {5, false, 5500.0f, true}, {5, false, 5501.0f, false}, {8, true, 8000.0f, true},  {8, true, 8001.0f, false},
    };
    PlayerState player;
    player.ownObjectId = Creature(0.0f, 0.0f, 0, 0.0f);
    for (const Case& c : cases) {
        MenuOptions().figureClip = c.clipChoice;
        const std::int32_t id = Creature(c.distance, 0.0f, 0, 0.0f);
        GameObject& object = GetGameObject(id);
        object.largeObject = c.large ? 1 : 0;
        object.figureId = 900;
        object.namePlate = 300;
        UpdateGameObjects(player, 160);
        EXPECT_EQ(object.figureId != 0, c.kept) << c.clipChoice << " " << c.distance;
        EXPECT_EQ(object.namePlate != 0, c.kept) << c.clipChoice << " " << c.distance;
        RemoveGameObject(id);
    }
    MenuOptions().figureClip = 0;
    // A figure dropped at 4001 is asked for again only below 3750; one in
    // the other element (swimming while the player is not, 400 higher) not at all.
    GameObject object;
    // The limit 4000 less the margin 250 gives 3750. The gap keeps an object that hovers about the
    // limit from being dropped and asked for again frame after frame.
    EXPECT_EQ(FigureViewDistance(object, FigureClipDistance(0)) - kFigureRebuildMargin, 3750);
    object.swimming = 1;
    // With only one of the two swimming, a height gap of 401 gives 10000, beyond the view
    // distances above; exactly 400 still gives the true distance 100. When both swim the gap is
    // ignored, even at 1400.
    object.z = -401.0f;
    EXPECT_EQ(FigureRequestDistance(object, 100, false, 0.0f), 10000);
    object.z = -400.0f;
    EXPECT_EQ(FigureRequestDistance(object, 100, false, 0.0f), 100);
    EXPECT_EQ(FigureRequestDistance(object, 100, true, 1000.0f), 100);
}

TEST_F(ObjectUpdate, CorpsesDropFromTheirHoverHeightDuringTheFirstSecond) {
    GameObject corpse;
    corpse.z = 10.0f;
    corpse.hoverHeight = 30.0f;
    // 500 ms of the first 1000 are gone, so half the hover height is left: 10 + 30 * 0.5 = 25. At
    // 18990 that second is over, and the call itself sets hoverHeight to 0.
    corpse.corpseTimer = 19500;
    EXPECT_FLOAT_EQ(CorpseDrawHeight(corpse), 25.0f);
    corpse.corpseTimer = 18990;
    EXPECT_FLOAT_EQ(CorpseDrawHeight(corpse), 10.0f);
    EXPECT_EQ(corpse.hoverHeight, 0.0f);
}

TEST_F(ObjectUpdate, AKilledCreatureLiesAsACorpseUntilItsTimerEnds) {
    const std::int32_t id = Creature(0.0f, 0.0f, 0, 120.0f);
    GameObject& object = GetGameObject(id);
    object.figureId = 900;
    object.namePlate = 12;
    object.serverId = 77;
    object.followServerId = 5;
    object.freeVertical = 1;
    object.z = 300.0f;
    KillGameObject(id);
    EXPECT_EQ(object.kind, kCorpseKind);
    EXPECT_EQ(object.speed, 0.0f);
    EXPECT_EQ(object.serverId, 0u);
    EXPECT_EQ(object.followServerId, 0);
    EXPECT_EQ(object.namePlate, 0);
    EXPECT_EQ(object.corpseTimer, kCorpseTime);
    EXPECT_EQ(object.z, 0.0f);  // a flier falls to the floor
    // One-second ticks; the bound of 20 ends the loop even if the corpse never goes, and the check
    // comes first so that a freed slot is not ticked.
    for (int frame = 0; frame < 20 && IsGameObjectActive(id); ++frame) TickCorpse(id, 10000);
    EXPECT_FALSE(IsGameObjectActive(id));
}

TEST_F(ObjectUpdate, DestroyedObjectsStayForTheCorpseTimeOnlyWhenTheirRowSaysSo) {
    ClearGameRecords();
    // Only row 7 gets the flag. Both conditions are needed to lie on after the kill: row 7
    // destroyed stays, row 8 destroyed goes, and row 7 not destroyed goes.
    ObjectRecordTable()[7].column[ObjectRecord::kFadeFlagColumn] = 1;
    auto ground = [](int row, bool destroyed) {
        const std::int32_t id = CreateGameObject(kGroundObjectKind);
        GetGameObject(id).objectRow = row;
        GetGameObject(id).destroyed = destroyed ? 1 : 0;
        GetGameObject(id).serverId = 40;
        MarkGameObjectInUse(id);
        return id;
    };
    const std::int32_t wreck = ground(7, true);
    const std::int32_t passenger = Creature(0.0f, 0.0f, 0, 0.0f);
    GetGameObject(passenger).vehicleId = static_cast<std::int16_t>(wreck);
    const std::int32_t plain = ground(8, true);
    const std::int32_t intact = ground(7, false);
    KillGameObject(wreck);
    KillGameObject(plain);
    KillGameObject(intact);
    EXPECT_TRUE(IsGameObjectActive(wreck));
    EXPECT_EQ(GetGameObject(wreck).serverId, 0u);
    // The passenger is let go when the wreck is killed, not when its slot is freed later.
    EXPECT_EQ(GetGameObject(passenger).vehicleId, 0);
    EXPECT_FALSE(IsGameObjectActive(plain));
    EXPECT_FALSE(IsGameObjectActive(intact));
    // When its time is up the wreck goes for good instead of starting over.
    TickCorpse(wreck, kCorpseTime * 10);
    EXPECT_FALSE(IsGameObjectActive(wreck));
    ClearGameRecords();
}

// The frame's receivers near the player are registered afresh for the
// fixture shadow, which falls onto them.
TEST_F(ObjectUpdate, TheShadowStepRegistersTheFramesReceiversAnew) {
    CurrentWorldOptions().shadowSetting = 1;
    player_.ownObjectId = Creature(0.0f, 0.0f, 0, 0.0f);
    GetGameObject(player_.ownObjectId).figureId = 900;
    const std::int32_t figure = Creature(100.0f, 0.0f, 0, 0.0f);
    GetGameObject(figure).figureId = 901;
    const std::int32_t model = Creature(0.0f, 100.0f, 0, 0.0f);
    GetGameObject(model).modelHandle = 12;
    ShadowRegistry& registry = GetShadowRegistry();
    // Old counts left on purpose: a step that only added to the registry would end with 6 of each,
    // not 1.
    registry.figureCount = 5;
    registry.objectNodeCount = 5;
    ObjectFrameLists lists;
    // The second value picks what is registered for the object id: 0 takes its figure (901), 1 its
    // model handle (12).
    lists.receivers[0] = {figure, 0};
    lists.receivers[1] = {model, 1};
    lists.receiverCount = 2;
    CastPlayerShadow(player_, lists);
    EXPECT_EQ(registry.figureCount, 1);
    EXPECT_EQ(registry.figures[0], 901);
    EXPECT_EQ(registry.objectNodeCount, 1);
    EXPECT_EQ(registry.objectNodes[0], 12);
    lists.receiverCount = 0;
    CastPlayerShadow(player_, lists);
    EXPECT_EQ(registry.figureCount + registry.objectNodeCount, 0) << "none near in the next frame";
    CurrentWorldOptions().shadowSetting = 0;
}

TEST(ShadowLight, DarknessAndFadeFollowTheHourStormAndIndoors) {
    struct Case {
        float hour, storm;
        bool indoors;
        float darkness, fade;
    };
    // Darkness is 0.2 at night and 0.33 at noon, and 5.5 and 18.5 lie halfway: (0.2 + 0.33) / 2 =
    // 0.265, with a fade of 0.5. A full storm at noon gives 0.1, half a storm the middle, 0.215.
    // Indoors at noon gives 0.4 and a fade of 1 instead.
    const Case cases[] = {
        {3.0f, 0.0f, false, 0.2f, 1.0f},   {5.5f, 0.0f, false, 0.265f, 0.5f}, {12.0f, 0.0f, false, 0.33f, 0.0f},
        {18.5f, 0.0f, false, 0.265f, 0.5f}, {19.0f, 0.0f, false, 0.2f, 1.0f},  {12.0f, 1.0f, false, 0.1f, 0.0f},
        {12.0f, 0.5f, false, 0.215f, 0.0f}, {12.0f, 0.0f, true, 0.4f, 1.0f},
    };
    for (const Case& c : cases) {
        const ShadowLight light = ShadowLightAt(c.hour, c.storm, c.indoors);
        EXPECT_NEAR(light.darkness, c.darkness, 1e-5f) << c.hour;
        EXPECT_NEAR(light.fade, c.fade, 1e-5f) << c.hour;
    }
}

TEST(PlayerShadow, CastersAreTheOwnObjectsOrTheNearestUpToTheLimit) {
    ObjectFrameLists lists;
    const ShadowCandidate candidates[] = {{5, 300, 0, 0}, {1, 200, 0, 0}, {9, 100, 0, 1}, {3, 50, 0, 0}, {4, 400, 0, 0},
                                          {6, 10, 0, 0},  {7, 600, 0, 0}};
    // The choice reorders the list in place, so each case starts from a fresh copy.
    auto load = [&] {
        lists.candidateCount = 0;
        for (const ShadowCandidate& c : candidates) lists.candidates[static_cast<std::size_t>(lists.candidateCount++)] = c;
    };
    load();
    ASSERT_EQ(ChooseShadowCasters(lists, 5, 1, 0, 0), 5);
    // By distance: 10, 50, 100, 200 and 300; the ids at 400 and 600 fall outside the limit.
    const int nearest[] = {6, 3, 9, 1, 5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lists.candidates[static_cast<std::size_t>(i)].id, nearest[i]);
    load();
    EXPECT_EQ(ChooseShadowCasters(lists, 100, 1, 0, 0), 7);
    load();  // limit 1: the player (1), its mount (9) and its horse (4) only, two of them
    ASSERT_EQ(ChooseShadowCasters(lists, 1, 1, 9, 4), 2);
    EXPECT_EQ(lists.candidates[0].id, 1);
    EXPECT_EQ(lists.candidates[1].id, 9);
    load();  // no mount or horse: id 0 never matches an empty one
    EXPECT_EQ(ChooseShadowCasters(lists, 1, 1, 0, 0), 1);
    load();  // the "None" choice: no figure casts
    EXPECT_EQ(ChooseShadowCasters(lists, ShadowCasterLimit(4), 1, 9, 4), 0);
    const int limits[][2] = {{0, 1}, {1, 5}, {2, 10}, {3, 100}, {4, 0}, {-1, 0}, {7, 0}};
    for (const auto& limit : limits) EXPECT_EQ(ShadowCasterLimit(limit[0]), limit[1]) << limit[0];

    struct Case {
        int distance, height;
        float darkness;
    };
    // No case gets more than the given 0.33. The shadow lightens with distance and with height
    // either way, but sooner below: 80 down gives 0.2, while 150 up still gives 0.25.
    const Case darkness[] = {{0, 0, 0.33f}, {600, 0, 0.125f}, {0, 150, 0.25f}, {0, -60, 0.33f}, {0, -80, 0.2f}};
    for (const Case& c : darkness)
        EXPECT_NEAR(ShadowCasterDarkness(c.distance, c.height, 0.33f), c.darkness, 1e-5f) << c.distance << " " << c.height;
}

TEST_F(ObjectUpdate, ASnappedObjectWithNoFloorBelowStaysWhereItIs) {
    const std::int32_t id = CreateGameObject(kGroundObjectKind);
    GameObject& object = GetGameObject(id);
    object.z = 40.0f;
    object.snapToHighestFloor = 1;
    MarkGameObjectInUse(id);
    // Several frames, since a lift repeated in each would add up: 40 would have become 3040.
    for (int frame = 0; frame < 3; ++frame) UpdateGameObjects(player_, 160);
    EXPECT_EQ(object.z, 40.0f);  // not lifted by 1000 every frame
    EXPECT_GE(object.heightAboveFloor, 1.0f);
}

TEST_F(ObjectUpdate, CreaturesWithoutAFloorBelowKeepTheirHeightUnlessClamped) {
    const std::int32_t free = Creature(0.0f, 0.0f, 0, 0.0f);
    const std::int32_t clamped = Creature(100.0f, 0.0f, 0, 0.0f);
    for (const std::int32_t id : {free, clamped}) {
        GetGameObject(id).figureId = 904;
        GetGameObject(id).z = 300.0f;
    }
    // The flag makes the difference: both creatures start at 300 with no floor below, and only the
    // clamped one goes to 0, with -1 as its height above the floor.
    GetGameObject(clamped).groundClamped = 1;
    ClampCreatureToFloor(free);
    ClampCreatureToFloor(clamped);
    EXPECT_EQ(GetGameObject(free).z, 300.0f);
    EXPECT_EQ(GetGameObject(clamped).z, 0.0f);
    EXPECT_EQ(GetGameObject(clamped).heightAboveFloor, -1.0f);
}

TEST_F(ObjectUpdate, SettlingOnTheGroundPicksOnceAndTheRandomProbePicksTwice) {
    // Nothing lies below: both leave the object in place, above the floor.
    // Only the second draws the offset of its extra probe.
    const std::int32_t id = Creature(0.0f, 0.0f, 0, 0.0f);
    GetGameObject(id).z = 300.0f;
    // With the same seed the sequence repeats, so the next number drawn tells whether any were
    // used. After SettleObjectOnGround it is still the first, so none was drawn; after
    // ClampObjectToFloor the sequence has moved on.
    CrtSrand(5);
    const int first = CrtRand();
    CrtSrand(5);
    SettleObjectOnGround(id);
    EXPECT_EQ(CrtRand(), first);
    EXPECT_EQ(GetGameObject(id).z, 300.0f);
    EXPECT_GE(GetGameObject(id).heightAboveFloor, 1.0f);
    CrtSrand(5);
    EXPECT_FALSE(ClampObjectToFloor(id));
    EXPECT_NE(CrtRand(), first);
}

}  // namespace
