/*
 * Turns a program binary and its key into one string of bytes and back. The order is magic, file
 * version, driver, vertex source, fragment source, format and binary, with a length word before
 * each text and before the binary. Decoding walks the same order and stops at the first part that
 * differs from the key, so encoder and decoder must change together, along with kFileVersion.
 */
#include "platform/d3d9/gl/program_binary_file.h"

#include <cstdio>

namespace {

constexpr std::string_view kMagic = "GLPB";
constexpr std::uint32_t kFileVersion = 1;

// Lowest byte first whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
void PutWord(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutText(std::string& out, std::string_view text) {
    PutWord(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// Reads the file front to back; any read past its end fails the reader for good.
class FileReader {
public:
    // Only a view is held, and the views handed out point into the same bytes, so the file must
    // outlive them all.
    explicit FileReader(std::string_view file) : rest_(file) {}

    bool Word(std::uint32_t* value) {
        if (rest_.size() < 4) return false;
        *value = 0;
        // A plain char may be negative from 0x80 up; going through unsigned char keeps its sign
        // from spilling into the higher bytes.
        for (int i = 0; i < 4; ++i) *value |= std::uint32_t{static_cast<unsigned char>(rest_[i])} << (8 * i);
        rest_.remove_prefix(4);
        return true;
    }

    bool Text(std::string_view* text) {
        std::uint32_t size = 0;
        // The length comes from the file, so it is held against what is left: substr alone would
        // quietly return a shorter text.
        if (!Word(&size) || rest_.size() < size) return false;
        *text = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return true;
    }

    bool Bytes(std::size_t count, std::string_view* bytes) {
        if (rest_.size() < count) return false;
        *bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return true;
    }

    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

}  // namespace

std::string ProgramBinaryFileName(const ProgramBinaryKey& key) {
    // FNV-1a over the three texts, each closed by a zero byte so that moving
    // text from one into the next changes the name.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::string_view text : {std::string_view(key.driver), std::string_view(key.vertexSource),
                                  std::string_view(key.fragmentSource)}) {
        for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        // The closing zero byte: xor with 0 changes nothing, so only the multiplication remains.
        // It keeps "ab", "c" apart from "a", "bc".
        hash *= 0x100000001b3ull;
    }
    // Sixteen digits and the terminating zero.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

std::string EncodeProgramBinaryFile(const ProgramBinaryKey& key, const ProgramBinary& binary) {
    std::string out(kMagic);
    PutWord(out, kFileVersion);
    PutText(out, key.driver);
    PutText(out, key.vertexSource);
    PutText(out, key.fragmentSource);
    PutWord(out, binary.format);
    PutText(out, binary.bytes);
    return out;
}

std::optional<ProgramBinary> DecodeProgramBinaryFile(std::string_view file, const ProgramBinaryKey& key) {
    FileReader reader(file);
    std::string_view magic, driver, vertex, fragment, bytes;
    std::uint32_t version = 0;
    ProgramBinary binary;
    if (!reader.Bytes(kMagic.size(), &magic) || magic != kMagic) return std::nullopt;
    if (!reader.Word(&version) || version != kFileVersion) return std::nullopt;
    if (!reader.Text(&driver) || driver != key.driver) return std::nullopt;
    if (!reader.Text(&vertex) || vertex != key.vertexSource) return std::nullopt;
    if (!reader.Text(&fragment) || fragment != key.fragmentSource) return std::nullopt;
    if (!reader.Word(&binary.format) || !reader.Text(&bytes) || bytes.empty() || !reader.AtEnd()) return std::nullopt;
    // Copied out of the view, so the result does not depend on the file's bytes staying alive.
    binary.bytes = bytes;
    return binary;
}
