// Byte fixtures of old files: the fields older versions store or lack.
#include <gtest/gtest.h>

#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/engine/render/nif_fixture.h"

namespace {

// The link value the fixtures write where an object refers to nothing.
constexpr uint32_t kNull = 0xFFFFFFFF;

// Returns null both when the load fails and when the stream does not hold exactly one top object,
// so callers need a single check. The returned reference keeps the object alive after the local
// stream is gone.
ObjectRef<NiObject> LoadBytes(const NifBytes& kBytes)
{
    NiObjectStream kStream;
    if (!kStream.LoadBuffer(kBytes.Data(), kBytes.Size()) || kStream.GetTopCount() != 1)
        return nullptr;
    return kStream.GetTopObject(0);
}

TEST(OldFiles, SourceTextureLayoutChoicesMoved)
{
    struct Case {
        uint32_t uiVersion;
        uint32_t uiStored;
        int32_t iLoaded;
    };
    // The same stored number changes meaning with the version: 5 loads as PREF_PAL4 from
    // 0x0303000B but as the default from 0x05000000, while 4 goes from the default to
    // PREF_BUMPMAP.
    const Case akCases[] = {
        {0x0303000B, 4, NiTexturePrefs::PREF_LAYOUT_DEFAULT},
        {0x0303000B, 5, NiTexturePrefs::PREF_PAL4},
        {0x05000000, 5, NiTexturePrefs::PREF_LAYOUT_DEFAULT},
        {0x05000000, 4, NiTexturePrefs::PREF_BUMPMAP},
    };
    // The precache flag is shared by the class, so its value is kept here and put back after the
    // loop.
    bool bPrecache = NiSourceTexture::GetPrecache();
    NiSourceTexture::SetPrecache(false);
    for (const Case& kCase : akCases) {
        NifBytes kBytes;
        kBytes.Header(kCase.uiVersion).U32(1).Str("NiSourceTexture").Str("t").U32(kNull).U32(kNull);
        kBytes.U8(1).Str("none\\such.tga").U32(kCase.uiStored).U32(1).U32(2).U8(0);
        // The closing pair announces one top object, at index 0, which LoadBytes insists on.
        kBytes.U32(1).U32(0);
        ObjectRef<NiObject> spLoaded = LoadBytes(kBytes);
        ASSERT_TRUE(spLoaded) << std::hex << kCase.uiVersion;
        auto* pkTexture = static_cast<NiSourceTexture*>(spLoaded.Get());
        EXPECT_EQ(pkTexture->GetPrefs().m_ePixelLayout, kCase.iLoaded) << std::hex << kCase.uiVersion;
        EXPECT_STREQ(pkTexture->GetFileName(), "none\\such.tga");
        EXPECT_FALSE(pkTexture->GetStatic());
    }
    NiSourceTexture::SetPrecache(bPrecache);
}

TEST(OldFiles, TexturingPropertyWithoutABumpSlot)
{
    // Six maps of a 3.3.0.12 file, only the sixth present: it lands at
    // index 6 as a decal, and slot 5 stays empty.
    NifBytes kBytes;
    kBytes.Header(0x0303000C).U32(1).Str("NiTexturingProperty").Str("p").U32(kNull).U32(kNull).U16(0);
    kBytes.U32(2).U32(6);
    for (int i = 0; i < 5; ++i)
        kBytes.U32(0);
    // The present map has an empty texture link, and its two signed shorts are 4 and 0xFFB5, which
    // is 65461 - 65536 = -75. The last short must be consumed too, or the closing words would be
    // read from the wrong place.
    kBytes.U32(1).U32(kNull).U32(1).U32(2).U32(3).U16(4).U16(0xFFB5).U16(0xBEEF);
    kBytes.U32(1).U32(0);
    ObjectRef<NiObject> spLoaded = LoadBytes(kBytes);
    ASSERT_TRUE(spLoaded);
    auto* pkProperty = static_cast<NiTexturingProperty*>(spLoaded.Get());
    EXPECT_EQ(pkProperty->GetMap(5), nullptr);
    NiTextureSlot* pkDecal = pkProperty->GetDecalMap(0);
    ASSERT_NE(pkDecal, nullptr);
    EXPECT_EQ(pkProperty->GetDecalMapCount(), 1u);
    EXPECT_TRUE(pkProperty->IsMultiTexture());
    EXPECT_EQ(pkDecal->m_eClamp, 1u);
    EXPECT_EQ(pkDecal->m_uiTexCoord, 3u);
    EXPECT_EQ(pkDecal->m_sL, 4);
    EXPECT_EQ(pkDecal->m_sK, -75);
}

}  // namespace
