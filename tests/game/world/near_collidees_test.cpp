// The near/far switches of the houses and ground objects around the player.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/render/shadows/shadow_registry.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/helpers/near_collidees.h"
#include "game/world/housing_hooks.h"

namespace {

// Stands in for the one house the hooks know: its scene node, whether it is in collision now, and
// its place along x.
struct HouseStub {
    ObjectRef<NiNode> node = new NiNode;
    bool in = false;
    float x = 1000.0f;
};

// The hook lambdas capture nothing, so the house they share has to be static. The test assigns a
// fresh HouseStub first, since the state would otherwise outlive it.
HouseStub& House() {
    static HouseStub house;
    return house;
}

class NearCollidees : public ::testing::Test {
protected:
    // The session holds a bare pointer to the fixture's motion, so TearDown must set it back to
    // null before motion_ is destroyed.
    void SetUp() override {
        Session().records.motion = &motion_;
        GetShadowRegistry() = ShadowRegistry{};
    }
    void TearDown() override {
        Session().records.motion = nullptr;
        SetHousingHooks(HousingHooks{});
        GetShadowRegistry() = ShadowRegistry{};
    }
    PlayerMotion motion_;
};

// House 7 stands at x 1000; it joins within 1500 in x and casts the fixture
// shadow within 2048.
TEST_F(NearCollidees, AHouseJoinsNearAndLeavesFarAndCastsTheShadowWithin2048) {
    House() = HouseStub{};
    HousingHooks hooks;
    hooks.houseNode = [](int slot) -> NiAVObject* { return slot == 7 ? House().node.Get() : nullptr; };
    // The answer depends on both distance and current state: a join is reported only when near and
    // not yet in, a leave only when far and still in. The 2 means neither.
    hooks.collisionChange = [](int, float x, float) {
        const bool near = std::abs(x - House().x) < 1500.0f;
        return near && !House().in ? kHouseJoinsCollision : !near && House().in ? kHouseLeavesCollision : 2;
    };
    hooks.setCollisionFlag = [](int, bool in) { House().in = in; };
    hooks.distance = [](int, float x, float) { return std::abs(x - House().x); };
    SetHousingHooks(hooks);
    struct Step {
        float x;
        bool in;
        int shadows;
    };
    // The distances are 0, 1800, 3000 and 1000. At 1800 the house has left collision (1500) but
    // still casts its shadow (2048); at 3000 both are off, and at 1000 it joins again.
    for (const Step& step : {Step{1000.0f, true, 1}, Step{2800.0f, false, 1}, Step{4000.0f, false, 0},
                             Step{2000.0f, true, 1}}) {
        // The count is emptied before each pass, so it shows what that pass alone added.
        GetShadowRegistry().houseCount = 0;
        motion_.x = step.x;
        UpdateNearHouses();
        EXPECT_EQ(House().in, step.in) << step.x;
        EXPECT_EQ(GetShadowRegistry().houseCount, step.shadows) << step.x;
    }
    EXPECT_EQ(GetShadowRegistry().houses[0], 7);
}

TEST_F(NearCollidees, AGroundObjectWithACollisionSwitchJoinsWithin1024InBothAxes) {
    CreateGameObjectTable();
    const auto groundObject = [] {
        const std::int32_t id = CreateGameObject(kGroundObjectKind);
        GameObject& object = GetGameObject(id);
        object.x = 5000.0f;
        object.y = 5000.0f;
        object.modelHandle = 3;
        MarkGameObjectInUse(id);
        return id;
    };
    // Both objects stand at the same spot and differ only in the collision switch, so the rock
    // staying out cannot be due to distance.
    const std::int32_t cart = groundObject();
    const std::int32_t rock = groundObject();
    ASSERT_NE(cart, rock);
    GetGameObject(cart).hasCollisionSwitch = 1;
    struct Step {
        float x, y;
        bool in;
    };
    // The first step is 500 and 900 away, about 1030 in a straight line, yet it joins: each axis
    // is compared with 1024 separately. The next two steps fail on one axis each, with 1100.
    for (const Step& step : {Step{4500.0f, 5900.0f, true}, Step{4500.0f, 6100.0f, false}, Step{6100.0f, 5000.0f, false},
                             Step{5000.0f, 5000.0f, true}}) {
        motion_.x = step.x;
        motion_.y = step.y;
        UpdateNearGroundObjects();
        EXPECT_EQ(GetGameObject(cart).collisionRegistered != 0, step.in) << step.x << "," << step.y;
        EXPECT_EQ(GetGameObject(rock).collisionRegistered, 0) << "no collision switch";
    }
    FreeGameObjectTable();
}

}  // namespace
