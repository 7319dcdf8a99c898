/*
 * Checks which of the two player shadows a zone calls for, and that releasing them follows the
 * same choice. The choice takes the zone type, the old shadow flag and the shadow setting; the
 * release reads the current zone and world options instead, so the fixture sets up zone slot 0 and
 * both projector pointers before it. Those pointers and the options are global, and teardown
 * resets them for the next test.
 */
#include "game/world/session/player_shadows.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/render/shadows/dynamic_shadows.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

TEST(PlayerShadows, OutdoorsBothShadowsIndoorsTheFigureShadowAndNoneWhenOff) {
    const struct Case {
        int type;
        int oldShadows;
        int setting;
        bool far;
        bool figure;
    } cases[] = {
        {kZoneOutdoor, 0, 10, true, true},  {kZoneHousingOutdoor, 0, 9, true, true},
        {kZoneCity, 0, 10, false, true},    {kZoneDungeon, 0, 9, false, true},
        {kZoneSkyCity, 0, 10, false, true}, {kZoneOutdoor, 1, 10, false, false},
        {kZoneCity, 1, 10, false, false},   {kZoneOutdoor, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const PlayerShadowKinds kinds = PlayerShadowsFor(c.type, c.oldShadows, c.setting);
        EXPECT_EQ(kinds.far, c.far) << c.type << " " << c.oldShadows << " " << c.setting;
        EXPECT_EQ(kinds.figure, c.figure) << c.type << " " << c.oldShadows << " " << c.setting;
    }
}

// Both projectors present in a zone of the given type.
class PlayerShadowRelease : public ::testing::Test {
protected:
    void Enter(int type) {
        ClearZoneCells();
        ZoneSlot slot;
        slot.loaded = 1;
        slot.type = type;
        SetZoneSlot(0, slot);
        // The globals take over raw ownership of the projectors. Any earlier pointer is
        // overwritten without being freed, so both must be null before a second Enter in one test.
        gFigureShadow = std::make_unique<ShadowProjector>().release();
        gFixtureShadow = std::make_unique<ShadowProjector>().release();
    }
    void TearDown() override {
        CurrentWorldOptions() = WorldOptions{};
        // Runs for every test, also where the release has already left one or both pointers null.
        FigureShadowDestroy();
        FixtureShadowDestroy();
        ClearZoneCells();
    }
};

TEST_F(PlayerShadowRelease, OutdoorsBothGoIndoorsOnlyTheFigureShadow) {
    Enter(kZoneOutdoor);
    WldDestroyPlayerShadows();
    EXPECT_EQ(gFigureShadow, nullptr);
    EXPECT_EQ(gFixtureShadow, nullptr);

    Enter(kZoneDungeon);
    WldDestroyPlayerShadows();
    EXPECT_EQ(gFigureShadow, nullptr);
    EXPECT_NE(gFixtureShadow, nullptr);
    FixtureShadowDestroy();
}

TEST_F(PlayerShadowRelease, TheOldShadowsLeaveBothAlone) {
    Enter(kZoneOutdoor);
    CurrentWorldOptions().oldShadowFlag = 1;
    WldDestroyPlayerShadows();
    EXPECT_NE(gFigureShadow, nullptr);
    EXPECT_NE(gFixtureShadow, nullptr);
}

// Enter is not called here, so both pointers start null and staying null means that nothing was
// created.
TEST_F(PlayerShadowRelease, WithoutThePlayersObjectNothingIsCreated) {
    ClearZoneCells();
    CurrentWorldOptions().shadowSetting = 10;
    WldCreatePlayerShadows();
    EXPECT_EQ(gFigureShadow, nullptr);
    EXPECT_EQ(gFixtureShadow, nullptr);
}

}  // namespace
