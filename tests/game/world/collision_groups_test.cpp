/*
 * Moves the player through walls that each test builds and checks what the movement code makes of
 * the contacts. A test adds geometry, sweeps the player to a target point, then resolves the
 * contacts that the sweep left behind, so the sweep has to come first. The resolver's return value
 * tells a free path (0), a slide (1 or more) and a block (-2 or less) apart, while its pointer
 * arguments carry the corrected move and what the wall's name asks for.
 */
#include <gtest/gtest.h>

#include "game/figures/equipment/object_nodes.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/collision/player_collider.h"
#include "game/world/collision/model_nodes.h"
#include "player_sweep_fixture.h"

namespace {

// The wall stands at x 1030 across a 40-unit move along x, so the expected slide is 0.02 * 40 =
// 0.8 units back along x and nothing along y.
TEST_F(PlayerSweep, WalkingStraightIntoAWallSlidesTwoPercentBack) {
    AddWall(Wall("wall", {1030.0f, 1100.0f, 0.0f}, {1030.0f, 900.0f, 0.0f}));
    ASSERT_EQ(SweepPlayer(1040.0f, 1000.0f, 0.0f), 1);
    float dx = 1.0f, dy = 1.0f, dz = 1.0f;
    int jump = 0, climb = 0;
    // The outputs start at 1, so a resolver that left them untouched would fail the checks below.
    ASSERT_GE(ResolvePlayerContacts(&dx, &dy, &dz, &jump, &climb), 1);
    EXPECT_NEAR(dx, -0.02f * 40.0f, 1e-3f);
    EXPECT_NEAR(dy, 0.0f, 1e-4f);
    EXPECT_FALSE(CheckBoundaryContacts());
}

TEST_F(PlayerSweep, ACornerWhoseSlidesBothPointIntoTheOtherWallBlocks) {
    AddWall(Wall("wall", {1030.0f, 1100.0f, 0.0f}, {1030.0f, 900.0f, 0.0f}));
    AddWall(Wall("wall", {900.0f, 1030.0f, 0.0f}, {1100.0f, 1030.0f, 0.0f}));
    ASSERT_EQ(SweepPlayer(1040.0f, 1040.0f, 0.0f), 1);
    float dx = 1.0f, dy = 1.0f;
    EXPECT_LE(ResolvePlayerContacts(&dx, &dy, nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(dx, 0.0f);
    EXPECT_EQ(dy, 0.0f);
}

TEST_F(PlayerSweep, ContactNamesReportJumpPointsClimbsAndBoundaries) {
    // The jump number needs three digits: "jump012" gives 12, "jump12" gives 0. "wall sclimb"
    // shows that the climb word also counts after other text.
    const struct Case {
        const char* name;
        int jump;
        int climb;
        bool boundary;
    } cases[] = {
        {"jump012", 12, 0, false}, {"jump12", 0, 0, false},   {"wall sclimb", 0, 2, false},
        {"climb7", 0, 1, false},   {"boundary", 0, 0, true},
    };
    for (const Case& c : cases) {
        NiTriShape* wall = Wall(c.name, {1030.0f, 1100.0f, 0.0f}, {1030.0f, 900.0f, 0.0f});
        AddWall(wall);
        ASSERT_EQ(SweepPlayer(1040.0f, 1000.0f, 0.0f), 1);
        int jump = 0, climb = 0;
        EXPECT_GE(ResolvePlayerContacts(nullptr, nullptr, nullptr, &jump, &climb), 1) << c.name;
        EXPECT_EQ(jump, c.jump) << c.name;
        EXPECT_EQ(climb, c.climb) << c.name;
        EXPECT_EQ(CheckBoundaryContacts(), c.boundary) << c.name;
        // The wall leaves the collision data and the scene, so the next name is tested alone.
        RemoveFixtureNode(wall);
        fixtures->RemoveChild(wall);
    }
}

TEST_F(PlayerSweep, AGroundObjectsModelNodeBlocksWhileRegistered) {
    // Heading 2048 leaves the model unturned, so the wall stands across x.
    ObjectRef<NiNode> model = new NiNode();
    model->AddChild(Wall("cart", {0.0f, 100.0f, 0.0f}, {0.0f, -100.0f, 0.0f}));
    const int index = CreateItemNodeFromModel(model, 1.0f, 1030.0f, 1000.0f, 0.0f, 2048, 0.0f, false, 0.0f);
    ASSERT_NE(index, 0);
    Rendering().scene->RunUpdate(0.0f, false);
    // Sweeps again on each call, because the contacts come from the latest sweep.
    const auto contacts = [&] {
        EXPECT_EQ(SweepPlayer(1040.0f, 1000.0f, 0.0f), 1);
        return ResolvePlayerContacts(nullptr, nullptr, nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(contacts(), 0);
    AddModelNode(index);
    RefreshFixtureCollision(GetObjectNodeModel(index), true);
    EXPECT_GE(contacts(), 1);
    RemoveModelNode(index);
    EXPECT_EQ(contacts(), 0);
    // Index 0 and one past the table's last index must simply be tolerated.
    AddModelNode(0);
    RemoveModelNode(kObjectNodeTableSize);
    ObjectNodeRemove(index);
}

TEST_F(PlayerSweep, NothingInTheWayLeavesNoContacts) {
    ASSERT_EQ(SweepPlayer(1040.0f, 1000.0f, 0.0f), 1);
    EXPECT_EQ(ResolvePlayerContacts(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    // An unregistered player gives 0 from the sweep itself, unlike a sweep that ran and met
    // nothing.
    UnregisterPlayerNode(player);
    EXPECT_EQ(SweepPlayer(1040.0f, 1000.0f, 0.0f), 0);
}

}  // namespace

namespace {

// The level-of-detail pass keeps the swept node in step with the player's
// figure: without a figure of the player's own object nothing is swept.
TEST_F(PlayerSweep, APlayerWithoutAFigureLeavesTheGroups) {
    ASSERT_EQ(RegisteredPlayerNode(), player.Get());
    KeepPlayerNodeRegistered();
    EXPECT_EQ(RegisteredPlayerNode(), nullptr);
    EXPECT_EQ(SweepPlayer(1040.0f, 1000.0f, 0.0f), 0);
}

}  // namespace
