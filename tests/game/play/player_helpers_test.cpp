/*
 * Checks the money paid for a level and percent against fixed amounts, and the hide-graves option
 * against a small object table. The grave check works on process-wide state: the fixture creates
 * the table and points the session's name record at its own member, then undoes both, so no
 * pointer to a finished fixture stays behind.
 */
#include "game/play/helpers/reward_money.h"
#include "game/play/setup/play_start.h"
#include "game/state/helpers/graves.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/client_options.h"
#include "game/state/table/game_object_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Expected amounts computed in double precision with the single-precision
// hundredth (Python: struct.unpack('f', struct.pack('f', 0.01))).
TEST(RewardMoney, LevelAndPercentAreCappedAndTheHundredthIsSinglePrecision) {
    struct Case {
        int level, percent;
        std::uint64_t copper;
    };
    // Level 60 at 150 % must pay the same as level 49 at 100 %, and so must 255 for both, the
    // largest value the parameters hold. A zero in either place pays nothing.
    const Case cases[] = {
        {49, 100, 11018816}, {60, 150, 11018816}, {255, 255, 11018816}, {0, 100, 0},
        {1, 50, 57},         {4, 100, 1014},      {40, 37, 1110205},     {10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardMoney(static_cast<std::uint8_t>(c.level), static_cast<std::uint8_t>(c.percent)), c.copper)
            << c.level << " " << c.percent;
}

class Graves : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        std::strcpy(name_.name, "Ann");
        Session().records.name = &name_;
    }
    void TearDown() override {
        SetHideGravesOption(false);
        FreeGameObjectTable();
        Session().records = PlayerRecords{};
    }
    static std::int32_t Ground(std::int32_t model, const char* name) {
        const std::int32_t id = CreateGameObject(kGroundObjectKind);
        GetGameObject(id).nifModel = model;
        SetGameObjectName(id, kObjectName, name);
        MarkGameObjectInUse(id);
        return id;
    }
    PlayerNameRecord name_;
};

TEST_F(Graves, SwitchingHideGravesOnRemovesOnlyOtherPlayersGraves) {
    const std::int32_t own = Ground(203, "Ann's Grave");
    // "Annie" begins with "Ann", so comparing only the length of the player's name would wrongly
    // accept this grave.
    const std::int32_t annie = Ground(40, "Annie's Grave");  // bears the name, but is not the player's
    const std::int32_t other = Ground(204, "Bob's Grave");
    const std::int32_t statue = Ground(41, "Bob's Grave");  // not a grave model
    const std::int32_t chest = Ground(40, "chest");
    EXPECT_TRUE(IsOwnGrave(own));
    EXPECT_FALSE(IsOwnGrave(annie));
    EXPECT_FALSE(IsNotGrave(other));
    // This check and the option disagree on the chest: it passes as no grave here, yet its model
    // 40 gets it removed below.
    EXPECT_TRUE(IsNotGrave(chest));
    SetHideGravesOption(true);
    EXPECT_TRUE(IsGameObjectActive(own));
    EXPECT_FALSE(IsGameObjectActive(annie));
    EXPECT_FALSE(IsGameObjectActive(other));
    EXPECT_TRUE(IsGameObjectActive(statue));
    EXPECT_FALSE(IsGameObjectActive(chest));  // a grave model, whatever its name
}

}  // namespace
