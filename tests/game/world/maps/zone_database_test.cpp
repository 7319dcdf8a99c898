/*
 * Loads a small made-up install into a ZoneDatabase and checks how three text files merge into
 * zones, regions and areas. zones.dat, packed in an archive, gives zones their names and world
 * places; regions.dat then replaces map places and adds descriptions, and areas.dat adds named
 * points inside a zone. The fixture writes the files and empties the shared log before each test,
 * so a test can still add or remove files as long as it does so before Load.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/maps/zone_database.h"
#include "tests/game/world/zone_install.h"

namespace {

// KeepLine is a plain function with no object to write to, so the log lives in a static string. It
// outlasts each test, which is why SetUp clears it.
std::string& LogLines() {
    static std::string lines;
    return lines;
}

void KeepLine(const char* line) { LogLines() += line; }

const char* const kZonesDat =
    "[zone001]\nname=Harbour Town\nregion=5\nregion_offset_x=2\nregion_offset_y=3\nwidth=4\nheight=2\n"
    "[zone005]\nname=A name far longer than the thirty-one characters kept\nregion=5\nwidth=1\nheight=1\n"
    "[zone006]\nname=Hidden\nregion=5\nregion_offset_x=10\nregion_offset_y=11\nmap_enabled=0\n"
    "[zone157]\nname=Never\nregion=5\n"
    "[zone010]\nname=Capital\nregion=10\nregion_offset_x=0\nregion_offset_y=0\nwidth=1\nheight=1\n";

// Zone 5 gets a width but no height and an empty description, and number 900 has no section in
// zones.dat, so the partial and unmatched entries are covered beside the full one for zone 1.
const char* const kRegionsDat =
    "[region005]\nzone_count=3\nzone_width=60\n"
    "zone0_number=1\nzone0_left=7\nzone0_top=8\nzone0_width=100\nzone0_height=90\nzone0_offsetx=3\nzone0_offsety=4\n"
    "zone0_desc=Docks\nzone0_realm=2\n"
    "zone1_number=5\nzone1_width=100\nzone1_desc=\n"
    "zone2_number=900\nzone2_left=1\n";

const char* const kAreasDat =
    "[zone001]\narea_count=2\narea0_x=5\narea0_y=-1\narea0_top=6\narea0_ceiling=9\narea0_name=Pier\n"
    "area1_left=1\narea1_desc=Nothing here\n";

class ZoneDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        install.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(kZonesDat)}});
        install.Write("ui/maps/regions.dat", kRegionsDat);
        install.Write("ui/maps/areas.dat", kAreasDat);
        LogLines().clear();
    }

    ZoneInstall install;
};

}  // namespace

TEST_F(ZoneDatabaseTest, ZonesTakeTheirMapAndWorldPlaces) {
    ZoneDatabase database;
    database.Load(false, KeepLine);
    EXPECT_EQ(LogLines(), "");
    const MapZoneEntry* harbour = database.GetZoneEntry(1);
    EXPECT_EQ(harbour->zone, 1);
    EXPECT_STREQ(harbour->name, "Harbour Town");
    // Offsets in zones.dat count units of 8192, so region_offset_x=2 becomes 16384.
    EXPECT_EQ(harbour->worldX, 2 * 8192);
    EXPECT_EQ(harbour->worldY, 3 * 8192);
    EXPECT_EQ(harbour->mapLeft, 7) << "regions.dat overrides the map place";
    EXPECT_EQ(harbour->width, 100);
    EXPECT_EQ(harbour->mapOffsetX, 3);
    EXPECT_EQ(harbour->description, "Docks");
    EXPECT_EQ(harbour->realm, 2);

    // A zone without a section still has an entry: it keeps its number and has region -1. Zone 157
    // has a section with region=5, yet it reads as zone -1 in region 0.
    const MapZoneEntry* absent = database.GetZoneEntry(2);
    EXPECT_EQ(absent->zone, 2);
    EXPECT_EQ(absent->region, -1);
    EXPECT_STREQ(absent->name, "");
    EXPECT_EQ(database.GetZoneEntry(157)->zone, -1);
    EXPECT_EQ(database.GetZoneEntry(157)->region, 0);
    // map_enabled=0 clears the number and the region but keeps the world place, so worldX is still
    // 10 * 8192.
    const MapZoneEntry* hidden = database.GetZoneEntry(6);
    EXPECT_EQ(hidden->zone, -1);
    EXPECT_EQ(hidden->region, 0);
    EXPECT_EQ(hidden->worldX, 10 * 8192);
    EXPECT_EQ(std::string(database.GetZoneEntry(5)->name).size(), 31u);
    EXPECT_EQ(database.GetZoneEntry(5)->width, 8192) << "a width without a height changes nothing";
    EXPECT_EQ(database.GetZoneEntry(5)->mapOffsetX, -1);
    EXPECT_EQ(database.GetZoneEntry(5)->description, "") << "an empty value is an empty description";
    EXPECT_EQ(database.GetZoneEntry(512), nullptr);
    EXPECT_EQ(database.GetZoneRegion(-1), 0);
}

TEST_F(ZoneDatabaseTest, RegionsCountTheirZonesAndNameThemselves) {
    ZoneDatabase database;
    database.Load(false, KeepLine);
    // Zones 1 and 5 count; the disabled zone 6 and zone 157 also name region 5 but do not. A
    // negative region gives -1 rather than 0.
    EXPECT_EQ(database.CountZonesInRegion(5), 2);
    EXPECT_EQ(database.CountZonesInRegion(-3), -1);
    const MapZoneEntry* zones[4];
    const MapRegionEntry* region = nullptr;
    EXPECT_EQ(database.GetZonesOfRegion(zones, 4, &region, 5), 2);
    EXPECT_EQ(zones[0]->zone, 1);
    EXPECT_EQ(zones[1]->zone, 5);
    // Room for four with two found leaves a null after the last zone. With room for one, the
    // result below is 1, the number stored and not the number in the region.
    EXPECT_EQ(zones[2], nullptr);
    EXPECT_EQ(region->zoneWidth, 60);
    EXPECT_EQ(region->zoneHeight, 50);
    EXPECT_EQ(region->description, "No description available.");
    EXPECT_EQ(database.GetZonesOfRegion(zones, 1, &region, 5), 1);
    EXPECT_EQ(database.GetZonesOfRegion(zones, 4, &region, 7), 0);

    EXPECT_STREQ(database.RegionName(6), "Region006");
    EXPECT_STREQ(database.RegionName(5), database.GetZoneEntry(5)->name) << "zone 5 lies in region 5";
    EXPECT_STREQ(database.RegionName(10), "First Realm Capital");

    // Zone 1 is 100 wide and 90 high here, taken from regions.dat. An offset of 89.9 is inside,
    // while 100 is already outside because the far edge is excluded.
    EXPECT_EQ(database.FindAreaAt(5, 2 * 8192.0f + 10.0f, 3 * 8192.0f + 89.9f), 1);
    EXPECT_EQ(database.FindAreaAt(5, 2 * 8192.0f + 100.0f, 3 * 8192.0f), -1);
    EXPECT_EQ(database.FindAreaAt(5, 2 * 8192.0f - 0.5f, 3 * 8192.0f), 1) << "offsets are truncated";
}

TEST_F(ZoneDatabaseTest, AreasFallBackToTheirOtherKeys) {
    ZoneDatabase database;
    database.Load(false, KeepLine);
    ASSERT_EQ(database.GetAreaCount(1), 2);
    EXPECT_EQ(database.GetAreaCount(2), 0);
    const MapArea* pier = database.GetArea(1, 0);
    EXPECT_EQ(pier->x, 5);
    // area0_y is -1, which counts as not given, so y comes from area0_top=6; z likewise comes from
    // area0_ceiling=9.
    EXPECT_EQ(pier->y, 6);
    EXPECT_EQ(pier->z, 9);
    EXPECT_EQ(pier->name, "Pier");
    EXPECT_EQ(pier->realm, -1);
    EXPECT_EQ(database.GetArea(1, 1)->x, 1);
    EXPECT_EQ(database.GetArea(1, 1)->description, "Nothing here");
    EXPECT_EQ(database.GetArea(1, 2), nullptr);
}

TEST_F(ZoneDatabaseTest, MissingFilesAreLoggedAndCustomSkinsReadTheirOwn) {
    install.Write("ui/custom/maps/areas.dat", "[zone003]\narea_count=1\n");
    // The relative paths reach the installed files only while the install folder is the working
    // directory.
    std::filesystem::remove("zones/zones.mpk");
    std::filesystem::remove("ui/maps/regions.dat");
    ZoneDatabase database;
    database.Load(true, KeepLine);
    EXPECT_EQ(LogLines(),
              "ERROR:  Unable to open zones.mpk!\n"
              "ERROR:  zone database cannot find ui/maps/region.dat!  Your map data may be corrupt!\n");
    EXPECT_EQ(database.GetZoneEntry(1)->zone, -1);
    EXPECT_EQ(database.GetAreaCount(3), 1);
    EXPECT_EQ(database.GetAreaCount(1), 0);
}
