/*
 * Tests the file format itself: header and version rules, the class and group tables, links
 * between objects, and older layouts that are still read. Writing is checked by comparing saved
 * bytes at fixed offsets, reading mostly by loading files built by hand. A 10.1 file holds the
 * header line, version, user version, object count, class table, one class index per object, group
 * sizes, the bodies and last the top list. Links are positions in the order of the bodies, so
 * moving a body in a fixture changes the numbers that others must use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/engine/core/objects/test_link_node.h"
#include "tests/support/object_stream_bytes.h"

namespace {

constexpr uint32_t kV10_1 = 0x0A010000;

// Writes the body of a TestLinkNode in the current form: group index, name,
// extra-data list, controller, then its own link list.
NifBytes& LinkNodeBody(NifBytes& kBytes, const std::string& kName, std::vector<uint32_t> kExtra,
                       std::vector<uint32_t> kLinks)
{
    // Appends to the caller's buffer and returns it. The group index is fixed at 0 and the
    // controller link at null, and each list is preceded by its count. This fits versions that
    // list a node's extra data; those that chain them have a single link in place of count and
    // list.
    kBytes.U32(0).Str(kName).U32(static_cast<uint32_t>(kExtra.size()));
    for (uint32_t uiLink : kExtra)
        kBytes.U32(uiLink);
    kBytes.U32(NiObjectStream::kNullLink).U32(static_cast<uint32_t>(kLinks.size()));
    for (uint32_t uiLink : kLinks)
        kBytes.U32(uiLink);
    return kBytes;
}

// Writes everything up to an empty group table. kIndices has one entry per object, so its size is
// the object count: {0, 1} declares two objects. The caller appends that many bodies in the same
// order and then the top list, unless the load is meant to fail earlier.
NifBytes CurrentFile(const std::vector<std::string>& kClasses, const std::vector<uint16_t>& kIndices)
{
    NifBytes kBytes;
    kBytes.Header(kV10_1).U32(0).U32(static_cast<uint32_t>(kIndices.size()));
    kBytes.U16(static_cast<uint16_t>(kClasses.size()));
    for (const std::string& kClass : kClasses)
        kBytes.Str(kClass);
    for (uint16_t usIndex : kIndices)
        kBytes.U16(usIndex);
    kBytes.U32(0);
    return kBytes;
}

TEST(NifStream, WrittenFileStartsWithHeaderVersionAndCount)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    std::string kBytes = SaveToBytes(spNode);
    std::string kExpected = "Scene File Format, Version 10.1.0.0\n";
    // Lengths are given because the pieces contain zero bytes, at which a plain literal would end.
    // The version comes out as 00 00 01 0A, lowest byte first, followed by user version 0 and an
    // object count of 1. The 0x0C further on is the length of TestLinkNode.
    kExpected += std::string("\x00\x00\x01\x0A", 4) + std::string(4, '\0') + std::string("\x01\x00\x00\x00", 4);
    kExpected += std::string("\x01\x00", 2) + std::string("\x0C\x00\x00\x00", 4) + "TestLinkNode";
    ASSERT_GE(kBytes.size(), kExpected.size());
    EXPECT_EQ(kBytes.substr(0, kExpected.size()), kExpected);
}

TEST(NifStream, HeaderErrorsCarryTheirCodesAndTexts)
{
    struct Case {
        NifBytes kBytes;
        NiStreamError eCode;
        const char* pcText;
    } akCases[] = {
        {NifBytes().Raw("Some Other Format\n").U32(kV10_1), NiStreamError::kNotNif, "Not a NIF file"},
        {NifBytes().Header(0x0303000A).U32(0), NiStreamError::kTooOld, "NIF version is too old."},
        {NifBytes().Header(0x0A010001).U32(0), NiStreamError::kUnknownVersion, "Unknown NIF version."},
        {NifBytes().Header(kV10_1).U32(1).U32(0), NiStreamError::kUnknownVersion,
         "Unknown NIF user defined version."},
        {NifBytes().Header(kV10_1).U32(0xFFFFFFFF).U32(0), NiStreamError::kTooOld,
         "NIF user defined version is too old."},
    };
    for (const Case& kCase : akCases) {
        NiObjectStream kStream;
        EXPECT_FALSE(kStream.LoadBuffer(kCase.kBytes.Data(), kCase.kBytes.Size()));
        EXPECT_EQ(NiGetStreamErrorCode(), kCase.eCode);
        EXPECT_STREQ(NiGetStreamErrorText(), kCase.pcText);
    }
}

TEST(NifStream, OldestAndNewestVersionsAreAccepted)
{
    NifBytes kOldest = NifBytes().Header(0x0303000B).U32(0).U32(0);
    NifBytes kNewest = NifBytes().Header(kV10_1).U32(0).U32(0).U16(0).U32(0).U32(0);
    for (const NifBytes* pkBytes : {&kOldest, &kNewest}) {
        NiObjectStream kStream;
        EXPECT_TRUE(kStream.LoadBuffer(pkBytes->Data(), pkBytes->Size())) << NiGetStreamErrorText();
        EXPECT_EQ(kStream.GetTopCount(), 0u);
        // The code does not belong to the stream, so after a good load it must read kNone whatever
        // an earlier failure had set.
        EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kNone);
    }
}

TEST(NifStream, HeaderErrorsKeepTheTopObjectsOfAnEarlierLoad)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    std::string kGood = SaveToBytes(spNode);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kGood.data(), static_cast<uint32_t>(kGood.size())));
    NifBytes kOld = NifBytes().Header(0x03000000).U32(0);
    EXPECT_FALSE(kStream.LoadBuffer(kOld.Data(), kOld.Size()));
    EXPECT_EQ(kStream.GetTopCount(), 1u);
}

TEST(NifStream, Version10_0_1_7HasNoUserVersionField)
{
    NifBytes kBytes;
    // The object count follows the version directly. Were a user version expected here, the count
    // of 1 would be taken for it and the file refused.
    kBytes.Header(0x0A000107).U32(1).U16(1).Str("TestLinkNode").U16(0).U32(0);
    LinkNodeBody(kBytes, "solo", {}, {});
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    ASSERT_EQ(kStream.GetTopCount(), 1u);
    EXPECT_STREQ(static_cast<TestLinkNode*>(kStream.GetTopObject(0))->GetName(), "solo");
}

TEST(NifStream, UnknownClassFailsBeforeAnyObjectIsCreated)
{
    int iLive = TestCountedNode::ms_iLive;
    // The file ends after the group table and has no bodies. An error about the missing create
    // function, not about damage, shows that the class names are checked before bodies are read.
    NifBytes kBytes = CurrentFile({"TestCountedNode", "NiMysteryNode"}, {0, 1});
    NiObjectStream kStream;
    EXPECT_FALSE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size()));
    EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kNoCreateFunction);
    EXPECT_STREQ(NiGetStreamErrorText(), "NiMysteryNode: cannot find create function.");
    EXPECT_EQ(TestCountedNode::ms_iLive, iLive);
    EXPECT_EQ(kStream.GetTopCount(), 0u);
}

TEST(NifStream, NullTopLinkLoadsAsNullTopObject)
{
    NifBytes kBytes = CurrentFile({"TestLinkNode"}, {0});
    LinkNodeBody(kBytes, "a", {}, {});
    // Two top links, null and then object 0. The null one keeps its place, so the node is found at
    // index 1, and callers have to expect null from GetTopObject even after a good load.
    kBytes.U32(2).U32(NiObjectStream::kNullLink).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    ASSERT_EQ(kStream.GetTopCount(), 2u);
    EXPECT_EQ(kStream.GetTopObject(0), nullptr);
    EXPECT_NE(kStream.GetTopObject(1), nullptr);
}

TEST(NifStream, SharedObjectIsWrittenOnceAndStaysShared)
{
    ObjectRef<TestLinkNode> spRoot = new TestLinkNode;
    ObjectRef<TestLinkNode> spShared = new TestLinkNode;
    spShared->SetName("shared");
    for (const char* pcName : {"left", "right"}) {
        TestLinkNode* pkChild = new TestLinkNode;
        pkChild->SetName(pcName);
        // Both children get a reference to the same object, which the writer must recognise the
        // second time it meets it.
        pkChild->m_kLinks.emplace_back(spShared.Get());
        spRoot->m_kLinks.emplace_back(pkChild);
    }
    std::string kBytes = SaveToBytes(spRoot);
    // root, left, shared, right: depth-first from the top object.
    EXPECT_EQ(kBytes.substr(44, 4), std::string("\x04\x00\x00\x00", 4));
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())));
    auto* pkRoot = static_cast<TestLinkNode*>(kStream.GetTopObject(0));
    ASSERT_EQ(pkRoot->m_kLinks.size(), 2u);
    auto* pkLeft = static_cast<TestLinkNode*>(pkRoot->m_kLinks[0].Get());
    auto* pkRight = static_cast<TestLinkNode*>(pkRoot->m_kLinks[1].Get());
    EXPECT_STREQ(pkLeft->GetName(), "left");
    EXPECT_STREQ(pkRight->GetName(), "right");
    // Compares addresses: two separate objects with equal contents would mean the sharing was
    // lost.
    EXPECT_EQ(pkLeft->m_kLinks[0].Get(), pkRight->m_kLinks[0].Get());
    EXPECT_TRUE(pkRoot->Matches(spRoot));
}

TEST(NifStream, ClassTableListsNamesInOrderOfFirstEnlisting)
{
    ObjectRef<TestLinkNode> spRoot = new TestLinkNode;
    spRoot->m_kLinks.emplace_back(new TestCountedNode);
    spRoot->m_kLinks.emplace_back(new TestLinkNode);
    spRoot->AddExtraData(new NiStringExtraData("x"));
    std::string kBytes = SaveToBytes(spRoot);
    NifBytes kExpected;
    // Extra data are enlisted before the node's own links, so the string class comes second
    // although it was attached last. The fourth object is a TestLinkNode again and reuses class
    // index 0, giving 0, 1, 2, 0.
    kExpected.U16(3).Str("TestLinkNode").Str("NiStringExtraData").Str("TestCountedNode");
    kExpected.U16(0).U16(1).U16(2).U16(0);
    std::string kTable(kExpected.Data(), kExpected.Size());
    EXPECT_EQ(kBytes.substr(48, kTable.size()), kTable);
}

TEST(NifStream, BufferRoundTripKeepsTopsClassesAndNames)
{
    ObjectRef<TestLinkNode> spFirst = new TestLinkNode;
    spFirst->SetName("first");
    spFirst->AddExtraData(new NiStringExtraData("tag"));
    ObjectRef<TestCountedNode> spSecond = new TestCountedNode;
    spSecond->SetName("second");
    NiObjectStream kWriter;
    kWriter.InsertTopObject(spFirst);
    // The null entry sits in the middle so that dropping it would move the second node to index 1
    // and fail the checks below.
    kWriter.InsertTopObject(nullptr);
    kWriter.InsertTopObject(spSecond);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    ASSERT_TRUE(kWriter.SaveBuffer(pcData, uiSize));
    NiObjectStream kReader;
    ASSERT_TRUE(kReader.LoadBuffer(pcData, uiSize));
    delete[] pcData;
    ASSERT_EQ(kReader.GetTopCount(), 3u);
    EXPECT_TRUE(spFirst->Matches(kReader.GetTopObject(0)));
    EXPECT_EQ(kReader.GetTopObject(1), nullptr);
    EXPECT_TRUE(spSecond->Matches(kReader.GetTopObject(2)));
    // Checks that the loaded object was created as the class it was saved from.
    EXPECT_TRUE(NiIsExactKind(&TestCountedNode::ms_kClassInfo, kReader.GetTopObject(2)));
}

TEST(NifStream, CopyViaStreamMakesAnEqualSeparateGraph)
{
    ObjectRef<TestLinkNode> spRoot = new TestLinkNode;
    spRoot->SetName("root");
    spRoot->m_kLinks.emplace_back(new TestLinkNode);
    ObjectRef<NiObject> spCopy = spRoot->CopyViaStream();
    ASSERT_NE(spCopy.Get(), nullptr);
    EXPECT_NE(spCopy.Get(), spRoot.Get());
    EXPECT_TRUE(spRoot->Matches(spCopy));
    // The copy's one reference is spCopy; nothing used to make it may still hold on to it.
    EXPECT_EQ(spCopy->GetRefCount(), 1u);
}

TEST(NifStream, OldFileBodiesArePrecededByClassNames)
{
    // 4.2.0.2: no class table and no groups; each body follows its class
    // name; extra data form one chain.
    NifBytes kBytes;
    kBytes.Header(0x04020002).U32(2);
    // The link 1 after the name is the head of the extra-data chain and names the string below,
    // whose own null link ends the chain. Neither body starts with a group index in this version.
    kBytes.Str("TestLinkNode").Str("root").U32(1).U32(NiObjectStream::kNullLink).U32(0);
    kBytes.Str("NiStringExtraData").U32(NiObjectStream::kNullLink).U32(0).Str("hello");
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkRoot = static_cast<TestLinkNode*>(kStream.GetTopObject(0));
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_STREQ(pkRoot->GetName(), "root");
    ASSERT_EQ(pkRoot->GetExtraDataCount(), 1u);
    auto* pkExtra = static_cast<NiStringExtraData*>(pkRoot->GetExtraDataAt(0));
    // Old extra data carry no name in the file. The loader makes one from the kind and a
    // three-digit position in the chain, starting at 000.
    EXPECT_STREQ(pkExtra->GetName(), "NiStringED000");
    EXPECT_STREQ(pkExtra->GetValue(), "hello");
}

TEST(NifStream, OldFileUnknownClassCleansUpWhatWasRead)
{
    int iLive = TestCountedNode::ms_iLive;
    NifBytes kBytes;
    kBytes.Header(0x04020002).U32(2);
    // This node is complete before the next class name is reached, so unlike a file with a class
    // table, the load has already created an object when it fails and must free it.
    kBytes.Str("TestCountedNode").Str("root").U32(NiObjectStream::kNullLink).U32(NiObjectStream::kNullLink).U32(0);
    kBytes.Str("NiMystery").U32(0);
    NiObjectStream kStream;
    EXPECT_FALSE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size()));
    EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kNoCreateFunction);
    EXPECT_STREQ(NiGetStreamErrorText(), "NiMystery: cannot find create function.");
    EXPECT_EQ(TestCountedNode::ms_iLive, iLive);
}

TEST(NifStream, Version5_0_0_10ChainOfThreeExtraDataIsNamedInChainOrder)
{
    // Class table and groups exist; extra data still form a chain.
    NifBytes kBytes;
    kBytes.Header(0x0500000A).U32(4).U16(2).Str("TestLinkNode").Str("NiStringExtraData");
    kBytes.U16(0).U16(1).U16(1).U16(1).U32(0);
    // The chain starts at object 2, which leads to 3, then to 1, whose link is null. File order is
    // third, first, second, so names or positions taken from the file order would fail the checks
    // below.
    kBytes.U32(0).Str("node").U32(2).U32(NiObjectStream::kNullLink).U32(0);
    kBytes.U32(0).U32(NiObjectStream::kNullLink).U32(0).Str("third");
    kBytes.U32(0).U32(3).U32(0).Str("first");
    kBytes.U32(0).U32(1).U32(0).Str("second");
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkNode = static_cast<TestLinkNode*>(kStream.GetTopObject(0));
    ASSERT_EQ(pkNode->GetExtraDataCount(), 3u);
    const char* apcValues[3] = {"first", "second", "third"};
    for (uint32_t i = 0; i < 3; ++i) {
        auto* pkExtra = static_cast<NiStringExtraData*>(pkNode->GetExtraDataAt(i));
        EXPECT_EQ(std::string(pkExtra->GetName()), "NiStringED00" + std::to_string(i));
        EXPECT_STREQ(pkExtra->GetValue(), apcValues[i]);
    }
}

TEST(NifStream, ExtraDataChainThatLoopsEndsTheWalk)
{
    NifBytes kBytes;
    kBytes.Header(0x0500000A).U32(3).U16(2).Str("TestLinkNode").Str("NiStringExtraData");
    kBytes.U16(0).U16(1).U16(1).U32(0);
    // The node points to object 1, which leads to 2, and 2 leads back to 1. The load must still
    // succeed, with each of the two attached once and not over and over.
    kBytes.U32(0).Str("node").U32(1).U32(NiObjectStream::kNullLink).U32(0);
    kBytes.U32(0).U32(2).U32(0).Str("a");
    kBytes.U32(0).U32(1).U32(0).Str("b");
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    EXPECT_EQ(static_cast<TestLinkNode*>(kStream.GetTopObject(0))->GetExtraDataCount(), 2u);
}

TEST(NifStream, GroupsAreReadAndCountedFrom5_0_0_6)
{
    NifBytes kBytes;
    kBytes.Header(0x05000006).U32(1).U16(1).Str("TestLinkNode").U16(0);
    // Two groups of 64 and 128 bytes. The body's group index counts from 1, so its 2 selects the
    // group of 128; 0 would mean no group.
    kBytes.U32(2).U32(64).U32(128);
    kBytes.U32(2).Str("grouped").U32(NiObjectStream::kNullLink).U32(NiObjectStream::kNullLink).U32(0);
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    NiObject* pkNode = kStream.GetTopObject(0);
    ASSERT_NE(pkNode->GetGroup(), nullptr);
    EXPECT_EQ(pkNode->GetGroup()->GetSize(), 128u);
    // Users are counted per group: the single object that names this group makes it 1.
    EXPECT_EQ(pkNode->GetGroup()->GetUsers(), 1u);
}

}  // namespace
