/*
 * Checks how the player picks, changes and loses a target, and how following another object starts
 * and ends. Objects are placed in a fresh object table, the targeting or follow calls run on them,
 * and the results are read from the session's selection, the name plates, the follow state and the
 * messages sent through hooks. The service hook and the system line sink are replaced by recording
 * lambdas, so teardown has to put the defaults back.
 */
#include "game/figures/plates/name_plate_target.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/player/follow_target.h"
#include "game/play/player/targeting.h"
#include "game/play/setup/play_start.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"
#include "game/world/picking/line_of_sight.h"
#include "tests/support/fresh_player_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Targeting : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        FreshPlayerSession();
        Session().records.state = &state_;
        Session().records.motion = &motion_;
    }
    void TearDown() override {
        FreeGameObjectTable();
        Session().records = PlayerRecords{};
        FreshPlayerSession();
        // Relations and service hooks are shared by all tests in the process; a recording lambda
        // left behind would still be called by the next test.
        Relations() = RelationSources{};
        Service() = ServiceHooks{};
    }
    std::int32_t Ground(float x, const char* name) {
        const std::int32_t id = CreateGameObject(kGroundObjectKind);
        // Objects differ in x alone, so the x given here serves as the distance from the player in
        // the range checks.
        GetGameObject(id).x = x;
        SetGameObjectName(id, kObjectName, name);
        MarkGameObjectInUse(id);
        return id;
    }
    PlayerState state_;
    PlayerMotion motion_;
};

TEST_F(Targeting, CyclingTakesTheNextFartherWithinOneAndAHalfSeconds) {
    const std::int32_t near = Ground(100.0f, "chest");
    const std::int32_t far = Ground(200.0f, "barrel");
    const std::int32_t tie = Ground(200.0f, "crate");  // same distance, higher slot
    Ground(300.0f, "Bob's Grave");                     // graves are not objects to target
    Ground(5000.0f, "far away");                       // beyond the range
    CycleTarget(1024, kTargetObject, "No object target in range.");
    EXPECT_EQ(Session().selection.currentTarget, near);
    CycleTarget(1024, kTargetObject, "No object target in range.");
    // At equal distance the higher slot comes first: the crate was created after the barrel, so
    // the order is chest at 100, crate at 200, barrel at 200.
    EXPECT_EQ(Session().selection.currentTarget, tie);
    CycleTarget(1024, kTargetObject, "No object target in range.");
    EXPECT_EQ(Session().selection.currentTarget, far);
    Session().controlTimers.targetCycling = 0;  // 1.5 s later: the nearest again
    CycleTarget(1024, kTargetObject, "No object target in range.");
    EXPECT_EQ(Session().selection.currentTarget, near);
    // Loot is an object with both loot flags.
    GetGameObject(far).graveFlagA = 1;
    // One flag is not enough. The barrel passes the loot filter once both are set, and the chest
    // with neither still fails.
    EXPECT_FALSE(IsSelectableByFilter(far, kTargetLoot));
    GetGameObject(far).graveFlagB = 1;
    EXPECT_TRUE(IsSelectableByFilter(far, kTargetLoot));
    EXPECT_FALSE(IsSelectableByFilter(near, kTargetLoot));
}

TEST_F(Targeting, NothingInRangeClearsTheTargetAndSaysSo) {
    Session().selection.currentTarget = Ground(100.0f, "chest");
    // The lambda captures nothing, so what it records must be static. Starting at -1 tells "never
    // called" apart from the reported slot 0, which means no target.
    static int told = -1;
    Service().sendTarget = [](int slot, int) { told = slot; };
    // The chest stands within range but is no enemy, so the search finds nothing and the old
    // target is given up.
    CycleTarget(1024, kTargetEnemy, "No enemy target in range.");
    EXPECT_EQ(Session().selection.currentTarget, 0);
    EXPECT_EQ(told, 0);
}

TEST_F(Targeting, AVanishedTargetIsDropped) {
    const std::int32_t id = Ground(10.0f, "chest");
    Session().selection.currentTarget = id;
    // A target that still exists is kept and the call returns false; after the removal the same
    // call returns true and clears the selection.
    EXPECT_FALSE(DropInvalidTarget());
    RemoveGameObject(id);
    EXPECT_TRUE(DropInvalidTarget());
    EXPECT_EQ(Session().selection.currentTarget, 0);
}

TEST(TargetTables, DraggedKindsAndLevelBands) {
    // The last two pairs show that a kind without a mapping comes back unchanged.
    const std::pair<int, int> kinds[] = {{2, 1}, {4, 28}, {63, 43}, {102, 42}, {94, 37}, {3, 3}, {1000, 1000}};
    for (const auto& [in, out] : kinds) EXPECT_EQ(MapDraggedSlotKind(in), out) << in;
    struct Band {
        int required, band;
    };
    // The values sit on both sides of each boundary for a first argument of 100: 120 to 149 gives
    // 3, 101 to 119 gives 2, 90 to 100 gives 1, 70 to 89 gives 0, 51 to 69 gives -1, and 50 gives
    // -2. At 150 the band jumps from 3 to -3.
    const Band bands[] = {{150, -3}, {149, 3}, {120, 3}, {119, 2}, {101, 2}, {100, 1}, {90, 1},
                          {89, 0},   {70, 0},  {69, -1}, {51, -1}, {50, -2}, {0, -2}};
    for (const Band& b : bands) EXPECT_EQ(GetLevelBand(100, b.required), b.band) << b.required;
}

TEST_F(Targeting, TargetingMovesThePlateMarkAndTellsTheServiceWithTheValue) {
    static std::vector<std::pair<int, int>> told;
    told.clear();
    Service().sendTarget = [](int slot, int value) { told.emplace_back(slot, value); };
    const std::int32_t rider = Ground(10.0f, "rider");
    const std::int32_t horse = Ground(10.0f, "horse");
    GetGameObject(rider).namePlate = 21;
    // This link is what lets a target call on the horse end up on the rider; the service is told
    // the rider's slot too, as the first expected pair shows.
    GetGameObject(horse).ownerRiderId = static_cast<std::uint32_t>(rider);
    const std::int32_t other = Ground(20.0f, "other");
    GetGameObject(other).namePlate = 22;

    SetPlayerTarget(horse, 1);  // a rider's horse stands for its rider
    EXPECT_EQ(Session().selection.currentTarget, rider);
    EXPECT_TRUE(IsNamePlateTargeted(21));
    // Set while the rider is still the target, because the plate gets its new kind at the moment
    // the target moves on to another object.
    GetGameObject(rider).dead = 1;
    SetPlayerTarget(other, 0);
    EXPECT_FALSE(IsNamePlateTargeted(21));
    EXPECT_EQ(GetNamePlateKind(21), 8);  // a dead target's plate
    EXPECT_TRUE(IsNamePlateTargeted(22));
    // Without a second argument the value reported is 0, which gives the last expected pair {0,
    // 0}.
    SetPlayerTarget(0);
    EXPECT_FALSE(IsNamePlateTargeted(22));
    const std::vector<std::pair<int, int>> expected = {{rider, 1}, {other, 0}, {0, 0}};
    EXPECT_EQ(told, expected);
    // The horse was created as a ground object, yet with a rider it does not pass the object
    // filter.
    EXPECT_FALSE(IsSelectableByFilter(horse, kTargetObject));
    // The kind comes first and the plate second: plate 21 goes from kind 8 back to 0.
    NamePlateSetKind(0, 21);
}

TEST_F(Targeting, HiddenUnselectableAndUnderwaterOnlyObjectsAreOutOfSight) {
    struct Case {
        const char* what;
        std::int16_t kind;
        std::int16_t displayState, hiddenState;
        std::uint8_t untargetable, underwaterOnly;
        bool playerUnderWater;
        bool seen;
    };
    const Case cases[] = {
        {"plain creature", kCreatureKind, 0, 0, 0, 0, false, true},
        {"unselectable", kCreatureKind, -1, 0, 0, 0, false, false},
        {"stealthed", kPlayerFigureKind, 0, 1, 0, 0, false, false},
        {"untargetable", kCreatureKind, 0, 0, 1, 0, false, false},
        {"underwater-only, player dry", kCreatureKind, 0, 0, 0, 1, false, false},
        {"underwater-only, player diving", kCreatureKind, 0, 0, 0, 1, true, true},
        {"underwater-only ground object", kGroundObjectKind, 0, 0, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        const std::int32_t id = CreateGameObject(c.kind);
        GameObject& object = GetGameObject(id);
        object.displayState = c.displayState;
        object.hiddenState = c.hiddenState;
        object.untargetable = c.untargetable;
        object.underwaterOnly = c.underwaterOnly;
        MarkGameObjectInUse(id);
        motion_.underWater = c.playerUnderWater ? 1 : 0;
        // Line of sight and visibility must agree in all the cases. The object is removed at the
        // end of the round so the next case starts without it.
        EXPECT_EQ(HasLineOfSightTo(id), c.seen) << c.what;
        EXPECT_EQ(IsObjectVisible(id), c.seen) << c.what;
        RemoveGameObject(id);
    }
    // The assignment runs before the call, so the object is already the player's own when its
    // visibility is asked.
    EXPECT_TRUE(IsObjectVisible(state_.ownObjectId = Ground(0.0f, "me")));
}

// Adds a recorder for system lines and a clean follow state to the targeting fixture. The trailing
// underscore keeps the class name from hiding the Following() function that the tests call.
class Following_ : public Targeting {
protected:
    void SetUp() override {
        Targeting::SetUp();
        Lines().clear();
        SetSystemLineSink([](const char* text) { Lines().emplace_back(text); });
    }
    void TearDown() override {
        // The sink and the follow state are undone before the base teardown frees the object
        // table.
        SetSystemLineSink(nullptr);
        Following() = FollowState{};
        Targeting::TearDown();
    }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
};

TEST_F(Following_, StartingNeedsAFollowableObjectNearEnough) {
    struct Case {
        const char* what;
        float distance;
        int wanted, mode;
        bool pet;
        bool started;
        const char* line;
    };
    // The wanted distance decides how far away following may start: at 1000 units a wanted 5 fails
    // while 0 is accepted, and at 3000 even 0 fails. A pet cannot be followed but can be faced,
    // and the refusal to follow it prints no line.
    const Case cases[] = {
        {"near", 500.0f, 5, kFollowMode, false, true, "You auto-follow chest."},
        {"far with a distance", 1000.0f, 5, kFollowMode, false, false, "chest is too far away to auto-follow!"},
        {"far without one", 1000.0f, 0, kStickMode, false, true, "You auto-stick chest."},
        {"beyond 3000", 3000.0f, 0, kFaceMode, false, false, "chest is too far away to auto-face!"},
        {"pet followed", 100.0f, 0, kFollowMode, true, false, ""},
        {"pet faced", 100.0f, 0, kFaceMode, true, true, "You auto-face chest."},
    };
    for (const Case& c : cases) {
        Lines().clear();
        Following() = FollowState{};
        const std::int32_t id = Ground(c.distance, "chest");
        GetGameObject(id).isPet = c.pet ? 1 : 0;
        EXPECT_EQ(StartFollow(id, c.wanted, c.mode), c.started) << c.what;
        EXPECT_EQ(GetFollowTarget(), c.started ? id : 0) << c.what;
        EXPECT_EQ(Lines().empty() ? std::string() : Lines().back(), c.line) << c.what;
        RemoveGameObject(id);
    }
    // The player's own object is refused; its slot is stored in the state before StartFollow runs.
    EXPECT_FALSE(StartFollow(state_.ownObjectId = Ground(0.0f, "me"), 0, kFollowMode));
}

TEST_F(Following_, StickingKeepsThreeQuartersOfTheCreaturesDistanceAndEndsOutOfRange) {
    const std::int32_t id = Ground(100.0f, "chest");
    GetGameObject(id).followDistance = 40;
    ASSERT_TRUE(StartFollow(id, 0, kStickMode));
    // Three quarters of 40 is 30, and twelve times 30 is 360: the object at 360 is still held, at
    // 361 it is lost.
    EXPECT_EQ(Following().distance, 30);
    GetGameObject(id).x = 360.0f;  // the limit is twelve times the distance
    CheckFollowRange();
    EXPECT_EQ(GetFollowTarget(), id);
    GetGameObject(id).x = 361.0f;
    CheckFollowRange();
    EXPECT_EQ(GetFollowTarget(), 0);
    EXPECT_EQ(Lines().back(), "chest is too far away to keep sticking!");

    // The object still stands at 361, too far to keep sticking but near enough to start facing.
    ASSERT_TRUE(StartFollow(id, 0, kFaceMode));
    RemoveGameObject(id);  // a vanished object ends facing with its message
    EXPECT_EQ(GetFollowTarget(), 0);
    EXPECT_EQ(Lines().back(), "You are no longer facing your target.");
}

}  // namespace
