/*
 * Builds texturing properties in memory and checks their map slots, texture transforms, streaming,
 * copying, comparison and text dump. PixelTexture supplies small textures made from pixels, and
 * FullProperty combines four of them with a base transform, a bump map, a decal and a shader map,
 * so the stream, copy and viewer tests start from the same filled property. The stream tests go
 * through SaveToBytes and LoadFromBytes, and one edits the saved bytes in between. Where textures
 * are created, the precache setting shared by NiSourceTexture is turned off and put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/support/object_stream_bytes.h"
#include "tests/engine/render/nif_fixture.h"

namespace {

// Fills a 2 x 2 RGB image with one byte value, so textures made with different values differ in
// their pixels alone. The raw pointer goes straight into a slot or property; nothing here deletes
// it.
NiTexture* PixelTexture(uint8_t ucValue)
{
    ObjectRef<NiPixelData> spData = new NiPixelData(2, 2, NiPixelLayout::RGB24, 1);
    std::fill_n(spData->GetPixels(), spData->GetTotalSizeInBytes(), ucValue);
    // The setting belongs to the class, not to one texture. It is remembered and restored, since
    // leaving it off would change how later tests in the same program create textures.
    bool bPrecache = NiSourceTexture::GetPrecache();
    NiSourceTexture::SetPrecache(false);
    NiSourceTexture* pkTexture = NiSourceTexture::CreateFromPixels(spData, {});
    NiSourceTexture::SetPrecache(bPrecache);
    return pkTexture;
}

TEST(TexturingProperty, DefaultHasSevenEmptySlots)
{
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty;
    EXPECT_EQ(spProperty->GetMapCount(), 7u);
    EXPECT_EQ(spProperty->GetApplyMode(), 2u);
    EXPECT_FALSE(spProperty->IsMultiTexture());
    EXPECT_EQ(spProperty->GetMap(3), nullptr);
    // An index past the seven slots gives null, the same answer as an empty slot.
    EXPECT_EQ(spProperty->GetMap(40), nullptr);
    EXPECT_EQ(spProperty->GetShaderMapCount(), 0u);

    // The body ends with apply mode 2, count 7, seven empty flags and no
    // shader maps; the top-object list follows.
    std::string kBytes = SaveToBytes(spProperty);
    // Numbers are four bytes, low byte first, and the flags one byte each: 4 + 4 + 7 + 4 bytes for
    // the property, then 8 for the list, 27 in total. Comparing from the end keeps whatever is
    // written earlier out of the test.
    const unsigned char aucTail[] = {2, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(kBytes.size(), sizeof(aucTail));
    EXPECT_EQ(0, std::memcmp(kBytes.data() + kBytes.size() - sizeof(aucTail), aucTail, sizeof(aucTail)));
}

TEST(TexturingProperty, MapsDecalsAndTheMultiTextureFlag)
{
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty;
    // Storing any map raises the flag; removing one recounts the maps above
    // the base.
    spProperty->SetBaseTexture(PixelTexture(1));
    EXPECT_TRUE(spProperty->IsMultiTexture());
    spProperty->SetDecalMap(0, new NiTextureSlot(PixelTexture(2), 0));
    EXPECT_EQ(spProperty->GetDecalMapCount(), 1u);
    EXPECT_TRUE(spProperty->IsMultiTexture());
    // Decals follow the six fixed maps, so decal 0 is map 6 and decal 3 is map 9. Storing decal 3
    // therefore grows the list from 7 to 10 entries. The decal count is 2, not 4, because the
    // empty maps 7 and 8 in between are not counted.
    spProperty->SetDecalMap(3, new NiTextureSlot(PixelTexture(3), 1));
    EXPECT_EQ(spProperty->GetMapCount(), 10u);
    EXPECT_EQ(spProperty->GetDecalMapCount(), 2u);
    spProperty->SetDecalMap(3, nullptr);
    spProperty->SetDecalMap(0, nullptr);
    EXPECT_EQ(spProperty->GetDecalMapCount(), 0u);
    // The base texture is still set here, yet the flag is down: the recount after a removal leaves
    // the base out.
    EXPECT_FALSE(spProperty->IsMultiTexture());
    // A slot without a texture is enough to raise the flag; what counts is that the slot exists.
    spProperty->SetMap2(new NiTextureSlot);
    EXPECT_TRUE(spProperty->IsMultiTexture());
    spProperty->SetMap2(nullptr);
    EXPECT_FALSE(spProperty->IsMultiTexture());
    spProperty->SetBaseClampMode(NiTextureSlot::CLAMP_S_CLAMP_T);
    spProperty->SetBaseFilterMode(NiTextureSlot::FILTER_TRILERP);
    // Compared with plain numbers, so a change to the enumerators' values fails here.
    EXPECT_EQ(spProperty->GetBaseMap()->m_eClamp, 0u);
    EXPECT_EQ(spProperty->GetBaseMap()->m_eFilter, 2u);
}

TEST(TexturingProperty, FileNameConstructorMakesABilinearBaseMap)
{
    bool bPrecache = NiSourceTexture::GetPrecache();
    // Held off while the constructor runs, because it is the constructor that creates the texture.
    // The test writes no stone.dds; it checks the name the texture keeps.
    NiSourceTexture::SetPrecache(false);
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty("stone.dds");
    NiSourceTexture::SetPrecache(bPrecache);
    NiTextureSlot* pkBase = spProperty->GetBaseMap();
    ASSERT_NE(pkBase, nullptr);
    EXPECT_EQ(pkBase->m_eFilter, NiTextureSlot::FILTER_BILERP);
    EXPECT_EQ(pkBase->m_eClamp, NiTextureSlot::WRAP_S_WRAP_T);
    auto* pkTexture = NiDynamicCast<NiSourceTexture>(pkBase->GetTexture());
    ASSERT_NE(pkTexture, nullptr);
    EXPECT_STREQ(pkTexture->GetFileName(), "stone.dds");
}

// The six expected entries are the matrix's first two rows, with the translation in entries 2 and
// 5. Method 0 scales, then rotates about the centre. Method 1 negates the u translation, rotates
// the other way and scales last. For the third case entry 2 is 0.5 + 0.878 * (0.1 - 0.5) - 0.479 *
// (0.2 - 0.5) = 0.293; for the fourth it is 0.5 + 2 * (0.878 * (-0.1 - 0.5) + 0.479 * (0.2 - 0.5))
// = -0.841.
TEST(TexturingProperty, TransformMatrices)
{
    struct Case {
        uint32_t uiMethod;
        float fRotate;
        NiPoint2 kTranslate, kScale, kCenter;
        float afExpected[6];
    };
    const float s = std::sin(0.5f), c = std::cos(0.5f);
    const Case akCases[] = {
        {0, 0.0f, {0.25f, 0.0f}, {1, 1}, {0.5f, 0.5f}, {1, 0, 0.25f, 0, 1, 0}},
        {1, 0.0f, {0.25f, 0.0f}, {1, 1}, {0.5f, 0.5f}, {1, 0, -0.25f, 0, 1, 0}},
        {0, 0.5f, {0.1f, 0.2f}, {2, 3}, {0.5f, 0.5f},
         {c * 2, -s * 3, 0.5f + c * (0.1f - 0.5f) - s * (0.2f - 0.5f), s * 2, c * 3,
          0.5f + s * (0.1f - 0.5f) + c * (0.2f - 0.5f)}},
        {1, 0.5f, {0.1f, 0.2f}, {2, 3}, {0.5f, 0.5f},
         {c * 2, s * 2, 0.5f + 2 * (c * (-0.1f - 0.5f) + s * (0.2f - 0.5f)), -s * 3, c * 3,
          0.5f + 3 * (c * (0.2f - 0.5f) - s * (-0.1f - 0.5f))}},
    };
    for (const Case& kCase : akCases) {
        NiTextureTransform kTransform(kCase.kTranslate, kCase.fRotate, kCase.kScale, kCase.kCenter, kCase.uiMethod);
        // The constructor leaves a finished matrix; it is the setters that mark it stale, and
        // GetMatrix that brings it up to date.
        EXPECT_FALSE(kTransform.IsMatrixStale());
        const float* pfMatrix = kTransform.GetMatrix();
        for (unsigned i = 0; i < 6; ++i)
            EXPECT_NEAR(pfMatrix[i], kCase.afExpected[i], 1e-6f) << "method " << kCase.uiMethod << " entry " << i;
        EXPECT_EQ(pfMatrix[8], 1.0f);
    }
    NiTextureTransform kTransform;
    kTransform.SetTranslate({0.25f, 0.0f});
    EXPECT_TRUE(kTransform.IsMatrixStale());
    EXPECT_FLOAT_EQ(kTransform.GetMatrix()[2], 0.25f);
    // An unknown method leaves the matrix as it was.
    kTransform.SetMethod(7);
    kTransform.SetTranslate({0.75f, 0.0f});
    EXPECT_FLOAT_EQ(kTransform.GetMatrix()[2], 0.25f);
    // GetMatrix clears the stale mark even when the method computes nothing, so the entry stays
    // 0.25 although the translation is now 0.75.
    EXPECT_FALSE(kTransform.IsMatrixStale());
}

// Uses values away from the defaults and a different pixel value per texture, so that a field lost
// or swapped in a stream or copy shows up in Matches.
ObjectRef<NiTexturingProperty> FullProperty()
{
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty;
    spProperty->SetApplyMode(NiTexturingProperty::APPLY_DECAL);
    spProperty->SetBaseMap(new NiTextureSlot(PixelTexture(1), 0, 1, 2,
                                             new NiTextureTransform({0.25f, 0}, 0.5f, {2, 2}, {0.5f, 0.5f}, 1)));
    auto* pkBump = new NiBumpMapSlot;
    pkBump->SetTexture(PixelTexture(2));
    pkBump->m_fLumaScale = 3.0f;
    pkBump->m_fBumpMat01 = -0.25f;
    spProperty->SetBumpMap(pkBump);
    // Decal 1 is map 7, which leaves map 6 empty: a gap in the list has to survive saving and
    // copying too.
    spProperty->SetDecalMap(1, new NiTextureSlot(PixelTexture(3), 2));
    auto* pkShader = new NiShaderMapSlot;
    pkShader->m_uiID = 42;
    pkShader->SetTexture(PixelTexture(4));
    spProperty->AddShaderMap(pkShader);
    return spProperty;
}

TEST(TexturingProperty, StreamCopyAndEquality)
{
    ObjectRef<NiTexturingProperty> spProperty = FullProperty();
    ObjectRef<NiObject> spRead = LoadFromBytes(SaveToBytes(spProperty));
    ASSERT_TRUE(spRead);
    EXPECT_TRUE(spRead->Matches(spProperty));
    auto* pkRead = static_cast<NiTexturingProperty*>(spRead.Get());
    EXPECT_EQ(pkRead->GetDecalMapCount(), 1u);
    EXPECT_TRUE(pkRead->IsMultiTexture());
    ASSERT_NE(pkRead->GetBumpMap(), nullptr);
    EXPECT_FLOAT_EQ(pkRead->GetBumpMap()->m_fLumaScale, 3.0f);
    ASSERT_EQ(pkRead->GetShaderMapCount(), 1u);
    EXPECT_EQ(pkRead->GetShaderMap(0)->m_uiID, 42u);
    ASSERT_TRUE(pkRead->GetBaseMap()->m_pkTransform);
    EXPECT_FLOAT_EQ(pkRead->GetBaseMap()->m_pkTransform->GetRotate(), 0.5f);

    ObjectRef<NiObject> spCopy = spProperty->Copy();
    EXPECT_TRUE(spCopy->Matches(spProperty));
    auto* pkCopy = static_cast<NiTexturingProperty*>(spCopy.Get());
    // A copy shares the texture object but has a transform of its own, so editing the copy's
    // transform leaves the source alone.
    EXPECT_EQ(pkCopy->GetBaseMap()->GetTexture(), spProperty->GetBaseMap()->GetTexture());
    EXPECT_NE(pkCopy->GetBaseMap()->m_pkTransform.get(), spProperty->GetBaseMap()->m_pkTransform.get());

    struct Change {
        const char* pcName;
        void (*pfnChange)(NiTexturingProperty&);
    };
    // Each change touches one field, in the property itself, a slot, a transform or a texture. The
    // last swaps pixel value 3 for 9 in a texture of the same size and layout, so the comparison
    // must reach the pixel bytes.
    const Change akChanges[] = {
        {"apply mode", [](NiTexturingProperty& k) { k.SetApplyMode(0); }},
        {"clamp", [](NiTexturingProperty& k) { k.GetBaseMap()->m_eClamp = 3; }},
        {"transform", [](NiTexturingProperty& k) { k.GetBaseMap()->m_pkTransform.reset(); }},
        {"bump matrix", [](NiTexturingProperty& k) { k.GetBumpMap()->m_fBumpMat11 = 9.0f; }},
        {"shader id", [](NiTexturingProperty& k) { k.GetShaderMap(0)->m_uiID = 1; }},
        {"decal removed", [](NiTexturingProperty& k) { k.SetDecalMap(1, nullptr); }},
        {"texture pixels", [](NiTexturingProperty& k) { k.GetMap(7)->SetTexture(PixelTexture(9)); }},
    };
    for (const Change& kChange : akChanges) {
        // A fresh copy per change keeps the changes apart. It also shows that slots are not
        // shared: a change made through a shared slot would alter both properties and they would
        // still match.
        ObjectRef<NiObject> spChanged = spProperty->Copy();
        kChange.pfnChange(*static_cast<NiTexturingProperty*>(spChanged.Get()));
        EXPECT_FALSE(spChanged->Matches(spProperty)) << kChange.pcName;
    }
}

TEST(TexturingProperty, TransformFlagOtherThanOneMeansNone)
{
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty;
    spProperty->SetBaseMap(new NiTextureSlot(nullptr, 0, 3, 0,
                                             new NiTextureTransform({0.125f, 0}, 0, {1, 1}, {0.5f, 0.5f}, 0)));
    std::string kBytes = SaveToBytes(spProperty);
    // The flag byte 1 stands just before the transform's first float.
    const unsigned char aucEighth[] = {0x00, 0x00, 0x00, 0x3E};
    auto kAt = std::search(kBytes.begin(), kBytes.end(), std::begin(aucEighth), std::end(aucEighth),
                           [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
    ASSERT_NE(kAt, kBytes.end());
    // Confirms that the search stopped at the transform and not at the same four bytes elsewhere,
    // before the file is edited.
    ASSERT_EQ(*(kAt - 1), 1);
    *(kAt - 1) = 2;
    // Removes the transform's body: two floats of translation, one of rotation, two of scale, the
    // method number and two floats of centre, 8 * 4 = 32 bytes. The reader must take flag 2 as "no
    // transform" and go on with what follows; had it read a transform, it would run into other
    // data.
    kBytes.erase(kAt, kAt + 32);
    ObjectRef<NiObject> spRead = LoadFromBytes(kBytes);
    ASSERT_TRUE(spRead);
    NiTextureSlot* pkBase = static_cast<NiTexturingProperty*>(spRead.Get())->GetBaseMap();
    ASSERT_NE(pkBase, nullptr);
    EXPECT_FALSE(pkBase->m_pkTransform);
}

TEST(TexturingProperty, ViewerStrings)
{
    ObjectRef<NiTexturingProperty> spProperty = FullProperty();
    NiTextList kTexts;
    spProperty->Describe(kTexts);
    std::vector<std::string> kLines;
    for (uint32_t i = 0; i < kTexts.GetSize(); ++i)
        if (kTexts.GetAt(i))
            kLines.emplace_back(kTexts.GetAt(i));
    // The list's strings are freed here, which is why the lines were copied into std::string
    // first.
    NiFreeTextList(kTexts);
    for (const char* pcLine : {"--- NiTexturingProperty ---", "MultiTexture Decal Map = 0", "MultiTexture Bump Map = 5",
                               "MultiTexture Decal Map = 7", "Shader Map = 0", "m_uiID = 42", "m_fLumaScale = 3"}) {
        // Matches the start of a line, so text after the value is allowed. The numbers 5 and 7 are
        // map indices: the bump map, and decal 1.
        bool bFound = std::any_of(kLines.begin(), kLines.end(),
                                  [&](const std::string& k) { return k.rfind(pcLine, 0) == 0; });
        EXPECT_TRUE(bFound) << pcLine;
    }
}

}  // namespace
