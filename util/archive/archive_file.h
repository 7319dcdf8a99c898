#pragma once

#include "util/archive/archive_buffer.h"

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <memory>

struct z_stream_s;

// One directory entry of a packed archive, 284 bytes in the file.
struct ArchiveEntry {
    char name[256];                    // NUL-terminated
    std::uint32_t uncompressedSize;    // 0 marks an empty entry: it counts as absent
    std::uint32_t offset;              // of the compressed bytes, from the data area's start
    std::uint32_t compressedSize;
    std::uint32_t crc;                 // CRC-32 of the compressed bytes
};

inline constexpr std::uint32_t kArchiveEntrySize = 284;
inline constexpr std::uint32_t kArchiveHeaderOffset = 5;
inline constexpr std::uint32_t kArchiveHeaderSize = 16;
inline constexpr std::uint32_t kArchiveMaxNameSize = 281;

// The reader of packed archives (.mpk, .npk): a scrambled header, the
// archive's own name, a compressed and CRC-checked directory sorted by name,
// and zlib-compressed entries, each with its own CRC-32. Entry names match
// without regard to case.
//
// Streamed mode keeps the file open and reads each entry's bytes when asked;
// memory mode maps the whole file at open (pages are read as entries touch
// them; the file must not be cut short while the archive is open). A damaged archive
// (sizes or offsets beyond the file, a name without its terminator, a
// directory that does not inflate to its entry count, a CRC that does not
// match) fails its open or that entry's read; nothing is written outside a
// buffer. The zlib streams' own Adler-32 is not checked: the CRC-32 of their
// compressed bytes is.
class ArchiveFile {
public:
    ArchiveFile();
    // The entry buffer starts as the caller's block (borrowed): entries that
    // fit are inflated into it, a larger one replaces it by an owned block.
    ArchiveFile(std::uint8_t* buffer, std::uint32_t size);
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;
    ~ArchiveFile();

    // Opens the archive file and reads its directory. Expects a closed
    // archive. The archive's stored name must match the file's name (without
    // regard to case) or the open fails. A memory file (platform/file/
    // memory_files.h) is read in place, as memory files are.
    bool Open(const char* path, bool streamed);

    // Opens an archive held in memory (a copy is taken) as if it had been
    // read from path in memory mode.
    bool OpenFromMemory(const char* path, const std::uint8_t* data, std::uint32_t size);

    // Releases everything; safe on a closed archive. A borrowed entry buffer
    // is only detached.
    void Close();

    bool IsOpen() const { return open_; }

    // Null when closed or absent. The name is cut to 255 characters.
    const ArchiveEntry* FindEntry(const char* name) const;
    bool HasEntry(const char* name) const;
    std::uint32_t GetEntrySize(const char* name) const;

    // Inflates the entry into the archive's entry buffer. The result stays
    // valid until the next read or Close. Null on failure.
    const std::uint8_t* ReadEntry(const char* name, std::uint32_t* outSize);

    // Inflates the entry into the caller's buffer; its uncompressed size, or
    // 0 on failure or when the buffer is too small.
    std::uint32_t ReadEntryInto(const char* name, std::uint8_t* buffer, std::uint32_t bufferSize);

    std::uint32_t EntryCount() const { return entryCount_; }
    const ArchiveEntry* Entries() const { return directory_.get(); }
    const char* Path() const { return path_; }
    const char* StoredName() const { return storedName_; }

private:
    // The position of a file whose last read or seek failed: past any file.
    static constexpr std::uint64_t kUnknownPosition = ~std::uint64_t{0};
    struct Handle {
        std::FILE* file = nullptr;
        std::uint64_t position = 0;
    };

    // Reads the directory of the whole file at data, which outlives the open.
    bool OpenInPlace(const char* path, const std::uint8_t* data, std::uint32_t size);
    bool ReadDirectory(const char* path);
    // Inflates the stored name's zlib stream, its Adler-32 checked, into
    // storedName_.
    bool InflateName(const std::uint8_t* input, std::uint32_t inputSize);
    // Checks and inflates the entry into output, which holds its uncompressed size.
    bool InflateEntry(const ArchiveEntry& entry, std::uint8_t* output);
    bool ReadBytes(void* destination, std::uint64_t count);
    bool Seek(std::uint64_t offset);
    std::uint64_t Tell() const;
    // The entry's compressed bytes lie inside the file and its sizes are
    // possible for a zlib stream.
    bool EntryFits(const ArchiveEntry& entry) const;
    // The archive's one inflater, reset and given the deflate data of a zlib
    // stream; null for a bad stream header or when zlib fails.
    z_stream_s* StartInflating(const std::uint8_t* input, std::uint32_t inputSize);
    // Whether the zlib stream's trailer follows the deflate data that ended.
    static bool FinishedWithTrailer(const z_stream_s& stream);
    // Inflates a zlib stream whole into exactly expected bytes.
    bool Inflate(std::uint8_t* output, std::uint32_t expected, const std::uint8_t* input, std::uint32_t inputSize);
    // Inflates the directory's count records into entries; false unless the
    // stream holds exactly that many, each name terminated.
    bool InflateDirectory(const std::uint8_t* input, std::uint32_t inputSize, ArchiveEntry* entries,
                          std::uint32_t count);
    void ReleaseWholeFile();

    // Made on the first inflate, with room for zlib's state inside it.
    struct Inflater;

    std::unique_ptr<Handle> handle_;
    bool open_ = false;
    char path_[256] = {};
    char storedName_[257] = {};
    std::uint32_t entryCount_ = 0;
    std::unique_ptr<ArchiveEntry[]> directory_;
    // Memory mode: the whole file, mapped, a copy (opened from memory) or a
    // memory file's bytes.
    const std::uint8_t* wholeFile_ = nullptr;
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    std::unique_ptr<std::uint8_t[]> copy_;
    std::unique_ptr<Inflater> inflater_;
    std::uint64_t fileSize_ = 0;
    ArchiveBuffer entryBuffer_;
    ArchiveBuffer compressedBuffer_;
    std::uint64_t dataOffset_ = 0;
    std::uint64_t cursor_ = 0;
    bool streamed_ = false;
};
