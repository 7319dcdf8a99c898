// The feature lists of a zone and the region-wide grass, light and detail
// tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/world/zones/region_zones.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_set.h"
#include "game/world/zones/zone_tables.h"
#include "tests/game/world/world_log_capture.h"
#include "tests/game/world/zone_install.h"

namespace {

// Builds one row of bound.csv: closed flag, count, then x,y pairs where point i is (i * 10, i * 20
// + 1). Points(2, false) gives "0,2,0,1,10,21", so an expected coordinate can be worked out from
// its index.
std::string Points(int count, bool closed) {
    std::string row = std::string(closed ? "1" : "0") + "," + std::to_string(count);
    for (int i = 0; i < count; ++i) {
        row += "," + std::to_string(i * 10) + "," + std::to_string(i * 20 + 1);
    }
    return row + "\n";
}

// SetUp builds a small installation and loads region 1. The loaders write to global state (the
// zone set, region features and world options), so TearDown must reset it or values would leak
// into the next test.
class ZoneFeatures : public ::testing::Test {
protected:
    void SetUp() override {
        // Region 2 holds nothing but proxy_region=1, so a test asking for region 2 and getting
        // region 1's values proves that the proxy is followed.
        install_.Archive("zones/zones.mpk",
                         {{"zones.dat", ZoneInstall::Text("[region001]\ngrass_defs=2\ngrassmap=lawn.tga\n"
                                                          "grassdensity=0\ngrasscsv1=grass1.csv\n"
                                                          "detailmap=d07.bmp\n[region002]\nproxy_region=1\n"
                                                          "[zone001]\nenabled=1\nregion=1\ntype=1\nwidth=1\n"
                                                          "height=1\n")}});
        // The text mixes usable and unusable entries: a forest without rectangles, a rectangle
        // with two of its four numbers, a rect03 beyond numrects=2, a capitalised type and a river
        // without bank points.
        const std::string sector =
            "[forest]\nnumrects=0\n[forest01]\nnumrects=2\nnumcircles=1\nrect00=1,2,3,4\nrect01=5,6\n"
            "rect03=100,200\ncircle00=7,8,9\nred=10\nfog=11\n"
            "[river00]\nbankpoints=2\ntype=lava\nheight=300\nleft00=1,2\nright01=-3,4\n"
            "[river01]\nbankpoints=1\ntype=Ocean\n[river02]\nbankpoints=0\n";
        // The first boundary row is good, the second has 99 open points, the third 98 closed ones;
        // the row after the blank line must not be reached.
        install_.Archive("zones/zone001/csv001.mpk",
                         {{"sector.dat", ZoneInstall::Text(sector)},
                          {"bound.csv", ZoneInstall::Text(Points(2, false) + Points(99, false) + Points(98, true) +
                                                          "\n" + Points(3, false))},
                          {"lights.csv", ZoneInstall::Text("1,2,3,4\n5,6,7\n8,9,10,-1\n11,12,13,200\n")},
                          {"zonejump.csv", ZoneInstall::Text("9,x,10,20,30,40,-50,60,7,2,1\n")}});
        // Two heading rows come before the data. The 21 rows that follow all name group 3, one
        // more than the group holds.
        std::string grass = "id,name,group\nheader\n";
        for (int id = 1; id <= 21; ++id) {
            grass += std::to_string(id) + ",g,3,1,2,3,4,5,6,7,8,9,0.5,1.5,2.5,3.5,0,12,0\n";
        }
        // Neither the row for group 26 nor the one with id 500 may fail the load: WldLoadGrass(2,
        // 0) must still return true.
        grass += "22,g,26,1\n500,g,1,1\n";
        install_.Write("zones/textures/grass.csv", grass);
        // This table also has two heading rows. The definitions 0 and 255 are checked, and the
        // short row with id 256 must not make the load fail.
        install_.Write("zones/textures/lightdef.csv", "a\nb\n0,x,1,2,3,4,0,1\n255,x,9,9,9,9,700,0\n256,x,1\n");
        CurrentWorldOptions().classicRivers = true;
        // Comes after the archives are written, because the zone slot read by the tests is filled
        // from zones.mpk here.
        ASSERT_TRUE(LoadRegionZones(1));
    }
    void TearDown() override {
        CurrentWorldOptions() = WorldOptions{};
        FreeZoneCells();
        ClearRegionFeatures();
    }

    const ZoneSlot& Slot() const { return CurrentZoneSet().slots[0]; }

    // Declared before tables_, so it is destroyed after it: the archives held by tables_ are let
    // go before the working folder is restored.
    ZoneInstall install_;
    ZoneTableArchives tables_;
};

TEST_F(ZoneFeatures, FogRegionsComeFromTheForestSections) {
    WldLoadFogRegions(tables_);
    // The [forest] section with numrects=0 gives no region, so the one entry is [forest01].
    ASSERT_EQ(Slot().fogRegions.size(), 1u);
    const FogRegion& fog = Slot().fogRegions[0];
    EXPECT_EQ(fog.rectangleCount, 2);
    EXPECT_FLOAT_EQ(fog.rectangles[0].y2, 4.0f);
    EXPECT_FLOAT_EQ(fog.rectangles[1].x1, 5.0f);
    EXPECT_FLOAT_EQ(fog.rectangles[1].y1, 6.0f);
    // rect01 lists two numbers only; the missing ones read as 0.
    EXPECT_FLOAT_EQ(fog.rectangles[1].x2, 0.0f);
    EXPECT_FLOAT_EQ(fog.circles[0].radius, 9.0f);
    EXPECT_EQ(fog.red, 10);
    EXPECT_EQ(fog.fog, 11);
    EXPECT_EQ(fog.clip, 0);
}

TEST_F(ZoneFeatures, ClassicRiverRecordsTakeKindAndTextureFromTheirType) {
    WldLoadRiverRecords(tables_);
    // [river02] has no bank points and is left out.
    ASSERT_EQ(Slot().rivers.size(), 2u);
    const RiverRecord& lava = Slot().rivers[0];
    EXPECT_EQ(lava.kind, kRiverKindLake);
    EXPECT_STREQ(lava.texture, "lava.tga");
    EXPECT_STREQ(lava.secondTexture, "ripl.tga");
    EXPECT_EQ(lava.height, 300);
    EXPECT_EQ(lava.leftX[0], 1);
    EXPECT_EQ(lava.leftY[0], 2);
    EXPECT_EQ(lava.rightX[1], -3);
    // The file spells the type "Ocean", with a capital letter.
    EXPECT_EQ(Slot().rivers[1].kind, kRiverKindOcean);
    EXPECT_STREQ(Slot().rivers[1].texture, "watery.tga");
}

TEST_F(ZoneFeatures, BoundariesRefuseBadCountsAndStopAtAnEmptyRow) {
    WldLoadBoundaries(tables_);
    // The open row of 99 points is refused and reading ends at the blank row, which leaves the
    // rows of 2 and 98 points.
    ASSERT_EQ(Slot().boundaries.size(), 2u);
    EXPECT_EQ(Slot().boundaries[0].count, 2);
    EXPECT_EQ(Slot().boundaries[0].y[1], 21);
    const BoundarySegment& closed = Slot().boundaries[1];
    // A closed boundary gets its first point appended: 98 points become 99, and index 98 repeats
    // point 0, which is (0, 1).
    EXPECT_EQ(closed.count, 99);
    EXPECT_EQ(closed.x[97], 970);
    EXPECT_EQ(closed.x[98], 0);
    EXPECT_EQ(closed.y[98], 1);
}

TEST_F(ZoneFeatures, LightsWithoutADefinitionAreSkippedAndJumpsReadTheirColumns) {
    WldLoadZoneLights(tables_);
    // The row with three columns and the row with definition -1 are dropped, so the second light
    // is the file's fourth row.
    ASSERT_EQ(Slot().lights.size(), 2u);
    EXPECT_EQ(Slot().lights[0].definition, 4);
    EXPECT_EQ(Slot().lights[1].x, 11);
    WldLoadZoneJumps(tables_);
    ASSERT_EQ(Slot().jumps.size(), 1u);
    const ZoneJump& jump = Slot().jumps[0];
    // Counting columns from 0, the row gives x1, y1, x2, y2 and z1 in columns 2 to 6, the number
    // in column 8 and housing in column 10.
    EXPECT_EQ(jump.x1, 10);
    EXPECT_EQ(jump.y1, 20);
    EXPECT_EQ(jump.x2, 30);
    EXPECT_EQ(jump.y2, 40);
    EXPECT_EQ(jump.z1, -50);
    EXPECT_EQ(jump.number, 7);
    EXPECT_EQ(jump.housing, 1);
}

TEST_F(ZoneFeatures, GrassGroupsHoldTwentyMembersAndTheRestIsSkipped) {
    // Region 2 stands in for region 1 here. Set 0 is read from grass.csv although the region text
    // names no file for it.
    EXPECT_TRUE(WldLoadGrass(2, 0));
    const GrassSet& set = RegionFeatures().grass[0];
    EXPECT_STREQ(set.texture, "lawn.tga");
    // The region text says grassdensity=0 and gives no alpha test; both come out as 32.
    EXPECT_EQ(set.density, 32);
    EXPECT_EQ(set.alphaTest, 32);
    EXPECT_EQ(set.groups[3][0], 1);
    EXPECT_EQ(set.groups[3][19], 20);
    EXPECT_EQ(set.types[20].values[8], 9);
    EXPECT_FLOAT_EQ(set.types[20].floats[3], 3.5f);
    // A colour of 0 in the file becomes 255, while 12 is kept.
    EXPECT_EQ(set.types[20].colours[0], 255);
    EXPECT_EQ(set.types[20].colours[1], 12);
    // Row 21 found its group full: no values.
    EXPECT_EQ(set.types[21].values[0], 0);
    // The second set names a file that does not exist.
    EXPECT_FALSE(WldLoadGrass(1, 1));
}

TEST_F(ZoneFeatures, DetailMapAndLightDefinitions) {
    // The name is given under region 1 and reached through region 2's proxy setting.
    WldLoadDetailMap(2);
    EXPECT_STREQ(RegionFeatures().detailMap, "d07.bmp");
    ASSERT_TRUE(WldLoadLightDefinitions());
    EXPECT_EQ(RegionFeatures().lights[0].blue, 3);
    // A range of 0 in the file becomes 256; the 700 of definition 255 is kept as it is.
    EXPECT_EQ(RegionFeatures().lights[0].range, 256);
    EXPECT_EQ(RegionFeatures().lights[0].flag, 1);
    EXPECT_EQ(RegionFeatures().lights[255].range, 700);
}

// A zone whose tables lie in its zone archive alone, for the archives the
// loaders share.
class ZoneTablesFromTheZoneArchive : public ::testing::Test {
protected:
    // No csv001.mpk is written, so the boundary and light loaders have to fall back to dat001.mpk.
    void SetUp() override {
        install_.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text("[region001]\n[zone001]\nenabled=1\n"
                                                                            "region=1\ntype=1\nwidth=1\nheight=1\n")}});
        install_.Archive("zones/zone001/dat001.mpk",
                         {{"bound.csv", ZoneInstall::Text(Points(2, false))},
                          {"lights.csv", ZoneInstall::Text("1,2,3,4\n")}});
        ASSERT_TRUE(LoadRegionZones(1));
    }
    void TearDown() override {
        FreeZoneCells();
        ClearRegionFeatures();
    }

    const ZoneSlot& Slot() const { return CurrentZoneSet().slots[0]; }

    ZoneInstall install_;
};

TEST_F(ZoneTablesFromTheZoneArchive, EveryLoaderReadsTheArchiveOpenedOnceAndLogsItsMissingCsvArchive) {
    WorldLogCapture log;
    ZoneTableArchives tables;
    // Runs first so that dat001.mpk is already open in tables when the file is removed below. It
    // logs nothing about the missing CSV archive.
    WldLoadRiverRecords(tables);
    EXPECT_EQ(log.Debug(), "");
    // Gone from the disk, the archive is still read through its open file.
    std::filesystem::remove("zones/zone001/dat001.mpk");
    WldLoadBoundaries(tables);
    WldLoadZoneLights(tables);
    EXPECT_EQ(Slot().boundaries.size(), 1u);
    EXPECT_EQ(Slot().lights.size(), 1u);
    // One message from the boundary loader and one from the light loader.
    EXPECT_EQ(CountOf(log.Debug(), "*** Could not open \"zones/zone001/csv001.mpk\""), 2);
    EXPECT_EQ(log.Critical(), "");
}

TEST_F(ZoneTablesFromTheZoneArchive, WithoutEitherArchiveEveryLoaderReportsIt) {
    // Removed before tables has opened anything, so no open file can stand in for it.
    std::filesystem::remove("zones/zone001/dat001.mpk");
    WorldLogCapture log;
    ZoneTableArchives tables;
    WldLoadBoundaries(tables);
    WldLoadZoneLights(tables);
    EXPECT_TRUE(Slot().boundaries.empty());
    // Sharing tables does not silence the second loader: both try the archive and both report it.
    EXPECT_EQ(CountOf(log.Critical(), "*** Could not open \"zones/zone001/dat001.mpk\""), 2);
    EXPECT_EQ(CountOf(log.Debug(), "*** Could not open \"zones/zone001/csv001.mpk\""), 2);
}

}  // namespace
