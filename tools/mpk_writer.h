#pragma once

// The project's own writer of packed archives (.mpk), shared by the packing
// tool, the tests and the benchmarks.
//
// Layout: 5 leading bytes (zero here), a 16-byte header scrambled by XOR with
// each byte's index (directory CRC, compressed directory size, compressed name
// size, entry count, all little-endian), the archive's name as a zlib stream,
// the directory as a zlib stream of 284-byte entries sorted by lower-case name,
// then each entry's zlib stream.

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct MpkInput {
    std::string name;
    std::vector<std::uint8_t> data;
};

inline constexpr std::size_t kMpkStoredBlock = 65535;

// The size of the zlib stream of stored blocks that holds size bytes.
inline std::size_t MpkStoredSize(std::size_t size) {
    return size + 2 + 5 * (size / kMpkStoredBlock + 1) + 4;
}

// Appends a zlib stream of stored blocks, written without the compressor
// (and its allocations): header, blocks of at most 65535 bytes, Adler-32.
inline void MpkAppendStored(std::vector<std::uint8_t>& out, const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kBlock = kMpkStoredBlock;
    out.reserve(out.size() + MpkStoredSize(size));
    out.insert(out.end(), {0x78, 0x01});
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(kBlock, size - at);
        const auto length16 = static_cast<std::uint16_t>(length);
        const auto inverse16 = static_cast<std::uint16_t>(~length16);
        out.push_back(at + length == size ? 1 : 0);
        out.insert(out.end(), {static_cast<std::uint8_t>(length16), static_cast<std::uint8_t>(length16 >> 8),
                               static_cast<std::uint8_t>(inverse16), static_cast<std::uint8_t>(inverse16 >> 8)});
        out.insert(out.end(), data + at, data + at + length);
        at += length;
    } while (at < size);
    const uLong sum = adler32(adler32(0L, Z_NULL, 0), data, static_cast<uInt>(size));
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(sum >> shift));
}

// Appends the bytes as a zlib stream; level 0 stores them.
inline void MpkAppendCompressed(std::vector<std::uint8_t>& out, const std::uint8_t* data, std::size_t size,
                                int level) {
    if (level == 0) {
        MpkAppendStored(out, data, size);
        return;
    }
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("compression failed");
    const std::size_t start = out.size();
    out.resize(start + deflateBound(&stream, static_cast<uLong>(size)));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data() + start;
    stream.avail_out = static_cast<uInt>(out.size() - start);
    const int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("compression failed");
    out.resize(start + stream.total_out);
}

inline void MpkPut32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::string MpkLower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The whole archive file for the given entries. archiveName is the name the
// archive must be stored under on disk (its file name, any letter case).
inline std::vector<std::uint8_t> BuildMpk(const std::string& archiveName,
                                          std::vector<MpkInput> entries, int level = 6) {
    if (archiveName.size() > 255)
        throw std::runtime_error("archive name longer than 255 characters");
    // Sorted by lower-case name, each name lowered once.
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        order.emplace_back(MpkLower(entries[i].name), i);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Each entry's stream is written straight into the data area, which
    // stored streams fill to a size known ahead.
    std::vector<std::uint8_t> directory(entries.size() * 284, 0);
    std::vector<std::uint8_t> dataArea;
    if (level == 0) {
        std::size_t storedSize = 0;
        for (const MpkInput& entry : entries)
            storedSize += MpkStoredSize(entry.data.size());
        dataArea.reserve(storedSize);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MpkInput& entry = entries[order[i].second];
        if (entry.name.empty() || entry.name.size() > 255)
            throw std::runtime_error("entry name empty or longer than 255 characters: " + entry.name);
        if (entry.data.size() > 0xFFFFFFFFu)
            throw std::runtime_error("entry too large: " + entry.name);
        const std::size_t offset = dataArea.size();
        MpkAppendCompressed(dataArea, entry.data.data(), entry.data.size(), level);
        const std::size_t packedSize = dataArea.size() - offset;
        std::uint8_t* record = directory.data() + i * 284;
        std::memcpy(record, entry.name.data(), entry.name.size());
        MpkPut32(record + 268, static_cast<std::uint32_t>(entry.data.size()));
        MpkPut32(record + 272, static_cast<std::uint32_t>(offset));
        MpkPut32(record + 276, static_cast<std::uint32_t>(packedSize));
        MpkPut32(record + 280, static_cast<std::uint32_t>(crc32(0L, dataArea.data() + offset,
                                                                 static_cast<uInt>(packedSize))));
        if (dataArea.size() > 0xFFFFFFFFu)
            throw std::runtime_error("archive larger than 4 GB");
    }

    std::vector<std::uint8_t> name;
    MpkAppendCompressed(name, reinterpret_cast<const std::uint8_t*>(archiveName.data()), archiveName.size(),
                        level);
    std::vector<std::uint8_t> packedDirectory;
    MpkAppendCompressed(packedDirectory, directory.data(), directory.size(), level);

    std::uint8_t header[16];
    MpkPut32(header, static_cast<std::uint32_t>(
                         crc32(0L, packedDirectory.data(), static_cast<uInt>(packedDirectory.size()))));
    MpkPut32(header + 4, static_cast<std::uint32_t>(packedDirectory.size()));
    MpkPut32(header + 8, static_cast<std::uint32_t>(name.size()));
    MpkPut32(header + 12, static_cast<std::uint32_t>(entries.size()));
    for (int i = 0; i < 16; ++i)
        header[i] = static_cast<std::uint8_t>(header[i] ^ i);

    // The leading five bytes stay zero.
    std::vector<std::uint8_t> file;
    file.reserve(5 + sizeof(header) + name.size() + packedDirectory.size() + dataArea.size());
    file.resize(5);
    file.insert(file.end(), header, header + sizeof(header));
    for (const std::vector<std::uint8_t>* part : {&name, &packedDirectory, &dataArea})
        file.insert(file.end(), part->begin(), part->end());
    return file;
}
