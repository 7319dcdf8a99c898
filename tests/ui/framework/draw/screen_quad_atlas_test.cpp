#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/texture/ni_dx9_texture_data.h"
#include "engine/dx9/texture/ni_dx9_texture_manager.h"
#include "engine/render/image/ni_palette.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "ui/framework/draw/screen_quad_atlas.h"
#include "tests/ui/framework/draw/overlay_fixture.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

// A texture of the size whose texels all differ, numbered from uiSeed.
struct NumberedTexture {
    NumberedTexture(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiSeed)
    {
        pixels = new NiPixelData(uiWidth, uiHeight, NiPixelLayout::RGBA32, 1);
        Fill(uiSeed);
        texture = UITexture::CreateFromPixels(pixels);
    }
    void Fill(uint32_t uiSeed)
    {
        for (uint32_t y = 0; y < pixels->GetHeight(); ++y)
            for (uint32_t x = 0; x < pixels->GetWidth(); ++x) {
                const uint32_t uiTexel = uiSeed + y * pixels->GetWidth() + x;
                std::memcpy(pixels->PixelAt(x, y), &uiTexel, sizeof(uiTexel));
            }
    }
    NiTexture* Get() const { return texture->GetTexture(); }

    ObjectRef<NiPixelData> pixels;
    ObjectRef<UITexture> texture;
};

uint32_t TexelAt(const NiPixelData& kPixels, uint32_t x, uint32_t y)
{
    uint32_t uiTexel = 0;
    std::memcpy(&uiTexel, kPixels.PixelAt(x, y), sizeof(uiTexel));
    return uiTexel;
}

const NiPixelData& AtlasPixels(const ScreenQuadAtlas& kAtlas)
{
    return *static_cast<const NiSourceTexture*>(kAtlas.GetTexture())->GetSourcePixelData();
}

// Whether the atlas holds the texture where the placement says, with the
// texels wrapping around in a border of one texel.
::testing::AssertionResult HoldsWithBorder(const ScreenQuadAtlas& kAtlas, const ScreenQuadAtlas::Placement& kPlace,
                                           const NiPixelData& kSource)
{
    const auto iWidth = static_cast<int>(kSource.GetWidth());
    const auto iHeight = static_cast<int>(kSource.GetHeight());
    constexpr float fSize = ScreenQuadAtlas::kSize;
    if (kPlace.scaleU * fSize != static_cast<float>(iWidth) || kPlace.scaleV * fSize != static_cast<float>(iHeight))
        return ::testing::AssertionFailure() << "scale " << kPlace.scaleU << ", " << kPlace.scaleV;
    const auto iLeft = static_cast<int>(kPlace.offsetU * fSize);
    const auto iTop = static_cast<int>(kPlace.offsetV * fSize);
    for (int y = -1; y <= iHeight; ++y)
        for (int x = -1; x <= iWidth; ++x) {
            const uint32_t uiWant = TexelAt(kSource, static_cast<uint32_t>((x + iWidth) % iWidth),
                                            static_cast<uint32_t>((y + iHeight) % iHeight));
            const uint32_t uiHave =
                TexelAt(AtlasPixels(kAtlas), static_cast<uint32_t>(iLeft + x), static_cast<uint32_t>(iTop + y));
            if (uiHave != uiWant)
                return ::testing::AssertionFailure() << "texel " << x << ", " << y << ": " << uiHave << " not " << uiWant;
        }
    return ::testing::AssertionSuccess();
}

// Where the texture lies once copied in: at the frame after it was first
// looked up.
const ScreenQuadAtlas::Placement* CopiedIn(ScreenQuadAtlas& kAtlas, NiTexture* pkTexture)
{
    if (kAtlas.Find(pkTexture))
        ADD_FAILURE() << "in the atlas before a frame went";
    kAtlas.BeginFrame();
    return kAtlas.Find(pkTexture);
}

}  // namespace

// Textures of several sizes lie apart, each with its texels and a border
// that reads as the texture wrapping around; a second look finds the same
// place.
TEST(ScreenQuadAtlas, TexturesLieApartWithWrappingBorders)
{
    ScreenQuadAtlas kAtlas;
    EXPECT_EQ(kAtlas.GetTexture(), nullptr);
    std::vector<NumberedTexture> kTextures;
    kTextures.emplace_back(16, 16, 1000);
    kTextures.emplace_back(4, 8, 2000);
    kTextures.emplace_back(256, 2, 3000);
    kTextures.emplace_back(1, 1, 4000);
    for (const NumberedTexture& kTexture : kTextures)
        EXPECT_EQ(kAtlas.Find(kTexture.Get()), nullptr) << "copied in at the next frame";
    kAtlas.BeginFrame();
    ASSERT_NE(kAtlas.GetTexture(), nullptr);
    const uint32_t uiRevision = AtlasPixels(kAtlas).GetRevisionID();
    std::vector<ScreenQuadAtlas::Placement> kPlaces;
    for (const NumberedTexture& kTexture : kTextures) {
        const ScreenQuadAtlas::Placement* pkPlace = kAtlas.Find(kTexture.Get());
        ASSERT_NE(pkPlace, nullptr);
        kPlaces.push_back(*pkPlace);
    }
    kAtlas.BeginFrame();
    EXPECT_EQ(AtlasPixels(kAtlas).GetRevisionID(), uiRevision) << "copied again with nothing changed";
    for (size_t i = 0; i < kTextures.size(); ++i) {
        EXPECT_TRUE(HoldsWithBorder(kAtlas, kPlaces[i], *kTextures[i].pixels)) << "texture " << i;
        const ScreenQuadAtlas::Placement* pkAgain = kAtlas.Find(kTextures[i].Get());
        ASSERT_NE(pkAgain, nullptr);
        EXPECT_EQ(pkAgain->offsetU, kPlaces[i].offsetU);
        EXPECT_EQ(pkAgain->offsetV, kPlaces[i].offsetV);
    }
}

// Textures the atlas cannot hold as the renderer would draw them stay out.
TEST(ScreenQuadAtlas, WhatCannotBeHeldStaysOut)
{
    ScreenQuadAtlas kAtlas;
    EXPECT_EQ(kAtlas.Find(nullptr), nullptr);
    NumberedTexture kWide(ScreenQuadAtlas::kMaxSide * 2, 4, 0);
    NumberedTexture kTall(4, ScreenQuadAtlas::kMaxSide * 2, 0);
    NumberedTexture kUneven(12, 16, 0);
    EXPECT_EQ(kAtlas.Find(kWide.Get()), nullptr);
    EXPECT_EQ(kAtlas.Find(kTall.Get()), nullptr);
    EXPECT_EQ(kAtlas.Find(kUneven.Get()), nullptr) << "a side not a power of two, which the renderer replaces";
    kAtlas.BeginFrame();
    for (const NumberedTexture* pkOut : {&kWide, &kTall, &kUneven})
        EXPECT_EQ(kAtlas.Find(pkOut->Get()), nullptr);
    struct Case {
        const char* name;
        const NiPixelLayout& layout;
    };
    const Case kCases[] = {
        {"compressed", NiPixelLayout::DXT1},
        {"16-bit colour", NiPixelLayout::RGBA16_1555},
        {"bump map", NiPixelLayout::BUMP16},
    };
    for (const Case& kCase : kCases) {
        ObjectRef<UITexture> spTexture = UITexture::CreateFromPixels(new NiPixelData(16, 16, kCase.layout, 1));
        ASSERT_TRUE(spTexture) << kCase.name;
        EXPECT_EQ(kAtlas.Find(spTexture->GetTexture()), nullptr) << kCase.name;
        kAtlas.BeginFrame();
        EXPECT_EQ(kAtlas.Find(spTexture->GetTexture()), nullptr) << kCase.name;
    }
    // A texture with neither pixels nor an image file to read.
    ObjectRef<NiSourceTexture> spEmpty = new NiSourceTexture;
    EXPECT_EQ(kAtlas.Find(spEmpty), nullptr);
}

// A texture whose pixels change is copied again; one changing more often
// than the atlas allows is left out.
TEST(ScreenQuadAtlas, ChangedPixelsAreCopiedAgainUntilTooFrequent)
{
    ScreenQuadAtlas kAtlas;
    NumberedTexture kTexture(8, 8, 100);
    ASSERT_NE(CopiedIn(kAtlas, kTexture.Get()), nullptr);
    for (uint32_t uiChange = 1; uiChange <= ScreenQuadAtlas::kMaxChanges; ++uiChange) {
        kTexture.Fill(100 + 1000 * uiChange);
        kTexture.pixels->MarkAsChanged();
        const ScreenQuadAtlas::Placement* pkPlace = CopiedIn(kAtlas, kTexture.Get());
        ASSERT_NE(pkPlace, nullptr) << "change " << uiChange;
        EXPECT_TRUE(HoldsWithBorder(kAtlas, *pkPlace, *kTexture.pixels)) << "change " << uiChange;
    }
    kTexture.pixels->MarkAsChanged();
    EXPECT_EQ(kAtlas.Find(kTexture.Get()), nullptr);
    kAtlas.BeginFrame();
    EXPECT_EQ(kAtlas.Find(kTexture.Get()), nullptr) << "changed too often";

    // Changes far apart are copied however many there are.
    NumberedTexture kSeldom(8, 8, 100);
    ASSERT_NE(CopiedIn(kAtlas, kSeldom.Get()), nullptr);
    for (uint32_t uiChange = 1; uiChange <= 3 * ScreenQuadAtlas::kMaxChanges; ++uiChange) {
        for (uint32_t uiFrame = 0; uiFrame < ScreenQuadAtlas::kChangeWindow / 4; ++uiFrame)
            kAtlas.BeginFrame();
        kSeldom.Fill(100 + 1000 * uiChange);
        kSeldom.pixels->MarkAsChanged();
        const ScreenQuadAtlas::Placement* pkPlace = CopiedIn(kAtlas, kSeldom.Get());
        ASSERT_NE(pkPlace, nullptr) << "change " << uiChange;
        EXPECT_TRUE(HoldsWithBorder(kAtlas, *pkPlace, *kSeldom.pixels)) << "change " << uiChange;
    }
}

// Palette textures are copied as the colours their indices name, through
// the image converter.
TEST(ScreenQuadAtlas, PaletteTexturesAreCopiedAsColours)
{
    const CurrentImageConverter kConverter;
    ObjectRef<NiPixelData> spIndices = new NiPixelData(4, 2, NiPixelLayout::PALALPHA8, 1);
    ObjectRef<NiPixelData> spColours = new NiPixelData(4, 2, NiPixelLayout::RGBA32, 1);
    std::vector<NiPalette::Entry> kEntries(256, NiPalette::Entry{0, 0, 0, 0});
    for (uint32_t i = 0; i < 8; ++i) {
        const auto ucIndex = static_cast<uint8_t>(7 * i + 3);
        *spIndices->PixelAt(i % 4, i / 4) = ucIndex;
        const NiPalette::Entry kEntry{static_cast<uint8_t>(10 * i), static_cast<uint8_t>(20 * i),
                                      static_cast<uint8_t>(30 * i), static_cast<uint8_t>(255 - i)};
        kEntries[ucIndex] = kEntry;
        uint8_t* pucColour = spColours->PixelAt(i % 4, i / 4);
        pucColour[0] = kEntry.m_ucRed;
        pucColour[1] = kEntry.m_ucGreen;
        pucColour[2] = kEntry.m_ucBlue;
        pucColour[3] = kEntry.m_ucAlpha;
    }
    spIndices->SetPalette(new NiPalette(true, 256, kEntries.data()));
    ObjectRef<UITexture> spTexture = UITexture::CreateFromPixels(spIndices);
    ScreenQuadAtlas kAtlas;
    const ScreenQuadAtlas::Placement* pkPlace = CopiedIn(kAtlas, spTexture->GetTexture());
    ASSERT_NE(pkPlace, nullptr);
    EXPECT_TRUE(HoldsWithBorder(kAtlas, *pkPlace, *spColours));
}

// Without room a texture stays out, until a texture nothing else holds any
// more is forgotten and the rest are laid out anew.
TEST(ScreenQuadAtlas, ForgottenTexturesMakeRoom)
{
    ScreenQuadAtlas kAtlas;
    constexpr uint32_t kSide = ScreenQuadAtlas::kMaxSide;
    constexpr uint32_t kFit = (ScreenQuadAtlas::kSize / (kSide + 2)) * (ScreenQuadAtlas::kSize / (kSide + 2));
    std::vector<std::unique_ptr<NumberedTexture>> kTextures;
    for (uint32_t i = 0; i < kFit; ++i) {
        kTextures.push_back(std::make_unique<NumberedTexture>(kSide, kSide, i * 100000));
        ASSERT_NE(CopiedIn(kAtlas, kTextures.back()->Get()), nullptr) << "texture " << i;
    }
    NumberedTexture kLate(kSide, kSide, 7777777);
    EXPECT_EQ(kAtlas.Find(kLate.Get()), nullptr);
    kAtlas.BeginFrame();
    EXPECT_EQ(kAtlas.Find(kLate.Get()), nullptr) << "no room";

    kTextures.erase(kTextures.begin());
    kAtlas.BeginFrame();
    const ScreenQuadAtlas::Placement* pkLate = CopiedIn(kAtlas, kLate.Get());
    ASSERT_NE(pkLate, nullptr);
    EXPECT_TRUE(HoldsWithBorder(kAtlas, *pkLate, *kLate.pixels));
    for (auto& spTexture : kTextures)
        EXPECT_EQ(kAtlas.Find(spTexture->Get()), nullptr) << "laid out anew, copied in at the next frame";
    kAtlas.BeginFrame();
    for (size_t i = 0; i < kTextures.size(); ++i) {
        const ScreenQuadAtlas::Placement* pkPlace = kAtlas.Find(kTextures[i]->Get());
        ASSERT_NE(pkPlace, nullptr) << "texture " << i;
        EXPECT_TRUE(HoldsWithBorder(kAtlas, *pkPlace, *kTextures[i]->pixels)) << "texture " << i;
    }
}

// The client loads its textures with the precache switch off, which leaves a
// texture's renderer data to its first draw. The atlas still keeps its texels
// in the layout the renderer keeps them in, so that neither its first draw
// nor any copy afterwards has the renderer convert the whole atlas.
class ScreenQuadAtlasDrawn : public OverlayFixture {
protected:
    CurrentImageConverter m_kConverter;
};

TEST_F(ScreenQuadAtlasDrawn, KeepsItsTexelsInTheRenderersLayoutWhileTexturesLoadUnprepared)
{
    const bool bPrecache = NiSourceTexture::GetPrecache();
    NiSourceTexture::SetPrecache(false);
    ScreenQuadAtlas kAtlas;
    NumberedTexture kTexture(16, 16, 1000);
    const ScreenQuadAtlas::Placement* pkPlace = CopiedIn(kAtlas, kTexture.Get());
    NiSourceTexture::SetPrecache(bPrecache);
    ASSERT_NE(pkPlace, nullptr);
    auto* pkAtlasTexture = static_cast<NiSourceTexture*>(kAtlas.GetTexture());
    if (!pkAtlasTexture->GetRendererData())
        ASSERT_TRUE(pkAtlasTexture->MakeRendererData());
    const NiPixelLayout* pkDrawn = pkAtlasTexture->GetRendererData()->GetPixelLayout();
    ASSERT_NE(pkDrawn, nullptr);
    EXPECT_TRUE(AtlasPixels(kAtlas).GetPixelLayout().Matches(*pkDrawn));
}

// A texture whose pixels change is copied in again into the device texture
// the atlas already has, which then takes only its rectangle with the
// border: a texel written into the device texture alone, outside that
// rectangle, stays, and every other holds what a whole copy would.
TEST_F(ScreenQuadAtlasDrawn, AChangedTextureUpdatesOnlyItsRectangle)
{
    ScreenQuadAtlas kAtlas;
    NumberedTexture kFirst(32, 16, 1000);
    NumberedTexture kSecond(16, 16, 5000);
    kAtlas.Find(kFirst.Get());
    ASSERT_NE(CopiedIn(kAtlas, kSecond.Get()), nullptr);
    ASSERT_NE(kAtlas.Find(kFirst.Get()), nullptr);
    bool bCreated = false, bMipmapped = false;
    NiDX9TextureManager* pkManager = m_spRenderer->GetTextureManager();
    auto* pkDrawn = static_cast<IDirect3DTexture9*>(
        pkManager->PrepareTextureForRendering(kAtlas.GetTexture(), bCreated, bMipmapped));
    ASSERT_NE(pkDrawn, nullptr);
    constexpr uint32_t kLast = ScreenQuadAtlas::kSize - 1;
    constexpr uint32_t kMarker = 0x5A5A5A5A;
    D3DLOCKED_RECT kLocked{};
    const RECT kLastTexel{kLast, kLast, kLast + 1, kLast + 1};
    ASSERT_EQ(pkDrawn->LockRect(0, &kLocked, &kLastTexel, D3DLOCK_READONLY), D3D_OK);
    std::memcpy(kLocked.pBits, &kMarker, sizeof(kMarker));
    pkDrawn->UnlockRect(0);

    kSecond.Fill(9000);
    kSecond.pixels->MarkAsChanged();
    EXPECT_EQ(kAtlas.Find(kSecond.Get()), nullptr) << "copied in again at the next frame";
    const ScreenQuadAtlas::Placement* pkPlace = CopiedIn(kAtlas, kSecond.Get());
    ASSERT_NE(pkPlace, nullptr);
    EXPECT_EQ(pkManager->PrepareTextureForRendering(kAtlas.GetTexture(), bCreated, bMipmapped), pkDrawn)
        << "the same device texture";

    const NiPixelData& kPixels = AtlasPixels(kAtlas);
    ASSERT_EQ(pkDrawn->LockRect(0, &kLocked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* pucDrawn = static_cast<const uint8_t*>(kLocked.pBits);
    uint32_t uiHeld = 0;
    std::memcpy(&uiHeld, pucDrawn + size_t{kLast} * kLocked.Pitch + kLast * 4, sizeof(uiHeld));
    EXPECT_EQ(uiHeld, kMarker) << "outside the rectangle, not copied again";
    size_t uiRowsDiffering = 0;
    for (uint32_t y = 0; y < kLast; ++y)
        uiRowsDiffering +=
            std::memcmp(pucDrawn + size_t{y} * kLocked.Pitch, kPixels.PixelAt(0, y), ScreenQuadAtlas::kSize * 4) != 0;
    pkDrawn->UnlockRect(0);
    EXPECT_EQ(uiRowsDiffering, 0u);
}
