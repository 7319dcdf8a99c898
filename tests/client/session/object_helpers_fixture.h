#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/state/player/player_records.h"
#include "game/state/table/game_object.h"

// The player records, an empty object table, empty game-data tables, no
// group, a fresh sound system (not started) and fresh records of the
// stand-in figure and relation services.
class ObjectHelpersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new object in use; the server id is also its object's id.
    static int AddObject(std::int16_t kind, std::uint32_t serverId);
    // A creature of the level.
    static int AddCreature(std::uint32_t serverId, int level);
    static GameObject& Object(int id);

    PlayerState state_;
    PlayerNameRecord names_;
    std::int32_t stats_[kPlayerStatCount] = {};
};
