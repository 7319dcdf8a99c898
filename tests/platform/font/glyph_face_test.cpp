#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include "platform/font/glyph_face.h"

namespace {

constexpr int kCell = 96;
constexpr char32_t kCharacters[] = {U'W', U'g', U'@', U'1'};

// What a face gives for one character: its metrics, widths and coverage.
struct Drawn {
    int height = 0;
    int ascent = 0;
    int maxWidth = 0;
    GlyphFace::AbcWidths measured;
    GlyphFace::AbcWidths rendered;
    std::vector<std::uint8_t> coverage;

    bool operator==(const Drawn& other) const
    {
        auto same = [](const GlyphFace::AbcWidths& left, const GlyphFace::AbcWidths& right) {
            return left.a == right.a && left.b == right.b && left.c == right.c;
        };
        return height == other.height && ascent == other.ascent && maxWidth == other.maxWidth &&
               same(measured, other.measured) && same(rendered, other.rendered) && coverage == other.coverage;
    }
};

Drawn Draw(const GlyphFace& face, char32_t ch)
{
    Drawn drawn;
    drawn.height = face.Height();
    drawn.ascent = face.Ascent();
    drawn.maxWidth = face.MaxCharWidth();
    drawn.measured = face.Widths(ch);
    drawn.coverage.assign(kCell * kCell, 0);
    drawn.rendered = face.Render(ch, drawn.coverage.data(), kCell, kCell, kCell, 1, 1);
    return drawn;
}

std::vector<Drawn> DrawAll(const GlyphFace& face)
{
    std::vector<Drawn> all;
    for (char32_t ch : kCharacters)
        all.push_back(Draw(face, ch));
    return all;
}

// Faces of one file at several sizes are independent: each measures and
// renders exactly as it does alone, whichever was made or used last, and one
// closing leaves the others as they were.
TEST(GlyphFace, FacesOfOneFileAtTwoSizesDrawAsEachAlone)
{
    std::vector<Drawn> smallAlone;
    std::vector<Drawn> largeAlone;
    {
        std::unique_ptr<GlyphFace> small = GlyphFace::Open("DejaVu Sans", 12, false, true);
        ASSERT_NE(small, nullptr);
        smallAlone = DrawAll(*small);
    }
    {
        std::unique_ptr<GlyphFace> large = GlyphFace::Open("DejaVu Sans", 40, false, false);
        ASSERT_NE(large, nullptr);
        largeAlone = DrawAll(*large);
    }
    ASSERT_NE(smallAlone[0].height, largeAlone[0].height);

    std::unique_ptr<GlyphFace> small = GlyphFace::Open("DejaVu Sans", 12, false, true);
    std::unique_ptr<GlyphFace> large = GlyphFace::Open("DejaVu Sans", 40, false, false);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small->File(), large->File());
    for (size_t i = 0; i < std::size(kCharacters); ++i) {
        EXPECT_TRUE(Draw(*small, kCharacters[i]) == smallAlone[i]) << i;
        EXPECT_TRUE(Draw(*large, kCharacters[i]) == largeAlone[i]) << i;
    }
    large.reset();
    EXPECT_TRUE(DrawAll(*small) == smallAlone);
    std::unique_ptr<GlyphFace> again = GlyphFace::Open("DejaVu Sans", 40, false, false);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(DrawAll(*again) == largeAlone);
    EXPECT_TRUE(DrawAll(*small) == smallAlone);
}

// Faces opened through one set of files share each file: faces of one file
// at several sizes, plain or bold, interleaved, measure and render exactly as
// faces opened alone, also after one of them closes.
TEST(GlyphFaceFiles, FacesSharingAFileDrawAsEachAlone)
{
    struct Request {
        int height;
        bool bold;
        bool antialiased;
    };
    constexpr Request kRequests[] = {{12, false, true}, {40, false, false}, {17, true, true}, {12, false, false}};
    std::vector<std::vector<Drawn>> alone;
    for (const Request& request : kRequests) {
        std::unique_ptr<GlyphFace> face = GlyphFace::Open("DejaVu Sans", request.height, request.bold, request.antialiased);
        ASSERT_NE(face, nullptr);
        alone.push_back(DrawAll(*face));
    }
    GlyphFaceFiles files;
    std::vector<std::unique_ptr<GlyphFace>> shared;
    for (const Request& request : kRequests) {
        shared.push_back(files.Open("DejaVu Sans", request.height, request.bold, request.antialiased));
        ASSERT_NE(shared.back(), nullptr);
    }
    EXPECT_EQ(files.GetOpenFiles(), 2) << "the plain and the bold file";
    for (size_t i = 0; i < std::size(kCharacters); ++i)
        for (size_t n = 0; n < shared.size(); ++n)
            EXPECT_TRUE(Draw(*shared[n], kCharacters[i]) == alone[n][i]) << n << " " << i;
    shared[1].reset();
    for (size_t n : {0u, 2u, 3u})
        EXPECT_TRUE(DrawAll(*shared[n]) == alone[n]) << n;
    std::unique_ptr<GlyphFace> unknown = files.Open("No Such Family", 12, false, true);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->File(), shared[0]->File());
    EXPECT_TRUE(DrawAll(*unknown) == alone[0]);
    EXPECT_EQ(files.GetOpenFiles(), 2);
}

// A set's faces take the file that the family's lookup gives, also for more
// families than the set remembers at once.
TEST(GlyphFaceFiles, FacesTakeTheirFamilysFileAmongManyFamilies)
{
    GlyphFaceFiles files;
    const std::string plain = GlyphFace::FileForFamily("DejaVu Sans", false);
    const std::string bold = GlyphFace::FileForFamily("DejaVu Sans", true);
    ASSERT_NE(plain, bold);
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 300; ++n) {
            const bool isBold = n % 2 != 0;
            const std::string family = n % 3 == 0 ? "DejaVu Sans" : "No Such Family " + std::to_string(n);
            std::unique_ptr<GlyphFace> face = files.Open(family.c_str(), 10, isBold, true);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->File(), isBold ? bold : plain) << family << " " << isBold;
        }
    EXPECT_EQ(files.GetOpenFiles(), 2);
}

int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// What FreeType itself gives for the character of the file at the size: its
// widths as measured and its coverage (a monochrome bitmap's ink as 255) laid
// into a cell at (1, 1) as a face draws it.
Drawn Reference(FT_Library library, const std::string& file, int pixelHeight, bool antialiased, char32_t ch)
{
    Drawn drawn;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        return drawn;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight));
    drawn.ascent = Pixels(face->size->metrics.ascender);
    drawn.height = drawn.ascent - Pixels(face->size->metrics.descender);
    drawn.maxWidth = Pixels(face->size->metrics.max_advance);
    if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) == 0) {
        const int advance = Pixels(face->glyph->advance.x);
        drawn.measured.a = Pixels(face->glyph->metrics.horiBearingX);
        drawn.measured.b = Pixels(face->glyph->metrics.width);
        drawn.measured.c = advance - drawn.measured.a - drawn.measured.b;
    }
    drawn.coverage.assign(kCell * kCell, 0);
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER | (antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO)) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        FT_Bitmap gray;
        FT_Bitmap_Init(&gray);
        FT_Bitmap_Convert(library, &slot->bitmap, &gray, 1);
        const int scale = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? 255 : 1;
        for (unsigned row = 0; row < gray.rows; ++row)
            for (unsigned column = 0; column < gray.width; ++column) {
                const int x = 1 + slot->bitmap_left + static_cast<int>(column);
                const int y = 1 + drawn.ascent - slot->bitmap_top + static_cast<int>(row);
                if (x >= 0 && x < kCell && y >= 0 && y < kCell)
                    drawn.coverage[y * kCell + x] =
                        static_cast<std::uint8_t>(gray.buffer[row * gray.pitch + column] * scale);
            }
        const int advance = Pixels(slot->advance.x);
        drawn.rendered = {slot->bitmap_left, static_cast<int>(gray.width),
                          advance - slot->bitmap_left - static_cast<int>(gray.width)};
        FT_Bitmap_Done(library, &gray);
    }
    FT_Done_Face(face);
    return drawn;
}

// Every face measures and renders exactly what FreeType gives for its file
// and size, the first time a character is drawn and every time after, also
// when another face of the same file and size drew it first.
TEST(GlyphFaceFiles, FacesDrawWhatFreeTypeGivesEveryTime)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    GlyphFaceFiles files;
    for (int height : {9, 12, 40})
        for (bool bold : {false, true})
            for (bool antialiased : {true, false}) {
                std::unique_ptr<GlyphFace> first = files.Open("DejaVu Sans", height, bold, antialiased);
                ASSERT_NE(first, nullptr);
                std::unique_ptr<GlyphFace> second = files.Open("DejaVu Sans", height, bold, antialiased);
                ASSERT_NE(second, nullptr);
                for (char32_t ch : kCharacters) {
                    const Drawn expected = Reference(library, first->File(), height, antialiased, ch);
                    ASSERT_FALSE(expected.coverage.empty());
                    EXPECT_TRUE(Draw(*first, ch) == expected) << height << bold << antialiased << char(ch);
                    EXPECT_TRUE(Draw(*first, ch) == expected) << height << bold << antialiased << char(ch);
                    EXPECT_TRUE(Draw(*second, ch) == expected) << height << bold << antialiased << char(ch);
                }
            }
    FT_Done_FreeType(library);
}

// A glyph drawn partly off the buffer, on any side, leaves exactly the part
// of it that a large buffer shows at the same place, keeps the larger of the
// coverage already there and its own, and writes nothing outside the buffer.
TEST(GlyphFace, RenderClipsToTheBufferAndKeepsTheLargerCoverage)
{
    constexpr int kLarge = 160, kMargin = 60;
    constexpr int kWidth = 21, kHeight = 17, kPitch = 25;
    for (bool antialiased : {true, false}) {
        std::unique_ptr<GlyphFace> face = GlyphFace::Open("DejaVu Sans", 40, false, antialiased);
        ASSERT_NE(face, nullptr);
        std::vector<std::uint8_t> whole(kLarge * kLarge, 0);
        face->Render(U'W', whole.data(), kLarge, kLarge, kLarge, kMargin, kMargin);
        const auto background = [](int column, int row) { return static_cast<std::uint8_t>((column * 37 + row * 11) & 0xFF); };
        for (int x : {-30, -7, 0, 5, 14, 30}) {
            for (int y : {-40, -12, 0, 6, 16, 30}) {
                std::vector<std::uint8_t> buffer(kPitch * (kHeight + 1));
                for (int row = 0; row <= kHeight; ++row)
                    for (int column = 0; column < kPitch; ++column)
                        buffer[row * kPitch + column] = background(column, row);
                face->Render(U'W', buffer.data(), kWidth, kHeight, kPitch, x, y);
                int mismatches = 0;
                for (int row = 0; row <= kHeight; ++row)
                    for (int column = 0; column < kPitch; ++column) {
                        std::uint8_t expected = background(column, row);
                        if (column < kWidth && row < kHeight)
                            expected = std::max(expected, whole[(row - y + kMargin) * kLarge + column - x + kMargin]);
                        mismatches += buffer[row * kPitch + column] != expected;
                    }
                EXPECT_EQ(mismatches, 0) << antialiased << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
