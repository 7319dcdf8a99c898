/*
 * Checks replacement pixels, source, rendered and cube textures, the list of live objects, and
 * thumbnails. Several tests change global state, namely the precache switch, the error layout or
 * the current image loader, and put it back so later tests see what they expect. A fake renderer
 * stands in for the device and can be told to refuse. Textures are made from solid images or from
 * files written to a folder, then streamed out and back and compared with their source.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_texture_palette.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_live_list.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_source_cube_map.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_thumbnail.h"
#include "tests/engine/render/fake_renderer.h"
#include "tests/engine/render/image_fixture.h"
#include "tests/engine/render/nif_fixture.h"

namespace {

using L = NiPixelLayout;

// Gives all pixels one color, so expected thumbnail values can be worked out by hand. Passing 0
// for uiLevels asks for a chain of levels, which the thumbnail test needs to reach a 128 x 128
// one.
ObjectRef<NiPixelData> SolidImage(uint32_t uiWidth, uint32_t uiHeight, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                                  uint32_t uiLevels = 1)
{
    ObjectRef<NiPixelData> spData = new NiPixelData(uiWidth, uiHeight, L::RGBA32, uiLevels);
    // RGBA32 takes four bytes per pixel, so each step of 4 is one pixel.
    for (uint32_t i = 0; i < spData->GetTotalSizeInBytes(); i += 4) {
        uint8_t* p = spData->GetPixels() + i;
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
    return spData;
}

// Switches precaching for one test and back.
class PrecacheSwitch {
public:
    explicit PrecacheSwitch(bool bOn) : m_bWas(NiSourceTexture::GetPrecache()) { NiSourceTexture::SetPrecache(bOn); }
    ~PrecacheSwitch() { NiSourceTexture::SetPrecache(m_bWas); }

private:
    // The value found on entry is kept, so nested or repeated switches each restore what they met.
    bool m_bWas;
};

// The 8 x 8 replacement image is probed at four corners of its 4 x 4 quarters: (0, 0) and (7, 7)
// must share one color, (4, 0) and (0, 4) the other. Equal colors in a case mean a plain image.
TEST(Texture, ReplacementPixelsByKind)
{
    struct Case {
        uint32_t uiKind;
        uint8_t aucFirst[4];
        uint8_t aucSecond[4];
    };
    const Case akCases[] = {
        {0x80000000u, {255, 0, 255, 255}, {255, 0, 255, 255}},
        {0x80000001u, {0, 0, 255, 255}, {255, 255, 0, 255}},
        {0x80000004u, {255, 0, 0, 255}, {255, 255, 0, 255}},
        {0x80000006u, {0, 255, 255, 255}, {0, 255, 255, 255}},
    };
    for (const Case& kCase : akCases) {
        NiPixelData* pkData = NiTexture::GetErrorPixels(kCase.uiKind);
        ASSERT_NE(pkData, nullptr);
        EXPECT_EQ(pkData->GetWidth(), 8u);
        // Asking again gives the same object, so callers share the image and do not get one of
        // their own.
        EXPECT_EQ(NiTexture::GetErrorPixels(kCase.uiKind), pkData);
        EXPECT_EQ(0, std::memcmp(pkData->PixelAt(0, 0), kCase.aucFirst, 4));
        EXPECT_EQ(0, std::memcmp(pkData->PixelAt(7, 7), kCase.aucFirst, 4));
        EXPECT_EQ(0, std::memcmp(pkData->PixelAt(4, 0), kCase.aucSecond, 4));
        EXPECT_EQ(0, std::memcmp(pkData->PixelAt(0, 4), kCase.aucSecond, 4));
    }
    // Kinds without a replacement image give null, so a caller has to check the result.
    EXPECT_EQ(NiTexture::GetErrorPixels(0x80000007u), nullptr);
    EXPECT_EQ(NiTexture::GetErrorPixels(3), nullptr);

    // The masks give 5, 6 and 5 bits. Full red is then 0xF800, stored low byte first as 00 F8.
    NiTexture::SetErrorLayout(L(0xF800, 0x07E0, 0x001F, 0, 16));
    NiPixelData* pkData = NiTexture::GetErrorPixels(0x80000004u);
    EXPECT_EQ(pkData->GetBytesPerPixel(), 2u);
    EXPECT_EQ(pkData->PixelAt(0, 0)[0], 0x00);
    EXPECT_EQ(pkData->PixelAt(0, 0)[1], 0xF8);
    // The layout is shared by all textures, so leaving it at 16 bits would change the results of
    // later tests.
    NiTexture::SetErrorLayout(L::RGBA32);
}

TEST(SourceTexture, CreationFollowsThePrecacheSwitchAndTheRenderer)
{
    {
        // The inner block ends this switch before the next one begins. While precaching is off, a
        // missing file goes unnoticed: the texture keeps its name and reports width 0.
        PrecacheSwitch kOff(false);
        ObjectRef<NiSourceTexture> spTexture = NiSourceTexture::CreateFromFile("missing\\file.tga", {});
        ASSERT_TRUE(spTexture);
        EXPECT_STREQ(spTexture->GetFileName(), "missing\\file.tga");
        EXPECT_STREQ(spTexture->GetPlatformFileName(), "missing\\file.tga");
        EXPECT_EQ(spTexture->GetWidth(), 0u);
    }
    PrecacheSwitch kOn(true);
    ObjectRef<FakeRenderer> spRenderer = new FakeRenderer;
    // With precaching on, a renderer that refuses makes creation return null, from a file name and
    // from pixels alike.
    spRenderer->m_bSucceed = false;
    EXPECT_FALSE(NiSourceTexture::CreateFromFile("missing.tga", {}));
    EXPECT_FALSE(NiSourceTexture::CreateFromPixels(SolidImage(4, 4, 1, 2, 3, 4), {}));
    spRenderer->m_bSucceed = true;
    ObjectRef<NiSourceTexture> spTexture = NiSourceTexture::CreateFromPixels(SolidImage(4, 2, 1, 2, 3, 4), {});
    ASSERT_TRUE(spTexture);
    // The two refused attempts count as well as the one that worked.
    EXPECT_EQ(spRenderer->m_uiPrecaches, 3u);
    // Renderer data report the device size.
    EXPECT_EQ(spTexture->GetWidth(), 64u);
    // Without renderer data the size comes from the source pixels again, 4 x 2.
    spTexture->SetRendererData(nullptr);
    EXPECT_EQ(spTexture->GetWidth(), 4u);
    EXPECT_EQ(spTexture->GetHeight(), 2u);
}

TEST(SourceTexture, LiveTexturesAreFoundByNameIgnoringCase)
{
    PrecacheSwitch kOff(false);
    ObjectRef<NiSourceTexture> spA = NiSourceTexture::CreateFromFile("Textures\\Stone.dds", {});
    ObjectRef<NiSourceTexture> spB = NiSourceTexture::CreateFromFile("textures\\stone.DDS", {});
    EXPECT_EQ(NiSourceTexture::FindLiveTexture("TEXTURES\\STONE.DDS", nullptr), spA.Get());
    // The second argument is where the search goes on from, so passing the first match finds the
    // next texture of the same name.
    EXPECT_EQ(NiSourceTexture::FindLiveTexture("TEXTURES\\STONE.DDS", spA), spB.Get());
    EXPECT_EQ(NiSourceTexture::FindLiveTexture("other.dds", nullptr), nullptr);
    // Dropping the last reference takes the texture off the live list, and the next search finds
    // the second one.
    spA = nullptr;
    EXPECT_EQ(NiSourceTexture::FindLiveTexture("TEXTURES\\STONE.DDS", nullptr), spB.Get());
}

// A class of its own, so its list holds only what the test makes.
class Listed : public NiLiveList<Listed> {};

std::vector<const Listed*> ListedNow()
{
    // The lock is held for the whole walk so that no object can link or unlink itself between two
    // steps. The pointers returned outlive the lock and are good just while the test keeps the
    // objects.
    std::lock_guard<std::recursive_mutex> kGuard(Listed::ListLock());
    std::vector<const Listed*> kItems;
    for (Listed* pkItem = Listed::GetListHead(); pkItem; pkItem = pkItem->GetListNext())
        kItems.push_back(pkItem);
    return kItems;
}

// Removes the first, middle and last of three objects in turn, since each case mends different
// links in the list.
TEST(LiveList, ObjectsStayInTheOrderMadeWhicheverLeaves)
{
    for (size_t uiLeaving = 0; uiLeaving < 3; ++uiLeaving) {
        SCOPED_TRACE(uiLeaving);
        std::unique_ptr<Listed> apkItems[3];
        for (std::unique_ptr<Listed>& pkItem : apkItems)
            pkItem = std::make_unique<Listed>();
        EXPECT_EQ(ListedNow(), (std::vector<const Listed*>{apkItems[0].get(), apkItems[1].get(), apkItems[2].get()}));

        apkItems[uiLeaving].reset();
        std::vector<const Listed*> kExpected;
        for (const std::unique_ptr<Listed>& pkItem : apkItems)
            if (pkItem)
                kExpected.push_back(pkItem.get());
        EXPECT_EQ(ListedNow(), kExpected);

        // Adding after the removal checks the tail as well. When the third object has left, the
        // new one must follow the second.
        Listed kLast;
        kExpected.push_back(&kLast);
        EXPECT_EQ(ListedNow(), kExpected);
    }
    // Each pass destroys its objects at the end of the loop body, so nothing may remain linked.
    EXPECT_TRUE(ListedNow().empty());
}

TEST(SourceTexture, StreamRoundTrips)
{
    PrecacheSwitch kOff(false);
    // The three preferences differ, so a mix-up of their order in the stream would show.
    ObjectRef<NiSourceTexture> spInternal = NiSourceTexture::CreateFromPixels(SolidImage(2, 2, 9, 8, 7, 6), {2, 1, 0});
    spInternal->SetStatic(false);
    ObjectRef<NiObject> spRead = RoundTrip(spInternal);
    ASSERT_TRUE(spRead);
    EXPECT_TRUE(spRead->Matches(spInternal));
    auto* pkRead = static_cast<NiSourceTexture*>(spRead.Get());
    ASSERT_TRUE(pkRead->GetSourcePixelData());
    EXPECT_EQ(pkRead->GetPrefs(), (NiTexturePrefs{2, 1, 0}));
    EXPECT_FALSE(pkRead->GetStatic());

    // The file does not exist, so what comes back can rest on the name and preferences alone.
    ObjectRef<NiSourceTexture> spExternal = NiSourceTexture::CreateFromFile("no\\such\\image.tga", {1, 0, 2});
    spRead = RoundTrip(spExternal);
    ASSERT_TRUE(spRead);
    EXPECT_TRUE(spRead->Matches(spExternal));
    EXPECT_STREQ(static_cast<NiSourceTexture*>(spRead.Get())->GetFileName(), "no\\such\\image.tga");
}

TEST(SourceTexture, LoadsSharingAPaletteShareTheTexture)
{
    PrecacheSwitch kOff(false);
    ImageFolder kFolder;
    ASSERT_TRUE(kFolder.Convert("-size 4x4 xc:red shared.tga"));
    std::string kPath = kFolder.Path("shared.tga");
    ObjectRef<NiSourceTexture> spTexture = NiSourceTexture::CreateFromFile(kPath.c_str(), {});
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    {
        // The stream goes out of scope once the buffer is filled; the buffer belongs to the test
        // until the delete[] below.
        NiObjectStream kOut;
        kOut.InsertTopObject(spTexture);
        ASSERT_TRUE(kOut.SaveBuffer(pcData, uiSize));
    }
    ObjectRef<NiTexturePalette> spPalette = new NiTexturePalette(false);
    ObjectRef<NiObject> aspLoaded[2];
    for (ObjectRef<NiObject>& spLoaded : aspLoaded) {
        NiObjectStream kIn;
        // Both loads use separate streams but one palette, set before loading. That is what lets
        // the second load return the first one's texture and not a new object.
        kIn.SetTexturePalette(spPalette);
        ASSERT_TRUE(kIn.LoadBuffer(pcData, uiSize));
        // Taking a reference here keeps the object alive when the stream is destroyed at the end
        // of the pass.
        spLoaded = kIn.GetTopObject(0);
    }
    delete[] pcData;
    ASSERT_TRUE(aspLoaded[0]);
    EXPECT_EQ(aspLoaded[0].Get(), aspLoaded[1].Get());
    EXPECT_STREQ(static_cast<NiSourceTexture*>(aspLoaded[0].Get())->GetPlatformFileName(), kPath.c_str());

    // Thumbnails load the pixels on demand.
    auto* pkLoaded = static_cast<NiSourceTexture*>(aspLoaded[0].Get());
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    // Holding a reference keeps the old loader alive while the converter takes its place. It is
    // put back before the ASSERT below, which would otherwise leave the test with the converter
    // still installed.
    ObjectRef<NiImageLoader> spOld = NiImageLoader::Current();
    NiImageLoader::SetCurrent(spConverter);
    NiTextureThumbnail* pkThumbnail = pkLoaded->RefreshThumbnail();
    NiImageLoader::SetCurrent(spOld);
    ASSERT_NE(pkThumbnail, nullptr);
    EXPECT_EQ(pkThumbnail->GetWidth(), 4u);
    // Pure red in 5-6-5 bits: 31 << 11 = 0xF800.
    EXPECT_EQ(pkThumbnail->GetPixel(0, 0), 0xF800);
    EXPECT_TRUE(pkLoaded->GetSourcePixelData());
}

TEST(RenderedTexture, SidesMustBePowersOfTwo)
{
    ObjectRef<FakeRenderer> spRenderer = new FakeRenderer;
    // The sides may differ as long as each is a power of two; the calls below refuse 0, 300 and a
    // null renderer.
    ObjectRef<NiRenderedTexture> spTexture = NiRenderedTexture::Create(512, 256, spRenderer, {});
    ASSERT_TRUE(spTexture);
    EXPECT_EQ(spTexture->GetWidth(), 512u);
    EXPECT_EQ(spTexture->GetHeight(), 256u);
    EXPECT_EQ(spTexture->RefreshThumbnail(), nullptr);
    EXPECT_FALSE(NiRenderedTexture::Create(0, 256, spRenderer, {}));
    EXPECT_FALSE(NiRenderedTexture::Create(300, 256, spRenderer, {}));
    EXPECT_FALSE(NiRenderedTexture::Create(256, 256, nullptr, {}));
    // The three refused calls have added nothing to the renderer's count.
    EXPECT_EQ(spRenderer->m_uiRenderedTextures, 1u);
    spRenderer->m_bSucceed = false;
    EXPECT_FALSE(NiRenderedTexture::Create(256, 256, spRenderer, {}));
}

TEST(SourceCubeMap, FacesStreamAndExternalFacesLoad)
{
    PrecacheSwitch kOff(false);
    ObjectRef<NiSourceCubeMap> spCube = NiSourceCubeMap::Create();
    for (uint32_t i = 0; i < NiSourceCubeMap::kFaces; ++i) {
        spCube->SetFaceFileName(i, ("face" + std::to_string(i) + ".tga").c_str());
        // The red value is the face number, which keeps the six images apart.
        spCube->SetFacePixelData(i, SolidImage(2, 2, uint8_t(i), 0, 0, 255));
    }
    ObjectRef<NiObject> spRead = RoundTrip(spCube);
    ASSERT_TRUE(spRead);
    EXPECT_TRUE(spRead->Matches(spCube));
    // For a cube map, the plain file name is that of face 0.
    EXPECT_STREQ(static_cast<NiSourceCubeMap*>(spRead.Get())->GetFileName(), "face0.tga");

    ImageFolder kFolder;
    ObjectRef<NiSourceCubeMap> spExternal = NiSourceCubeMap::Create();
    for (uint32_t i = 0; i < NiSourceCubeMap::kFaces; ++i) {
        const std::string kName = std::string("f").append(std::to_string(i)).append(".tga");
        // Each face gets its own gray, so face 3 is gray30. The truecolor type keeps the file from
        // being stored as a grayscale image.
        ASSERT_TRUE(kFolder.Convert("-size 2x2 xc:gray" + std::to_string(10 * i) + " -type truecolor " + kName));
        spExternal->SetFaceFileName(i, kFolder.Path(kName).c_str());
    }
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    ObjectRef<NiImageLoader> spOld = NiImageLoader::Current();
    // The converter must be in place before the round trip, because the faces' files are read
    // while the stream loads.
    NiImageLoader::SetCurrent(spConverter);
    spRead = RoundTrip(spExternal);
    NiImageLoader::SetCurrent(spOld);
    ASSERT_TRUE(spRead);
    auto* pkCube = static_cast<NiSourceCubeMap*>(spRead.Get());
    for (uint32_t i = 0; i < NiSourceCubeMap::kFaces; ++i)
        EXPECT_TRUE(pkCube->GetFacePixelData(i)) << "face " << i;
    // The load ends with the last face as the current one.
    EXPECT_EQ(pkCube->GetCurrentFace(), 5u);
}

TEST(TextureThumbnail, SizesCellsAndAlphaKinds)
{
    // A 256 x 256 chain uses its 128 x 128 level in cells of 4 x 4.
    ObjectRef<NiPixelData> spChain = SolidImage(256, 256, 255, 0, 0, 255, 0);
    // 128 / 4 = 32 thumbnail pixels a side.
    NiTextureThumbnail kLarge(spChain);
    EXPECT_EQ(kLarge.GetWidth(), 32u);
    EXPECT_EQ(kLarge.GetHeight(), 32u);
    EXPECT_EQ(kLarge.GetAlphaKind(), 0u);
    // A uniform full red: the largest cell red and a mean red of 1.
    EXPECT_EQ(kLarge.GetPixel(31, 31), 0xF800);
    EXPECT_FLOAT_EQ(kLarge.GetMeanColor()[0], 1.0f);
    EXPECT_FLOAT_EQ(kLarge.GetMaxColor()[0], 1.0f);
    EXPECT_FLOAT_EQ(kLarge.GetMinColor()[1], 0.0f);

    // An image this small keeps its own size and is not stretched to 32.
    NiTextureThumbnail kSmall(SolidImage(16, 8, 0, 0, 0, 255));
    EXPECT_EQ(kSmall.GetWidth(), 16u);
    EXPECT_EQ(kSmall.GetHeight(), 8u);
    EXPECT_FLOAT_EQ(kSmall.GetWidthF(), 16.0f);

    struct Case {
        uint8_t ucCellAlpha;
        uint32_t uiKind;
        uint16_t usPixel;
    };
    // White with differing alpha shows the pixel format chosen. Alpha 0 leaves 15 color bits and a
    // clear alpha bit, 0xFFFE. Alpha 128 gives four bits per channel with 128 >> 4 = 8 in the
    // lowest, 0xFFF8. Alpha 250 counts as opaque and gives 0xFFFF.
    const Case akCases[] = {
        {0, NiTextureThumbnail::ALPHA_BINARY, 0xFFFE},
        {128, NiTextureThumbnail::ALPHA_GRADED, 0xFFF8},
        {250, NiTextureThumbnail::ALPHA_NONE, 0xFFFF},
    };
    for (const Case& kCase : akCases) {
        ObjectRef<NiPixelData> spImage = SolidImage(4, 4, 255, 255, 255, 255);
        // A single pixel that is not opaque decides the alpha kind of the whole thumbnail.
        spImage->PixelAt(1, 1)[3] = kCase.ucCellAlpha;
        NiTextureThumbnail kThumbnail(spImage);
        EXPECT_EQ(kThumbnail.GetAlphaKind(), kCase.uiKind) << int(kCase.ucCellAlpha);
        EXPECT_EQ(kThumbnail.GetPixel(1, 1), kCase.usPixel) << int(kCase.ucCellAlpha);
    }

    // The description words of 32-bit pixels over 8-bit ones: a quarter of
    // the bytes a 32-bit level needs, so no summary and no read past them.
    for (uint32_t uiSide : {4u, 64u, 256u}) {
        NiPixelLayout kNarrow;
        const NiPixelLayout& kRgba = NiPixelLayout::RGBA32;
        const uint32_t auiMasks[4] = {kRgba.GetMask(0), kRgba.GetMask(1), kRgba.GetMask(2), kRgba.GetMask(3)};
        kNarrow.SetStored(kRgba.GetKind(), auiMasks, 8, kRgba.GetDesc1(), kRgba.GetDesc2(), 0);
        ObjectRef<NiPixelData> spNarrow = new NiPixelData(uiSide, uiSide, kNarrow);
        // The layouts match although their pixel sizes differ, so a match alone does not prove
        // there are enough bytes. At 4 x 4 the image holds 16 bytes where 32-bit pixels need 64.
        ASSERT_TRUE(spNarrow->GetPixelLayout().Matches(kRgba));
        // White bytes would give a thumbnail unlike the gray default, so a summary made from them
        // could not pass unnoticed.
        std::memset(spNarrow->GetPixels(), 0xFF, spNarrow->GetTotalSizeInBytes());
        NiTextureThumbnail kNarrowThumbnail(spNarrow);
        EXPECT_EQ(kNarrowThumbnail.GetWidth(), 1u) << uiSide;
        EXPECT_EQ(kNarrowThumbnail.GetPixel(0, 0), 0x8410) << uiSide;
    }

    // Without an image the thumbnail is one middle gray pixel: 16, 32 and 16 in 5-6-5 bits make
    // 0x8410, with a mean of 0.5.
    NiTextureThumbnail kDefault(nullptr);
    EXPECT_EQ(kDefault.GetWidth(), 1u);
    EXPECT_EQ(kDefault.GetPixel(0, 0), 0x8410);
    EXPECT_FLOAT_EQ(kDefault.GetMeanColor()[0], 0.5f);
    ObjectRef<NiObject> spCopy = kDefault.Copy();
    EXPECT_EQ(static_cast<NiTextureThumbnail*>(spCopy.Get())->GetPixel(0, 0), 0x8410);
}

}  // namespace
