#include "util/archive/archive_file.h"

#include "platform/file/file_system.h"
#include "platform/file/memory_files.h"
#include "util/text/bounded_text.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

// Deflate cannot shrink data by more than about 1032 to 1; a size beyond this
// bound cannot come from the given number of compressed bytes.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kInflateSlack = 64;

constexpr std::uint32_t kZlibHeaderSize = 2;
constexpr std::uint32_t kZlibTrailerSize = 4;

// The longest stored name, without its terminator.
constexpr std::uint32_t kMaxStoredName = 256;

// Streamed mode's read buffer.
constexpr std::size_t kStreamBufferSize = 64 * 1024;

// The largest file the 32-bit offsets and sizes can describe.
constexpr std::uint64_t kMaxArchiveFileSize = (1ull << 33);

std::uint64_t MaxInflatedSize(std::uint64_t compressed) {
    return compressed * kMaxInflateRatio + kInflateSlack;
}

std::uint32_t ReadLittle32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The longest name a look-up compares; the rest is cut.
constexpr std::size_t kMaxLookupName = 255;

int FoldCase(char c) {
    const int u = static_cast<unsigned char>(c);
    return static_cast<unsigned>(u - 'A') < 26u ? u + ('a' - 'A') : u;
}

// Both names folded to lower case (ASCII letters only), then compared byte by
// byte; a is read up to its first limit bytes. Equal bytes, which make up
// most of a look-up's comparisons, are passed without folding.
int CompareNoCase(const char* a, const char* b, std::size_t limit = SIZE_MAX) {
    for (std::size_t i = 0;; ++i) {
        const int ca = i < limit ? static_cast<unsigned char>(a[i]) : 0;
        const int cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) {
            if (ca == 0)
                return 0;
            continue;
        }
        const int fa = FoldCase(static_cast<char>(ca));
        const int fb = FoldCase(static_cast<char>(cb));
        if (fa != fb || fa == 0)
            return fa - fb;
    }
}

// The file name of a path: what follows its last separator.
const char* BaseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

std::uint32_t Crc32(const std::uint8_t* bytes, std::uint32_t count) {
    return static_cast<std::uint32_t>(crc32(0L, bytes, count));
}

}  // namespace

// The zlib stream header: deflate with a window of at most 32 kB, no preset
// dictionary, and the check bits.
bool ZlibHeaderValid(const std::uint8_t* input, std::uint32_t inputSize) {
    if (inputSize < kZlibHeaderSize)
        return false;
    const unsigned method = input[0], flags = input[1];
    return (method & 0x0F) == Z_DEFLATED && (method >> 4) <= 7 && (flags & 0x20) == 0 &&
           ((method << 8) | flags) % 31 == 0;
}

// One raw inflater, reset for every stream instead of set up and torn down.
// zlib's state is taken from the inflater's own block, so that setting it up
// allocates nothing more; any other request (the sliding window of a stream
// inflated in pieces, or a state larger than the block) comes from the heap.
struct ArchiveFile::Inflater {
    // Room for zlib's inflate state (7160 bytes on 64-bit builds).
    struct StateBlock {
        alignas(std::max_align_t) unsigned char bytes[7680];
        bool inUse = false;
    };

    // Declared before the stream, which hands its state back on the way out.
    StateBlock block;
    z_stream stream{};
    bool ready = false;

    Inflater() {
        stream.zalloc = Allocate;
        stream.zfree = Free;
        stream.opaque = &block;
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (ready)
            inflateEnd(&stream);
    }

    static voidpf Allocate(voidpf opaque, uInt items, uInt size) {
        auto& block = *static_cast<StateBlock*>(opaque);
        const std::uint64_t bytes = static_cast<std::uint64_t>(items) * size;
        if (!block.inUse && bytes <= sizeof(block.bytes)) {
            block.inUse = true;
            return block.bytes;
        }
        return bytes <= SIZE_MAX ? std::malloc(static_cast<std::size_t>(bytes)) : nullptr;
    }
    static void Free(voidpf opaque, voidpf address) {
        auto& block = *static_cast<StateBlock*>(opaque);
        if (address == block.bytes)
            block.inUse = false;
        else
            std::free(address);
    }
};

z_stream* ArchiveFile::StartInflating(const std::uint8_t* input, std::uint32_t inputSize) {
    if (!ZlibHeaderValid(input, inputSize))
        return nullptr;
    if (!inflater_)
        inflater_.reset(new (std::nothrow) Inflater);
    if (!inflater_)
        return nullptr;
    z_stream& stream = inflater_->stream;
    if (!inflater_->ready) {
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return nullptr;
        inflater_->ready = true;
    } else if (inflateReset(&stream) != Z_OK) {
        return nullptr;
    }
    stream.next_in = const_cast<Bytef*>(input + kZlibHeaderSize);
    stream.avail_in = inputSize - kZlibHeaderSize;
    return &stream;
}

bool ArchiveFile::FinishedWithTrailer(const z_stream& stream) {
    // The stream's Adler-32 is not checked: the CRC-32 of the compressed
    // bytes, checked before inflating, already vouches for the data.
    return stream.avail_in >= kZlibTrailerSize;
}

bool ArchiveFile::Inflate(std::uint8_t* output, std::uint32_t expected, const std::uint8_t* input,
                          std::uint32_t inputSize) {
    z_stream* started = StartInflating(input, inputSize);
    if (!started)
        return false;
    z_stream& stream = *started;
    stream.next_out = output;
    stream.avail_out = expected;
    // The whole stream must end within the expected size, as uncompress
    // would have it.
    const int result = inflate(&stream, Z_FINISH);
    return result == Z_STREAM_END && stream.total_out == expected && FinishedWithTrailer(stream);
}

ArchiveFile::ArchiveFile() = default;

ArchiveFile::ArchiveFile(std::uint8_t* buffer, std::uint32_t size) {
    if (buffer && size > 0) {
        entryBuffer_.data = buffer;
        entryBuffer_.capacity = size;
        entryBuffer_.borrowed = true;
    }
}

ArchiveFile::~ArchiveFile() {
    Close();
}

bool ArchiveFile::Open(const char* path, bool streamed) {
    if (!path)
        return false;
    // Reopening an open archive would leak its file; a fresh archive keeps its
    // borrowed entry buffer.
    if (open_ || handle_ || wholeFile_)
        Close();
    if (const std::vector<std::uint8_t>* bytes = FindMemoryFile(path))
        return bytes->size() <= 0xFFFFFFFFu &&
               OpenInPlace(path, bytes->data(), static_cast<std::uint32_t>(bytes->size()));
    std::FILE* file = PathOpen(path, "rb");
    if (!file)
        return false;
    // Offsets and sizes of the format are 32-bit: a larger file, or anything
    // but a regular file, is no archive.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > kMaxArchiveFileSize) {
        std::fclose(file);
        return false;
    }
    CopyBounded(path_, sizeof(path_), path);
    fileSize_ = static_cast<std::uint64_t>(info.st_size);
    if (streamed) {
        handle_ = std::make_unique<Handle>();
        handle_->file = file;
        // Small entries are read a few at a time from a larger buffer.
        std::setvbuf(file, nullptr, _IOFBF, kStreamBufferSize);
        streamed_ = true;
    } else {
        // An empty file maps nothing; it fails at its header like any short one.
        void* mapped = fileSize_ == 0 ? MAP_FAILED
                                      : mmap(nullptr, fileSize_, PROT_READ, MAP_PRIVATE, fileno(file), 0);
        std::fclose(file);
        if (mapped != MAP_FAILED) {
            mapping_ = mapped;
            mappingSize_ = fileSize_;
            wholeFile_ = static_cast<const std::uint8_t*>(mapped);
        } else if (fileSize_ != 0) {
            Close();
            return false;
        }
        cursor_ = 0;
    }
    if (!ReadDirectory(path)) {
        Close();
        return false;
    }
    return true;
}

bool ArchiveFile::OpenFromMemory(const char* path, const std::uint8_t* data, std::uint32_t size) {
    if (!path || (!data && size > 0))
        return false;
    if (open_ || handle_ || wholeFile_)
        Close();
    copy_.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
    if (!copy_)
        return false;
    if (size > 0)
        std::memcpy(copy_.get(), data, size);
    return OpenInPlace(path, copy_.get(), size);
}

bool ArchiveFile::OpenInPlace(const char* path, const std::uint8_t* data, std::uint32_t size) {
    CopyBounded(path_, sizeof(path_), path);
    wholeFile_ = data;
    fileSize_ = size;
    cursor_ = 0;
    if (!ReadDirectory(path)) {
        Close();
        return false;
    }
    return true;
}

void ArchiveFile::Close() {
    if (handle_ && handle_->file)
        std::fclose(handle_->file);
    handle_.reset();
    ReleaseWholeFile();
    directory_.reset();
    entryBuffer_.Release();
    compressedBuffer_.Release();
    open_ = false;
    streamed_ = false;
    path_[0] = '\0';
    storedName_[0] = '\0';
    entryCount_ = 0;
    fileSize_ = 0;
    cursor_ = 0;
    dataOffset_ = 0;
}

void ArchiveFile::ReleaseWholeFile() {
    if (mapping_)
        munmap(mapping_, mappingSize_);
    mapping_ = nullptr;
    mappingSize_ = 0;
    copy_.reset();
    wholeFile_ = nullptr;
}

bool ArchiveFile::ReadBytes(void* destination, std::uint64_t count) {
    if (count > fileSize_ || Tell() > fileSize_ - count)
        return false;
    if (streamed_) {
        if (std::fread(destination, 1, count, handle_->file) != count) {
            // Where a short read left the file is unknown: the next seek
            // goes to the file.
            handle_->position = kUnknownPosition;
            return false;
        }
        handle_->position += count;
    } else {
        if (count > 0)
            std::memcpy(destination, wholeFile_ + cursor_, count);
        cursor_ += count;
    }
    return true;
}

bool ArchiveFile::Seek(std::uint64_t offset) {
    if (offset > fileSize_)
        return false;
    if (streamed_) {
        // A seek drops the stream's buffer: entries read in the order they
        // lie in the file, as a directory walk reads them, need none.
        if (offset == handle_->position)
            return true;
        if (fseeko(handle_->file, static_cast<off_t>(offset), SEEK_SET) != 0) {
            handle_->position = kUnknownPosition;
            return false;
        }
        handle_->position = offset;
    } else {
        cursor_ = offset;
    }
    return true;
}

std::uint64_t ArchiveFile::Tell() const {
    return streamed_ ? handle_->position : cursor_;
}

bool ArchiveFile::ReadDirectory(const char* path) {
    std::uint8_t skipped[kArchiveHeaderOffset];
    std::uint8_t header[kArchiveHeaderSize];
    if (!Seek(0) || !ReadBytes(skipped, 4) || !ReadBytes(skipped, 1) ||
        !ReadBytes(header, sizeof(header)))
        return false;
    for (std::uint32_t i = 0; i < kArchiveHeaderSize; ++i)
        header[i] = static_cast<std::uint8_t>(header[i] ^ i);
    const std::uint32_t directoryCrc = ReadLittle32(header);
    const std::uint32_t directorySize = ReadLittle32(header + 4);
    const std::uint32_t nameSize = ReadLittle32(header + 8);
    const std::uint32_t count = ReadLittle32(header + 12);

    if (nameSize > kArchiveMaxNameSize)
        return false;
    std::uint8_t compressedName[kArchiveMaxNameSize];
    if (!ReadBytes(compressedName, nameSize) || !InflateName(compressedName, nameSize))
        return false;
    if (CompareNoCase(BaseName(path), storedName_) != 0)
        return false;

    const std::uint64_t directoryBytes = static_cast<std::uint64_t>(count) * kArchiveEntrySize;
    if (directoryBytes > MaxInflatedSize(directorySize) || directorySize > fileSize_ ||
        directorySize > fileSize_ - Tell())
        return false;
    // The compressed directory: in memory mode read where it lies.
    std::unique_ptr<std::uint8_t[]> copy;
    const std::uint8_t* compressed = wholeFile_ + cursor_;
    if (streamed_) {
        copy.reset(new (std::nothrow) std::uint8_t[directorySize + 1]);
        if (!copy || !ReadBytes(copy.get(), directorySize))
            return false;
        compressed = copy.get();
    } else {
        cursor_ += directorySize;
    }
    dataOffset_ = Tell();
    if (Crc32(compressed, directorySize) != directoryCrc)
        return false;
    std::unique_ptr<ArchiveEntry[]> entries(new (std::nothrow) ArchiveEntry[count == 0 ? 1 : count]);
    if (!entries || !InflateDirectory(compressed, directorySize, entries.get(), count))
        return false;
    std::uint32_t largest = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (EntryFits(entries[i]) && entries[i].uncompressedSize > largest)
            largest = entries[i].uncompressedSize;
    }
    if (!streamed_ && !entryBuffer_.Reserve(largest))
        return false;
    entryCount_ = count;
    directory_ = std::move(entries);
    open_ = true;
    return true;
}

bool ArchiveFile::InflateName(const std::uint8_t* input, std::uint32_t inputSize) {
    z_stream* started = StartInflating(input, inputSize);
    if (!started)
        return false;
    z_stream& stream = *started;
    stream.next_out = reinterpret_cast<Bytef*>(storedName_);
    stream.avail_out = kMaxStoredName;
    if (inflate(&stream, Z_FINISH) != Z_STREAM_END || !FinishedWithTrailer(stream))
        return false;
    const std::uint8_t* trailer = stream.next_in;
    const std::uint32_t check = (static_cast<std::uint32_t>(trailer[0]) << 24) |
                                (static_cast<std::uint32_t>(trailer[1]) << 16) |
                                (static_cast<std::uint32_t>(trailer[2]) << 8) | trailer[3];
    const auto length = static_cast<std::uint32_t>(stream.total_out);
    if (adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(storedName_), length) != check)
        return false;
    storedName_[length] = '\0';
    return true;
}

bool ArchiveFile::InflateDirectory(const std::uint8_t* input, std::uint32_t inputSize, ArchiveEntry* entries,
                                   std::uint32_t count) {
    z_stream* stream = StartInflating(input, inputSize);
    if (!stream)
        return false;
    // A few records at a time: the whole directory is never held inflated.
    constexpr std::uint32_t kRecordsPerChunk = 32;
    std::uint8_t chunk[kRecordsPerChunk * kArchiveEntrySize];
    std::uint32_t done = 0;
    for (;;) {
        stream->next_out = chunk;
        stream->avail_out = sizeof(chunk);
        // Z_FINISH: a directory that ends within its first chunk needs no
        // sliding window, which zlib then does not allocate.
        const int result = inflate(stream, Z_FINISH);
        // With all input given, inflate stops short of the stream's end only
        // with a full chunk; anything else is a damaged stream.
        if (result != Z_STREAM_END && (result != Z_BUF_ERROR || stream->avail_out != 0))
            return false;
        const std::uint32_t produced = static_cast<std::uint32_t>(sizeof(chunk)) - stream->avail_out;
        if (produced % kArchiveEntrySize != 0 || produced / kArchiveEntrySize > count - done)
            return false;
        for (const std::uint8_t* record = chunk; record < chunk + produced; record += kArchiveEntrySize) {
            ArchiveEntry& entry = entries[done++];
            if (!std::memchr(record, '\0', sizeof(entry.name)))
                return false;
            std::memcpy(entry.name, record, sizeof(entry.name));
            entry.uncompressedSize = ReadLittle32(record + 268);
            entry.offset = ReadLittle32(record + 272);
            entry.compressedSize = ReadLittle32(record + 276);
            entry.crc = ReadLittle32(record + 280);
        }
        if (result == Z_STREAM_END)
            return done == count && FinishedWithTrailer(*stream);
    }
}

bool ArchiveFile::EntryFits(const ArchiveEntry& entry) const {
    if (dataOffset_ > fileSize_)
        return false;
    const std::uint64_t dataArea = fileSize_ - dataOffset_;
    return entry.offset <= dataArea && entry.compressedSize <= dataArea - entry.offset &&
           entry.uncompressedSize <= MaxInflatedSize(entry.compressedSize);
}

const ArchiveEntry* ArchiveFile::FindEntry(const char* name) const {
    if (!open_ || !name)
        return nullptr;
    std::uint32_t low = 0;
    std::uint32_t high = entryCount_;
    while (low < high) {
        std::uint32_t middle = low + (high - low) / 2;
        int order = CompareNoCase(name, directory_[middle].name, kMaxLookupName);
        if (order == 0)
            return &directory_[middle];
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}

bool ArchiveFile::HasEntry(const char* name) const {
    const ArchiveEntry* entry = FindEntry(name);
    return entry && entry->uncompressedSize != 0;
}

std::uint32_t ArchiveFile::GetEntrySize(const char* name) const {
    const ArchiveEntry* entry = FindEntry(name);
    return entry ? entry->uncompressedSize : 0;
}

bool ArchiveFile::InflateEntry(const ArchiveEntry& entry, std::uint8_t* output) {
    if (!EntryFits(entry))
        return false;
    const std::uint64_t start = dataOffset_ + entry.offset;
    const std::uint8_t* compressed;
    if (streamed_) {
        if (!compressedBuffer_.Reserve(entry.compressedSize) || !Seek(start) ||
            !ReadBytes(compressedBuffer_.data, entry.compressedSize))
            return false;
        compressed = compressedBuffer_.data;
    } else {
        compressed = wholeFile_ + start;
    }
    if (Crc32(compressed, entry.compressedSize) != entry.crc) {
        std::printf("CRC check failed\n");
        return false;
    }
    return Inflate(output, entry.uncompressedSize, compressed, entry.compressedSize);
}

const std::uint8_t* ArchiveFile::ReadEntry(const char* name, std::uint32_t* outSize) {
    if (outSize)
        *outSize = 0;
    if (!open_)
        return nullptr;
    const ArchiveEntry* entry = FindEntry(name);
    if (!entry) {
        std::printf("Search for %s:%s failed\n", path_, name ? name : "");
        return nullptr;
    }
    if (entry->uncompressedSize == 0)
        return nullptr;
    if (!EntryFits(*entry) || !entryBuffer_.Reserve(entry->uncompressedSize) ||
        !InflateEntry(*entry, entryBuffer_.data)) {
        std::printf("Uncompress %s:%s failed\n", path_, name);
        return nullptr;
    }
    if (outSize)
        *outSize = entry->uncompressedSize;
    return entryBuffer_.data;
}

std::uint32_t ArchiveFile::ReadEntryInto(const char* name, std::uint8_t* buffer,
                                         std::uint32_t bufferSize) {
    if (!open_ || !buffer)
        return 0;
    const ArchiveEntry* entry = FindEntry(name);
    if (!entry) {
        std::printf("Search for %s:%s failed\n", path_, name ? name : "");
        return 0;
    }
    if (entry->uncompressedSize == 0 || entry->uncompressedSize > bufferSize)
        return 0;
    if (!InflateEntry(*entry, buffer)) {
        std::printf("Uncompress %s:%s failed\n", path_, name);
        return 0;
    }
    return entry->uncompressedSize;
}
