/*
 * Checks how a target is chosen by cycling, how it is dropped, and two lookup functions used
 * around targeting. CycleTarget picks from the objects in the global table by distance and filter,
 * and remembers a running cycle through the targetCycling countdown and the current selection. The
 * fixture resets the selection, timers, relation marks and service hooks, because they are global
 * and would carry over into the next test.
 */
#include "game/objects/notices/service_hooks.h"
#include "game/objects/player/player_records.h"
#include "game/objects/player/player_selection.h"
#include "game/objects/player/targeting.h"
#include "game/objects/relations/object_relations.h"
#include "game/objects/table/game_object_table.h"

#include <gtest/gtest.h>

namespace {

class Targeting : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        Player().state = &state_;
        Player().motion = &motion_;
        Selection() = PlayerSelection{};
        ControlTimers() = PlayerControlTimers{};
    }
    void TearDown() override {
        FreeGameObjectTable();
        Player() = PlayerRecords{};
        Selection() = PlayerSelection{};
        ProvisionalRelationMarks() = RelationMarks{};
        Service() = ServiceHooks{};
    }
    std::int32_t Ground(float x, const char* name) {
        const std::int32_t id = CreateGameObject(kGroundObjectKind);
        GetGameObject(id).x = x;
        SetGameObjectName(id, 0, name);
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
    // From the player at x 0 the order is 100, 200, 200: of the two at equal distance the one in
    // the higher slot comes first, and the other still gets its turn.
    CycleTarget(1024, kTargetObject, "No object target in range.");
    EXPECT_EQ(Selection().currentTarget, near);
    CycleTarget(1024, kTargetObject, "No object target in range.");
    EXPECT_EQ(Selection().currentTarget, tie);
    CycleTarget(1024, kTargetObject, "No object target in range.");
    EXPECT_EQ(Selection().currentTarget, far);
    ControlTimers().targetCycling = 0;  // 1.5 s later: the nearest again
    CycleTarget(1024, kTargetObject, "No object target in range.");
    EXPECT_EQ(Selection().currentTarget, near);
}

TEST_F(Targeting, NothingInRangeClearsTheTargetAndSaysSo) {
    Selection().currentTarget = Ground(100.0f, "chest");
    static int told = -1;
    // The lambda captures nothing, so told has to be static. The chest is near enough but is no
    // enemy; the target is therefore cleared, and slot 0 is sent to the service.
    Service().sendTarget = [](int slot, int) { told = slot; };
    CycleTarget(1024, kTargetEnemy, "No enemy target in range.");
    EXPECT_EQ(Selection().currentTarget, 0);
    EXPECT_EQ(told, 0);
}

TEST_F(Targeting, AVanishedTargetIsDropped) {
    const std::int32_t id = Ground(10.0f, "chest");
    Selection().currentTarget = id;
    EXPECT_FALSE(DropInvalidTarget());
    RemoveGameObject(id);
    EXPECT_TRUE(DropInvalidTarget());
    EXPECT_EQ(Selection().currentTarget, 0);
}

TEST(TargetTables, DraggedKindsAndLevelBands) {
    // Kinds without an entry of their own, such as 3 and 1000, come back unchanged.
    const std::pair<int, int> kinds[] = {{2, 1}, {4, 28}, {63, 43}, {102, 42}, {94, 37}, {3, 3}, {1000, 1000}};
    for (const auto& [in, out] : kinds) EXPECT_EQ(MapDraggedSlotKind(in), out) << in;
    struct Band {
        int required, band;
    };
    // The values sit on both sides of each step for level 100: 101 to 119 gives 2, 90 to 100 gives
    // 1, 70 to 89 gives 0. At 150 the band turns from 3 to -3.
    const Band bands[] = {{150, -3}, {149, 3}, {120, 3}, {119, 2}, {101, 2}, {100, 1}, {90, 1},
                          {89, 0},   {70, 0},  {69, -1}, {51, -1}, {50, -2}, {0, -2}};
    for (const Band& b : bands) EXPECT_EQ(GetLevelBand(100, b.required), b.band) << b.required;
}

}  // namespace
