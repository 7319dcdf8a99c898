/*
 * Checks the NHD height-grid reader from raw bytes up to height queries. NhdImage builds the
 * files, NhdParse or NhdLoad turns them into grids in a table of slots, and the query functions
 * read a grid by its slot number. A table is passed through NhdTableInit before use, and a refused
 * file must leave its slot free. The last test reads a grid written by the Python content tools,
 * so reader and writer are held to the same layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/world/nhd/nhd_grid.h"
#include "tests/game/world/nhd_image.h"
#include "tests/support/python_runner.h"

namespace {

TEST(NhdGrid, RefusesMalformedFiles) {
    struct Case {
        const char* what;
        NhdImage image;
    };
    std::vector<Case> cases;
    // These differ from NHD in the last letter, in case and in the first letter, so the whole
    // magic has to match exactly.
    for (const char* magic : {"NHE", "nhd", "XHD"}) {
        cases.push_back({magic, NhdImage{}});
        cases.back().image.magic = magic;
    }
    cases.push_back({"version 2", NhdImage{}});
    cases.back().image.version = 2;
    cases.push_back({"one sample short", NhdImage{}});
    cases.back().image.dropTail = 1;
    cases.push_back({"header cut in the bounds", NhdImage{}});
    cases.back().image.dropTail = 20 + 2 * 10;
    cases.push_back({"empty width", NhdImage{}});
    // x1 equals x0, which makes zero columns; the next case has y1 below y0.
    cases.back().image.x1 = -2;
    cases.push_back({"negative height", NhdImage{}});
    cases.back().image.y1 = -5;
    cases.push_back({"huge bounds", NhdImage{}});
    // The width is 4000000000, which does not fit in 32 signed bits, so a reader that subtracts
    // the bounds as int32 would get a wrong size.
    cases.back().image.x0 = -2000000000;
    cases.back().image.x1 = 2000000000;
    cases.back().image.y1 = 0;
    cases.back().image.y0 = -1;
    for (const Case& c : cases) {
        NhdGrid grid;
        if (std::string(c.what) == "huge bounds") {
            // The samples are not written for so large a grid; the header alone must be refused.
            NhdImage header = c.image;
            header.x1 = header.x0 + 1;
            std::vector<std::uint8_t> bytes = header.Bytes();
            // Puts the huge x1 into a file built with one sample. The offset is 7 bytes of magic,
            // version and name length, then the name, then 6 for the cell size and x0: 18 with the
            // default name. The raw copy matches the file's byte order on a little-endian machine.
            std::memcpy(bytes.data() + 7 + header.name.size() + 6, &c.image.x1, 4);
            EXPECT_FALSE(NhdParse(bytes.data(), bytes.size(), grid)) << c.what;
        } else {
            EXPECT_FALSE(c.image.Parse(grid)) << c.what;
        }
        EXPECT_EQ(grid.inUse, 0) << c.what;
    }
    NhdGrid grid;
    EXPECT_FALSE(NhdParse(nullptr, 0, grid));
    const std::uint8_t shortMagic[] = {'N', 'H'};
    EXPECT_FALSE(NhdParse(shortMagic, sizeof shortMagic, grid));
}

// The bad file is loaded first, so the good one getting slot 0 shows that the failure did not use
// it up.
TEST(NhdGrid, ARefusedFileLeavesItsSlotFreeForTheNext) {
    const TempFolder folder;
    NhdGridTable table;
    NhdTableInit(table);
    NhdImage bad;
    bad.version = 2;
    int slot = -1;
    EXPECT_FALSE(NhdLoad(table, &slot, WriteNhdFile(folder, bad, "bad.nhd").c_str()));
    EXPECT_EQ(NhdFindFreeSlot(table), 0);
    EXPECT_TRUE(NhdLoad(table, &slot, WriteNhdFile(folder, NhdImage{}, "good.nhd").c_str()));
    EXPECT_EQ(slot, 0);
    EXPECT_FALSE(NhdLoad(table, &slot, (folder / "missing.nhd").c_str()));
    EXPECT_FALSE(NhdLoad(table, nullptr, "good.nhd"));
}

TEST(NhdGrid, TheLoadAfterAFullTableFailsWithNoSlot) {
    const TempFolder folder;
    NhdGridTable table;
    NhdTableInit(table);
    const std::string path = WriteNhdFile(folder, NhdImage{}, "piece.nhd");
    int slot = -1;
    // Slots are handed out from 0 upwards, and the same file may be loaded many times, each into
    // its own slot.
    for (int i = 0; i < kNhdGrids; ++i) {
        ASSERT_TRUE(NhdLoad(table, &slot, path.c_str()));
        ASSERT_EQ(slot, i);
    }
    // A full table sets the slot to -1, so the caller is not left with the number from the
    // previous load. Releasing slot 7 then makes it the lowest free one.
    EXPECT_FALSE(NhdLoad(table, &slot, path.c_str()));
    EXPECT_EQ(slot, -1);
    EXPECT_TRUE(NhdRelease(7, table));
    EXPECT_EQ(NhdFindFreeSlot(table), 7);
    NhdReleaseAll(table);
    EXPECT_EQ(NhdFindFreeSlot(table), 0);
}

TEST(NhdGrid, HeightsReadTheCellUnderThePoint) {
    NhdGridTable table;
    NhdTableInit(table);
    NhdImage image;
    image.cellSize = 32;
    image.x0 = -4;
    image.x1 = 2;
    image.y0 = 0;
    image.y1 = 2;
    // Parses straight into slot 0, without a file. The grid spans -128 to 64 in x and 0 to 64 in y
    // at scale 1.
    ASSERT_TRUE(image.Parse(table.grids[0]));
    // c scales both the cell size and the heights. At 0.5 a cell is 16 wide, and -63.9 / 16 =
    // -3.99 is cut toward zero to column -3, one past x0, giving (1 - 50) * 0.5 = -24.5. The same
    // cut would turn -64.1 into column -4, so the bounds must be tested on the position itself.
    struct Case {
        float x, y, c;
        bool inside;
        float height;
    } cases[] = {
        {-128.0f, 0.0f, 1.0f, true, -50.0f},        // exactly on the low bound: column 0
        {-63.9f, 0.0f, 0.5f, true, (1 - 50) * 0.5f},  // x0 = -4 at c = 0.5 covers from -64; -63.9 is column -3
        {-64.1f, 0.0f, 0.5f, false, kNhdNoHeight},
        {40.0f, 40.0f, 1.0f, true, 5 + 100 - 50.0f},
        {64.0f, 64.0f, 1.0f, true, 5 + 100 - 50.0f},  // the high bounds belong to the last column and row
        {64.5f, 0.0f, 1.0f, false, kNhdNoHeight},
        {0.0f, 0.0f, NAN, false, kNhdNoHeight},
    };
    for (const Case& c : cases) {
        float height = 0.0f;
        EXPECT_EQ(NhdGetHeight(0, table, c.x, c.y, &height, c.c), c.inside) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(height, c.height) << c.x << ", " << c.y;
    }
    float height = 0.0f;
    EXPECT_FALSE(NhdGetHeight(1, table, 0.0f, 0.0f, &height, 1.0f));  // a free slot
    EXPECT_EQ(height, kNhdNoHeight);
    EXPECT_FALSE(NhdGetHeight(-1, table, 0.0f, 0.0f, &height, 1.0f));
    EXPECT_FALSE(NhdGetHeight(0, table, 0.0f, 0.0f, nullptr, 1.0f));
}

TEST(NhdGrid, RadiusAndBoundsComeFromTheCorners) {
    NhdGridTable table;
    NhdTableInit(table);
    ASSERT_TRUE(NhdImage{}.Parse(table.grids[3]));
    float radius = 0.0f;
    EXPECT_TRUE(NhdGetRadius(table, 3, &radius));
    // The default corners lie at x -2 or 3 and y -1 or 1 in cells of 10. The farthest is (30, 10),
    // at 10 * sqrt(3 * 3 + 1 * 1), about 31.6.
    EXPECT_FLOAT_EQ(radius, 10.0f * std::sqrt(10.0f));
    EXPECT_FALSE(NhdGetRadius(table, 3, nullptr));
    std::int32_t x0 = 0, y1 = 0;
    std::uint16_t cellSize = 0;
    // Outputs the caller does not want may be null.
    EXPECT_TRUE(NhdGetBounds(table, 3, &x0, nullptr, nullptr, &y1, &cellSize));
    EXPECT_EQ(x0, -2);
    EXPECT_EQ(y1, 1);
    EXPECT_EQ(cellSize, 10);
}

TEST(NhdGrid, ReadsTheGridsTheContentPipelineWrites) {
    const TempFolder folder;
    const std::string path = folder / "mound.nhd";
    // Writes 3 rows of 4 samples starting at column -2 and row -1, running from -40 to 70. The
    // output path reaches the script as its first argument.
    const std::string script = "import sys, numpy as np\n"
                               "sys.path.insert(0, '" GAME_SOURCE_DIR "/tools')\n"
                               "from content import terrain_data\n"
                               "rows = np.arange(12).reshape(3, 4) * 10 - 40\n"
                               "open(sys.argv[1], 'wb').write(terrain_data.nhd_bytes('mound', 64, -2, -1, rows))\n";
    ASSERT_TRUE(RunPythonScript(script, path).Succeeded());
    NhdGridTable table;
    NhdTableInit(table);
    int slot = -1;
    ASSERT_TRUE(NhdLoad(table, &slot, path.c_str()));
    float height = 0.0f;
    // Column 3 of row 1 (x in [64, 128), y in [0, 64)): 7 x 10 - 40.
    EXPECT_TRUE(NhdGetHeight(slot, table, 100.0f, 10.0f, &height, 1.0f));
    EXPECT_EQ(height, 30.0f);
}

}  // namespace
