/*
 * Feeds damaged or odd files to the loader and checks that a refused one gives the right error and
 * leaves no objects behind. The bytes are either a saved graph that gets cut short or a
 * hand-written file with one wrong field. Leaks show in TestCountedNode::ms_iLive, read before the
 * load and compared while the stream still exists, so the failed load has to clean up and cannot
 * leave it to the stream's destructor. The last error is read through free functions, so it must
 * be checked before another load runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/extra/ni_binary_extra_data.h"
#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/extra/ni_strings_extra_data.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/engine/core/objects/test_link_node.h"
#include "tests/support/object_stream_bytes.h"

namespace {

constexpr uint32_t kNull = NiObjectStream::kNullLink;

// Makes a chain of three counted nodes with a string and a float array on the root, so that cuts
// fall into several sorts of body. spRoot lets go of the graph on return, and only the bytes are
// left.
std::string SampleFile()
{
    ObjectRef<TestCountedNode> spRoot = new TestCountedNode;
    spRoot->SetName("root");
    TestCountedNode* pkChild = new TestCountedNode;
    pkChild->m_kLinks.emplace_back(new TestCountedNode);
    spRoot->m_kLinks.emplace_back(pkChild);
    spRoot->AddExtraData(new NiStringExtraData("text"));
    auto* pkFloats = new NiFloatsExtraData;
    float afValues[3] = {1, 2, 3};
    pkFloats->SetArray(3, afValues);
    spRoot->AddExtraData(pkFloats);
    return SaveToBytes(spRoot);
}

TEST(MalformedNif, EveryTruncationFailsAndLeavesNothingBehind)
{
    std::string kBytes = SampleFile();
    // Has to be read after SampleFile has returned, when its three nodes no longer count.
    int iLive = TestCountedNode::ms_iLive;
    for (size_t uiLength = 0; uiLength < kBytes.size(); ++uiLength) {
        NiObjectStream kStream;
        EXPECT_FALSE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(uiLength))) << uiLength;
        EXPECT_EQ(kStream.GetTopCount(), 0u);
        EXPECT_EQ(TestCountedNode::ms_iLive, iLive) << uiLength;
    }
    // The uncut bytes load, which shows that the failures above come from the cut and not from the
    // sample.
    NiObjectStream kStream;
    EXPECT_TRUE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())));
}

TEST(MalformedNif, TruncatedBodyReportsADamagedFile)
{
    std::string kBytes = SampleFile();
    NiObjectStream kStream;
    // The file ends with an 8-byte top list, a count and one link. Dropping 10 bytes also takes
    // the last 2 bytes of the last body.
    EXPECT_FALSE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size() - 10)));
    EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged);
    EXPECT_STREQ(NiGetStreamErrorText(), "NIF file is damaged: unexpected end of file.");
}

// Writes a 10.1 file up to the end of its group table; the caller appends one body per object and
// then the top list. The class table has one entry, so 0 is the only valid usClassIndex.
NifBytes OneNode(uint32_t uiObjects, uint16_t usClassIndex, uint32_t uiGroups)
{
    NifBytes kBytes;
    kBytes.Header(0x0A010000).U32(0).U32(uiObjects).U16(1).Str("TestCountedNode");
    for (uint32_t i = 0; i < uiObjects; ++i)
        kBytes.U16(usClassIndex);
    kBytes.U32(uiGroups);
    for (uint32_t i = 0; i < uiGroups; ++i)
        kBytes.U32(16);
    return kBytes;
}

TEST(MalformedNif, IndexesOutsideTheirTablesFailTheLoad)
{
    // Each row breaks one index. With a single object, link 1 is already past the table, while
    // link 0 in an extra-data or controller field names the node itself, which is of the wrong
    // class. Group indexes start at 1, with 0 for no group, so 2 is the first index past a table
    // of one.
    struct Case {
        const char* pcName;
        NifBytes kBytes;
        const char* pcText;
    } akCases[] = {
        {"class index", OneNode(1, 1, 0).U32(0).Str("n").U32(0).U32(kNull).U32(0).U32(1).U32(0),
         "NIF file is damaged: a class index lies past the class table."},
        {"group index", OneNode(1, 0, 1).U32(2).Str("n").U32(0).U32(kNull).U32(0).U32(1).U32(0),
         "NIF file is damaged: a group index lies past the group table."},
        {"child link", OneNode(1, 0, 0).U32(0).Str("n").U32(0).U32(kNull).U32(1).U32(1).U32(1).U32(0),
         "NIF file is damaged: a link names an object past the object table."},
        {"top link", OneNode(1, 0, 0).U32(0).Str("n").U32(0).U32(kNull).U32(0).U32(1).U32(5),
         "NIF file is damaged: a top object link names an object past the object table."},
        {"extra link to a node", OneNode(1, 0, 0).U32(0).Str("n").U32(1).U32(0).U32(kNull).U32(0).U32(1).U32(0),
         "NIF file is damaged: an extra-data link names an object of another class."},
        {"controller link to a node", OneNode(1, 0, 0).U32(0).Str("n").U32(0).U32(0).U32(0).U32(1).U32(0),
         "NIF file is damaged: a controller link names an object of another class."},
    };
    int iLive = TestCountedNode::ms_iLive;
    for (const Case& kCase : akCases) {
        NiObjectStream kStream;
        EXPECT_FALSE(kStream.LoadBuffer(kCase.kBytes.Data(), kCase.kBytes.Size())) << kCase.pcName;
        EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged) << kCase.pcName;
        // The texts differ from row to row, so a row cannot pass because another check refused the
        // file.
        EXPECT_STREQ(NiGetStreamErrorText(), kCase.pcText) << kCase.pcName;
        EXPECT_EQ(TestCountedNode::ms_iLive, iLive) << kCase.pcName;
    }
}

// Objects whose links form a loop hold each other; a load that fails once
// they are linked still frees every one of them. Each body: group, name, no
// extra data, the controller link, then the node's own links.
TEST(MalformedNif, ObjectsLinkedInALoopGoWhenTheLoadFails)
{
    // Node c stands outside the loop. It comes last, and its controller link names node a, which
    // is no controller, so the load fails on it after the looped bodies have been read.
    struct Case {
        const char* pcName;
        NifBytes kBytes;
    } akCases[] = {
        {"two nodes linking each other",
         OneNode(3, 0, 0)
             .U32(0).Str("a").U32(0).U32(kNull).U32(1).U32(1)
             .U32(0).Str("b").U32(0).U32(kNull).U32(1).U32(0)
             .U32(0).Str("c").U32(0).U32(0).U32(0)
             .U32(1).U32(0)},
        {"a node linking itself",
         OneNode(2, 0, 0)
             .U32(0).Str("a").U32(0).U32(kNull).U32(1).U32(0)
             .U32(0).Str("c").U32(0).U32(0).U32(0)
             .U32(1).U32(0)},
    };
    int iLive = TestCountedNode::ms_iLive;
    for (const Case& kCase : akCases) {
        NiObjectStream kStream;
        EXPECT_FALSE(kStream.LoadBuffer(kCase.kBytes.Data(), kCase.kBytes.Size())) << kCase.pcName;
        EXPECT_STREQ(NiGetStreamErrorText(), "NIF file is damaged: a controller link names an object of another class.")
            << kCase.pcName;
        // Reference counts alone cannot free a loop: a and b would each keep a count of 1 from the
        // other. The number falls back only if the failed load cuts their links.
        EXPECT_EQ(TestCountedNode::ms_iLive, iLive) << kCase.pcName;
    }
}

TEST(MalformedNif, CountsLargerThanTheFileAreRefused)
{
    // Each row claims more than the remaining bytes can hold. 0x40000000 entries of 4 bytes make
    // 2^32 bytes, which is 0 in 32-bit arithmetic, so a limit check on such a product would let
    // the count through.
    struct Case {
        const char* pcName;
        NifBytes kBytes;
    } akCases[] = {
        {"object count", NifBytes().Header(0x0A010000).U32(0).U32(0x7FFFFFFF).U16(0)},
        {"class count", NifBytes().Header(0x0A010000).U32(0).U32(0).U16(0xFFFF)},
        {"group count", NifBytes().Header(0x0A010000).U32(0).U32(0).U16(0).U32(0x40000000)},
        {"top count", NifBytes().Header(0x0A010000).U32(0).U32(0).U16(0).U32(0).U32(0x40000000)},
        {"link list", OneNode(1, 0, 0).U32(0).Str("n").U32(0x40000000)},
        {"string", OneNode(1, 0, 0).U32(0).U32(0x7FFFFFFF)},
        {"old object count", NifBytes().Header(0x04000002).U32(0x40000000)},
    };
    for (const Case& kCase : akCases) {
        NiObjectStream kStream;
        EXPECT_FALSE(kStream.LoadBuffer(kCase.kBytes.Data(), kCase.kBytes.Size())) << kCase.pcName;
        EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged) << kCase.pcName;
    }
}

TEST(MalformedNif, NegativeStringLengthReadsAsNoText)
{
    // Read as a signed length, 0x80000001 is -2147483647. No text follows it, so the reader must
    // consume nothing more and take the next field as the extra-data count.
    NifBytes kBytes = OneNode(1, 0, 0).U32(0).U32(0x80000001).U32(0).U32(kNull).U32(0).U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    EXPECT_EQ(static_cast<TestLinkNode*>(kStream.GetTopObject(0))->GetName(), nullptr);
}

TEST(MalformedNif, LongHeaderLineFailsAsUnknownVersion)
{
    std::string kLine = "Scene File Format" + std::string(200, 'x') + "\n";
    // The number after the 218-character line is the accepted 10.1, so the error stems from the
    // line. It is not kNotNif, which a line with a different beginning gets.
    NifBytes kBytes = NifBytes().Raw(kLine).U32(0x0A010000);
    NiObjectStream kStream;
    EXPECT_FALSE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size()));
    EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kUnknownVersion);
}

}  // namespace
