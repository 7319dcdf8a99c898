#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
