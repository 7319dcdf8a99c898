/*
 * Checks how player settings and the graphics adapter's abilities become the options the world is
 * drawn with. The first test passes settings in and compares the returned options, touching no
 * shared state. The second runs the step used at world entry, which reads the menu options and
 * fills the current world options, so it saves and restores what it changes.
 */
#include <gtest/gtest.h>

#include "client/diagnostics/system_report.h"
#include "client/session/world/performance_options.h"
#include "client/session/world/world_options_setup.h"
#include "game/state/settings/menu_options.h"
#include "game/world/zones/world_options.h"

namespace {

// The fields up to shaderWater are settings; those from newerTerrain on are the expected options.
struct Case {
    const char* name;
    int oldTerrain;
    int oldShadow;
    int oldRiverFlag;
    int shadowChoice;
    int waterCompat;
    bool shaderWater;
    bool newerTerrain;
    bool classicRivers;
    int shadowSetting;
    int waterSupportLevel;
};

TEST(WorldOptionsSetup, SettingsMakeTheWorldOptions) {
    // Shadow choices 0 and 1 give settings 10 and 9; 2 and anything out of range, such as 7, give
    // 0. Classic rivers follow water compatibility, not the old river flag, which is just passed
    // through. The last row shows that the old shadow flag does not lower the shadow setting: it
    // is 1 there and choice 0 still gives 10.
    const Case cases[] = {
        {"high detail shadows", 0, 0, 0, 0, 0, true, true, false, 10, 1},
        {"low detail shadows", 0, 0, 0, 1, 0, true, true, false, 9, 1},
        {"classic shadows", 0, 1, 0, 2, 0, true, true, false, 0, 1},
        {"shadow choice out of range", 0, 0, 0, 7, 0, true, true, false, 0, 1},
        {"classic terrain", 1, 0, 0, 0, 0, true, false, false, 10, 1},
        {"water compatibility on", 0, 0, 0, 0, 1, true, true, true, 10, 1},
        {"old rivers", 0, 0, 1, 0, 0, true, true, false, 10, 1},
        {"no shader water", 1, 1, 1, 0, 0, false, false, false, 10, 0},
    };
    for (const Case& c : cases) {
        WorldOptionSettings settings;
        settings.performance.oldTerrain = c.oldTerrain;
        settings.performance.oldShadow = c.oldShadow;
        settings.oldRiverFlag = c.oldRiverFlag;
        settings.menus.shadow = c.shadowChoice;
        settings.menus.waterCompat = c.waterCompat;
        settings.shaderWater = c.shaderWater;
        const WorldOptions options = WorldOptionsFor(settings);
        EXPECT_EQ(options.newerTerrain, c.newerTerrain) << c.name;
        EXPECT_EQ(options.classicRivers, c.classicRivers) << c.name;
        EXPECT_EQ(options.oldRiverFlag, c.oldRiverFlag) << c.name;
        EXPECT_EQ(options.oldShadowFlag, c.oldShadow) << c.name;
        EXPECT_EQ(options.shadowSetting, c.shadowSetting) << c.name;
        EXPECT_EQ(options.waterSupportLevel, c.waterSupportLevel) << c.name;
    }
}

// World entry hands the options over, the menus' choices with the adapter's.
TEST(WorldOptionsSetup, WorldEntryFillsTheCurrentOptions) {
    // A copy, not a reference, since the next lines change the menu options in place.
    const MenuOptionWords savedMenus = MenuOptions();
    MenuOptions().shadow = 1;
    MenuOptions().waterCompat = 1;
    // Emptied first, so that the values checked below come from the call.
    CurrentWorldOptions() = WorldOptions{};
    ChoosePerformanceOptions();
    const WorldOptions& options = CurrentWorldOptions();
    EXPECT_EQ(options.shadowSetting, 9);
    EXPECT_TRUE(options.classicRivers);
    // These three depend on the machine running the test, so they are compared with the detected
    // performance and adapter values instead of fixed numbers.
    EXPECT_EQ(options.oldShadowFlag, SessionPerformance().oldShadow);
    EXPECT_EQ(options.newerTerrain, SessionPerformance().oldTerrain == 0);
    EXPECT_EQ(options.waterSupportLevel, Adapter().pixelShaderMajor > 0 ? 1 : 0);
    MenuOptions() = savedMenus;
    CurrentWorldOptions() = WorldOptions{};
}

}  // namespace
