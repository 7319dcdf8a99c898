/*
 * Tests the root object services: reference counting, class tests, matching, copying, the pointer
 * arrays and the viewer text formatters. Lifetime checks read the static live counter of
 * TestCountedNode before and after a step, so they compare differences and do not depend on what
 * earlier tests left. New objects start with a count of zero and are deleted when the last
 * reference goes, which is why many tests hold a raw pointer beside the owning slot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_integer_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/object/ni_describe.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/ni_object_net.h"
#include "engine/core/object/ni_ptr_array.h"
#include "tests/engine/core/objects/test_link_node.h"

namespace {

TEST(ObjectRoot, ReferenceCountsFollowTheSlots)
{
    int iLiveBefore = TestCountedNode::ms_iLive;
    TestCountedNode* pkNode = new TestCountedNode;
    EXPECT_EQ(pkNode->GetRefCount(), 0u);
    {
        ObjectRef<TestCountedNode> spFirst = pkNode;
        EXPECT_EQ(pkNode->GetRefCount(), 1u);
        // Assigning the object already held must not pass through a count of zero, or the node
        // would be deleted while still in use.
        spFirst = pkNode;
        EXPECT_EQ(pkNode->GetRefCount(), 1u);
        ObjectRef<TestCountedNode> spSecond;
        spSecond.AssignFromRef(spFirst);
        EXPECT_EQ(pkNode->GetRefCount(), 2u);
        spSecond = nullptr;
        EXPECT_EQ(pkNode->GetRefCount(), 1u);
    }
    EXPECT_EQ(TestCountedNode::ms_iLive, iLiveBefore);
}

// After spParent is cleared, spSlot alone keeps the parent alive, and the parent alone keeps the
// child. The assignment must take its reference on the child before it releases the parent, or the
// child would be freed with the parent. The parent is not a counted node, so the live count has to
// stay level.
TEST(ObjectRoot, AssigningAnObjectHeldOnlyThroughTheOldOneKeepsItAlive)
{
    ObjectRef<TestLinkNode> spParent = new TestLinkNode;
    TestCountedNode* pkChild = new TestCountedNode;
    spParent->m_kLinks.emplace_back(pkChild);
    int iLive = TestCountedNode::ms_iLive;
    ObjectRef<NiObject> spSlot = spParent.Get();
    spParent = nullptr;
    spSlot = pkChild;
    EXPECT_EQ(TestCountedNode::ms_iLive, iLive);
    EXPECT_EQ(pkChild->GetRefCount(), 1u);
}

TEST(ObjectRoot, KindTestsWalkTheBaseChain)
{
    ObjectRef<TestCountedNode> spNode = new TestCountedNode;
    EXPECT_TRUE(NiIsKindOf(&TestLinkNode::ms_kClassInfo, spNode));
    EXPECT_TRUE(NiIsKindOf(&NiObjectNET::ms_kClassInfo, spNode));
    EXPECT_TRUE(NiIsKindOf(&NiObject::ms_kClassInfo, spNode));
    // NiExtraData is not on the node's base chain, so this fails although both share NiObject as
    // root.
    EXPECT_FALSE(NiIsKindOf(&NiExtraData::ms_kClassInfo, spNode));
    EXPECT_FALSE(NiIsExactKind(&TestLinkNode::ms_kClassInfo, spNode));
    EXPECT_TRUE(NiIsExactKind(&TestCountedNode::ms_kClassInfo, spNode));
    // Null is of no kind, not even of the root class.
    EXPECT_FALSE(NiIsKindOf(&NiObject::ms_kClassInfo, nullptr));
    EXPECT_FALSE(NiIsExactKind(&NiObject::ms_kClassInfo, nullptr));
    EXPECT_EQ(NiDynamicCast<TestLinkNode>(spNode.Get()), spNode.Get());
    EXPECT_EQ(NiDynamicCast<NiExtraData>(spNode.Get()), nullptr);
}

TEST(ObjectRoot, MatchesNeedsTheSameClass)
{
    ObjectRef<NiIntegerExtraData> spInteger = new NiIntegerExtraData(0);
    ObjectRef<NiStringExtraData> spString = new NiStringExtraData;
    ObjectRef<NiExtraData> spPlain = new NiExtraData;
    // Comparing objects of different classes gives false, null matches nothing, and an object
    // matches itself.
    EXPECT_FALSE(spPlain->Matches(spInteger));
    EXPECT_FALSE(spInteger->Matches(spString));
    EXPECT_FALSE(spInteger->Matches(nullptr));
    EXPECT_TRUE(spInteger->Matches(spInteger));
}

TEST(ObjectRoot, CopyOfAnAbstractClassReturnsTheObjectItself)
{
    ObjectRef<NiExtraData> spPlain = new NiExtraData;
    // Here Copy hands back the source, so a caller cannot count on getting a distinct object.
    EXPECT_EQ(spPlain->Copy(), spPlain.Get());
}

TEST(ObjectRoot, DeepCopySharesACopyOnceAndRedirectsLinks)
{
    ObjectRef<TestLinkNode> spRoot = new TestLinkNode;
    TestLinkNode* pkShared = new TestLinkNode;
    spRoot->m_kLinks.emplace_back(pkShared);
    ObjectRef<NiObject> spCopy = spRoot->Copy();
    ASSERT_NE(spCopy.Get(), spRoot.Get());
    auto* pkCopy = static_cast<TestLinkNode*>(spCopy.Get());
    ASSERT_EQ(pkCopy->m_kLinks.size(), 1u);
    // The copy's link must lead to a new object of the same class, not back to the one the source
    // links to.
    EXPECT_NE(pkCopy->m_kLinks[0].Get(), pkShared);
    EXPECT_TRUE(NiIsExactKind(&TestLinkNode::ms_kClassInfo, pkCopy->m_kLinks[0]));
}

TEST(PointerArrays, PtrArrayGrowsAndCountsNonNullSlots)
{
    // Starts empty and grows in steps of 4. The first Add allocates 4 slots; storing at index 9
    // allocates 9 + 4 = 13. The size is then 10, one past the highest used index, while the
    // effective size counts only the two non-null slots.
    NiPtrArray<int> kArray(0, 4);
    int aiValues[3] = {1, 2, 3};
    EXPECT_EQ(kArray.Add(&aiValues[0]), 0u);
    EXPECT_EQ(kArray.GetAllocatedSize(), 4u);
    kArray.SetAtGrow(9, &aiValues[1]);
    EXPECT_EQ(kArray.GetAllocatedSize(), 13u);
    EXPECT_EQ(kArray.GetSize(), 10u);
    EXPECT_EQ(kArray.GetEffectiveSize(), 2u);
    kArray.SetAt(9, nullptr);
    EXPECT_EQ(kArray.GetEffectiveSize(), 1u);
    // SetAt never grows the array: index 100 lies beyond the 13 slots, so the store is ignored and
    // reading it gives null.
    kArray.SetAt(100, &aiValues[2]);
    EXPECT_EQ(kArray.GetAt(100), nullptr);
    kArray.SetSize(0);
    EXPECT_EQ(kArray.GetEffectiveSize(), 0u);
}

TEST(PointerArrays, RefPtrArrayResizeReleasesExactlyTheCutSlots)
{
    int iLive = TestCountedNode::ms_iLive;
    NiRefPtrArray<TestCountedNode> kArray(6, 1);
    // Slots 2 and 5 stay null. Cutting the size to 2 drops slots 2 to 5 but releases only the
    // objects in 3 and 4, so both the live count and the effective size fall from 4 to 2.
    for (uint32_t i : {0u, 1u, 3u, 4u})
        kArray.SetAt(i, new TestCountedNode);
    EXPECT_EQ(TestCountedNode::ms_iLive, iLive + 4);
    EXPECT_EQ(kArray.GetEffectiveSize(), 4u);
    kArray.SetSize(2);
    EXPECT_EQ(TestCountedNode::ms_iLive, iLive + 2);
    EXPECT_EQ(kArray.GetEffectiveSize(), 2u);
    EXPECT_EQ(kArray.GetSize(), 2u);
    {
        ObjectRef<TestCountedNode> spOutside = new TestCountedNode;
        kArray.SetAt(5, spOutside);
        // A store past the end takes no reference, so the object dies with spOutside at the end of
        // the block.
        EXPECT_EQ(spOutside->GetRefCount(), 1u);
    }
    EXPECT_EQ(TestCountedNode::ms_iLive, iLive + 2);
    kArray.RemoveAll();
    EXPECT_EQ(TestCountedNode::ms_iLive, iLive);
}

TEST(PointerArrays, RefPtrArraySetAtOfTheHeldObjectKeepsIt)
{
    NiRefPtrArray<TestCountedNode> kArray(1, 1);
    TestCountedNode* pkNode = new TestCountedNode;
    kArray.SetAt(0, pkNode);
    // Storing the held object again must neither free it on the way nor count its slot twice.
    kArray.SetAt(0, pkNode);
    EXPECT_EQ(pkNode->GetRefCount(), 1u);
    EXPECT_EQ(kArray.GetEffectiveSize(), 1u);
}

TEST(ViewerStrings, FormattersFollowTheirFormats)
{
    struct Case {
        // Each formatter returns a text that the caller owns and frees with delete[]. The values
        // 200, 65535 and 4000000000 exceed the signed range of their width, so a formatter that
        // treated them as signed would print negative numbers.
        char* pcText;
        const char* pcExpected;
    } akCases[] = {
        {NiDescribeHeader("NiNode"), "--- NiNode ---"},
        {NiDescribeBool("m_bOn", true), "m_bOn = true"},
        {NiDescribeBool("m_bOn", false), "m_bOn = false"},
        {NiDescribeByte("b", 200), "b = 200"},
        {NiDescribeShort("s", -5), "s = -5"},
        {NiDescribeUShort("u", 65535), "u = 65535"},
        {NiDescribeInt("i", -7), "i = -7"},
        {NiDescribeUInt("u", 4000000000u), "u = 4000000000"},
        {NiDescribeFloat("f", 0.5f), "f = 0.5"},
        {NiDescribeText("m_pcName", nullptr), "m_pcName = NULL"},
        {NiDescribeText("m_pcName", "door"), "m_pcName = door"},
    };
    for (const Case& kCase : akCases) {
        EXPECT_STREQ(kCase.pcText, kCase.pcExpected);
        delete[] kCase.pcText;
    }
}

TEST(ViewerStrings, NamedObjectDescribesRootAndName)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    spNode->SetName("door");
    NiTextList kTexts(0, 4);
    spNode->Describe(kTexts);
    // The root class writes three texts and the named class follows with its header and name, so
    // five must exist before indexes 0 to 4 are read. The address varies from run to run, so only
    // its prefix is compared.
    ASSERT_GE(kTexts.GetSize(), 5u);
    EXPECT_STREQ(kTexts.GetAt(0), "--- NiObject ---");
    EXPECT_EQ(std::string(kTexts.GetAt(1)).rfind("this = ", 0), 0u);
    EXPECT_STREQ(kTexts.GetAt(2), "m_uiRefCount = 1");
    EXPECT_STREQ(kTexts.GetAt(3), "--- NiObjectNET ---");
    EXPECT_STREQ(kTexts.GetAt(4), "m_pcName = door");
    NiFreeTextList(kTexts);
}

}  // namespace
