/*
 * Feeds small CSV texts to the catalogue readers and reads the values back through the getters,
 * mostly at the edges of the key ranges. ReadTable expects a reader to return 1 even when rows are
 * dropped, so a dropped row shows up as a getter's fallback value. The tables are global, which is
 * why the fixture clears them before and after each test.
 */
#include "game/figures/catalogue/figure_catalogue_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

namespace {

// Runs a reader over a table text with its two header lines.
template <class Reader>
void ReadTable(Reader reader, const std::string& rows) {
    const std::string text = "header\nheader\n" + rows;
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    CsvReader csv(stream, 2);
    EXPECT_EQ(reader(csv), 1);
}

class FigureCatalogueTables : public ::testing::Test {
protected:
    void SetUp() override { ClearFigureCatalogueTables(); }
    void TearDown() override { ClearFigureCatalogueTables(); }
};

TEST_F(FigureCatalogueTables, RowsWithKeysOutOfRangeAreSkipped) {
    // Keys run from 1 to 249 here, so rows 0 and 250 are dropped. The getter takes the column
    // first, then the key: row 249 has eight values, so column 7 reads 8 and column 8 lies past
    // the end.
    ReadTable(ReadFig3FaceMap, "0,zero,9,9\n250,high,9,9\n249,last,1,2,3,4,5,6,7,8\n3,short,5\n");
    EXPECT_EQ(GetFaceMapValue(0, 249), 1);
    EXPECT_EQ(GetFaceMapValue(7, 249), 8);
    EXPECT_EQ(GetFaceMapValue(0, 3), 5);
    EXPECT_EQ(GetFaceMapValue(1, 3), 0) << "a missing field reads as 0";
    EXPECT_EQ(GetFaceMapValue(0, 0), 0);
    EXPECT_EQ(GetFaceMapValue(8, 249), 0);
    EXPECT_EQ(GetFaceMapValue(0, 250), 0);
}

TEST_F(FigureCatalogueTables, TintsPackTheirComponents) {
    ReadTable(ReadFig3Tints, "7,orange,255,128,0\n999,top,1,2,3\n1000,over,4,5,6\n");
    // 255,128,0 packs as 255 * 65536 + 128 * 256 + 0 = 16744448. An unfilled key in range reads 0,
    // a key out of range -1.
    EXPECT_EQ(GetTintColor(7), 16744448);
    EXPECT_EQ(GetTintColor(999), 0x010203);
    EXPECT_EQ(GetTintColor(0), 0);
    EXPECT_EQ(GetTintColor(1000), -1);
    EXPECT_EQ(GetTintColor(-1), -1);
}

TEST_F(FigureCatalogueTables, Fig3MapHasTwoKeysAndTwentyFiveParts) {
    std::string row = "12,9,head";
    for (int i = 1; i <= 25; ++i) {
        row += ',';
        row += std::to_string(100 + i);
    }
    // The second key ends at 9, so the 12,10 row is dropped. Part i sits at index i - 1: 101 at 0,
    // 125 at 24.
    ReadTable(ReadFig3Map, row + "\n12,10,bad,1\n");
    EXPECT_EQ(GetFig3MapValue(12, 9, 0), 101);
    EXPECT_EQ(GetFig3MapValue(12, 9, 24), 125);
    EXPECT_EQ(GetFig3MapValue(12, 9, 25), 0);
    EXPECT_EQ(GetFig3MapValue(12, 10, 0), 0);
}

TEST_F(FigureCatalogueTables, HairColoursFillEntriesComponentByComponent) {
    ReadTable(ReadFig3HairColorMap, "4,2,hair,10,11,12,20,21,22\n4,50,bad,1\n");
    EXPECT_EQ(GetHairColorValue(4, 0, 2, 0), 10);
    // The value columns come in threes, one per component: 10,11,12 fill entry 0 and 20,21,22
    // entry 1, so component 1 of entry 1 is 21.
    EXPECT_EQ(GetHairColorValue(4, 2, 2, 0), 12);
    EXPECT_EQ(GetHairColorValue(4, 1, 2, 1), 21);
    EXPECT_EQ(GetHairColorValue(4, 0, 2, 2), 0);
    ReadTable(ReadFig3HairColorMap, "");
    EXPECT_EQ(GetHairColorValue(4, 0, 2, 0), 0) << "the reader clears the table first";
}

TEST_F(FigureCatalogueTables, HorseMapReadsOnlyItsTwoColumns) {
    std::string row = "5,horse";
    for (int i = 1; i <= 32; ++i) {
        row += ',';
        row += std::to_string(i);
    }
    // The third value column holds 3, yet index 2 reads 0 below because the reader stops after
    // two.
    ReadTable(ReadHorseMap, row + "\n6,next,70,71\n");
    EXPECT_EQ(GetHorseMapValue(0, 5), 1);
    EXPECT_EQ(GetHorseMapValue(1, 5), 2);
    EXPECT_EQ(GetHorseMapValue(0, 6), 70);
    EXPECT_EQ(GetHorseMapValue(2, 5), 0);
}

TEST_F(FigureCatalogueTables, HorseMaterialListsByPartAndChoice) {
    // After the name come part, choice and list. Part 3 and choice 40 are out of range, so those
    // rows store nothing.
    ReadTable(ReadHorseMaterialMap, "5,horse,1,3,17\n5,horse,3,0,9\n5,horse,0,40,9\n");
    EXPECT_EQ(GetHorseMaterialList(5, 1, 3), 17);
    EXPECT_EQ(GetHorseMaterialList(5, 3, 0), 0);
    EXPECT_EQ(GetHorseMaterialList(5, 2, 0), 0);
    EXPECT_EQ(GetHorseMaterialList(5, 0, 40), 0);
}

TEST_F(FigureCatalogueTables, ThemeAndMaterialTables) {
    // Unlike the face map, this table accepts key 0; its last key is 79.
    ReadTable(ReadHorseArmorThemeMap, "0,plain,1,2,3\n79,last,4,5,6\n80,over,7,8,9\n");
    EXPECT_EQ(GetHorseArmorTheme(0, 2), 3);
    EXPECT_EQ(GetHorseArmorTheme(79, 0), 4);
    EXPECT_EQ(GetHorseArmorTheme(80, 0), 0);
    ReadTable(ReadMeshMaterialList, "63,list,7,-8\n64,over,1\n");
    EXPECT_EQ(GetMeshMaterialListValue(63, 0), 7);
    EXPECT_EQ(GetMeshMaterialListValue(63, 1), -8);
    EXPECT_EQ(GetMeshMaterialListValue(64, 0), 0);
    ReadTable(ReadFig3DecalMap, "2,decal,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n");
    EXPECT_EQ(GetDecalMapValue(2, 15), 16);
    ReadTable(ReadFig3SkinColorMap, "2,skin,31\n");
    ReadTable(ReadFig3EyeColorMap, "2,eye,0,41\n");
    EXPECT_EQ(GetSkinColorMapValue(0, 2), 31);
    EXPECT_EQ(GetEyeColorMapValue(1, 2), 41);
}

}  // namespace
