#pragma once

// Builds packed archives byte by byte from the format's layout, independent of
// the project's archive writer, so that tests can also make damaged ones.

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace archive_layout {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Deflate(const Bytes& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9);
    out.resize(size);
    return out;
}

inline Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline std::uint32_t Crc(const Bytes& data) {
    return static_cast<std::uint32_t>(crc32(0L, data.data(), static_cast<uInt>(data.size())));
}

inline void Put32(Bytes& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
    out[at + 2] = static_cast<std::uint8_t>(value >> 16);
    out[at + 3] = static_cast<std::uint8_t>(value >> 24);
}

// One 284-byte directory record.
struct Record {
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t crc = 0;
    bool terminated = true;  // false fills all 256 name bytes

    Bytes Encode() const {
        Bytes out(284, 0);
        if (terminated)
            std::memcpy(out.data(), name.data(), name.size());
        else
            std::memset(out.data(), 'n', 256);
        for (int i = 256; i < 268; ++i)
            out[i] = 0xA5;  // reserved bytes: any value
        Put32(out, 268, size);
        Put32(out, 272, offset);
        Put32(out, 276, compressedSize);
        Put32(out, 280, crc);
        return out;
    }
};

// The parts of an archive file, each open to damage before Assemble.
struct Layout {
    Bytes leading = {'L', 'E', 'A', 'D', 7};
    Bytes nameStream;
    Bytes directoryStream;
    Bytes data;
    std::vector<Record> records;
    std::uint32_t directoryCrc = 0;
    std::uint32_t count = 0;
    bool scramble = true;

    // A sound archive stored as name holding (entry name, content) pairs, in
    // the order given (callers give them sorted).
    static Layout Make(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& entries) {
        Layout layout;
        layout.nameStream = Deflate(Text(name));
        for (const auto& [entryName, content] : entries) {
            Record record;
            record.name = entryName;
            Bytes packed = Deflate(Text(content));
            record.size = static_cast<std::uint32_t>(content.size());
            record.offset = static_cast<std::uint32_t>(layout.data.size());
            record.compressedSize = static_cast<std::uint32_t>(packed.size());
            record.crc = Crc(packed);
            layout.data.insert(layout.data.end(), packed.begin(), packed.end());
            layout.records.push_back(record);
        }
        layout.SealDirectory();
        return layout;
    }

    // Encodes and compresses the records; sets the count and the CRC.
    void SealDirectory() {
        Bytes raw;
        for (const Record& record : records) {
            Bytes encoded = record.Encode();
            raw.insert(raw.end(), encoded.begin(), encoded.end());
        }
        directoryStream = Deflate(raw);
        directoryCrc = Crc(directoryStream);
        count = static_cast<std::uint32_t>(records.size());
    }

    Bytes Assemble() const {
        Bytes header(16, 0);
        Put32(header, 0, directoryCrc);
        Put32(header, 4, static_cast<std::uint32_t>(directoryStream.size()));
        Put32(header, 8, static_cast<std::uint32_t>(nameStream.size()));
        Put32(header, 12, count);
        if (scramble)
            for (int i = 0; i < 16; ++i)
                header[i] = static_cast<std::uint8_t>(header[i] ^ i);
        Bytes file = leading;
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), nameStream.begin(), nameStream.end());
        file.insert(file.end(), directoryStream.begin(), directoryStream.end());
        file.insert(file.end(), data.begin(), data.end());
        return file;
    }

    // Offset of the data area in the assembled file.
    std::size_t DataStart() const {
        return leading.size() + 16 + nameStream.size() + directoryStream.size();
    }
};

}  // namespace archive_layout
