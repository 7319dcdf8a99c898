#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/session/world/entry_music.h"
#include "game/world/zones/region_zones.h"
#include "tests/client/child_process.h"
#include "util/stream/archive_entry_stream.h"

namespace {

// The demo installation's zone archive is written by the demo tool in Python;
// the client's own archive reader must read it.
TEST(DemoInstall, TheZoneArchiveOfTheDemoNamesItsRegionsAndMusic) {
    TemporaryFolder folder;
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR +
                                "/tools/make_demo_install.py " + folder.Path() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.File("install"));

    EXPECT_TRUE(OpenRegionZones(1));
    EXPECT_EQ(RegionExpansion(), 2);
    const std::pair<int, const char*> music[] = {{1, "mp3_Enter_Demo"}, {100, "mp3_Enter_Demo"}};
    for (const auto& [region, name] : music) {
        ArchiveEntryStream zonesDat(kZonesEntry, kZonesArchive);
        ASSERT_TRUE(zonesDat.HasData());
        EXPECT_STREQ(ChooseEntryMusic(zonesDat, region, false).name, name) << region;
    }
    ArchiveEntryStream zonesDat(kZonesEntry, kZonesArchive);
    const EntryMusicChoice ashcrown = ChooseEntryMusic(zonesDat, 200, true);
    EXPECT_TRUE(ashcrown.isTrackNumber);
    EXPECT_EQ(ashcrown.trackNumber, 12);
    EXPECT_FALSE(OpenRegionZones(2));

    std::filesystem::current_path(previous);
}

}  // namespace
