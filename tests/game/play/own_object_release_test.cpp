#include "game/play/player/player_object.h"

#include <gtest/gtest.h>

#include "game/state/player/player_records.h"
#include "game/state/table/game_object_table.h"
#include "tests/game/play/live_game_objects.h"

namespace {

class OwnObjectRelease : public LiveGameObjects {};

// The session's end removes the own object and leaves the others; a player
// without an own object, or with one already gone, changes nothing.
TEST_F(OwnObjectRelease, TheSessionEndRemovesOnlyTheOwnObject) {
    const std::int32_t creature = MakeLive(kCreatureKind);
    const std::int32_t own = MakeLive(kPlayerFigureKind);
    const std::int32_t other = MakeLive(kPlayerFigureKind);
    PlayerState player;
    ReleasePlayerObject(&player);
    ReleasePlayerObject(nullptr);
    EXPECT_TRUE(IsGameObjectActive(creature));
    EXPECT_TRUE(IsGameObjectActive(own));

    player.ownObjectId = own;
    ReleasePlayerObject(&player);
    EXPECT_FALSE(IsGameObjectActive(own));
    EXPECT_TRUE(IsGameObjectActive(creature));
    EXPECT_TRUE(IsGameObjectActive(other));

    const std::int32_t reused = MakeLive(kCreatureKind);
    EXPECT_EQ(reused, own) << "the slot is free again";
    RemoveGameObject(reused);
    ReleasePlayerObject(&player);
    EXPECT_TRUE(IsGameObjectActive(other));
}

}  // namespace
