// Packed archives from untrusted bytes: the header, the name, the directory and
// every entry, in memory mode and through the entry buffer's borrowed block;
// then the same bytes as an archive file opened streamed, which must read
// every entry alike, and found through archive paths.
//
// An input that begins with a zero byte is an archive file as stored (every
// archive begins with five of them). Any other input describes one: its first
// byte is the number of directory records, the records follow uncompressed,
// and the rest is the data area. The harness packs the name and the
// directory and sets every CRC right, so that mutations reach the directory
// and the entry decoder instead of stopping at the checks.

#include "util/archive/archive_file.h"
#include "util/archive/archive_path.h"
#include "tools/mpk_writer.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr char kArchiveName[] = "fuzz.mpk";

void PutLittle32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Little32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint32_t Crc(const std::uint8_t* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(0L, bytes, static_cast<uInt>(size)));
}

// Stored, not compressed: the reader inflates both alike, and a stored stream
// is made without the compressor's large tables.
std::vector<std::uint8_t> Packed(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::uint8_t> packed;
    MpkAppendStored(packed, bytes, size);
    return packed;
}

std::vector<std::uint8_t> PackArchive(const std::uint8_t* data, std::size_t size) {
    const std::size_t count = std::min<std::size_t>(data[0], (size - 1) / kArchiveEntrySize);
    std::vector<std::uint8_t> directory(data + 1, data + 1 + count * kArchiveEntrySize);
    const std::uint8_t* area = data + 1 + directory.size();
    const std::size_t areaSize = size - 1 - directory.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* record = directory.data() + i * kArchiveEntrySize;
        const std::uint64_t offset = Little32(record + 272);
        const std::uint64_t packedSize = Little32(record + 276);
        if (offset + packedSize <= areaSize)
            PutLittle32(record + 280, Crc(area + offset, packedSize));
    }
    const std::vector<std::uint8_t> name =
        Packed(reinterpret_cast<const std::uint8_t*>(kArchiveName), sizeof(kArchiveName) - 1);
    const std::vector<std::uint8_t> packedDirectory = Packed(directory.data(), directory.size());
    std::uint8_t header[kArchiveHeaderSize];
    PutLittle32(header, Crc(packedDirectory.data(), packedDirectory.size()));
    PutLittle32(header + 4, static_cast<std::uint32_t>(packedDirectory.size()));
    PutLittle32(header + 8, static_cast<std::uint32_t>(name.size()));
    PutLittle32(header + 12, static_cast<std::uint32_t>(count));
    for (std::uint32_t i = 0; i < kArchiveHeaderSize; ++i)
        header[i] = static_cast<std::uint8_t>(header[i] ^ i);
    std::vector<std::uint8_t> archive(kArchiveHeaderOffset, 0);
    archive.insert(archive.end(), header, header + sizeof(header));
    archive.insert(archive.end(), name.begin(), name.end());
    archive.insert(archive.end(), packedDirectory.begin(), packedDirectory.end());
    archive.insert(archive.end(), area, area + areaSize);
    return archive;
}

// The archive file of this process, in a folder of its own, named as the
// archive's stored name.
const std::string& ArchiveFilePath() {
    static const std::string path = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("fuzz_archive_reader_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return (folder / kArchiveName).string();
    }();
    return path;
}

bool WriteArchiveFile(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(ArchiveFilePath().c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// Every entry the memory archive reads, the streamed archive reads with the
// same bytes; entries it refuses, the streamed one refuses too. Archive paths
// find the entries the archive holds.
void CompareStreamed(ArchiveFile& inMemory) {
    ArchiveFile streamed;
    if (!streamed.Open(ArchiveFilePath().c_str(), true) || streamed.EntryCount() != inMemory.EntryCount())
        __builtin_trap();
    std::vector<std::uint8_t> expected;
    for (std::uint32_t i = 0; i < inMemory.EntryCount(); ++i) {
        const char* name = inMemory.Entries()[i].name;
        std::uint32_t expectedSize = 0;
        const std::uint8_t* bytes = inMemory.ReadEntry(name, &expectedSize);
        expected.assign(bytes, bytes ? bytes + expectedSize : bytes);
        std::uint32_t streamedSize = 0;
        const std::uint8_t* streamedBytes = streamed.ReadEntry(name, &streamedSize);
        if ((bytes == nullptr) != (streamedBytes == nullptr) ||
            (bytes && (streamedSize != expectedSize || !std::equal(expected.begin(), expected.end(), streamedBytes))))
            __builtin_trap();
        const std::string path = kArchivePathPrefix + ArchiveFilePath() + ":" + name;
        if (FileOrEntryExists(path.c_str()) != (name[0] != '\0' && inMemory.HasEntry(name)))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 1 << 20)
        return 0;
    std::vector<std::uint8_t> packed;
    if (data[0] != 0) {
        packed = PackArchive(data, size);
        data = packed.data();
        size = packed.size();
    }
    std::uint8_t borrowed[256];
    ArchiveFile archive(borrowed, sizeof(borrowed));
    // The stored name of a fuzzed archive file is mostly unknown; the seeds
    // and the packed descriptions carry this one.
    if (!archive.OpenFromMemory(kArchiveName, data, static_cast<std::uint32_t>(size)))
        return 0;
    std::vector<std::uint8_t> into(4096);
    for (std::uint32_t i = 0; i < archive.EntryCount(); ++i) {
        const char* name = archive.Entries()[i].name;
        std::uint32_t entrySize = 0;
        if (archive.ReadEntry(name, &entrySize) && entrySize != archive.GetEntrySize(name))
            __builtin_trap();
        archive.ReadEntryInto(name, into.data(), static_cast<std::uint32_t>(into.size()));
        archive.HasEntry(name);
    }
    archive.FindEntry("");
    if (WriteArchiveFile(data, size))
        CompareStreamed(archive);
    return 0;
}
