/*
 * Builds a small game install with the content tools and walks through the life of a keep in it.
 * The order matters: sound starts first, then the region is loaded, then the zone, then the
 * terrain around the keep's position, and the keep and its pieces come last. The checks look at
 * named nodes inside the built pieces. The end undoes the steps and confirms that leaving the zone
 * also drops the keep catalogue and the outdoor lighting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "engine/core/property/ni_property.h"
#include "game/render/lights/outdoor_lighting.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_building.h"
#include "game/world/keeps/keep_damage.h"
#include "game/world/keeps/keep_fittings.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/scene/node_names.h"
#include "game/world/session/zone_entry.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "sound/system/sound_system.h"
#include "tests/support/sound_install.h"
#include "tests/util/testing/temp_folder.h"

// The demo marchfall region as the content pipeline builds it: entering it
// reads the keep catalogue and starts the frontier music, and a keep of wall, tower and gate pieces is
// built in its outdoor zone, skinned and damaged.
TEST(DemoKeepTest, TheDemoRegionCarriesAKeepCatalogueTheKeepsAreBuiltFrom) {
    const TempFolder folder;
    const std::string install = folder.Path() + "/install";
    // The tool's normal output is discarded, while its error messages still reach the test log.
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR + "/tools/content --out " +
                                install + " --tools " + GAME_BINARY_DIR + "/tools " + GAME_SOURCE_DIR +
                                "/tools/content/areas/region001.toml " + GAME_SOURCE_DIR +
                                "/tools/content/areas/keeps001.toml " + GAME_SOURCE_DIR +
                                "/tools/content/areas/sounds.toml > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The game opens its files relative to the working directory, so the test moves into the
    // install and returns at the end.
    std::filesystem::current_path(install);

    // A silent output and a test clock let the music logic run without a sound device.
    ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
    ASSERT_EQ(InitSoundSystem(), 1);
    ASSERT_TRUE(LoadRegionZones(4));
    ASSERT_TRUE(AreFrontierKeepsLoaded());
    ASSERT_NE(GetZoneCell(61, 61), nullptr);
    ASSERT_TRUE(WldLoadZone(4));
    EXPECT_TRUE(IsOutdoorLightingMode());
    EXPECT_TRUE(IsMusicPlaying("mp3_Frontier_March")) << "a marchfall region has the frontier music set";
    // 61 * 8192 = 499712 on both axes, which matches the zone cell 61, 61 checked above and below.
    const float centre = (60.0f + 1.0f) * 8192.0f;
    TerrainStreamReport report;
    WldUpdateTerrainZones(centre, centre, report);
    ASSERT_EQ(WorldKind(), kTerrainWorld);
    ASSERT_NE(WldGetTerrainZoneAt(61, 61), 0);
    const int keep = CreateKeep(2, 0x0132, static_cast<std::uint32_t>(centre), static_cast<std::uint32_t>(centre), 0,
                                static_cast<std::uint32_t>(Zones().origin.x), static_cast<std::uint32_t>(Zones().origin.y),
                                0, 1);
    ASSERT_GE(keep, 1);
    // One number serves as piece number and piece kind: 1 is the wall, 2 the tower, 3 the gate.
    // They stand at 150, 300 and 450, and the lookups below rely on these numbers.
    for (int tier = 1; tier <= 3; ++tier) {
        EXPECT_EQ(AddKeepPiece(tier, 2, keep, tier, 150.0f * static_cast<float>(tier), 0.0f, 0.0f,
                               std::numbers::pi_v<float> / 2, 0),
                  tier);
    }
    SetKeepRealmAndLevel(2, keep, 1);
    NiNode* gate = KeepGetPieceNode(3, keep);
    ASSERT_NE(gate, nullptr);
    // The two literals join into "door705010301".
    EXPECT_NE(FindObjectByName(gate, "door7050103" "01"), nullptr) << "the gate's door carries the keep's door id";
    EXPECT_NE(FindObjectByName(gate, "@hp_combatant_02"), nullptr);
    EXPECT_NE(FindObjectByName(gate, "!shadowcaster_undamaged"), nullptr);
    NiAVObject* wall = FindObjectByName(KeepGetPieceNode(1, keep), "wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_NE(wall->FindProperty(NiProperty::TEXTURING), nullptr) << "the realm skin is applied";
    SetPieceDamageState(2, keep, 1, 0);
    // Damage state 1 must leave the tower's damaged geometry visible.
    EXPECT_FALSE(FindObjectByName(KeepGetPieceNode(2, keep), "!visible_damaged")->GetAppCulled());

    // The keep is removed while the world it stands in still exists.
    RemoveKeep(keep);
    WldDestroyWorld();
    EXPECT_FALSE(IsOutdoorLightingMode());
    EXPECT_FALSE(AreFrontierKeepsLoaded()) << "the zone exit frees the keep catalogue";
    FreeZoneCells();
    ShutdownSoundSystem();
    std::filesystem::current_path(previous);
}
