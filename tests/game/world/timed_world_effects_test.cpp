/*
 * Checks that the world's effect list owns a distance fade register which exists only between
 * Reset and Clear, and that Update drives this register from the player's position. The fixture
 * creates the list before each test and destroys it afterwards. The tests act through shared
 * globals: they set the session's motion record and the world origin, call Update, and read the
 * fade back from the shape as packed alpha data and the app-culled flag.
 */
#include "game/world/effects/timed_world_effects.h"

#include <gtest/gtest.h>

#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/scene/scene_values.h"
#include "game/state/player/player_session.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/zones/zone_cells.h"
#include "tests/game/world/named_node.h"

namespace {

NiTriShape* Triangle(const char* name) {
    const NiVec3 vertices[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    NiTriShape* shape = CreateTriShape(3, vertices, nullptr, nullptr, nullptr, 1, triangle);
    shape->SetName(name);
    return shape;
}

class TimedWorldEffects : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TimedWorldEffectList::Create()); }
    // An ASSERT that fails leaves the test body at once, so the globals are put back here;
    // otherwise the session could keep a pointer to a motion record on a finished test's stack.
    void TearDown() override {
        TimedWorldEffectList::Destroy();
        Session().records = PlayerRecords{};
        CurrentWorldOrigin() = WorldOrigin{};
    }
    TimedWorldEffectList& List() { return *TimedWorldEffectList::Get(); }
};

TEST_F(TimedWorldEffects, TheRegisterLivesFromZoneEntryToZoneExit) {
    EXPECT_EQ(List().GetRegister(), nullptr);
    List().Update(0.1f);  // no zone loaded: nothing to feed

    ASSERT_TRUE(List().Reset());
    DistanceFadeRegister* first = List().GetRegister();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetDistanceFadeRegister(), first) << "zone loaders reach it through the world's accessor";
    first->Register(Triangle("loose"), 1.0f, 2.0f);
    ASSERT_EQ(first->Entries().size(), 1u);

    ASSERT_TRUE(List().Reset());
    ASSERT_NE(List().GetRegister(), nullptr);
    EXPECT_TRUE(List().GetRegister()->Entries().empty()) << "a second entry starts empty";
    EXPECT_EQ(GetDistanceFadeRegister(), List().GetRegister());

    List().Clear();
    EXPECT_EQ(List().GetRegister(), nullptr);
    EXPECT_EQ(GetDistanceFadeRegister(), nullptr);
    List().Clear();

    ASSERT_TRUE(TimedWorldEffectList::Create());
    EXPECT_EQ(TimedWorldEffectList::Get(), &List()) << "made once";
}

// The fade follows the player's horizontal distance from the piece in scene
// units: the world origin is taken off and the player's height ignored.
TEST_F(TimedWorldEffects, UpdateFeedsThePlayersPositionLessTheWorldOrigin) {
    ASSERT_TRUE(List().Reset());
    ObjectRef<NiNode> root = Named("piece");
    NiTriShape* shape = Triangle("!_distbld@1000@2000");
    root->AddChild(shape);
    root->RunUpdate(0.0f, false);
    ASSERT_EQ(List().GetRegister()->RegisterTree(root), 1);

    PlayerMotion motion;
    Session().records.motion = &motion;
    CurrentWorldOrigin() = WorldOrigin{500000.0f, 700000.0f};
    motion.x = 501500.0f;
    motion.y = 700000.0f;
    motion.z = 90000.0f;
    List().Update(0.1f);
    // The distance is 501500 - 500000 = 1500, halfway between the 1000 and 2000 in the name, so
    // half of 255 lands in the top byte, cut down to 127.
    EXPECT_EQ(static_cast<std::uint32_t>(GetIntegerExtraData(shape, "AlphaShader.AlphaValue", 0)) >> 24, 127u);
    EXPECT_FALSE(shape->GetAppCulled());

    motion.x = 502500.0f;
    List().Update(0.1f);
    EXPECT_TRUE(shape->GetAppCulled());

    // The origin is still taken off, which puts the player some 860,000 units away and keeps the
    // piece culled; with the origin zeroed below, the distance becomes 0 and the piece returns.
    Session().records.motion = nullptr;  // no motion record: the player counts as at 0
    List().Update(0.1f);
    EXPECT_TRUE(shape->GetAppCulled());
    CurrentWorldOrigin() = WorldOrigin{};
    List().Update(0.1f);
    EXPECT_FALSE(shape->GetAppCulled());
    List().Clear();
}

}  // namespace
