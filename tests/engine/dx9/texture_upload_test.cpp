/*
 * Drives texture creation and update in the DX9 renderer and compares the results with the source
 * pixels. Tests build source textures or cube maps with the fixture's helpers and have the
 * renderer make device textures for them. They then check the recorded device calls, the
 * properties of the texture data, or the bytes read back through a lock. The call log is shared by
 * a whole test, so it is cleared just before a step whose calls are to be counted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/dx9/texture/ni_dx9_texture_data.h"
#include "engine/dx9/texture/ni_dx9_texture_manager.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_source_cube_map.h"
#include "engine/render/texture/ni_source_texture.h"
#include "platform/d3d9/resources/texture.h"
#include "tests/engine/dx9/dx9_recording_renderer_fixture.h"

namespace {

// Fixture whose test bodies start with a live renderer and an empty call log. The helpers make
// source images with known bytes, so a test can tell which image, row or face reached the device.
class TextureUploadTest : public RecordingRendererTest {
protected:
    void SetUp() override
    {
        m_kARGB.SetColorMasks(0xFF0000, 0xFF00, 0xFF, 0xFF000000, 32);
        RecordingRendererTest::SetUp();
        ASSERT_NE(Create({}), nullptr) << NiDX9Renderer::GetLastError();
        // Creating the renderer may log device calls of its own; dropping them here lets a test
        // match its own calls exactly.
        m_kLog.Clear();
    }
    void TearDown() override
    {
        // Both limits are static and outlive the test that sets them. The level test ends with a
        // maximum of 128, which would shrink larger textures of later tests if it were left in
        // place. Zero stands for no skipping and no maximum.
        NiDX9TextureData::SetMipmapSkipLevel(0);
        NiDX9TextureData::SetMaxTextureSize(0);
        RecordingRendererTest::TearDown();
    }
    // A texture of the layout's pixels numbered byte by byte.
    ObjectRef<NiSourceTexture> MakeTexture(uint32_t uiWidth, uint32_t uiHeight, const NiPixelLayout& kLayout,
                                           uint32_t uiLevels, NiTexturePrefs kPrefs = {})
    {
        auto* pkPixels = new NiPixelData(uiWidth, uiHeight, kLayout, uiLevels);
        // The step 7 is odd, so the byte values repeat only after 256 bytes. An 8 by 8 image of
        // 32-bit pixels is exactly 256 bytes long and holds no value twice, so a shifted or
        // swapped row shows up in a comparison.
        for (uint32_t i = 0; i < pkPixels->GetTotalSizeInBytes(); ++i)
            pkPixels->GetPixels()[i] = static_cast<uint8_t>(i * 7 + 1);
        // The precache flag is static. It is off for this one creation and is then set to true,
        // whatever it was before.
        NiSourceTexture::SetPrecache(false);
        ObjectRef<NiSourceTexture> spTexture = NiSourceTexture::CreateFromPixels(pkPixels, kPrefs);
        NiSourceTexture::SetPrecache(true);
        return spTexture;
    }
    // Takes the path through the texture manager and returns the renderer data found on the
    // texture afterwards. The result is null if there is none or if it is of another type, so
    // callers check it before use. The two output flags are required by the call but not examined.
    NiDX9TextureData* Prepare(NiTexture* pkTexture)
    {
        bool bCreated = false, bMipmapped = false;
        m_spRenderer->GetTextureManager()->PrepareTextureForRendering(pkTexture, bCreated, bMipmapped);
        return dynamic_cast<NiDX9TextureData*>(pkTexture->GetRendererData());
    }

    // Pixels of one value throughout.
    static NiPixelData* Filled(uint32_t uiWidth, uint32_t uiHeight, const NiPixelLayout& kLayout, uint8_t ucValue)
    {
        // Returns a new object that the caller must hand on; the cube map tests give it straight
        // to a face. One byte repeated gives the same pixel whatever the channel order, for
        // example 0x10101010 for 0x10 in a 32-bit layout.
        auto* pkPixels = new NiPixelData(uiWidth, uiHeight, kLayout, 1);
        std::memset(pkPixels->GetPixels(), ucValue, pkPixels->GetTotalSizeInBytes());
        return pkPixels;
    }
    // The first byte of each row of level 0 of a cube face all hold the value.
    static bool FaceHolds(IDirect3DCubeTexture9* pkCube, uint32_t uiFace, uint8_t ucValue)
    {
        // A face that cannot be locked answers false, just like one with other contents. The row
        // count comes from the device texture itself, so the check covers the height the cube
        // really has.
        D3DLOCKED_RECT kLocked{};
        D3DSURFACE_DESC kDesc{};
        pkCube->GetLevelDesc(0, &kDesc);
        if (pkCube->LockRect(static_cast<D3DCUBEMAP_FACES>(uiFace), 0, &kLocked, nullptr, D3DLOCK_READONLY) != D3D_OK)
            return false;
        bool bHolds = true;
        // Rows start Pitch bytes apart, which may be more than the width of their pixels. The
        // result is gathered instead of returned early, so the unlock below is reached after every
        // successful lock.
        for (uint32_t y = 0; y < kDesc.Height; ++y)
            bHolds = bHolds && static_cast<uint8_t*>(kLocked.pBits)[size_t(y) * kLocked.Pitch] == ucValue;
        pkCube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(uiFace), 0);
        return bHolds;
    }

    NiPixelLayout m_kARGB;
};

// Runs a table of layouts and preferences through Prepare and checks two things for each: the
// device format chosen, and that the pixels were copied without conversion.
TEST_F(TextureUploadTest, EveryFormatIsUploadedByteForByte)
{
    struct Case {
        const char* m_pcName;
        NiPixelLayout m_kLayout;
        NiTexturePrefs m_kPrefs;
        D3DFORMAT m_eFormat;
    };
    NiPixelLayout k565, k1555, k4444, kX888;
    // The masks are red, green, blue and alpha, followed by the bits per pixel. 0xF800, 0x7E0 and
    // 0x1F cover 5, 6 and 5 bits, which is R5G6B5. An alpha mask of 0 means the layout has no
    // alpha.
    k565.SetColorMasks(0xF800, 0x7E0, 0x1F, 0, 16);
    k1555.SetColorMasks(0x7C00, 0x3E0, 0x1F, 0x8000, 16);
    k4444.SetColorMasks(0xF00, 0xF0, 0xF, 0xF000, 16);
    kX888.SetColorMasks(0xFF0000, 0xFF00, 0xFF, 0, 32);
    NiPixelLayout kX555;
    // Has the colour masks of k1555 but no alpha mask; that difference must lead to X1R5G5B5
    // instead of A1R5G5B5.
    kX555.SetColorMasks(0x7C00, 0x3E0, 0x1F, 0, 16);
    NiPixelLayout kBump, kBumpLuma16, kBumpLuma32;
    kBump.SetOffsetMasks(0xFF, 0xFF00, 0, 16);
    // The offset masks take 5, 5 and 6 bits, which matches the two signed offsets and the
    // luminance of L6V5U5.
    kBumpLuma16.SetOffsetMasks(0x1F, 0x3E0, 0xFC00, 16);
    kBumpLuma32.SetOffsetMasks(0xFF, 0xFF00, 0xFF0000, 32);
    NiTexturePrefs k16Bit;
    k16Bit.m_ePixelLayout = 1;
    NiTexturePrefs kCompressed;
    kCompressed.m_ePixelLayout = 3;
    NiTexturePrefs kBinary16 = k16Bit;
    // Goes with the one alpha bit, 0x8000, of the 1555 layout.
    kBinary16.m_eAlphaFormat = NiTexturePrefs::ALPHA_BINARY;
    NiPixelLayout kRGBA32;
    kRGBA32.SetColorMasks(0xFF0000, 0xFF00, 0xFF, 0xFF000000, 32);
    const Case akCases[] = {
        {"R5G6B5", k565, k16Bit, D3DFMT_R5G6B5},
        {"X1R5G5B5 when nothing wider takes it", kX555, {}, D3DFMT_X1R5G5B5},
        {"X8R8G8B8", kX888, {}, D3DFMT_X8R8G8B8},
        {"A8R8G8B8", kRGBA32, {}, D3DFMT_A8R8G8B8},
        {"A1R5G5B5", k1555, kBinary16, D3DFMT_A1R5G5B5},
        {"A4R4G4B4", k4444, k16Bit, D3DFMT_A4R4G4B4},
        {"DXT1", NiPixelLayout::DXT1, kCompressed, D3DFMT_DXT1},
        {"DXT3", NiPixelLayout::DXT3, kCompressed, D3DFMT_DXT3},
        {"DXT5", NiPixelLayout::DXT5, kCompressed, D3DFMT_DXT5},
        {"V8U8", kBump, {}, D3DFMT_V8U8},
        {"L6V5U5", kBumpLuma16, {}, D3DFMT_L6V5U5},
        {"X8L8V8U8", kBumpLuma32, {}, D3DFMT_X8L8V8U8},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        ObjectRef<NiSourceTexture> spTexture = MakeTexture(8, 8, kCase.m_kLayout, 1, kCase.m_kPrefs);
        NiDX9TextureData* pkData = Prepare(spTexture);
        ASSERT_NE(pkData, nullptr);
        ASSERT_TRUE(pkData->HasD3DTexture());
        EXPECT_EQ(pkData->GetD3DFormat(), kCase.m_eFormat);
        // The failure is already recorded above. Bytes in another format cannot be compared with
        // the source, so the case ends here and the remaining ones still run.
        if (pkData->GetD3DFormat() != kCase.m_eFormat)
            continue;
        // Same layout: the bytes arrive unchanged, row by row through the pitch.
        auto* pkD3D = static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture());
        D3DLOCKED_RECT kLocked{};
        ASSERT_EQ(pkD3D->LockRect(0, &kLocked, nullptr, D3DLOCK_READONLY), D3D_OK);
        NiPixelData* pkSource = spTexture->GetSourcePixelData();
        // Compressed formats store blocks of 4 by 4 pixels, so there are no pixel rows to step
        // through and the level is compared as a single run. For DXT1 at 8 by 8 that is four
        // blocks of 8 bytes, 32 in total. An uncompressed image is compared as 8 rows of 16 or 32
        // bytes.
        bool bCompressed = pkSource->IsCompressed();
        uint32_t uiRow = bCompressed ? pkSource->GetSizeInBytes(0) : 8 * pkSource->GetBytesPerPixel();
        uint32_t uiRows = bCompressed ? 1 : 8;
        for (uint32_t y = 0; y < uiRows; ++y)
            EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(kLocked.pBits) + size_t(y) * kLocked.Pitch,
                                  pkSource->GetPixels() + size_t(y) * uiRow, uiRow),
                      0)
                << "row " << y;
        pkD3D->UnlockRect(0);
    }
}

// Large mipmaps can be left out in two ways, by a fixed number of levels or by a maximum edge
// length. The arguments of the logged call show the size and level count that remain.
TEST_F(TextureUploadTest, LevelsAreDroppedBySkipLevelAndMaximumSize)
{
    struct Case {
        uint32_t m_uiWidth, m_uiHeight, m_uiLevels, m_uiSkip, m_uiMax;
        std::string m_kCreate;
    };
    // Skipping 2 of 9 levels turns 256 into 64 and leaves 7. Skipping 20 goes past the end of the
    // chain and stops at the last level, 1 by 1. A maximum of 128 drops two levels of the 512 by
    // 256 image, giving 128 by 64 with 8 of 10 levels. In the logged call, 21 is D3DFMT_A8R8G8B8
    // and the last 1 is the managed pool.
    const Case akCases[] = {
        {256, 256, 9, 2, 0, "CreateTexture(64, 64, 7, 0x0, 21, 1) = 0x00000000"},
        {256, 256, 9, 20, 0, "CreateTexture(1, 1, 1, 0x0, 21, 1) = 0x00000000"},
        {512, 256, 10, 0, 128, "CreateTexture(128, 64, 8, 0x0, 21, 1) = 0x00000000"},
    };
    NiTexturePrefs kMipmapped;
    kMipmapped.m_eMipMapped = NiTexturePrefs::MIPMAP_YES;
    for (const Case& kCase : akCases) {
        NiDX9TextureData::SetMipmapSkipLevel(kCase.m_uiSkip);
        NiDX9TextureData::SetMaxTextureSize(kCase.m_uiMax);
        // Cleared for each case, since the comparison below expects exactly one texture creation.
        m_kLog.Clear();
        ObjectRef<NiSourceTexture> spTexture =
            MakeTexture(kCase.m_uiWidth, kCase.m_uiHeight, m_kARGB, kCase.m_uiLevels, kMipmapped);
        ASSERT_NE(Prepare(spTexture), nullptr);
        EXPECT_EQ(Lines("CreateTexture"), std::vector<std::string>{kCase.m_kCreate});
    }
}

// Only the width, 300, is not a power of two; the height of 256 is. Prepare still gives usable
// data, but with another width and the renderer's default plain format.
TEST_F(TextureUploadTest, ANonPowerOfTwoImageIsReplaced)
{
    ObjectRef<NiSourceTexture> spTexture = MakeTexture(300, 256, m_kARGB, 1);
    NiDX9TextureData* pkData = Prepare(spTexture);
    ASSERT_NE(pkData, nullptr);
    EXPECT_NE(pkData->GetWidth(), 300u);
    EXPECT_EQ(pkData->GetFormatIndex(), m_spRenderer->GetDefaultFormatIndex(NiDX9Renderer::TEX_PLAIN));
    EXPECT_TRUE(pkData->HasD3DTexture()) << "the replacement image is drawn instead";
}

// Each face of a cube map lands in its own face; a face that is missing or
// does not match the first face shows a replacement, the others stay theirs.
TEST_F(TextureUploadTest, CubeMapFacesAreUploadedOrReplaced)
{
    NiPixelLayout k565;
    k565.SetColorMasks(0xF800, 0x7E0, 0x1F, 0, 16);
    // Describes one cube by the single face that departs from the rest. An odd width of 0 together
    // with a valid face index means that this face gets no image at all.
    struct Case {
        const char* m_pcName;
        int m_iOddFace;  // -1 for none
        uint32_t m_uiOddWidth, m_uiOddHeight;
        bool m_bOddLayout;
        // The first face's replacement differs in layout from the others: they are replaced too.
        bool m_bOthersKept;
    };
    const Case akCases[] = {
        {"six matching faces", -1, 0, 0, false, true},
        {"a smaller third face", 2, 4, 4, false, true},
        {"a missing fourth face", 3, 0, 0, false, true},
        {"a last face of another layout", 5, 8, 8, true, true},
        {"a first face that is not square", 0, 8, 4, false, false},
    };
    // Replacement images come in their own layout and are converted to the cube's.
    ObjectRef<NiImageLoader> spOld = NiImageLoader::Current();
    // The current loader is global. The old one is held in spOld while the converter takes its
    // place, so it can be put back after the last case.
    NiImageLoader::SetCurrent(new NiImageConverter);
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        ObjectRef<NiSourceCubeMap> spCube = NiSourceCubeMap::Create();
        for (uint32_t uiFace = 0; uiFace < NiSourceCubeMap::kFaces; ++uiFace) {
            const bool bOdd = int(uiFace) == kCase.m_iOddFace;
            // The faces get 0x10, 0x20 and so on up to 0x60, so an image that landed in the wrong
            // face would be noticed.
            const uint8_t ucValue = uint8_t(0x10 * (uiFace + 1));
            if (bOdd && kCase.m_uiOddWidth == 0)
                continue;
            spCube->SetFacePixelData(uiFace, bOdd ? Filled(kCase.m_uiOddWidth, kCase.m_uiOddHeight,
                                                            kCase.m_bOddLayout ? k565 : m_kARGB, ucValue)
                                                  : Filled(8, 8, m_kARGB, ucValue));
        }
        m_kLog.Clear();
        ASSERT_TRUE(m_spRenderer->CreateSourceCubeMapData(spCube));
        auto* pkData = dynamic_cast<NiDX9TextureData*>(spCube->GetRendererData());
        ASSERT_NE(pkData, nullptr);
        ASSERT_TRUE(pkData->HasD3DTexture());
        EXPECT_TRUE(pkData->IsCubeMap());
        ASSERT_EQ(Lines("CreateCubeTexture").size(), 1u);
        // A managed cube, A8R8G8B8 unless the first face's replacement chose the format.
        const std::string kFormat = kCase.m_bOthersKept ? "21" : std::to_string(pkData->GetD3DFormat());
        // The edge stays 8 even when the first face is 8 by 4. In that case the format is taken
        // from the data itself, because it depends on the replacement image.
        EXPECT_EQ(Lines("CreateCubeTexture")[0], "CreateCubeTexture(8, 1, 0x0, " + kFormat + ", 1) = 0x00000000");
        EXPECT_EQ(pkData->GetWidth(), 8u);
        auto* pkD3D = static_cast<IDirect3DCubeTexture9*>(pkData->GetD3DTexture());
        for (uint32_t uiFace = 0; uiFace < NiSourceCubeMap::kFaces; ++uiFace) {
            const bool bOdd = int(uiFace) == kCase.m_iOddFace;
            // An odd face must not show its own value. The smaller third face was filled with
            // 0x30, for instance, and that value must not appear in the cube. When the first face
            // is replaced, none of the six keeps its value.
            EXPECT_EQ(FaceHolds(pkD3D, uiFace, uint8_t(0x10 * (uiFace + 1))), !bOdd && kCase.m_bOthersKept)
                << "face " << uiFace;
        }
    }
    NiImageLoader::SetCurrent(spOld);
}

// Changes one face after the upload and checks that Update refreshes it within the existing cube.
TEST_F(TextureUploadTest, ACubeMapFaceThatChangesIsCopiedAgainAlone)
{
    ObjectRef<NiSourceCubeMap> spCube = NiSourceCubeMap::Create();
    for (uint32_t uiFace = 0; uiFace < NiSourceCubeMap::kFaces; ++uiFace)
        spCube->SetFacePixelData(uiFace, Filled(8, 8, m_kARGB, uint8_t(uiFace + 1)));
    ASSERT_TRUE(m_spRenderer->CreateSourceCubeMapData(spCube));
    auto* pkData = dynamic_cast<NiDX9TextureData*>(spCube->GetRendererData());
    ASSERT_NE(pkData, nullptr);
    NiPixelData* pkFace = spCube->GetFacePixelData(4);
    std::memset(pkFace->GetPixels(), 0x77, pkFace->GetTotalSizeInBytes());
    // The pixels were written directly through their pointer, so the change has to be announced
    // before Update is called.
    pkFace->MarkAsChanged();
    m_kLog.Clear();
    EXPECT_TRUE(pkData->Update());
    EXPECT_TRUE(Lines("CreateCubeTexture").empty()) << "the cube stays";
    auto* pkD3D = static_cast<IDirect3DCubeTexture9*>(pkData->GetD3DTexture());
    EXPECT_TRUE(FaceHolds(pkD3D, 4, 0x77));
    // Face 3 was filled with 3 + 1 and must still hold 4, which shows that the copy did not spill
    // into the neighbouring face.
    EXPECT_TRUE(FaceHolds(pkD3D, 3, 4));
}

// Pixels of a texture that changes them, marked changed within a rectangle,
// are copied into the device texture it has, that rectangle alone; a change
// marked anywhere, or of a texture that keeps its pixels still, makes the
// device texture anew. Either way it then holds the pixels byte for byte.
TEST_F(TextureUploadTest, PixelsChangedWithinARectangleAreCopiedInPlace)
{
    // The copy in place needs both conditions, a texture that is not static and a change marked
    // with a rectangle. The second and third cases each take one of them away.
    struct Case {
        const char* m_pcName;
        bool m_bStatic;
        bool m_bWholeMarked;
        bool m_bInPlace;
    };
    const Case kCases[] = {
        {"changing, rectangle", false, false, true},
        {"changing, anywhere", false, true, false},
        {"still, rectangle", true, false, false},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.m_pcName);
        ObjectRef<NiSourceTexture> spTexture = MakeTexture(16, 16, m_kARGB, 1);
        // Set before Prepare, so the first device texture is already made under this setting.
        spTexture->SetStatic(kCase.m_bStatic);
        NiDX9TextureData* pkData = Prepare(spTexture);
        ASSERT_NE(pkData, nullptr);
        // Held here, so that a texture made anew cannot take its address.
        const NiD3DRef<IDirect3DBaseTexture9> spFirst(pkData->GetD3DTexture());
        IDirect3DBaseTexture9* pkFirst = spFirst.Get();
        // Taken by the device, as a draw leaves it.
        ASSERT_NE(AsBaseTexture(pkFirst), nullptr);
        // With the earlier changes marked as taken, the dirty rectangle read below comes from
        // Update.
        AsBaseTexture(pkFirst)->MarkClean();
        NiPixelData* pkPixels = spTexture->GetSourcePixelData();
        // Left, top, right and bottom, with right and bottom excluded: 6 pixels, or 24 bytes, in
        // each of rows 5 and 6.
        const NiPixelData::Rect kRect{3, 5, 9, 7};
        for (uint32_t y = kRect.top; y < kRect.bottom; ++y)
            std::memset(pkPixels->PixelAt(kRect.left, y), 0xA5, (kRect.right - kRect.left) * 4);
        if (kCase.m_bWholeMarked)
            pkPixels->MarkAsChanged();
        else
            pkPixels->MarkAsChanged(kRect);
        m_kLog.Clear();
        ASSERT_TRUE(pkData->Update());
        EXPECT_EQ(Lines("CreateTexture").empty(), kCase.m_bInPlace);
        EXPECT_EQ(pkData->GetD3DTexture() == pkFirst, kCase.m_bInPlace);
        BaseTexture* pkHeld = AsBaseTexture(pkData->GetD3DTexture());
        ASSERT_NE(pkHeld, nullptr);
        if (kCase.m_bInPlace) {
            // The rectangle must be exactly the one marked; a larger one would mean that more than
            // the change was sent.
            ASSERT_NE(pkHeld->DirtyRect(), nullptr);
            const RECT& kDirty = *pkHeld->DirtyRect();
            EXPECT_EQ((std::vector<long>{kDirty.left, kDirty.top, kDirty.right, kDirty.bottom}),
                      (std::vector<long>{3, 5, 9, 7}));
        }
        auto* pkD3D = static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture());
        D3DLOCKED_RECT kLocked{};
        ASSERT_EQ(pkD3D->LockRect(0, &kLocked, nullptr, D3DLOCK_READONLY), D3D_OK);
        // The whole image is compared, 64 bytes a row, so pixels outside the rectangle must have
        // survived as well.
        for (uint32_t y = 0; y < 16; ++y)
            EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(kLocked.pBits) + size_t(y) * kLocked.Pitch,
                                  pkPixels->PixelAt(0, y), 16 * 4),
                      0)
                << "row " << y;
        pkD3D->UnlockRect(0);
    }
}

// A rendered cube map draws into the selected face; its faces share one
// depth surface, and a device reset makes it again as a cube map.
TEST_F(TextureUploadTest, ARenderedCubeMapHasATargetPerFace)
{
    ObjectRef<NiRenderedTexture> spTexture = NiRenderedTexture::Create(16, 16, m_spRenderer, NiTexturePrefs{});
    ASSERT_NE(spTexture, nullptr);
    // Detaches the renderer data left by the creation, so the cube map data made next belongs to a
    // texture without any.
    spTexture->SetRendererData(nullptr);
    m_kLog.Clear();
    ASSERT_TRUE(m_spRenderer->CreateRenderedCubeMapData(spTexture));
    EXPECT_EQ(Lines("CreateDepthStencilSurface").size(), 1u);
    ASSERT_EQ(Lines("CreateCubeTexture").size(), 1u);
    // Searching backwards from position 0 makes this a test of the prefix. It fixes the edge, the
    // single level and the render target usage 0x1, and leaves the format open.
    EXPECT_EQ(Lines("CreateCubeTexture")[0].rfind("CreateCubeTexture(16, 1, 0x1, ", 0), 0u);
    auto* pkData = dynamic_cast<NiDX9RenderedCubeMapData*>(spTexture->GetRendererData());
    ASSERT_NE(pkData, nullptr);
    // GetRenderTarget answers for the face currently selected, so this pointer is taken before the
    // selection moves.
    NiDX9RenderTarget* pkFirst = pkData->GetRenderTarget();
    pkData->SetCurrentFace(3);
    NiDX9RenderTarget* pkFourth = pkData->GetRenderTarget();
    ASSERT_NE(pkFirst, nullptr);
    ASSERT_NE(pkFourth, nullptr);
    EXPECT_NE(pkFirst->GetColorSurface(), pkFourth->GetColorSurface());
    EXPECT_EQ(pkFirst->GetDepthStencil(), pkFourth->GetDepthStencil());
    // Faces run from 0 to 5. An index of 6 is ignored and the earlier selection stays.
    pkData->SetCurrentFace(6);
    EXPECT_EQ(pkData->GetCurrentFace(), 3u);

    ASSERT_TRUE(m_spRenderer->ResetDevice());
    // Fetched again from the texture instead of using pkData, since the reset makes the data anew.
    auto* pkAfter = dynamic_cast<NiDX9TextureData*>(spTexture->GetRendererData());
    ASSERT_NE(pkAfter, nullptr);
    EXPECT_TRUE(pkAfter->IsCubeMap());
}

}  // namespace
