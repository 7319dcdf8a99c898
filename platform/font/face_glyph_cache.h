#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// What loading one character of a face at one pixel size with one set of
// load flags gave: its widths and, for a rendered load, its 8-bit coverage
// box with the box's place relative to the pen and the baseline.
struct CachedGlyph {
    int a = 0;
    int b = 0;
    int c = 0;
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

// The glyphs loaded so far, so that each character of a face, size and load
// flags is loaded once. The cache holds at most its byte limit: a glyph that
// would pass it first empties the cache, and one larger than the limit is not
// held at all.
class FaceGlyphCache {
public:
    static constexpr std::size_t kDefaultByteLimit = 16u << 20;

    struct Key {
        const void* face = nullptr;
        int pixelHeight = 0;
        int loadFlags = 0;
        char32_t ch = 0;

        bool operator==(const Key&) const = default;
    };

    explicit FaceGlyphCache(std::size_t byteLimit = kDefaultByteLimit) : byteLimit_(byteLimit) {}

    // None when the key's glyph is not held.
    const CachedGlyph* Find(const Key& key) const;
    // Holds the glyph under the key, in place of any held before.
    void Store(const Key& key, CachedGlyph glyph);
    std::size_t GetBytes() const { return bytes_; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    static std::size_t Cost(const CachedGlyph& glyph);

    std::size_t byteLimit_;
    std::size_t bytes_ = 0;
    std::unordered_map<Key, CachedGlyph, KeyHash> glyphs_;
};
