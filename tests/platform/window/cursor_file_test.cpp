/*
 * Builds cursor files in memory and checks how they are parsed, loaded and freed. A Picture
 * describes one image, Bitmap lays out its header, palette and rows, and CursorFile puts the
 * directory in front; the parser tests hand the result straight to ParseCursorFile. The handle
 * tests write such a file to a temporary folder first and then go through LoadImageA, SetCursor
 * and DestroyCursor, which share the process's current cursor. The last test runs the content tool
 * instead and checks the cursors it makes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/window/cursor_file.h"
#include "platform/window/cursor_image.h"
#include "tests/support/python_runner.h"
#include "tests/util/testing/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits, low byte first on any host: 0x1234 becomes 34 12.
void Put16(Bytes& b, unsigned v) { b.insert(b.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}); }
// Appends 32 bits in the same order: 0x01020304 becomes 04 03 02 01.
void Put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One cursor picture: the colour rows and the mask rows as the file stores
// them (bottom-up, padded to whole words), and the palette for 1..8 bits.
struct Picture {
    // Width and height alike, in pixels.
    int side = 4;
    int bits = 32;
    // The defaults differ, so swapped coordinates show up in the checks.
    int hotX = 1, hotY = 2;
    Bytes palette;  // BGRA quads
    Bytes colour;
    Bytes mask;
};

// Lays out one picture as a 40-byte header, the palette, the colour rows and the mask rows. The
// rows are copied as given: their sizes are not compared with side and bits, so the caller has to
// supply the right number of padded bytes.
Bytes Bitmap(const Picture& p)
{
    Bytes b;
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(p.side));
    // The stored height counts the colour and the mask rows together, so a picture 4 pixels high
    // says 8.
    Put32(b, static_cast<std::uint32_t>(p.side * 2));
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(p.bits));
    // Zero means uncompressed rows.
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(p.colour.size() + p.mask.size()));
    Put32(b, 0);
    Put32(b, 0);
    // The number of palette colours at four bytes each: 8 bytes give 2, and a picture without a
    // palette gives 0.
    Put32(b, static_cast<std::uint32_t>(p.palette.size() / 4));
    Put32(b, 0);
    b.insert(b.end(), p.palette.begin(), p.palette.end());
    b.insert(b.end(), p.colour.begin(), p.colour.end());
    b.insert(b.end(), p.mask.begin(), p.mask.end());
    return b;
}

// Writes a 6-byte file header, one 16-byte directory entry per picture, and then the pictures in
// the same order. Entries and images grow in two buffers, joined at the end, because an entry
// needs the size and offset of an image that comes after the whole directory.
Bytes CursorFile(const std::vector<Picture>& pictures)
{
    Bytes head;
    Put16(head, 0);
    // Type 2 marks a cursor file; an icon file has 1.
    Put16(head, 2);
    Put16(head, static_cast<unsigned>(pictures.size()));
    Bytes body;
    // The first image starts right behind the directory: at 6 + 16 = 22 for one picture, at 38 for
    // two. Later ones start where the image before them ends.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (const Picture& p : pictures) {
        const Bytes image = Bitmap(p);
        // The directory has one byte for each side, enough for the 4 and 32 used here.
        head.insert(head.end(), {static_cast<std::uint8_t>(p.side), static_cast<std::uint8_t>(p.side), 0, 0});
        // In a cursor's entry these two fields hold the hot spot; an icon's entry has the planes
        // and bit depth there.
        Put16(head, static_cast<unsigned>(p.hotX));
        Put16(head, static_cast<unsigned>(p.hotY));
        Put32(head, static_cast<std::uint32_t>(image.size()));
        Put32(head, offset);
        offset += static_cast<std::uint32_t>(image.size());
        body.insert(body.end(), image.begin(), image.end());
    }
    head.insert(head.end(), body.begin(), body.end());
    return head;
}

// A 4x4 32-bit picture: row y (top-down) pixel x has blue x, green y, red
// 200 and alpha 255, except the top-left pixel, which is clear.
Picture Colour32()
{
    Picture p;
    for (int fileRow = 0; fileRow < 4; ++fileRow) {
        // Rows are stored bottom-up, so file row 0 is picture row 3.
        const int y = 3 - fileRow;
        for (int x = 0; x < 4; ++x) {
            const bool clear = x == 0 && y == 0;
            p.colour.insert(p.colour.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200,
                                             static_cast<std::uint8_t>(clear ? 0 : 255)});
        }
    }
    // The mask has one bit per pixel in rows padded to 4 bytes, which makes 16 bytes for 4 rows.
    // With all bits zero it clears nothing, so the clear pixel comes from its alpha alone.
    p.mask.assign(16, 0);
    return p;
}

TEST(CursorFile, ReadsA32BitPictureTopDownWithItsHotSpot)
{
    const Bytes file = CursorFile({Colour32()});
    CursorPicture picture;
    ASSERT_TRUE(ParseCursorFile(file.data(), file.size(), picture));
    EXPECT_EQ(picture.width, 4);
    EXPECT_EQ(picture.height, 4);
    EXPECT_EQ(picture.hotspotX, 1);
    EXPECT_EQ(picture.hotspotY, 2);
    // Gives the first of a pixel's four bytes, rows counted from the top: (3, 1) starts at (1 * 4
    // + 3) * 4 = 28.
    const auto At = [&](int x, int y) { return &picture.rgba[static_cast<std::size_t>((y * 4 + x) * 4)]; };
    EXPECT_EQ(At(0, 0)[3], 0);
    // The file stores blue first and the parsed picture red first, so the stored bytes 3, 1, 200
    // come back as 200, 1, 3.
    EXPECT_EQ(At(3, 1)[0], 200);  // red
    EXPECT_EQ(At(3, 1)[1], 1);    // green holds the row
    EXPECT_EQ(At(3, 1)[2], 3);    // blue holds the column
    EXPECT_EQ(At(3, 1)[3], 255);
}

TEST(CursorFile, PalettedPicturesTakeTransparencyFromTheMask)
{
    // 1 bit: palette black and white; row 0 (top) is white, the rest black;
    // the mask clears the rightmost column.
    Picture p;
    p.bits = 1;
    // The fourth byte of both colours is 0, yet unmasked pixels are expected with alpha 255: the
    // palette has no say in transparency.
    p.palette = {0, 0, 0, 0, 255, 255, 255, 0};
    for (int fileRow = 0; fileRow < 4; ++fileRow) {
        // The leftmost pixel is the highest bit, so 0xF0 sets the four pixels of a row; file row 3
        // is the top one.
        const std::uint8_t bits = fileRow == 3 ? 0xF0 : 0x00;
        p.colour.insert(p.colour.end(), {bits, 0, 0, 0});
        // The bits 0x80, 0x40 and 0x20 belong to x = 0 to 2, and 0x10 to x = 3.
        p.mask.insert(p.mask.end(), {0x10, 0, 0, 0});
    }
    const Bytes file = CursorFile({p});
    CursorPicture picture;
    ASSERT_TRUE(ParseCursorFile(file.data(), file.size(), picture));
    const auto At = [&](int x, int y) { return &picture.rgba[static_cast<std::size_t>((y * 4 + x) * 4)]; };
    EXPECT_EQ(At(0, 0)[0], 255);
    EXPECT_EQ(At(0, 0)[3], 255);
    EXPECT_EQ(At(0, 1)[0], 0);
    EXPECT_EQ(At(3, 2)[3], 0) << "the mask's set bit is a clear pixel";

    // The same picture in 4 and 8 bits gives the same pixels.
    for (int bits : {4, 8}) {
        // The copy keeps the palette and the mask; only the colour rows are rebuilt for the new
        // depth.
        Picture q = p;
        q.bits = bits;
        q.colour.clear();
        for (int fileRow = 0; fileRow < 4; ++fileRow) {
            const std::uint8_t index = fileRow == 3 ? 1 : 0;
            // At 4 bits two pixels share a byte, so index 1 becomes 0x11, and the 2 bytes of a row
            // are padded to 4. At 8 bits the four pixels fill the row exactly.
            if (bits == 4)
                q.colour.insert(q.colour.end(), {static_cast<std::uint8_t>(index * 0x11), static_cast<std::uint8_t>(index * 0x11), 0, 0});
            else
                q.colour.insert(q.colour.end(), {index, index, index, index});
        }
        const Bytes other = CursorFile({q});
        CursorPicture decoded;
        ASSERT_TRUE(ParseCursorFile(other.data(), other.size(), decoded)) << bits;
        EXPECT_EQ(decoded.rgba, picture.rgba) << bits;
    }
}

TEST(CursorFile, TakesThePictureNearestTheDefaultSize)
{
    Picture small = Colour32();
    Picture large;
    large.side = 32;
    large.hotX = large.hotY = 5;
    large.colour.assign(32 * 32 * 4, 255);
    // 32 mask bits fill 4 bytes, so these rows need no padding.
    large.mask.assign(32 * 4, 0);
    const Bytes file = CursorFile({small, large});
    CursorPicture picture;
    ASSERT_TRUE(ParseCursorFile(file.data(), file.size(), picture));
    EXPECT_EQ(picture.width, 32);
    // The hot spot must come from the same directory entry as the pixels: 5 belongs to the large
    // picture, 1 to the small one.
    EXPECT_EQ(picture.hotspotX, 5);
}

TEST(CursorFile, RejectsMalformedFiles)
{
    const Bytes good = CursorFile({Colour32()});
    // Offsets count from the start of the file: the directory entry is at 6 and the bitmap header
    // at 22. Setting byte 6 + 12 + 1 turns the image offset 22 (0x16) into 0x4016 = 16406, far
    // past the end of the 142-byte file. Byte 22 + 11 is the top byte of the height, so 0xFF makes
    // it negative.
    struct Case {
        const char* what;
        std::size_t at;  // byte to change, or the length to cut to
        int value;       // -1: cut the file at `at`
    } const cases[] = {
        {"empty", 0, -1},
        {"directory cut short", 5, -1},
        {"an icon, not a cursor", 2, 1},
        {"no pictures", 4, 0},
        {"entries past the end", 4, 200},
        {"picture offset past the end", 6 + 12 + 1, 0x40},
        {"picture size past the end", 6 + 8 + 1, 0x40},
        {"mask cut short", good.size() - 1, -1},
        {"header size too small", 22, 12},
        {"compressed", 22 + 16, 1},
        {"odd doubled height", 22 + 8, 7},
        {"zero width", 22 + 4, 0},
        {"negative height", 22 + 11, 0xFF},
        {"16-bit colour", 22 + 14, 16},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        if (c.value < 0)
            bad.resize(c.at);
        else
            bad[c.at] = static_cast<std::uint8_t>(c.value);
        CursorPicture picture;
        EXPECT_FALSE(ParseCursorFile(bad.data(), bad.size(), picture)) << c.what;
        // A refused file must leave no pixels in the picture.
        EXPECT_TRUE(picture.rgba.empty()) << c.what;
    }
    CursorPicture picture;
    EXPECT_FALSE(ParseCursorFile(nullptr, 0, picture));

    // A palette index beyond the palette's colours.
    Picture p;
    p.bits = 8;
    p.palette = {0, 0, 0, 0, 255, 255, 255, 0};
    // Sixteen pixels of one byte each ask for colour 7, while the palette holds only 0 and 1.
    p.colour.assign(16, 7);
    p.mask.assign(16, 0);
    const Bytes outside = CursorFile({p});
    EXPECT_FALSE(ParseCursorFile(outside.data(), outside.size(), picture));
}

// A one-picture cursor file "arrow.cur" in the folder; its path.
std::string WriteArrowCursor(const TempFolder& folder)
{
    const std::string path = folder.Path() + "/arrow.cur";
    const Bytes file = CursorFile({Colour32()});
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // ASSERT cannot be used in a function that returns a value, so a failed open is recorded here
    // and the write is skipped.
    EXPECT_NE(out, nullptr);
    if (out != nullptr) {
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
    return path;
}

TEST(CursorImage, LoadsSetsAndFreesCursorsFromFiles)
{
    TempFolder folder;
    const std::string path = WriteArrowCursor(folder);

    auto cursor = static_cast<HCURSOR>(LoadImageA(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    ASSERT_NE(cursor, nullptr);
    int width = 0, hotY = 0;
    // Outputs the caller does not want may be null.
    EXPECT_TRUE(GetCursorSize(cursor, &width, nullptr, nullptr, &hotY));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(hotY, 2);
    EXPECT_EQ(LoadImageA(nullptr, path.c_str(), 1, 0, 0, LR_LOADFROMFILE), nullptr) << "only cursors are loaded";
    EXPECT_EQ(LoadImageA(nullptr, (folder.Path() + "/none.cur").c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE),
              nullptr);

    // The current cursor outlives this test, so the previous one is kept and put back at the end.
    const HCURSOR before = SetCursor(cursor);
    EXPECT_EQ(GetCursor(), cursor);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_EQ(GetCursor(), nullptr) << "the destroyed cursor gives back the system arrow";
    // The handle is dead from here on: a second destroy and a size query both report failure.
    EXPECT_FALSE(DestroyCursor(cursor));
    EXPECT_FALSE(GetCursorSize(cursor, &width, nullptr, nullptr, nullptr));
    SetCursor(before);
}

// An owner held in a static object that ends after the cursor table was made
// (the interface, when the display goes away and the program ends through
// exit) still gives its cursor back safely.
struct CursorOwner {
    HCURSOR cursor = nullptr;
    ~CursorOwner()
    {
        // _Exit ends the process at once. Calling exit again while static objects are being
        // destroyed would be undefined behaviour.
        if (!DestroyCursor(cursor))
            std::_Exit(3);
    }
};

TEST(CursorImageDeathTest, AStaticOwnerGivesItsCursorBackAtExit)
{
    // In this style the child starts the test program anew and runs this function from the top, so
    // it writes its own cursor file before it reaches the statement below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    const std::string path = WriteArrowCursor(folder);
    // The owner is constructed before the load, and static objects end in reverse order, so static
    // state first made by the load is gone when the owner's destructor runs. The exit code tells
    // the outcomes apart: 0 is success, 2 a failed load and 3 a refused destroy.
    EXPECT_EXIT(
        {
            static CursorOwner owner;
            owner.cursor = static_cast<HCURSOR>(LoadImageA(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
            // The child made its own folder on the way here and ends without
            // destroying it.
            std::filesystem::remove_all(folder.Path());
            std::exit(owner.cursor != nullptr ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// The demo installation's five cursors, as the content pipeline draws them:
// each loads, 32 pixels square, with its figure under the hot spot and a
// clear corner away from it.
TEST(CursorImage, TheDemoCursorsLoad)
{
    TempFolder folder;
    // The tool and its input are named by relative paths, which is why the command changes to the
    // source folder first.
    const CommandOutput built = CaptureCommand(std::string("cd ") + GAME_SOURCE_DIR +
                                               " && /usr/bin/python3 tools/content --out " + folder.Path() +
                                               "/install tools/content/areas/cursors.toml");
    ASSERT_TRUE(built.Succeeded());
    // The number is both the x and the y of the hot spot.
    const std::pair<const char*, int> cursors[] = {
        {"arrow.cur", 1}, {"updn.cur", 16}, {"leftright.cur", 16}, {"diag.cur", 16}, {"4way.cur", 16}};
    for (const auto& [name, hotspot] : cursors) {
        const std::string path = folder.Path() + "/install/Icons/" + name;
        auto cursor = static_cast<HCURSOR>(LoadImageA(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
        ASSERT_NE(cursor, nullptr) << name;
        // No cursor here has a hot spot at -1, so an output left unset fails the checks.
        int width = 0, height = 0, x = -1, y = -1;
        ASSERT_TRUE(GetCursorSize(cursor, &width, &height, &x, &y));
        EXPECT_EQ(width, 32) << name;
        EXPECT_EQ(height, 32) << name;
        EXPECT_EQ(x, hotspot) << name;
        EXPECT_EQ(y, hotspot) << name;
        DestroyCursor(cursor);

        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // The buffer is an upper limit, cut down to the bytes read. One 32 by 32 picture of 32
        // bits takes 22 + 40 + 4096 + 128 = 4286 bytes.
        std::vector<std::uint8_t> bytes(8192);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        CursorPicture picture;
        ASSERT_TRUE(ParseCursorFile(bytes.data(), bytes.size(), picture));
        // The + 3 picks the alpha byte: for a hot spot at 16 that is (16 * 32 + 16) * 4 + 3 =
        // 2115.
        EXPECT_EQ(picture.rgba[static_cast<std::size_t>((hotspot * 32 + hotspot) * 4 + 3)], 255) << name;
        EXPECT_EQ(picture.rgba[static_cast<std::size_t>((31 * 32 + 31) * 4 + 3)], 0) << name;
    }
}

}  // namespace
