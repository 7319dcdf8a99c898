#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/font/face_glyph_cache.h"

namespace {

const int kFaces[2] = {};

CachedGlyph GlyphOf(int a, std::size_t coverage)
{
    CachedGlyph glyph;
    glyph.a = a;
    glyph.coverage.assign(coverage, static_cast<std::uint8_t>(a));
    return glyph;
}

FaceGlyphCache::Key KeyOf(char32_t ch) { return {&kFaces[0], 12, 0, ch}; }

// Every part of the key tells glyphs apart.
TEST(FaceGlyphCache, EachPartOfTheKeyTellsGlyphsApart)
{
    FaceGlyphCache cache;
    const FaceGlyphCache::Key keys[] = {
        {&kFaces[0], 12, 0, U'a'}, {&kFaces[1], 12, 0, U'a'}, {&kFaces[0], 13, 0, U'a'},
        {&kFaces[0], 12, 4, U'a'}, {&kFaces[0], 12, 0, U'b'},
    };
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        cache.Store(keys[i], GlyphOf(i + 1, 3));
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        const CachedGlyph* glyph = cache.Find(keys[i]);
        ASSERT_NE(glyph, nullptr) << i;
        EXPECT_EQ(glyph->a, i + 1) << i;
        EXPECT_EQ(glyph->coverage, std::vector<std::uint8_t>(3, static_cast<std::uint8_t>(i + 1))) << i;
    }
    EXPECT_EQ(cache.Find({&kFaces[1], 13, 4, U'b'}), nullptr);
}

// The cache never holds more than its limit: a glyph that would pass it
// empties the cache first, one larger than the limit is not held, and a glyph
// stored again replaces the one held.
TEST(FaceGlyphCache, StaysWithinItsByteLimit)
{
    constexpr std::size_t kLimit = 4096;
    FaceGlyphCache cache(kLimit);
    cache.Store(KeyOf(U'a'), GlyphOf(1, 1500));
    cache.Store(KeyOf(U'b'), GlyphOf(2, 1500));
    const std::size_t twoHeld = cache.GetBytes();
    EXPECT_GE(twoHeld, 3000u);
    EXPECT_LE(twoHeld, kLimit);

    cache.Store(KeyOf(U'a'), GlyphOf(3, 1500));
    EXPECT_EQ(cache.GetBytes(), twoHeld);
    ASSERT_NE(cache.Find(KeyOf(U'a')), nullptr);
    EXPECT_EQ(cache.Find(KeyOf(U'a'))->a, 3);

    cache.Store(KeyOf(U'c'), GlyphOf(4, 1500));
    EXPECT_EQ(cache.Find(KeyOf(U'a')), nullptr);
    EXPECT_EQ(cache.Find(KeyOf(U'b')), nullptr);
    ASSERT_NE(cache.Find(KeyOf(U'c')), nullptr);
    EXPECT_LE(cache.GetBytes(), kLimit);

    cache.Store(KeyOf(U'd'), GlyphOf(5, kLimit));
    EXPECT_EQ(cache.Find(KeyOf(U'd')), nullptr);
    EXPECT_NE(cache.Find(KeyOf(U'c')), nullptr);
    EXPECT_LE(cache.GetBytes(), kLimit);
}

}  // namespace
