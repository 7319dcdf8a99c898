/*
 * Exercises NiBltSource by building small sources from a pixel buffer or a file name, saving them
 * to bytes and loading the bytes back. The helpers return raw pointers to new objects, which the
 * tests put into an ObjectRef or count by hand. Loading is tried on good bytes, on truncated bytes
 * and on bytes patched at one place found by searching the saved file. Sources also share one
 * static list behind a lock, and one test follows two of them into it and out again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <unistd.h>

#include "engine/core/object/ni_describe.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_path_resolver.h"
#include "engine/core/stream/ni_stream_error.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/screen/ni_blt_source.h"
#include "tests/engine/render/geometry_fixture.h"

using namespace GeometryFixture;

namespace {

NiPixelData* Pixels(uint32_t uiWidth, uint32_t uiHeight, uint8_t ucFill)
{
    auto* pkPixels = new NiPixelData(uiWidth, uiHeight, NiPixelLayout::RGBA32);
    std::memset(pkPixels->GetPixels(), ucFill, uiWidth * uiHeight * 4);
    return pkPixels;
}

NiBltSource* SourceOf(NiPixelData* pkPixels)
{
    auto* pkSource = new NiBltSource;
    pkSource->SetPixelData(pkPixels);
    return pkSource;
}

NiBltSource* NamedSource(const char* pcName)
{
    auto* pkSource = new NiBltSource;
    pkSource->SetFileName(pcName);
    return pkSource;
}

// Compares addresses and does not read through pkSource, so it can be asked about a source that
// has already been destroyed.
bool InList(const NiBltSource* pkSource)
{
    // The lock is held for the whole walk, so that a source entering or leaving the list on
    // another thread cannot change the links under the loop.
    std::lock_guard<std::recursive_mutex> kGuard(NiBltSource::ListLock());
    for (NiBltSource* pkItem = NiBltSource::GetListHead(); pkItem; pkItem = pkItem->GetListNext()) {
        if (pkItem == pkSource) {
            return true;
        }
    }
    return false;
}

// Offers a missing path first, then the given one.
class TwoCandidateResolver : public NiPathResolver {
public:
    explicit TwoCandidateResolver(std::string kFound) : m_kFound(std::move(kFound)) {}
    void Reset() override { m_iNext = 0; }
    bool Next(char* pcPath) override
    {
        // m_iNext picks the candidate: 0 gives the path that does not exist, 1 the given one, and
        // from 2 on the method returns false and leaves pcPath as it was. Reset starts the
        // sequence again.
        const char* apcCandidates[] = {"/nonexistent/blit.bmp", m_kFound.c_str()};
        if (m_iNext >= 2) {
            return false;
        }
        std::snprintf(pcPath, kMaxPath, "%s", apcCandidates[m_iNext++]);
        return true;
    }

private:
    std::string m_kFound;
    int m_iNext = 0;
};

}  // namespace

TEST(BltSource, SavedSourcesLoadEqual)
{
    // A null m_pcFileName means that the loaded source must have no name. m_uiWidth is the width
    // after loading, 0 where no pixel data comes back.
    struct Case {
        const char* m_pcName;
        std::function<NiBltSource*()> m_kBuild;
        const char* m_pcFileName;
        uint32_t m_uiWidth;
    };
    const Case akCases[] = {
        {"empty", [] { return new NiBltSource; }, nullptr, 0},
        {"pixel data", [] { return SourceOf(Pixels(4, 2, 0x5A)); }, nullptr, 4},
        {"file name", [] { return NamedSource("ui/blit.bmp"); }, "ui/blit.bmp", 0},
        {"file name wins over pixel data",
         [] {
             // Both a name and pixels are set here, but the loaded copy is expected to have the
             // name, no pixel data and width 0, and still to match the original.
             NiBltSource* pkSource = NamedSource("ui/other.bmp");
             pkSource->SetPixelData(Pixels(2, 2, 1));
             return pkSource;
         },
         "ui/other.bmp", 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        ObjectRef<NiBltSource> spSource = kCase.m_kBuild();
        ObjectRef<NiObject> spLoaded = RoundTrip(spSource);
        ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
        auto* pkLoaded = NiDynamicCast<NiBltSource>(spLoaded.Get());
        ASSERT_NE(pkLoaded, nullptr);
        // Checked from both sides, because Matches runs on one object with the other as argument
        // and could accept a pair in one direction alone.
        EXPECT_TRUE(spSource->Matches(pkLoaded));
        EXPECT_TRUE(pkLoaded->Matches(spSource));
        EXPECT_EQ(pkLoaded->GetWidth(), kCase.m_uiWidth);
        if (kCase.m_pcFileName) {
            ASSERT_NE(pkLoaded->GetFileName(), nullptr);
            EXPECT_STREQ(pkLoaded->GetFileName(), kCase.m_pcFileName);
            // No candidate exists, so the platform name stays the name.
            EXPECT_STREQ(pkLoaded->GetPlatformFileName(), kCase.m_pcFileName);
            EXPECT_EQ(pkLoaded->GetPixelData(), nullptr);
        } else {
            EXPECT_EQ(pkLoaded->GetFileName(), nullptr);
        }
    }
}

TEST(BltSource, SourcesDifferingInNameOrPixelsDoNotMatch)
{
    ObjectRef<NiBltSource> spEmpty = new NiBltSource;
    // These two have the same size and differ in the fill byte, so telling them apart takes a
    // comparison of the pixel contents.
    ObjectRef<NiBltSource> spPixels = SourceOf(Pixels(2, 2, 1));
    ObjectRef<NiBltSource> spOtherPixels = SourceOf(Pixels(2, 2, 2));
    ObjectRef<NiBltSource> spNamed = NamedSource("a.bmp");
    ObjectRef<NiBltSource> spOtherNamed = NamedSource("b.bmp");
    EXPECT_FALSE(spEmpty->Matches(spPixels));
    EXPECT_FALSE(spPixels->Matches(spEmpty));
    EXPECT_FALSE(spPixels->Matches(spOtherPixels));
    EXPECT_FALSE(spNamed->Matches(spOtherNamed));
    EXPECT_FALSE(spNamed->Matches(spEmpty));
    EXPECT_FALSE(spEmpty->Matches(spNamed));
}

TEST(BltSource, SizeComesFromThePixelDataAndViewerNamesTheClass)
{
    ObjectRef<NiBltSource> spSource = SourceOf(Pixels(8, 3, 0));
    EXPECT_EQ(spSource->GetWidth(), 8u);
    EXPECT_EQ(spSource->GetHeight(), 3u);
    NiTextList kTexts;
    spSource->Describe(kTexts);
    bool bFound = false;
    for (uint32_t i = 0; i < kTexts.GetSize(); ++i) {
        // An entry of the list can be null, so it is tested before strstr reads it.
        bFound = bFound || (kTexts.GetAt(i) && std::strstr(kTexts.GetAt(i), "NiBltSource"));
    }
    // The list's texts are released before the expectation, which is why the result was kept in
    // bFound.
    NiFreeTextList(kTexts);
    EXPECT_TRUE(bFound);
}

TEST(BltSource, SourcesEnterTheListUntilDestroyed)
{
    // Counted by hand instead of through ObjectRef, so that the moment of destruction is exact:
    // one IncRefCount and one DecRefCount end the object. The first goes while the second stays,
    // which shows that removal keeps the rest of the list linked.
    NiBltSource* pkFirst = new NiBltSource;
    pkFirst->IncRefCount();
    NiBltSource* pkSecond = new NiBltSource;
    pkSecond->IncRefCount();
    EXPECT_TRUE(InList(pkFirst));
    EXPECT_TRUE(InList(pkSecond));
    pkFirst->DecRefCount();
    EXPECT_FALSE(InList(pkFirst));
    EXPECT_TRUE(InList(pkSecond));
    pkSecond->DecRefCount();
    EXPECT_FALSE(InList(pkSecond));
}

TEST(BltSource, FirstExistingCandidateBecomesThePlatformName)
{
    char acPath[] = "/tmp/blt_source_testXXXXXX";
    // mkstemp creates the file and writes its name over the X characters, so acPath has to be a
    // writable array. The file stays empty, as its existence is what counts here.
    int iFile = mkstemp(acPath);
    ASSERT_GE(iFile, 0);
    close(iFile);
    ObjectRef<NiBltSource> spSource = NamedSource("blit.bmp");
    const std::string kBytes = Save(spSource);
    NiObjectStream kStream;
    kStream.SetPathResolver(new TwoCandidateResolver(acPath));
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())));
    // pkLoaded is a plain pointer to an object held by kStream, so the stream has to outlive the
    // checks below.
    auto* pkLoaded = NiDynamicCast<NiBltSource>(kStream.GetTopObject(0));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_STREQ(pkLoaded->GetFileName(), "blit.bmp");
    EXPECT_STREQ(pkLoaded->GetPlatformFileName(), acPath);
    std::remove(acPath);
}

TEST(BltSource, DamagedFilesFailCleanly)
{
    ObjectRef<NiBltSource> spSource = SourceOf(Pixels(4, 4, 7));
    const std::string kBytes = Save(spSource);
    ASSERT_FALSE(kBytes.empty());
    // Cuts at 0, 3, 6 and so on, below the full size, so the complete file is not among the cases
    // that must fail.
    for (size_t uiCut = 0; uiCut < kBytes.size(); uiCut += 3) {
        EXPECT_EQ(LoadFromBytes(kBytes.substr(0, uiCut)).Get(), nullptr) << uiCut;
    }
    ObjectRef<NiBltSource> spNamed = NamedSource("blit.bmp");
    const std::string kNamed = Save(spNamed);
    // The name's length word, made far longer than the file.
    const size_t uiAt = kNamed.find("blit.bmp");
    ASSERT_NE(uiAt, std::string::npos);
    ASSERT_GE(uiAt, 4u);
    std::string kLong = kNamed;
    // The length is a little-endian 32-bit word just before the text, so uiAt - 1 is its highest
    // byte. The length 8 becomes 0x7F000008, which is still positive as a signed number.
    kLong[uiAt - 1] = '\x7F';
    EXPECT_EQ(LoadFromBytes(kLong).Get(), nullptr);
    // The untouched bytes load after the failures, so the failed loads leave nothing behind that
    // blocks a later one.
    EXPECT_NE(LoadFromBytes(kBytes).Get(), nullptr);
}

TEST(BltSource, PixelLinkToAnotherClassFails)
{
    // The source links its pixel data; a node saved after it takes the
    // pixel data's place in the patched link.
    ObjectRef<NiBltSource> spSource = SourceOf(Pixels(2, 2, 3));
    ObjectRef<NiNode> spNode = new NiNode;
    NiObjectStream kStream;
    kStream.InsertTopObject(spSource);
    kStream.InsertTopObject(spNode);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    ASSERT_TRUE(kStream.SaveBuffer(pcData, uiSize));
    std::string kBytes(pcData, uiSize);
    // SaveBuffer hands over an array that the caller must delete, here once its bytes are copied.
    delete[] pcData;
    ASSERT_NE(LoadFromBytes(kBytes).Get(), nullptr);
    // The explicit length is needed because the pattern starts with a zero byte, where a plain C
    // string would end.
    const std::string kLink("\x00\x01\x01\x00\x00\x00", 6);
    const size_t uiAt = kBytes.find(kLink);
    ASSERT_NE(uiAt, std::string::npos);
    ASSERT_EQ(kBytes.find(kLink, uiAt + 1), std::string::npos);
    // The link is the four bytes from offset 2 of the pattern. Its low byte goes from 1, the pixel
    // data, to 2, the node. The pattern was checked to occur once, so no other field can be hit by
    // mistake.
    kBytes[uiAt + 2] = '\x02';
    EXPECT_EQ(LoadFromBytes(kBytes).Get(), nullptr);
    EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged);
}
