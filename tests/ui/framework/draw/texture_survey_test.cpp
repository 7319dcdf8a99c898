#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "ui/framework/draw/texture_survey.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

UIFloatRect Coords(float u0, float v0, float u1, float v1) { return {v0, u0, v1, u1}; }

// An on-screen size of far more pixels than any test texture has texels.
constexpr float kLarge = 4096.0f;

// A 16 x 16 texture, opaque but for the texels named.
struct TestTexture {
    TestTexture()
    {
        pixels = new NiPixelData(16, 16, NiPixelLayout::RGBA32, 1);
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 16; ++x)
                Set(x, y, true);
        texture = UITexture::CreateFromPixels(pixels);
    }
    void Set(uint32_t x, uint32_t y, bool bOpaque)
    {
        const uint32_t uiTexel = bOpaque ? 0xFFFFFFFFu : ~NiPixelLayout::RGBA32.GetMask(3);
        std::memcpy(pixels->PixelAt(x, y), &uiTexel, sizeof(uiTexel));
    }
    NiTexture* Get() const { return texture->GetTexture(); }

    ObjectRef<NiPixelData> pixels;
    ObjectRef<UITexture> texture;
};

}  // namespace

// Coordinates that reach a translucent texel, directly or by filtering from
// the next texel, are not opaque; those a texel and more away are.
TEST(TextureSurvey, TranslucentTexelsWithinFilterReach)
{
    TestTexture kTexture;
    kTexture.Set(8, 8, false);
    TextureSurvey kSurvey;
    EXPECT_FALSE(kSurvey.Opaque(kTexture.Get(), Coords(0.25f, 0.25f, 0.75f, 0.75f), kLarge, kLarge));
    // Texel 8's edge, then coordinates that filter into texel 8.
    EXPECT_FALSE(kSurvey.Opaque(kTexture.Get(), Coords(0.25f, 0.25f, 0.5f, 0.5f), kLarge, kLarge));
    EXPECT_FALSE(kSurvey.Opaque(kTexture.Get(), Coords(9.5f / 16, 0.25f, 0.75f, 0.75f), kLarge, kLarge));
    EXPECT_TRUE(kSurvey.Opaque(kTexture.Get(), Coords(0.125f, 0.125f, 6.0f / 16, 6.0f / 16), kLarge, kLarge));
    EXPECT_TRUE(kSurvey.Opaque(kTexture.Get(), Coords(11.0f / 16, 2.0f / 16, 14.0f / 16, 14.0f / 16), kLarge, kLarge));
}

// Drawn smaller than texel for pixel, the quad may read a smaller level,
// whose texels mix in translucent ones: not opaque.
TEST(TextureSurvey, MinifiedDrawingIsNotOpaque)
{
    TestTexture kTexture;
    kTexture.Set(8, 8, false);
    TextureSurvey kSurvey;
    const UIFloatRect kFourTexels = Coords(0.125f, 0.125f, 6.0f / 16, 6.0f / 16);
    EXPECT_TRUE(kSurvey.Opaque(kTexture.Get(), kFourTexels, 4.0f, 4.0f));
    EXPECT_FALSE(kSurvey.Opaque(kTexture.Get(), kFourTexels, 3.5f, 4.0f));
    EXPECT_FALSE(kSurvey.Opaque(kTexture.Get(), kFourTexels, 4.0f, 3.0f));
}

// Coordinates running off the texture may wrap: the whole axis counts.
TEST(TextureSurvey, ReachPastTheEdgeTakesTheWholeAxis)
{
    TestTexture kTexture;
    kTexture.Set(15, 4, false);
    TextureSurvey kSurvey;
    EXPECT_FALSE(kSurvey.Opaque(kTexture.Get(), Coords(0.0f, 4.0f / 16, 0.25f, 5.0f / 16), kLarge, kLarge));
    EXPECT_TRUE(kSurvey.Opaque(kTexture.Get(), Coords(0.0f, 8.0f / 16, 0.25f, 12.0f / 16), kLarge, kLarge));
}

// Pixels written after a first look are looked at again.
TEST(TextureSurvey, ChangedPixelsAreSeen)
{
    TestTexture kTexture;
    TextureSurvey kSurvey;
    const UIFloatRect kAll = Coords(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(kSurvey.Opaque(kTexture.Get(), kAll, kLarge, kLarge));
    kTexture.Set(3, 3, false);
    kTexture.pixels->MarkAsChanged();
    EXPECT_FALSE(kSurvey.Opaque(kTexture.Get(), kAll, kLarge, kLarge));
}

// Textures whose pixels cannot be read are never taken as opaque; colour-only
// pixels always are.
TEST(TextureSurvey, UnknownAndColourOnlyPixels)
{
    TextureSurvey kSurvey;
    EXPECT_FALSE(kSurvey.Opaque(nullptr, Coords(0, 0, 1, 1), kLarge, kLarge));
    ObjectRef<NiPixelData> spPalette = new NiPixelData(4, 4, NiPixelLayout::PALALPHA8, 1);
    ObjectRef<UITexture> spPaletted = UITexture::CreateFromPixels(spPalette);
    EXPECT_FALSE(kSurvey.Opaque(spPaletted->GetTexture(), Coords(0, 0, 1, 1), kLarge, kLarge));
    ObjectRef<NiPixelData> spColour = new NiPixelData(4, 4, NiPixelLayout::RGB24, 1);
    ObjectRef<UITexture> spOpaque = UITexture::CreateFromPixels(spColour);
    EXPECT_TRUE(kSurvey.Opaque(spOpaque->GetTexture(), Coords(0, 0, 1, 1), kLarge, kLarge));
}

// Coordinates read texels all alike only when every texel they can reach,
// directly or by filtering from the next texel, has one value; a texel
// unlike them a texel and more away, in any direction, does not count.
TEST(TextureSurvey, UniformWhereEveryReachableTexelIsAlike)
{
    struct Case {
        const char* name;
        UIFloatRect coords;
        bool uniform;
    };
    // Unlike texels: one in the middle, one in the top row, one in the left
    // column.
    TestTexture kTexture;
    kTexture.Set(8, 8, false);
    kTexture.Set(3, 0, false);
    kTexture.Set(0, 12, false);
    TextureSurvey kSurvey;
    const std::vector<Case> kCases = {
        {"over the unlike texel", Coords(0.25f, 0.25f, 0.75f, 0.75f), false},
        {"ending on its edge", Coords(0.25f, 0.25f, 0.5f, 0.5f), false},
        {"filtering into it from the right", Coords(9.5f / 16, 0.25f, 0.75f, 0.75f), false},
        {"filtering into it from below", Coords(0.25f, 9.5f / 16, 0.75f, 0.75f), false},
        {"a texel and more away", Coords(2.0f / 16, 2.0f / 16, 6.0f / 16, 6.0f / 16), true},
        {"beside the middle one", Coords(10.0f / 16, 2.0f / 16, 14.0f / 16, 14.0f / 16), true},
        {"filtering into the top row", Coords(2.0f / 16, 1.5f / 16, 6.0f / 16, 6.0f / 16), false},
        {"filtering into the left column", Coords(1.5f / 16, 10.0f / 16, 6.0f / 16, 14.0f / 16), false},
        {"one texel stretched", Coords(5.5f / 16, 5.5f / 16, 5.5f / 16, 5.5f / 16), true},
    };
    for (const Case& kCase : kCases)
        EXPECT_EQ(kSurvey.Uniform(kTexture.Get(), kCase.coords, kLarge, kLarge), kCase.uniform) << kCase.name;
    const UIFloatRect kAlike = Coords(2.0f / 16, 2.0f / 16, 6.0f / 16, 6.0f / 16);
    EXPECT_FALSE(kSurvey.Uniform(kTexture.Get(), kAlike, 3.5f, kLarge)) << "minified, a smaller level is read";
    kTexture.Set(4, 4, false);
    kTexture.pixels->MarkAsChanged();
    EXPECT_FALSE(kSurvey.Uniform(kTexture.Get(), kAlike, kLarge, kLarge)) << "a texel changed since";
}

// Texels alike one way only: rows of one colour each, differing down the
// texture, and columns broken by one unlike texel.
TEST(TextureSurvey, AlikeAlongRowsOrDownColumns)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(16, 16, NiPixelLayout::RGBA32, 1);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            const uint32_t uiTexel = 0xFF000000u | y;
            std::memcpy(spPixels->PixelAt(x, y), &uiTexel, sizeof(uiTexel));
        }
    ObjectRef<UITexture> spRows = UITexture::CreateFromPixels(spPixels);
    TextureSurvey kSurvey;
    const UIFloatRect kAll = Coords(0, 0, 1, 1);
    EXPECT_TRUE(kSurvey.Alike(spRows->GetTexture(), kAll, kLarge, kLarge, true));
    EXPECT_FALSE(kSurvey.Alike(spRows->GetTexture(), kAll, kLarge, kLarge, false));
    EXPECT_FALSE(kSurvey.Alike(spRows->GetTexture(), Coords(0, 5.5f / 16, 1, 5.5f / 16), kLarge, kLarge, false))
        << "a single row, filtering into the rows beside it";

    // One texel of row 8 unlike its row: the rows it lies in are no longer
    // alike along, and the columns around it not alike down.
    spPixels->PixelAt(8, 8)[2] = 0x77;
    spPixels->MarkAsChanged();
    EXPECT_FALSE(kSurvey.Alike(spRows->GetTexture(), kAll, kLarge, kLarge, true));
    EXPECT_TRUE(kSurvey.Alike(spRows->GetTexture(), Coords(0, 2.0f / 16, 1, 6.0f / 16), kLarge, kLarge, true))
        << "rows clear of it";
    EXPECT_TRUE(kSurvey.Alike(spRows->GetTexture(), Coords(0, 10.0f / 16, 1, 14.0f / 16), kLarge, kLarge, true))
        << "rows clear of it below";
    EXPECT_FALSE(kSurvey.Alike(spRows->GetTexture(), Coords(0, 7.5f / 16, 1, 7.5f / 16), kLarge, kLarge, true))
        << "a row filtering into it";
    EXPECT_FALSE(kSurvey.Alike(spRows->GetTexture(), kAll, 8.0f, kLarge, true)) << "minified";
}

// A texture wider than a word of marks: the unlike texel is found wherever
// the reach starts and ends about the word boundaries, and a reach past the
// texture's edge takes the whole row.
TEST(TextureSurvey, UniformAcrossWideRows)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(200, 4, NiPixelLayout::RGBA32, 1);
    std::memset(spPixels->GetPixels(), 0x40, 200 * 4 * 4);
    spPixels->PixelAt(130, 2)[0] = 0x41;
    ObjectRef<UITexture> spTexture = UITexture::CreateFromPixels(spPixels);
    struct Case {
        float from;
        float to;
        bool uniform;
    };
    const std::vector<Case> kCases = {
        {1, 120, true}, {60, 70, true}, {125, 135, false}, {120, 129, true}, {120, 129.5f, false}, {131.5f, 190, false},
        {133, 199, true}, {133, 200, false},
    };
    TextureSurvey kSurvey;
    for (const Case& kCase : kCases)
        EXPECT_EQ(kSurvey.Uniform(spTexture->GetTexture(), Coords(kCase.from / 200, 0, kCase.to / 200, 1), kLarge,
                                  kLarge),
                  kCase.uniform)
            << kCase.from << " to " << kCase.to;
}

// Texels of every uncompressed layout are compared, palette indices
// included; textures whose pixels cannot be read are never alike.
TEST(TextureSurvey, UniformOverLayouts)
{
    TextureSurvey kSurvey;
    const UIFloatRect kAll = Coords(0, 0, 1, 1);
    EXPECT_FALSE(kSurvey.Uniform(nullptr, kAll, kLarge, kLarge));
    ObjectRef<NiPixelData> spPalette = new NiPixelData(4, 4, NiPixelLayout::PALALPHA8, 1);
    ObjectRef<UITexture> spPaletted = UITexture::CreateFromPixels(spPalette);
    EXPECT_TRUE(kSurvey.Uniform(spPaletted->GetTexture(), kAll, kLarge, kLarge));
    ObjectRef<NiPixelData> spColour = new NiPixelData(4, 4, NiPixelLayout::RGB24, 1);
    spColour->PixelAt(2, 1)[1] = 9;
    ObjectRef<UITexture> spStriped = UITexture::CreateFromPixels(spColour);
    EXPECT_FALSE(kSurvey.Uniform(spStriped->GetTexture(), kAll, kLarge, kLarge));
}

// A texture's revision stays while its pixels do and changes with them.
TEST(TextureSurvey, RevisionFollowsThePixels)
{
    TestTexture kTexture;
    TestTexture kOther;
    TextureSurvey kSurvey;
    const uint64_t uiFirst = kSurvey.Revision(kTexture.Get());
    EXPECT_NE(uiFirst, 0u);
    EXPECT_NE(kSurvey.Revision(kOther.Get()), uiFirst);
    EXPECT_EQ(kSurvey.Revision(kTexture.Get()), uiFirst);
    kSurvey.Prune();
    EXPECT_EQ(kSurvey.Revision(kTexture.Get()), uiFirst) << "a texture still held is kept";
    kTexture.Set(3, 3, false);
    kTexture.pixels->MarkAsChanged();
    EXPECT_NE(kSurvey.Revision(kTexture.Get()), uiFirst);
    EXPECT_EQ(kSurvey.Revision(nullptr), 0u);
}
