/*
 * Checks the extra-data classes by themselves and through the stream: matching, copying, saving,
 * loading and the conversions applied to older file versions. One helper builds a sample with
 * names and values set, and the round-trip and copy tests run over it. The version tests start
 * from hand-written bytes, with a TestLinkNode as object 0 and the extra data after it, load them
 * and look at what hangs on the node. Loaded objects are used through raw pointers, so the stream
 * that loaded them has to stay in scope until the last check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/extra/ni_binary_extra_data.h"
#include "engine/core/extra/ni_boolean_extra_data.h"
#include "engine/core/extra/ni_color_extra_data.h"
#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/extra/ni_integer_extra_data.h"
#include "engine/core/extra/ni_integers_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/extra/ni_strings_extra_data.h"
#include "engine/core/extra/ni_switch_string_extra_data.h"
#include "engine/core/extra/ni_text_key.h"
#include "engine/core/extra/ni_vector_extra_data.h"
#include "engine/core/extra/ni_vert_weights_extra_data.h"
#include "engine/core/stream/ni_memory_stream.h"
#include "engine/core/stream/ni_object_stream.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/engine/core/objects/test_link_node.h"

namespace {

// Stands for no object wherever a hand-written body has a link field. Zero cannot serve for this,
// since 0 is the link to the first object.
constexpr uint32_t kNull = NiObjectStream::kNullLink;

// Each object goes straight into an ObjectRef in the returned vector, so the caller owns the
// sample and deletes nothing by hand. Ordinary values are mixed with edge cases: a null text
// inside an array, the signed 32-bit maximum, a zero byte inside binary data and an array that was
// never filled. A kind added here is covered by the round-trip and copy tests at once.
std::vector<ObjectRef<NiExtraData>> EveryKind()
{
    std::vector<ObjectRef<NiExtraData>> kAll;
    kAll.emplace_back(new NiStringExtraData("text"));
    auto* pkStrings = new NiStringsExtraData;
    const char* apcTexts[3] = {"one", nullptr, "three"};
    pkStrings->SetArray(3, apcTexts);
    kAll.emplace_back(pkStrings);
    kAll.emplace_back(new NiIntegerExtraData(-42));
    kAll.emplace_back(new NiFloatExtraData(2.5f));
    auto* pkIntegers = new NiIntegersExtraData;
    int32_t aiValues[4] = {1, -2, 3, 0x7FFFFFFF};
    pkIntegers->SetArray(4, aiValues);
    kAll.emplace_back(pkIntegers);
    auto* pkFloats = new NiFloatsExtraData;
    float afValues[2] = {0.25f, -8.0f};
    pkFloats->SetArray(2, afValues);
    kAll.emplace_back(pkFloats);
    auto* pkColor = new NiColorExtraData;
    pkColor->SetValue(0.1f, 0.2f, 0.3f, 0.4f);
    kAll.emplace_back(pkColor);
    auto* pkVector = new NiVectorExtraData;
    pkVector->SetValue(1, 2, 3, 4);
    kAll.emplace_back(pkVector);
    kAll.emplace_back(new NiBooleanExtraData(true));
    auto* pkBinary = new NiBinaryExtraData;
    // The size is passed separately because the second byte is 0; a length measured as text would
    // give 1 instead of 5.
    pkBinary->SetData(5, "\x01\x00\xFF\x7F\x80");
    kAll.emplace_back(pkBinary);
    auto* pkSwitch = new NiSwitchStringExtraData;
    // Takes just the first two texts, so index 1 is in range and selects the null one. An index
    // past the texts would not survive Copy, which turns it into -1.
    pkSwitch->SetArray(2, apcTexts);
    pkSwitch->SetIndex(1);
    kAll.emplace_back(pkSwitch);
    kAll.emplace_back(new NiStringsExtraData);
    // Names run from item0 to item11, so an object that lands in the wrong slot is caught by the
    // name comparison.
    for (uint32_t i = 0; i < kAll.size(); ++i)
        kAll[i]->SetName(("item" + std::to_string(i)).c_str());
    return kAll;
}

TEST(ExtraData, EveryKindSavesLoadsAndMatches)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    for (auto& spExtra : EveryKind())
        ASSERT_TRUE(spNode->AddExtraData(spExtra));
    NiObjectStream kWriter;
    kWriter.InsertTopObject(spNode);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    ASSERT_TRUE(kWriter.SaveBuffer(pcData, uiSize));
    NiObjectStream kReader;
    ASSERT_TRUE(kReader.LoadBuffer(pcData, uiSize));
    // SaveBuffer hands over an array that the caller frees with delete[]. Freeing it before the
    // comparisons means the loaded objects must hold their own data.
    delete[] pcData;
    auto* pkLoaded = static_cast<TestLinkNode*>(kReader.GetTopObject(0));
    // Has to end the test on a mismatch, since the loop below indexes both nodes with the same i.
    ASSERT_EQ(pkLoaded->GetExtraDataCount(), spNode->GetExtraDataCount());
    for (uint32_t i = 0; i < spNode->GetExtraDataCount(); ++i) {
        EXPECT_TRUE(spNode->GetExtraDataAt(i)->Matches(pkLoaded->GetExtraDataAt(i)))
            << spNode->GetExtraDataAt(i)->GetClassName();
        // Names need their own check: Matches returns true for two integer extra data with equal
        // values and different names.
        EXPECT_STREQ(spNode->GetExtraDataAt(i)->GetName(), pkLoaded->GetExtraDataAt(i)->GetName());
    }
    EXPECT_TRUE(spNode->Matches(pkLoaded));
}

TEST(ExtraData, EveryKindCopiesToAnEqualSeparateObject)
{
    for (auto& spExtra : EveryKind()) {
        ObjectRef<NiObject> spCopy = spExtra->Copy();
        EXPECT_NE(spCopy.Get(), spExtra.Get()) << spExtra->GetClassName();
        EXPECT_TRUE(spExtra->Matches(spCopy)) << spExtra->GetClassName();
        EXPECT_STREQ(static_cast<NiExtraData*>(spCopy.Get())->GetName(), spExtra->GetName());
    }
}

TEST(ExtraData, ValuesDecideMatchesNotNames)
{
    ObjectRef<NiIntegerExtraData> spA = new NiIntegerExtraData(7);
    ObjectRef<NiIntegerExtraData> spB = new NiIntegerExtraData(7);
    spA->SetName("a");
    spB->SetName("b");
    EXPECT_TRUE(spA->Matches(spB));
    spB->SetValue(8);
    EXPECT_FALSE(spA->Matches(spB));
    // This kind differs from the integers above: two new objects that were given nothing but a
    // name are expected not to match.
    ObjectRef<NiVertWeightsExtraData> spC = new NiVertWeightsExtraData;
    ObjectRef<NiVertWeightsExtraData> spD = new NiVertWeightsExtraData;
    spC->SetName("c");
    spD->SetName("d");
    EXPECT_FALSE(spC->Matches(spD));
}

TEST(ExtraData, SwitchStringCopyDropsAnIndexOutsideItsTexts)
{
    ObjectRef<NiSwitchStringExtraData> spSwitch = new NiSwitchStringExtraData;
    const char* apcTexts[3] = {"a", "b", "c"};
    spSwitch->SetArray(3, apcTexts);
    // Three texts allow indexes 0 to 2, so 5 becomes -1 in the copy. Index 2, the last one in
    // range, is then copied unchanged, which pins the boundary.
    spSwitch->SetIndex(5);
    ObjectRef<NiObject> spCopy = spSwitch->Copy();
    EXPECT_EQ(static_cast<NiSwitchStringExtraData*>(spCopy.Get())->GetIndex(), -1);
    spSwitch->SetIndex(2);
    spCopy = spSwitch->Copy();
    EXPECT_EQ(static_cast<NiSwitchStringExtraData*>(spCopy.Get())->GetIndex(), 2);
}

TEST(ExtraData, FloatsAccessorsRefuseIndexesPastTheCount)
{
    ObjectRef<NiFloatsExtraData> spFloats = new NiFloatsExtraData;
    float afValues[2] = {1.0f, 2.0f};
    spFloats->SetArray(2, afValues);
    EXPECT_EQ(spFloats->GetValue(1), 2.0f);
    // A read past the count yields 0.0f, which looks the same as a stored zero; a refused write
    // can be told by its false result.
    EXPECT_EQ(spFloats->GetValue(2), 0.0f);
    EXPECT_FALSE(spFloats->SetValue(2, 9.0f));
    EXPECT_TRUE(spFloats->SetValue(0, 9.0f));
    EXPECT_EQ(spFloats->GetValue(0), 9.0f);
}

TEST(ExtraData, EmptyNameLeavesExtraDataUnnamed)
{
    ObjectRef<NiExtraData> spExtra = new NiExtraData;
    // An empty text counts as no name: GetName gives a null pointer and not an empty string.
    spExtra->SetName("");
    EXPECT_EQ(spExtra->GetName(), nullptr);
}

// A 10.1 file of one TestLinkNode owning one extra data whose body (after
// its group index and name) is given.
NifBytes OneExtra(uint32_t uiVersion, const char* pcClass, const NifBytes& kValue, bool bNamedForm)
{
    NifBytes kBytes;
    kBytes.Header(uiVersion);
    if (uiVersion >= 0x0A000108)
        kBytes.U32(0);
    // Two objects and two classes, then class index 0 for the node and 1 for the extra data, and
    // no groups. Without groups, the group index that opens both bodies has to be 0.
    kBytes.U32(2).U16(2).Str("TestLinkNode").Str(pcClass).U16(0).U16(1).U32(0);
    if (bNamedForm)
        kBytes.U32(0).Str("node").U32(1).U32(1).U32(kNull).U32(0);
    else
        kBytes.U32(0).Str("node").U32(1).U32(kNull).U32(0);
    kBytes.U32(0);
    if (bNamedForm)
        kBytes.Str("value");
    kBytes.Raw(std::string(kValue.Data(), kValue.Size()));
    kBytes.U32(1).U32(0);
    return kBytes;
}

// A failed load is reported with EXPECT because the ASSERT macros need a function that returns
// void. The caller owns the stream, so the returned pointer can still be read after this function
// ends. Null means there was no top node or its extra-data count was not one.
NiExtraData* LoadOneExtra(NiObjectStream& kStream, const NifBytes& kBytes)
{
    EXPECT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkNode = static_cast<TestLinkNode*>(kStream.GetTopObject(0));
    return pkNode && pkNode->GetExtraDataCount() == 1 ? pkNode->GetExtraDataAt(0) : nullptr;
}

TEST(ExtraData, ColorBefore5_0_0_14HasNoAlpha)
{
    NiObjectStream kStream;
    NifBytes kValue = NifBytes().F32(0.2f).F32(0.4f).F32(0.6f);
    auto* pkColor = static_cast<NiColorExtraData*>(
        LoadOneExtra(kStream, OneExtra(0x0500000D, "NiColorExtraData", kValue, true)));
    ASSERT_NE(pkColor, nullptr);
    EXPECT_EQ(pkColor->GetValue(), (NiRGBA{0.2f, 0.4f, 0.6f, 1.0f}));
    NiObjectStream kWriter;
    // Saving the color without its node gives the current form with four floats, whatever version
    // it was read from: 113 bytes in all.
    kWriter.InsertTopObject(pkColor);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    ASSERT_TRUE(kWriter.SaveBuffer(pcData, uiSize));
    // Header 48, class table 2 + 20 + 2, groups 4, body of group index,
    // name and four floats 29, top list 8.
    EXPECT_EQ(uiSize, 48u + 24 + 4 + 29 + 8);
    delete[] pcData;
}

TEST(ExtraData, VectorBefore5_0_0_14HasNoW)
{
    NiObjectStream kStream;
    NifBytes kValue = NifBytes().F32(1).F32(2).F32(3);
    auto* pkVector = static_cast<NiVectorExtraData*>(
        LoadOneExtra(kStream, OneExtra(0x0500000D, "NiVectorExtraData", kValue, true)));
    ASSERT_NE(pkVector, nullptr);
    EXPECT_EQ(pkVector->GetValue()[2], 3.0f);
    // The missing fourth component becomes 0 here, while the missing alpha of a color becomes 1.
    EXPECT_EQ(pkVector->GetValue()[3], 0.0f);
}

TEST(ExtraData, BooleanByteSevenReadsAsTrue)
{
    NiObjectStream kStream;
    auto* pkBool = static_cast<NiBooleanExtraData*>(
        LoadOneExtra(kStream, OneExtra(0x0A010000, "NiBooleanExtraData", NifBytes().U8(7), true)));
    ASSERT_NE(pkBool, nullptr);
    EXPECT_TRUE(pkBool->GetValue());
    ObjectRef<NiBooleanExtraData> spTrue = new NiBooleanExtraData(true);
    spTrue->SetName("value");
    EXPECT_TRUE(pkBool->Matches(spTrue));
}

TEST(ExtraData, OldPlainExtraDataWithBytesBecomesBinary)
{
    NifBytes kBytes;
    kBytes.Header(0x0500000A).U32(2).U16(2).Str("TestLinkNode").Str("NiExtraData").U16(0).U16(1).U32(0);
    kBytes.U32(0).Str("node").U32(1).U32(kNull).U32(0);
    // The extra data has group index 0, a null chain link and a byte count of 6 before its bytes.
    // The file holds no name for it, so the loader makes one from the kind and the position in the
    // chain.
    kBytes.U32(0).U32(kNull).U32(6).Raw("abcdef");
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    auto* pkBinary = static_cast<NiBinaryExtraData*>(LoadOneExtra(kStream, kBytes));
    // The cast above holds only if the loader changed the class, so this must pass before pkBinary
    // is used.
    ASSERT_TRUE(NiIsExactKind(&NiBinaryExtraData::ms_kClassInfo, pkBinary));
    EXPECT_EQ(pkBinary->GetSize(), 6u);
    EXPECT_EQ(std::string(pkBinary->GetData(), 6), "abcdef");
    EXPECT_STREQ(pkBinary->GetName(), "NiBinaryED000");
}

TEST(ExtraData, VertWeightsAreSkippedAndRemoved)
{
    // Old form: chain link, byte count, then a count of 4-byte values.
    NifBytes kOld;
    kOld.Header(0x0500000A).U32(3).U16(3).Str("TestLinkNode").Str("NiVertWeightsExtraData").Str("NiStringExtraData");
    kOld.U16(0).U16(1).U16(2).U32(0);
    kOld.U32(0).Str("node").U32(1).U32(kNull).U32(0);
    // The link 2 leads on to the string. The byte count is 0, so the values 11 and 22 are passed
    // over by their own count of 2; stopping short would make the string body start 8 bytes too
    // early.
    kOld.U32(0).U32(2).U32(0).U32(2).U32(11).U32(22);
    kOld.U32(0).U32(kNull).U32(0).Str("kept");
    kOld.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kOld.Data(), kOld.Size())) << NiGetStreamErrorText();
    auto* pkNode = static_cast<TestLinkNode*>(kStream.GetTopObject(0));
    ASSERT_EQ(pkNode->GetExtraDataCount(), 1u);
    EXPECT_TRUE(NiIsExactKind(&NiStringExtraData::ms_kClassInfo, pkNode->GetExtraDataAt(0)));

    // From 5.0.0.16 the body is empty, not even the group index.
    NifBytes kNew;
    kNew.Header(0x0A010000).U32(0).U32(2).U16(2).Str("TestLinkNode").Str("NiVertWeightsExtraData");
    kNew.U16(0).U16(1).U32(0);
    kNew.U32(0).Str("node").U32(1).U32(1).U32(kNull).U32(0);
    kNew.U32(1).U32(0);
    // Loads into the same stream again. The first node had one extra data, so a count of 0 also
    // shows that the new top object took its place.
    ASSERT_TRUE(kStream.LoadBuffer(kNew.Data(), kNew.Size())) << NiGetStreamErrorText();
    EXPECT_EQ(static_cast<TestLinkNode*>(kStream.GetTopObject(0))->GetExtraDataCount(), 0u);
}

TEST(ExtraData, TextKeyOwnsItsText)
{
    NiTextKey kKey(1.5f, "start");
    NiTextKey kCopy = kKey;
    // Clearing the original must leave the copy's text alone, which fails if both keys point at
    // the same characters.
    kKey.SetText(nullptr);
    EXPECT_EQ(kKey.GetText(), nullptr);
    EXPECT_STREQ(kCopy.GetText(), "start");
    EXPECT_EQ(kCopy.GetTime(), 1.5f);
}

}  // namespace
