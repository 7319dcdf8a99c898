#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "ui/framework/draw/texture_opacity.h"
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
TEST(TextureOpacity, TranslucentTexelsWithinFilterReach)
{
    TestTexture kTexture;
    kTexture.Set(8, 8, false);
    TextureOpacity kOpacity;
    EXPECT_FALSE(kOpacity.Opaque(kTexture.Get(), Coords(0.25f, 0.25f, 0.75f, 0.75f), kLarge, kLarge));
    // Texel 8's edge, then coordinates that filter into texel 8.
    EXPECT_FALSE(kOpacity.Opaque(kTexture.Get(), Coords(0.25f, 0.25f, 0.5f, 0.5f), kLarge, kLarge));
    EXPECT_FALSE(kOpacity.Opaque(kTexture.Get(), Coords(9.5f / 16, 0.25f, 0.75f, 0.75f), kLarge, kLarge));
    EXPECT_TRUE(kOpacity.Opaque(kTexture.Get(), Coords(0.125f, 0.125f, 6.0f / 16, 6.0f / 16), kLarge, kLarge));
    EXPECT_TRUE(kOpacity.Opaque(kTexture.Get(), Coords(11.0f / 16, 2.0f / 16, 14.0f / 16, 14.0f / 16), kLarge, kLarge));
}

// Drawn smaller than texel for pixel, the quad may read a smaller level,
// whose texels mix in translucent ones: not opaque.
TEST(TextureOpacity, MinifiedDrawingIsNotOpaque)
{
    TestTexture kTexture;
    kTexture.Set(8, 8, false);
    TextureOpacity kOpacity;
    const UIFloatRect kFourTexels = Coords(0.125f, 0.125f, 6.0f / 16, 6.0f / 16);
    EXPECT_TRUE(kOpacity.Opaque(kTexture.Get(), kFourTexels, 4.0f, 4.0f));
    EXPECT_FALSE(kOpacity.Opaque(kTexture.Get(), kFourTexels, 3.5f, 4.0f));
    EXPECT_FALSE(kOpacity.Opaque(kTexture.Get(), kFourTexels, 4.0f, 3.0f));
}

// Coordinates running off the texture may wrap: the whole axis counts.
TEST(TextureOpacity, ReachPastTheEdgeTakesTheWholeAxis)
{
    TestTexture kTexture;
    kTexture.Set(15, 4, false);
    TextureOpacity kOpacity;
    EXPECT_FALSE(kOpacity.Opaque(kTexture.Get(), Coords(0.0f, 4.0f / 16, 0.25f, 5.0f / 16), kLarge, kLarge));
    EXPECT_TRUE(kOpacity.Opaque(kTexture.Get(), Coords(0.0f, 8.0f / 16, 0.25f, 12.0f / 16), kLarge, kLarge));
}

// Pixels written after a first look are looked at again.
TEST(TextureOpacity, ChangedPixelsAreSeen)
{
    TestTexture kTexture;
    TextureOpacity kOpacity;
    const UIFloatRect kAll = Coords(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(kOpacity.Opaque(kTexture.Get(), kAll, kLarge, kLarge));
    kTexture.Set(3, 3, false);
    kTexture.pixels->MarkAsChanged();
    EXPECT_FALSE(kOpacity.Opaque(kTexture.Get(), kAll, kLarge, kLarge));
}

// Textures whose pixels cannot be read are never taken as opaque; colour-only
// pixels always are.
TEST(TextureOpacity, UnknownAndColourOnlyPixels)
{
    TextureOpacity kOpacity;
    EXPECT_FALSE(kOpacity.Opaque(nullptr, Coords(0, 0, 1, 1), kLarge, kLarge));
    ObjectRef<NiPixelData> spPalette = new NiPixelData(4, 4, NiPixelLayout::PALALPHA8, 1);
    ObjectRef<UITexture> spPaletted = UITexture::CreateFromPixels(spPalette);
    EXPECT_FALSE(kOpacity.Opaque(spPaletted->GetTexture(), Coords(0, 0, 1, 1), kLarge, kLarge));
    ObjectRef<NiPixelData> spColour = new NiPixelData(4, 4, NiPixelLayout::RGB24, 1);
    ObjectRef<UITexture> spOpaque = UITexture::CreateFromPixels(spColour);
    EXPECT_TRUE(kOpacity.Opaque(spOpaque->GetTexture(), Coords(0, 0, 1, 1), kLarge, kLarge));
}

// A texture's revision stays while its pixels do and changes with them.
TEST(TextureOpacity, RevisionFollowsThePixels)
{
    TestTexture kTexture;
    TestTexture kOther;
    TextureOpacity kOpacity;
    const uint64_t uiFirst = kOpacity.Revision(kTexture.Get());
    EXPECT_NE(uiFirst, 0u);
    EXPECT_NE(kOpacity.Revision(kOther.Get()), uiFirst);
    EXPECT_EQ(kOpacity.Revision(kTexture.Get()), uiFirst);
    kOpacity.Prune();
    EXPECT_EQ(kOpacity.Revision(kTexture.Get()), uiFirst) << "a texture still held is kept";
    kTexture.Set(3, 3, false);
    kTexture.pixels->MarkAsChanged();
    EXPECT_NE(kOpacity.Revision(kTexture.Get()), uiFirst);
    EXPECT_EQ(kOpacity.Revision(nullptr), 0u);
}
