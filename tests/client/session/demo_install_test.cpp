/*
 * Builds the demo installation with the content tool, then lets the client's own code read it:
 * archives and images first, then whole regions, and last the complete client. The suite builds
 * once and remembers whether that worked; each test checks the result and moves into the install
 * folder, because the game opens its files by relative path. The region tests collect the world's
 * log, load a region's zones before the zone itself, and compare the log lines in order. The full
 * client runs in a child process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/session/world/entry_music.h"
#include "client/startup/win_main.h"
#include "engine/start/ni_engine_start.h"
#include "game/world/city/city_world.h"
#include "game/world/doors/door_table.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/log_hooks.h"
#include "game/world/skycity/sky_city.h"
#include "game/world/session/zone_entry.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"
#include "tests/client/child_process.h"
#include "util/image/pcx_image.h"
#include "util/stream/archive_entry_stream.h"

namespace {

// The demo installation as the content pipeline builds it (tools/content),
// once for the whole test program; its scenes are written by the nif_text
// tool of this build.
class DemoInstall : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, so the slow build is shared
    // through the static members.
    static void SetUpTestSuite() {
        folder_ = new TemporaryFolder;
        const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR + "/tools/content --out " +
                                    folder_->File("install") + " --tools " + GAME_BINARY_DIR + "/tools > /dev/null";
        // Only a zero status counts as built. The result is stored and not checked here, so that
        // each test reports the failure through SetUp.
        built_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on a half-built installation.
        ASSERT_TRUE(built_);
        // The working directory belongs to the whole process, so the old one is kept for TearDown
        // to restore.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_->File("install"));
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    static TemporaryFolder* folder_;
    static bool built_;
    std::filesystem::path previous_;
};

TemporaryFolder* DemoInstall::folder_ = nullptr;
bool DemoInstall::built_ = false;

// The client's own archive reader reads the zone archive written in Python.
TEST_F(DemoInstall, TheZoneArchiveOfTheDemoNamesItsRegionsAndMusic) {
    EXPECT_TRUE(OpenRegionZones(1));
    EXPECT_EQ(RegionExpansion(), 2);
    const std::pair<int, const char*> music[] = {{1, "mp3_Enter_Demo"}, {100, "mp3_Enter_Demo"}};
    for (const auto& [region, name] : music) {
        // A new stream for each lookup starts at the beginning of the entry, wherever the previous
        // lookup stopped reading.
        ArchiveEntryStream zonesDat(kZonesEntry, kZonesArchive);
        ASSERT_TRUE(zonesDat.HasData());
        EXPECT_STREQ(ChooseEntryMusic(zonesDat, region, false).name, name) << region;
    }
    ArchiveEntryStream zonesDat(kZonesEntry, kZonesArchive);
    const EntryMusicChoice ashcrown = ChooseEntryMusic(zonesDat, 200, true);
    // This lookup must give a track number, where the ones above gave a name.
    EXPECT_TRUE(ashcrown.isTrackNumber);
    EXPECT_EQ(ashcrown.trackNumber, 12);
    // The demo has no region 2, and opening it must report that.
    EXPECT_FALSE(OpenRegionZones(2));
}

// The demo zone's maps: one 256-sample PCX per map with its palette, as the
// zone loader reads them from the zone's archives.
TEST_F(DemoInstall, TheDemoZoneHasItsMapsAndTables) {
    const std::pair<const char*, const char*> maps[] = {
        {"terrain.pcx", "zones/zone001/dat001.mpk"}, {"offset.pcx", "zones/zone001/dat001.mpk"},
        {"shadow.pcx", "zones/zone001/dat001.mpk"},  {"water.pcx", "zones/zone001/dat001.mpk"},
        {"toosteep.pcx", "zones/zone001/st001.mpk"},
    };
    for (const auto& [entry, archive] : maps) {
        ArchiveEntryStream stream(entry, archive);
        PcxImage image;
        // Load returns 0 on success. The assertion stops the test before the size of an image that
        // failed to load is read.
        ASSERT_EQ(image.Load(stream.Data(), static_cast<std::size_t>(stream.Size()), true), 0) << entry;
        EXPECT_EQ(image.Width(), 256) << entry;
        EXPECT_EQ(image.Height(), 256) << entry;
    }
    for (const char* table : {"sector.dat", "borders.csv", "nifs.csv", "fixtures.csv"}) {
        // Only the presence of the tables is checked here; the region test below uses their
        // contents.
        ArchiveEntryStream stream(table, "zones/zone001/csv001.mpk");
        EXPECT_TRUE(stream.HasData()) << table;
    }
    EXPECT_TRUE(std::filesystem::exists("zones/nifs/demo_tree.nif"));
}

// Entering the demo region: its zone, cells, region NIFs and fixtures are
// built and the debug log holds the zone-entry lines in order.
std::string& EntryLog() {
    // The log writers are lambdas that capture nothing, so the string they append to must be
    // reachable without a capture and outlive the test body.
    static std::string log;
    return log;
}

TEST_F(DemoInstall, TheDemoRegionIsEnteredWithItsCellsAndFixtures) {
    EntryLog().clear();
    // Both writers append to the same string, which keeps their lines in the order they were
    // written.
    SetWorldLogWriters([](const char* line) { EntryLog() += line; }, [](const char* line) { EntryLog() += line; });
    ASSERT_TRUE(LoadRegionZones(1));
    ASSERT_TRUE(WldLoadZone(1));
    const ZoneSlot& zone = CurrentZoneSet().slots[0];
    EXPECT_EQ(CurrentZoneSet().zoneCount, 1);
    EXPECT_STREQ(zone.name, "Vale of Embers");
    std::size_t fixtures = 0;
    // The zone covers cells 60 to 67 both ways, 64 cells in all. A missing cell stops the test
    // before it is dereferenced.
    for (int cx = 60; cx < 68; ++cx) {
        for (int cy = 60; cy < 68; ++cy) {
            const ZoneCell* cell = GetZoneCell(cx, cy);
            ASSERT_NE(cell, nullptr);
            fixtures += cell->fixtures.size();
        }
    }
    EXPECT_EQ(fixtures, 124u);  // 60 trees, 30 rocks, 8 lamps, 6 mounds, 20 forest edges
    // Heights are addressed by sample, 32 to a cell, so this is sample 5, 7 inside cell 62, 63.
    // Eight cells of 32 samples match the 256-sample maps.
    EXPECT_GT(WldGetCellHeight(62 * 32 + 5, 63 * 32 + 7), 0.0f);
    // Points are in world units, 8192 to a cell; the .5 picks the middle of cell 61, 64.
    EXPECT_EQ(WldGetZoneAtPoint(61.5f * 8192.0f, 64.5f * 8192.0f), 1);
    std::size_t at = 0;
    for (const char* line : {"*** Loading Zone #1 [zone001]\n", "*** Making Patches\n", "*** Zone #1 Loaded\n",
                             "PerfOpt: allow_tree_shaders = 1\n", "Before WldCreateTerrainWorld\n",
                             "After WldCreateTerrainWorld\n", "Time to WldCreateTerrainWorld: ",
                             "Before WldSetupRegionNIFS\n", "First Grid ID=1.  Offset=0.\n",
                             "After WldSetupRegionNIFS\n", "Before WldUpdateWorldLOD\n", "After WldUpdateWorldLOD\n"}) {
        // Each search starts where the previous line was found, so the lines must come in this
        // order, though others may stand between them. The "Time to" entry is only the start of
        // its line, since the measured time varies.
        at = EntryLog().find(line, at);
        ASSERT_NE(at, std::string::npos) << line << EntryLog();
    }
    EXPECT_EQ(EntryLog().find("Could not find ["), std::string::npos) << EntryLog();
    // The world and its cells are global, so they are released before another test loads a region.
    WldDestroyWorld();
    FreeZoneCells();
    SetWorldLogWriters(nullptr, nullptr);
}

// Entering the demo city and sky city: each region's zone builds its world
// kind, whose tiles or rooms and doors come from the installation.
TEST_F(DemoInstall, TheDemoCityAndSkyCityAreEntered) {
    // The engine stays up for both worlds below and is stopped only after the second has been
    // destroyed.
    NiStartEngine();
    EntryLog().clear();
    SetWorldLogWriters([](const char* line) { EntryLog() += line; }, [](const char* line) { EntryLog() += line; });
    ASSERT_TRUE(LoadRegionZones(120));
    ASSERT_TRUE(WldLoadZone(120));
    ASSERT_NE(CurrentCity(), nullptr);
    EXPECT_STREQ(CurrentCity()->BaseName(), "emberhold");
    for (int tile = 1; tile <= 4; ++tile) {
        EXPECT_NE(CurrentCity()->GetTileRoot(tile), nullptr) << tile;
    }
    // Tiles are numbered from 1, and a tile's list of neighbours includes the tile itself.
    EXPECT_EQ(CurrentCity()->Tile(1).adjacentTiles, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(FindDoorEntry(120000101), nullptr);
    std::size_t at = 0;
    // The city logs its time under the terrain world's label, so the same text is expected here.
    for (const char* line : {"Before WldCreateCityWorld\n", "After WldCreateCityWorld\n", "Time to WldCreateTerrainWorld: "}) {
        at = EntryLog().find(line, at);
        ASSERT_NE(at, std::string::npos) << line << EntryLog();
    }
    EXPECT_EQ(EntryLog().find("*** Could not open zones/zone120/NIFS"), std::string::npos) << EntryLog();
    WldDestroyWorld();
    // Besides the world, the city has a world kind object, which must go before the sky city
    // builds its own.
    WldDestroyCurrentWorldKind();
    FreeZoneCells();

    // Emptied so that the checks below cannot be met by lines the city wrote.
    EntryLog().clear();
    ASSERT_TRUE(LoadRegionZones(130));
    ASSERT_TRUE(WldLoadZone(130));
    ASSERT_NE(CurrentSkyCity(), nullptr);
    ASSERT_EQ(CurrentSkyCity()->RoomCount(), 3);
    const std::int16_t* view = CurrentSkyCity()->GetViewList(1);
    // The view list of room 1 names the room itself, then rooms 0 and 2, and ends with -1.
    EXPECT_EQ((std::vector<int>{view[0], view[1], view[2], view[3]}), (std::vector<int>{1, 0, 2, -1}));
    EXPECT_NE(FindDoorEntry(130000101), nullptr);
    EXPECT_NE(EntryLog().find("After WldCreateSkyCityWorld\n"), std::string::npos) << EntryLog();
    EXPECT_EQ(EntryLog().find("Failed to Load SkyCity"), std::string::npos) << EntryLog();
    WldDestroyWorld();
    WldDestroyCurrentWorldKind();
    FreeZoneCells();
    ClearDoors();
    SetWorldLogWriters(nullptr, nullptr);
    NiStopEngine();
}

// The client started headless on the built installation: it reads its
// settings (paths.dat names the "Demo" settings folder), starts its world
// and stops cleanly when its window closes.
TEST_F(DemoInstall, TheClientRunsHeadlessOnTheBuiltInstallation) {
    const std::string install = folder_->File("install");
    // The child keeps the changed environment and the client's global state away from the other
    // tests. It inherits the install folder as its working directory, and the value returned here
    // becomes its exit status.
    ChildResult result = RunInChild([&]() {
        // Settings, documents and lock files go into the temporary folder, so the run leaves the
        // user's own folders alone and its output can be read back below.
        setenv("GAME_APPDATA_DIR", folder_->File("appdata").c_str(), 1);
        setenv("GAME_DOCUMENTS_DIR", folder_->File("documents").c_str(), 1);
        setenv("GAME_LOCK_DIR", folder_->File("locks").c_str(), 1);
        // SDL's dummy driver needs no display, and the 50 ms limit closes the window without a
        // user.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("GAME_AUTO_CLOSE_MS", "50", 1);
        std::string program = "game";
        // The argument array needs writable text and, as in a C main, ends with a null pointer.
        char* argv[] = {program.data(), nullptr};
        return WinMain(1, argv);
    });
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    EXPECT_TRUE(folder_->Exists("appdata/Halbrook/Embervale/Demo/user.dat"));
    const std::string debugLog = folder_->Read("documents/Halbrook/Embervale/debug.log");
    // This line shows that the client got as far as loading its tiles and did not merely exit with
    // status 0.
    EXPECT_NE(debugLog.find("Tiles and Overlays Loaded.\n"), std::string::npos);
    EXPECT_EQ(folder_->Read("documents/Halbrook/Embervale/critical.log"), "");
}

}  // namespace
