/*
 * Tests the input side of loading from the bottom up: buffered disk files, memory streams, path
 * splitting, the search list for texture files, and whole scene files on top of them. Disk tests
 * write known bytes into a temporary folder of their own and compare what comes back by position.
 * Streams are scoped so that they close before a file's size is checked and before the folder is
 * removed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/stream/ni_disk_file.h"
#include "engine/core/stream/ni_memory_stream.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_path_parts.h"
#include "engine/core/stream/ni_path_resolver.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/core/objects/test_link_node.h"
#include "tests/support/object_stream_bytes.h"

namespace {

// Creates a unique folder and deletes it with its contents on destruction. Pass it by reference,
// since a copy's destructor would delete the folder too. Declare it before the streams that use
// it, so that they close first.
class TempFolder {
public:
    TempFolder()
    {
        // This must be a writable array, because mkdtemp replaces the trailing X characters in
        // place.
        char acTemplate[] = "/tmp/engine_objects_XXXXXX";
        m_kPath = mkdtemp(acTemplate);
    }
    ~TempFolder() { std::filesystem::remove_all(m_kPath); }
    std::string File(const char* pcName) const { return m_kPath + "/" + pcName; }

private:
    std::string m_kPath;
};

// Byte i holds i * 7 % 251. The values repeat every 251 bytes, which never lines up with a
// power-of-two buffer, so a read from the wrong offset shows up.
std::string WriteBytes(const TempFolder& kFolder, size_t uiCount)
{
    std::string kPath = kFolder.File("data.bin");
    std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    for (size_t i = 0; i < uiCount; ++i)
        std::fputc(static_cast<int>(i * 7 % 251), pkFile);
    std::fclose(pkFile);
    return kPath;
}

TEST(ByteStreams, DiskFileDeliversBufferRestThenReadsDirectly)
{
    TempFolder kFolder;
    std::string kPath = WriteBytes(kFolder, 50000);
    NiDiskFile kFile(kPath.c_str(), 0, 32768);
    ASSERT_TRUE(kFile.Good());
    std::vector<unsigned char> kFirst(10), kSecond(40000);
    EXPECT_EQ(kFile.Read(kFirst.data(), 10), 10u);
    // Remaining counts from the reader's position, not from the disk position, which may already
    // be a whole buffer ahead.
    EXPECT_EQ(kFile.Remaining(), 49990u);
    // At most 32758 of these bytes can still be in the buffer, so this read has to join them with
    // bytes fetched from the file, without a gap or repeat.
    EXPECT_EQ(kFile.Read(kSecond.data(), 40000), 40000u);
    for (size_t i = 0; i < 40000; ++i)
        ASSERT_EQ(kSecond[i], (i + 10) * 7 % 251) << i;
    // 50000 - 10 - 40000 leaves 9990, so the end of the file gives a short count.
    EXPECT_EQ(kFile.Read(kSecond.data(), 40000), 9990u);
    EXPECT_EQ(kFile.Remaining(), 0u);
}

TEST(ByteStreams, DiskFileSeekInsideTheBufferAndBeyond)
{
    TempFolder kFolder;
    std::string kPath = WriteBytes(kFolder, 50000);
    NiDiskFile kFile(kPath.c_str(), 0, 1024);
    unsigned char ucByte = 0;
    kFile.Read(&ucByte, 1);
    // A relative seek counts from the last byte delivered: position 1 plus 100 is 101. The next
    // one goes from 102 to 5102, beyond the 1024-byte buffer, so the buffered bytes must be
    // discarded.
    kFile.Seek(100, 1);
    kFile.Read(&ucByte, 1);
    EXPECT_EQ(ucByte, 101 * 7 % 251);
    kFile.Seek(5000, 1);
    kFile.Read(&ucByte, 1);
    EXPECT_EQ(ucByte, 5102 * 7 % 251);
    // Origin 2 counts from the end, so -1 lands on the last byte, 49999.
    kFile.Seek(-1, 2);
    kFile.Read(&ucByte, 1);
    EXPECT_EQ(ucByte, 49999 * 7 % 251);
    EXPECT_TRUE(kFile.Good());
}

TEST(ByteStreams, DiskFileWritesThroughItsBuffer)
{
    TempFolder kFolder;
    std::string kPath = kFolder.File("out.bin");
    std::string kText(5000, 'x');
    {
        // The middle write is larger than the buffer and must still land after the three bytes
        // waiting there. Leaving the scope flushes the rest, so the size is checked afterwards: 3
        // + 5000 + 3.
        NiDiskFile kFile(kPath.c_str(), 1, 1024);
        EXPECT_EQ(kFile.Write("abc", 3), 3u);
        EXPECT_EQ(kFile.Write(kText.data(), 5000), 5000u);
        EXPECT_EQ(kFile.WriteText("end"), 3u);
    }
    EXPECT_EQ(std::filesystem::file_size(kPath), 5006u);
    {
        // Mode 2 appends, adding two bytes where mode 1 starts a new file.
        NiDiskFile kFile(kPath.c_str(), 2, 16);
        kFile.Write("++", 2);
    }
    EXPECT_EQ(std::filesystem::file_size(kPath), 5008u);
}

TEST(ByteStreams, MissingFileIsNotGoodAndDoesNothing)
{
    NiDiskFile kFile("/nonexistent/folder/file.nif", 0, 32768);
    char acBuffer[4];
    EXPECT_FALSE(kFile.Good());
    EXPECT_EQ(kFile.Read(acBuffer, 4), 0u);
    EXPECT_EQ(kFile.Write(acBuffer, 4), 0u);
    kFile.Seek(10, 0);
    EXPECT_FALSE(kFile.Good());
}

TEST(ByteStreams, ReadLineDropsCarriageReturnsAndStopsAtTheLimit)
{
    const char acText[] = "ab\r\ncdefgh\nx";
    NiMemoryStream kStream(acText, sizeof(acText) - 1);
    char acLine[5];
    // The return value counts bytes consumed, not characters stored: "ab" plus the carriage return
    // and newline make 4.
    EXPECT_EQ(kStream.ReadLine(acLine, sizeof(acLine)), 4u);
    EXPECT_STREQ(acLine, "ab");
    // A five-byte buffer holds four characters and the terminator, and the rest of the line stays
    // in the stream for the next call.
    EXPECT_EQ(kStream.ReadLine(acLine, sizeof(acLine)), 4u);
    EXPECT_STREQ(acLine, "cdef");
    // With room for the terminator alone, nothing is consumed.
    EXPECT_EQ(kStream.ReadLine(acLine, 1), 0u);
    EXPECT_STREQ(acLine, "");
}

TEST(ByteStreams, MemoryStreamGrowsAndRefusesWritesToACallersBuffer)
{
    NiMemoryStream kWriter;
    std::string kBig(3000, 'q');
    EXPECT_EQ(kWriter.Write(kBig.data(), 3000), 3000u);
    EXPECT_EQ(kWriter.Write("!", 1), 1u);
    EXPECT_EQ(kWriter.GetSize(), 3001u);
    // Detach hands the buffer to the caller, who must free it with delete[].
    char* pcData = kWriter.Detach();
    EXPECT_EQ(pcData[3000], '!');
    delete[] pcData;
    NiMemoryStream kReader("abc", 3);
    EXPECT_EQ(kReader.Write("x", 1), 0u);
    char acOut[8];
    EXPECT_EQ(kReader.Read(acOut, 8), 3u);
}

TEST(PathParts, SplitAndJoinKeepTheDataForm)
{
    NiPathParts kParts;
    kParts.Split("c:\\data\\zone\\rock.tga");
    EXPECT_STREQ(kParts.m_acDrive, "c:");
    EXPECT_STREQ(kParts.m_acDirectory, "\\data\\zone\\");
    EXPECT_STREQ(kParts.m_acName, "rock");
    EXPECT_STREQ(kParts.m_acExtension, ".tga");
    // The sub-folder is added below the existing directory, along with its separator.
    kParts.SetSubFolder("textures");
    char acPath[260];
    kParts.Join(acPath, sizeof(acPath));
    EXPECT_STREQ(acPath, "c:\\data\\zone\\textures\\rock.tga");
    // Splitting again must clear the old drive, directory and extension, or they would reappear in
    // the joined path below.
    kParts.Split("plain");
    EXPECT_STREQ(kParts.m_acName, "plain");
    EXPECT_STREQ(kParts.m_acExtension, "");
    // The missing trailing separator and the leading dot are both supplied by the setters.
    kParts.SetDirectory("dir");
    kParts.SetExtension("bmp");
    kParts.Join(acPath, sizeof(acPath));
    EXPECT_STREQ(acPath, "dir\\plain.bmp");
}

std::vector<std::string> Candidates(const char* pcBase, const char* pcName)
{
    NiPathResolver kResolver;
    kResolver.SetBaseFolder(pcBase);
    kResolver.SetName(pcName);
    std::vector<std::string> kFound;
    char acPath[NiPathResolver::kMaxPath];
    while (kResolver.Next(acPath))
        kFound.emplace_back(acPath);
    return kFound;
}

TEST(PathResolver, CandidatesOfATargaTextureIncludeTheSurfaceForm)
{
    // The order is the search order: the name as given, its bare file name, then both under the
    // base folder. A .tga name adds .dds forms, and the same path may appear twice, so callers
    // must accept repeats.
    std::vector<std::string> kExpected = {
        "textures\\rock.tga",          "rock.tga", "c:\\data\\zone\\textures\\rock.tga", "c:\\data\\zone\\rock.tga",
        "c:\\data\\zone\\textures\\rock.dds", "c:\\data\\zone\\textures\\rock.dds"};
    EXPECT_EQ(Candidates("c:\\data\\zone\\scene.nif", "textures\\rock.tga"), kExpected);
    EXPECT_EQ(Candidates("c:\\data\\zone\\scene.nif", "textures\\rock.TGA").size(), 6u);
    EXPECT_EQ(Candidates("c:\\data\\zone\\scene.nif", "rock.bmp").size(), 4u);
}

TEST(PathResolver, ResetStartsTheListAgain)
{
    NiPathResolver kResolver;
    kResolver.SetName("a.bmp");
    char acPath[NiPathResolver::kMaxPath];
    while (kResolver.Next(acPath)) {
    }
    kResolver.Reset();
    ASSERT_TRUE(kResolver.Next(acPath));
    EXPECT_STREQ(acPath, "a.bmp");
}

TEST(NifFiles, SaveFileAndLoadFileRoundTrip)
{
    TempFolder kFolder;
    std::string kPath = kFolder.File("scene.nif");
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    spNode->SetName("saved");
    NiObjectStream kWriter;
    kWriter.InsertTopObject(spNode);
    ASSERT_TRUE(kWriter.SaveFile(kPath.c_str()));
    NiObjectStream kReader;
    ASSERT_TRUE(kReader.LoadFile(kPath.c_str()));
    EXPECT_TRUE(spNode->Matches(kReader.GetTopObject(0)));
    EXPECT_STREQ(kReader.GetFilePath(), kPath.c_str());
    // The base folder keeps its trailing separator, which File("") also produces.
    EXPECT_EQ(std::string(kReader.GetPathResolver()->GetBaseFolder()), kFolder.File(""));
}

// Two files one after the other in one input, then other bytes: each load
// takes its own file and leaves the input standing right after it.
TEST(NifFiles, LoadsLeaveTheInputAfterTheirFile)
{
    std::string kBytes;
    for (const char* pcName : {"first", "second"}) {
        ObjectRef<TestLinkNode> spNode = new TestLinkNode;
        spNode->SetName(pcName);
        kBytes += SaveToBytes(spNode);
    }
    kBytes += "tail";
    TempFolder kFolder;
    const std::string kPath = kFolder.File("two.nif");
    std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    ASSERT_NE(pkFile, nullptr);
    std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile);
    std::fclose(pkFile);

    NiMemoryStream kMemory(kBytes.data(), static_cast<uint32_t>(kBytes.size()));
    // The 16-byte buffer makes nearly every object cross a refill, and read-ahead past the end of
    // one file must not be lost to the next load.
    NiDiskFile kDisk(kPath.c_str(), 0, 16);
    for (NiByteStream* pkInput : std::initializer_list<NiByteStream*>{&kMemory, &kDisk}) {
        for (const char* pcName : {"first", "second"}) {
            NiObjectStream kReader;
            ASSERT_TRUE(kReader.Load(pkInput)) << pcName;
            ASSERT_EQ(kReader.GetTopCount(), 1u);
            EXPECT_STREQ(static_cast<NiObjectNET*>(kReader.GetTopObject(0))->GetName(), pcName);
        }
        // Zero filling terminates the text, since the read delivers four bytes and no terminator.
        char acTail[8] = {};
        EXPECT_EQ(pkInput->Read(acTail, sizeof(acTail)), 4u);
        EXPECT_STREQ(acTail, "tail");
    }
}

TEST(NifFiles, MissingFileFailsWithCodeOne)
{
    NiObjectStream kStream;
    EXPECT_FALSE(kStream.LoadFile("/nonexistent/scene.nif"));
    // The error state is shared by all streams, so it is checked before another call can replace
    // it.
    EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kCannotOpen);
    EXPECT_STREQ(NiGetStreamErrorText(), "Cannot open file.");
    EXPECT_FALSE(kStream.SaveFile("/nonexistent/folder/scene.nif"));
    std::string kLong(300, 'a');
    EXPECT_FALSE(kStream.LoadFile(kLong.c_str()));
}

}  // namespace
