/*
 * Builds a small installation with the content tools in a temporary folder, makes it the current
 * folder, loads zone 3 and inspects what that leaves behind. Log lines and hook calls are caught
 * in static variables, while the world is read back through the current dungeon, the scene root
 * and the light set. Log writers, sound and hooks have to stand before the zone loads, and the end
 * of the test undoes these process-wide settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "game/render/lights/outdoor_lighting.h"
#include "game/render/lights/world_clear.h"
#include "game/render/lights/world_lights.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/log_hooks.h"
#include "game/world/session/world_session_hooks.h"
#include "game/world/session/zone_entry.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cell_queries.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "sound/system/sound_system.h"
#include "tests/support/sound_install.h"
#include "tests/util/testing/temp_folder.h"

namespace {

// A function-local static lets the plain function below, which carries no state of its own, reach
// the text.
std::string& EntryLog() {
    static std::string log;
    return log;
}

void KeepLine(const char* line) { EntryLog() += line; }

}  // namespace

// The demo dungeon as the content pipeline builds it (tools/content with the
// nif_text tool of this build) is entered as its region's zone: the dungeon
// world loads its rooms, portals, prop and water plane.
TEST(DemoDungeonTest, TheDemoDungeonIsEnteredWithItsRoomsAndPortals) {
    const TempFolder folder;
    const std::string install = folder.Path() + "/install";
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR + "/tools/content --out " +
                                install + " --tools " + GAME_BINARY_DIR + "/tools " + GAME_SOURCE_DIR +
                                "/tools/content/areas/region001.toml " + GAME_SOURCE_DIR +
                                "/tools/content/areas/dungeon020.toml " + GAME_SOURCE_DIR +
                                "/tools/content/areas/sounds.toml > /dev/null";
    // A non-zero status ends the test here, before the current folder or any global setting has
    // been changed.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(install);

    EntryLog().clear();
    SetWorldLogWriters(KeepLine, KeepLine);
    ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
    ASSERT_EQ(InitSoundSystem(), 1);
    // The hooks are lambdas without captures, so they can only write to statics. The values are
    // assigned separately because a static's initialiser runs once per process, not once per test
    // run; -1 means that the hook was not called.
    static int nameFont;
    nameFont = -1;
    static int overheadFonts;
    overheadFonts = 0;
    WorldSessionHooks hooks;
    hooks.setNameFont = [](bool classic) { nameFont = classic ? 1 : 0; };
    hooks.createOverheadFonts = [] { ++overheadFonts; };
    SetWorldSessionHooks(hooks);
    // Switched on beforehand so that the later check proves that entering the dungeon switched it
    // off.
    SetOutdoorLightingMode(true);
    ASSERT_TRUE(LoadRegionZones(3));
    ASSERT_TRUE(WldLoadZone(3));
    EXPECT_EQ(CurrentZoneSet().slots[0].type, kZoneDungeon);
    // The position carries over from one search to the next, so the three lines must appear in
    // this order, not merely somewhere in the log.
    std::size_t at = 0;
    for (const char* line : {"Before WldCreateDungeonWorld\n", "After WldCreateDungeonWorld\n",
                             "Time to WldCreateTerrainWorld: "}) {
        at = EntryLog().find(line, at);
        ASSERT_NE(at, std::string::npos) << line << EntryLog();
    }
    EXPECT_EQ(EntryLog().find("Failed to Load Dungeon"), std::string::npos) << EntryLog();
    EXPECT_TRUE(IsMusicPlaying("mp3_World_Meadow")) << "the region's zones have the normal music set";
    EXPECT_EQ(nameFont, 1) << "classic name plates without a setting";
    EXPECT_EQ(overheadFonts, 1);
    EXPECT_FALSE(IsOutdoorLightingMode());

    cDungeon* dungeon = CurrentDungeon();
    ASSERT_NE(dungeon, nullptr);
    EXPECT_TRUE(dungeon->IsLoaded()) << dungeon->LastError();
    EXPECT_EQ(WorldKind(), kDungeonWorld);
    // The halls are lit by their vertex colours as ambient and diffuse.
    ASSERT_GT(gspWorld->GetArrayCount(), 0u);
    const NiAVObject* worldNode = gspWorld->GetChildAt(0);
    ASSERT_NE(worldNode, nullptr);
    const auto* colours = static_cast<const NiVertexColorProperty*>(worldNode->FindProperty(NiProperty::VERTEX_COLOR));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->m_eSource, NiVertexColorProperty::SOURCE_AMB_DIFF);
    const DungeonLists& lists = dungeon->Lists();
    EXPECT_EQ(lists.roomCount, 3);
    EXPECT_EQ(lists.propCount, 1);
    EXPECT_EQ(lists.waterPlaneCount, 1);
    for (int p = 0; p < lists.portalCount; ++p) EXPECT_NE(lists.portals[p].portal, nullptr) << p;
    // Each room is lit by the scene's lights: an indoor one by the indoor
    // ambient light.
    const WorldLights& lights = GetWorldLights();
    for (int d = 0; d < lists.roomCount; ++d) {
        // The outdoor flag picks which of the two ambient lights must list the room among its
        // affected nodes; the position in that list does not matter.
        const NiDynamicEffect* light =
            lists.rooms[d].outdoor ? lights.outdoorAmbient.Get() : lights.interiorAmbient.Get();
        ASSERT_NE(light, nullptr);
        bool lit = false;
        for (std::uint32_t i = 0; i < light->GetAffectedNodeCount(); ++i)
            lit |= light->GetAffectedNodeAt(i) == lists.rooms[d].room;
        EXPECT_TRUE(lit) << "room " << d;
    }
    EXPECT_EQ(lists.rooms[2].waterPlanes[0], 0);
    EXPECT_EQ(lists.rooms[2].liquid, kLiquidWater);
    // A point 100 units above the middle of each hall, in game coordinates.
    const float originX = CurrentWorldOrigin().x;
    const float originY = CurrentWorldOrigin().y;
    for (int room = 0; room < 3; ++room) {
        // The halls lie 1024 apart in x: room 0 is tested at 31488, room 1 at 32512 and room 2 at
        // 33536, each relative to the origin.
        const float x = originX + 32000.0f - 512.0f + 1024.0f * room;
        const float y = originY + 32000.0f + 512.0f;
        EXPECT_EQ(WldDungeonGetRoomAt(x, y, 16100.0f), room);
    }
    // 32000 + 1536 is 33536, the point used for room 2 above, which is the room that holds water
    // plane 0.
    EXPECT_EQ(WldDungeonGetWaterHeight(originX + 32000.0f + 1536.0f, originY + 32512.0f, 16100.0f), -40.0f);

    // The dungeon is expected to be gone only after the scene clear, so the check for null follows
    // all three calls.
    WldDestroyWorld();
    WldClearWorld();
    FreeZoneCells();
    EXPECT_EQ(CurrentDungeon(), nullptr) << "the scene clear destroys the dungeon world";
    // Writers, hooks and the current folder belong to the process, so they are put back for the
    // tests that run after this one.
    SetWorldLogWriters(nullptr, nullptr);
    ShutdownSoundSystem();
    SetWorldSessionHooks(WorldSessionHooks{});
    std::filesystem::current_path(previous);
}
