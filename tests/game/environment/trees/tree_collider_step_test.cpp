/*
 * Walks a player along x into a tree collider and checks that he stops before it, leaves a bump
 * time on it, and gets past once it is removed.
 */
#include <gtest/gtest.h>

#include "game/environment/trees/tree_colliders.h"
#include "game/play/motion/player_movement.h"
#include "game/state/player/player_records.h"
#include "game/state/table/game_object.h"
#include "game/state/table/game_object_table.h"
#include "tests/game/environment/trees/tree_placement_fixture.h"
#include "util/time/clock.h"

namespace {

using TreeColliderStepTest = TreePlacementTest;

TEST_F(TreeColliderStepTest, ThePlayerWalkingAtATrunkStopsInFrontOfIt)
{
    InitTimer();
    const int iTrunk = CreateTreeCollider(300.0f, 0.0f, 40);
    ASSERT_NE(iTrunk, 0);
    PlayerState kState;
    PlayerMotion kMotion;
    kMotion.x = 0.0f;
    for (int iStep = 0; iStep < 200; ++iStep)
        TryMoveX(kState, kMotion, kMotion.x + 4.0f, 4.0f);
    // The 200 steps ask for 800 units, far beyond the trunk at 300, whose 40 puts the near edge at
    // 260.
    EXPECT_GT(kMotion.x, 150.0f);
    EXPECT_LT(kMotion.x, 300.0f - 40.0f);
    EXPECT_NE(GetGameObject(iTrunk).lastBumpClock, 0u);

    // Once the collider goes, the way is free.
    RemoveTreeCollider(iTrunk);
    for (int iStep = 0; iStep < 200; ++iStep)
        TryMoveX(kState, kMotion, kMotion.x + 4.0f, 4.0f);
    EXPECT_GT(kMotion.x, 500.0f);
}

}  // namespace
