/*
 * Feeds short texts to the loaders of the dungeon lists and checks the fields, counts and error
 * texts they leave in a DungeonLists. The splitter for comma-separated fields is compared with the
 * real C library, which a Python script calls on the same lines. The loaders share the one struct:
 * template names are replaced by proxies already in it, and water links are checked against its
 * rooms and planes, so the tests fill those first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/world/dungeon/comma_fields.h"
#include "game/world/dungeon/dungeon_files.h"
#include "tests/support/python_runner.h"
#include "tests/util/testing/temp_folder.h"
#include "tests/util/testing/text_stream.h"

namespace {

std::unique_ptr<DungeonLists> NewLists() { return std::make_unique<DungeonLists>(); }

std::string Repeat(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// Lines that show how the C library's token splitter and number readers
// treat runs of commas, blanks, signs, exponents and text.
const char* const kTrickyLines[] = {
    "3,,10,20,30",
    ",,,7,,",
    " 12 , -4.5e2 ,abc, +8,0x1f, 1e-3",
    "-0,  .5,5.,-.25e+1,\t9\t,1e40",
    "2147483647,-2147483648,00017,3.4028234e38,inf,nan",
    "12abc,3.5.6,--1,+-2, ,",
    "",
};

}  // namespace

// Every field of a line, as int and as float, against glibc's strtok, atoi
// and atof called through ctypes.
TEST(DungeonFieldsTest, FieldsMatchTheCLibrary) {
    const TempFolder folder;
    std::string lines;
    // Each line gets its own newline, the empty one too, so the script only has to drop the piece
    // after the last newline and prints one row per line.
    for (const char* line : kTrickyLines) lines += std::string(line) + "\n";
    const std::string path = folder.Write("lines.txt", lines);
    // Each row holds the field count and then an int and a float per field: "3,,10,20,30" gives "4
    // 3 3.0 10 10.0 20 20.0 30 30.0". The script copies each line into a buffer because strtok
    // writes into its input.
    const CommandOutput reference = RunPythonScript(R"(
import ctypes, sys
libc = ctypes.CDLL("libc.so.6")
libc.strtok.restype = ctypes.c_char_p
libc.strtok.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.atoi.argtypes = [ctypes.c_char_p]
libc.atof.restype = ctypes.c_double
libc.atof.argtypes = [ctypes.c_char_p]
for raw in open(sys.argv[1], "rb").read().split(b"\n")[:-1]:
    buffer = ctypes.create_string_buffer(raw)
    token = libc.strtok(buffer, b",")
    out = []
    while token is not None:
        out.append("%d %r" % (libc.atoi(token), libc.atof(token)))
        token = libc.strtok(None, b",")
    print(len(out), " ".join(out))
)", "'" + path + "'");
    ASSERT_TRUE(reference.Succeeded()) << "python3 with ctypes is needed for this test";
    std::istringstream rows(reference.m_kText);
    for (const char* line : kTrickyLines) {
        std::string row;
        ASSERT_TRUE(std::getline(rows, row)) << line;
        std::istringstream expected(row);
        int count = 0;
        expected >> count;
        // The copies include the terminating zero and are writable, and each reader gets its own,
        // so that reading ints cannot disturb the floats.
        std::vector<char> intCopy(line, line + std::strlen(line) + 1);
        std::vector<char> floatCopy = intCopy;
        CommaFields ints(intCopy.data());
        CommaFields floats(floatCopy.data());
        for (int i = 0; i < count; ++i) {
            long long wantInt = 0;
            std::string wantFloat;
            expected >> wantInt >> wantFloat;
            int gotInt = -99;
            float gotFloat = -99.0f;
            ASSERT_TRUE(ints.NextInt(gotInt)) << line << " field " << i;
            ASSERT_TRUE(floats.NextFloat(gotFloat)) << line << " field " << i;
            EXPECT_EQ(gotInt, wantInt) << line << " field " << i;
            // The expected float is read as text because Python prints words such as inf and nan,
            // which strtod understands and stream extraction of a number does not. The cast then
            // rounds it to float like the value under test.
            const float want = static_cast<float>(std::strtod(wantFloat.c_str(), nullptr));
            // NaN compares unequal even to itself, so it needs its own check.
            if (std::isnan(want)) {
                EXPECT_TRUE(std::isnan(gotFloat)) << line << " field " << i;
            } else {
                EXPECT_EQ(gotFloat, want) << line << " field " << i;
            }
        }
        // Past the last field the reader must report false and leave the caller's value as it was.
        int untouched = 5;
        EXPECT_FALSE(ints.NextInt(untouched)) << line;
        EXPECT_EQ(untouched, 5);
    }
}

TEST(DungeonFilesTest, PlaceFileSkipsEmptyFieldsCommentsAndMapsLiquids) {
    // Six lines give five rooms: the comment is dropped, but the empty line still becomes room 1
    // with zeros in its fields.
    auto lists = NewLists();
    TextStream text(
        "3,,10,20,30\n"
        "; a comment takes no room\n"
        "\n"
        "1,1,2,3,1.5,0,0,1,1,-120,4\n"
        "1,1,2,3,1.5,0,0,1,0,0,6\n"
        "1,1,2,3,1.5,0,0,1,0,0,5\n");
    ASSERT_TRUE(LoadFixturesFile(text, *lists));
    ASSERT_EQ(lists->roomCount, 5);
    // The run of commas counts as one separator, so 10 is the x position and not the second
    // coordinate. The line ends after z, which leaves the angle at zero.
    const DungeonPlacement& skipped = lists->rooms[0];
    EXPECT_EQ(skipped.templateIndex, 3);
    EXPECT_EQ(skipped.position[0], 10.0f);
    EXPECT_EQ(skipped.position[1], 20.0f);
    EXPECT_EQ(skipped.position[2], 30.0f);
    EXPECT_EQ(skipped.angle, 0.0f);
    const DungeonPlacement& empty = lists->rooms[1];
    EXPECT_EQ(empty.templateIndex, 0);
    EXPECT_EQ(empty.position[0], 0.0f);
    // The fields run template 1, position (1, 2, 3), angle 1.5, axis (0, 0, 1), outdoor 1, water
    // level -120, liquid 4. Liquid 4 is water and 6 is lava.
    const DungeonPlacement& water = lists->rooms[2];
    EXPECT_TRUE(water.outdoor);
    EXPECT_EQ(water.waterLevel, -120.0f);
    EXPECT_EQ(water.liquid, kLiquidWater);
    EXPECT_EQ(water.axis[2], 1.0f);
    EXPECT_EQ(lists->rooms[3].liquid, kLiquidLava);
    EXPECT_EQ(lists->rooms[4].liquid, kLiquidWater) << "other values leave the kind";
}

TEST(DungeonFilesTest, EmptyRequiredListsFailWithTheirTexts) {
    auto lists = NewLists();
    TextStream empty("");
    EXPECT_FALSE(LoadTemplateFile(empty, *lists));
    EXPECT_STREQ(lists->lastError, "_LoadTemplateFile (stream) - stream is not good!");
    EXPECT_FALSE(LoadFixturesFile(empty, *lists));
    EXPECT_STREQ(lists->lastError, "_LoadFixturesFile (stream) - stream is not good!");
    EXPECT_EQ(lists->errorCount, 2);
    // A stale count is planted to show that a failed load of an optional list still resets it.
    lists->propCount = 7;
    EXPECT_FALSE(LoadPropsFile(empty, *lists));
    EXPECT_EQ(lists->propCount, 0);
    EXPECT_FALSE(LoadWaterFile(empty, *lists));
    EXPECT_EQ(lists->errorCount, 2) << "optional lists fail without an error";
}

TEST(DungeonFilesTest, TemplatesTakeProxiesPackPathsAndEmptySlots) {
    auto lists = NewLists();
    // Proxies have to be in place first, since names are replaced while the templates load. The
    // match ignores case, and the pack path uses the name up to its first dot, so
    // "corridor.v2.nif" is looked for in corridor.npk. An empty line keeps its slot because
    // placements refer to templates by index.
    TextStream proxies("old_hall.nif,new_hall.nif\n\n");
    LoadTemplateProxyFile(proxies, *lists);
    EXPECT_EQ(lists->templateProxyCount, 2);
    TextStream chunk("OLD_HALL.NIF\n\ncorridor.v2.nif\n" + std::string(100, 'x') + ".nif\n");
    ASSERT_TRUE(LoadTemplateFile(chunk, *lists));
    ASSERT_EQ(lists->templateCount, 4);
    EXPECT_STREQ(lists->templates[0].entryName, "new_hall.nif");
    EXPECT_STREQ(lists->templates[0].packPath, "Zones\\DNIFs/new_hall.npk");
    EXPECT_STREQ(lists->templates[1].entryName, "") << "an empty proxy never matches";
    EXPECT_STREQ(lists->templates[2].packPath, "Zones\\DNIFs/corridor.npk");
    EXPECT_EQ(std::strlen(lists->templates[3].entryName), 63u) << "long names are cut";
}

// Lists longer than their arrays keep what fits.
TEST(DungeonFilesTest, ListsStopAtTheirCapacity) {
    // The pointer to member names the count that each loader fills, so one loop can check them
    // all. The number of lines is chosen above the capacity.
    struct Case {
        const char* file;
        std::string line;
        int lines;
        bool (*load)(MemoryStream&, DungeonLists&);
        std::int32_t DungeonLists::*count;
        int capacity;
    };
    const Case cases[] = {
        {"dungeon.chunk", "room.nif", 300, LoadTemplateFile, &DungeonLists::templateCount, kMaxDungeonTemplates},
        {"dungeon.place", "0,1,2,3", 5000, LoadFixturesFile, &DungeonLists::roomCount, kMaxDungeonRooms},
        {"dungeon.prop", "0,1,2,3", 5000, LoadPropsFile, &DungeonLists::propCount, kMaxDungeonProps},
        {"dungeon.water", "0,1,2,3", 300, LoadWaterFile, &DungeonLists::waterPlaneCount, kMaxDungeonWaterPlanes},
        {"portals.csv", "0,1,1", 13000, LoadPortalsFile, &DungeonLists::portalCount, kMaxDungeonPortals},
        {"texproxy.csv", "a.dds,b.dds", 150, LoadTextureProxyFile, &DungeonLists::textureProxyCount,
         kMaxTextureProxies},
    };
    for (const Case& c : cases) {
        auto lists = NewLists();
        TextStream text(Repeat(c.line, c.lines));
        c.load(text, *lists);
        EXPECT_EQ((*lists).*c.count, c.capacity) << c.file;
    }
}

TEST(DungeonFilesTest, PortalsSkipTheHeaderAndKeepEmptyLines) {
    auto lists = NewLists();
    TextStream header("from,portal,to\n");
    ASSERT_TRUE(LoadPortalsFile(header, *lists));
    EXPECT_EQ(lists->portalCount, 0);
    // Windows line ends are accepted and the last line needs no newline. The empty line becomes
    // portal 1 with zeros, so later lines keep their index.
    TextStream text("from,portal,to\r\n1,4,2\r\n\r\n2,7,3");
    ASSERT_TRUE(LoadPortalsFile(text, *lists));
    ASSERT_EQ(lists->portalCount, 3);
    EXPECT_EQ(lists->portals[0].fromRoom, 1);
    EXPECT_EQ(lists->portals[0].number, 4);
    EXPECT_EQ(lists->portals[0].toRoom, 2);
    EXPECT_EQ(lists->portals[1].fromRoom, 0);
    EXPECT_EQ(lists->portals[2].toRoom, 3);
}

TEST(DungeonFilesTest, WaterPlanesReadCornersPositionAndKind) {
    auto lists = NewLists();
    // After a first field that is passed over come four corners of three values, the position and
    // the kind: 4 gives water, 6 lava and other values a plain plane.
    TextStream text(
        "x,0,0,0,512,0,0,512,512,0,0,512,0,100,200,-30,4\n"
        "x,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,6\n"
        "x,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,9\n");
    ASSERT_TRUE(LoadWaterFile(text, *lists));
    ASSERT_EQ(lists->waterPlaneCount, 3);
    EXPECT_EQ(lists->waterPlanes[0].corners[1][0], 512.0f);
    EXPECT_EQ(lists->waterPlanes[0].corners[3][1], 512.0f);
    EXPECT_EQ(lists->waterPlanes[0].position[2], -30.0f);
    EXPECT_EQ(lists->waterPlanes[0].kind, kPlaneWater);
    EXPECT_EQ(lists->waterPlanes[1].kind, kPlaneLava);
    EXPECT_EQ(lists->waterPlanes[2].kind, kPlanePlain);
}

TEST(DungeonFilesTest, WaterLinksFillRoomSlotsAndRefuseBadIndices) {
    auto lists = NewLists();
    // No place or water file is loaded here, so the counts and the vectors are set together by
    // hand; the loader checks links against them.
    lists->roomCount = 2;
    lists->rooms.resize(2);
    lists->waterPlaneCount = 3;
    lists->waterPlanes.resize(3);
    // Only "1,2" and "1,0" count, and they fill room 1's slots in file order. Room 5, plane 9 and
    // room -1 are out of range, and the empty line and the lone "0" name no plane.
    TextStream links("1,2\n\n1,0\n5,0\n0,9\n-1,1\n0\n");
    ASSERT_TRUE(LoadWaterPlaneLinks(links, *lists));
    EXPECT_EQ(lists->rooms[1].waterPlanes[0], 2);
    EXPECT_EQ(lists->rooms[1].waterPlanes[1], 0);
    EXPECT_EQ(lists->rooms[1].waterPlanes[2], -1);
    EXPECT_EQ(lists->rooms[0].waterPlanes[0], -1) << "out-of-range links are ignored";

    // Repeating one link 21 times still overflows room 0, so equal links are not merged.
    TextStream full(Repeat("0,1", 21));
    EXPECT_FALSE(LoadWaterPlaneLinks(full, *lists));
    EXPECT_STREQ(lists->lastError, "Too many water planes attached to room 0.");
    EXPECT_EQ(lists->errorCount, 1);

    auto dry = NewLists();
    TextStream ignored("0,0\n");
    EXPECT_TRUE(LoadWaterPlaneLinks(ignored, *dry)) << "skipped without water planes";
}

TEST(DungeonFilesTest, SectorSettingsAndDefaults) {
    DungeonSector sector;
    TextStream text("[DungeonFix]\nApplyFix=1\ngb11alpha=2\n[sky]\nskynif=night_sky\n");
    ReadDungeonSector(text, sector);
    EXPECT_EQ(sector.applyFix, 1);
    EXPECT_EQ(sector.gb11Alpha, 2);
    EXPECT_EQ(sector.materialEmittance, 0);
    EXPECT_STREQ(sector.skyNif, "night_sky");
    DungeonSector defaults;
    // The key counts only inside its own section, so the same name under another one leaves the
    // default.
    TextStream none("[other]\nskynif=x\n");
    ReadDungeonSector(none, defaults);
    EXPECT_STREQ(defaults.skyNif, "");
}
