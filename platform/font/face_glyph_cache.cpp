/*
 * Holds loaded glyphs in a hash map with a running byte total beside it. Store makes room by
 * dropping everything, so no record of use is needed. The total stays right because insertion and
 * removal both count a glyph by the same Cost.
 */
#include "platform/font/face_glyph_cache.h"

#include <functional>
#include <utility>

namespace {

// What a held glyph costs besides its coverage: the key, the widths and the
// map's own node.
constexpr std::size_t kEntryCost = 96;

}  // namespace

std::size_t FaceGlyphCache::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = std::hash<const void*>{}(key.face);
    for (const std::size_t part : {static_cast<std::size_t>(static_cast<unsigned>(key.pixelHeight)),
                                   static_cast<std::size_t>(static_cast<unsigned>(key.loadFlags)),
                                   static_cast<std::size_t>(key.ch)})
        hash = hash * 0x9E3779B97F4A7C15ull + part;
    return hash;
}

std::size_t FaceGlyphCache::Cost(const CachedGlyph& glyph) { return kEntryCost + glyph.coverage.size(); }

const CachedGlyph* FaceGlyphCache::Find(const Key& key) const
{
    const auto found = glyphs_.find(key);
    return found != glyphs_.end() ? &found->second : nullptr;
}

void FaceGlyphCache::Store(const Key& key, CachedGlyph glyph)
{
    const std::size_t cost = Cost(glyph);
    if (cost > byteLimit_)
        return;
    const auto held = glyphs_.find(key);
    // The old entry must go first: emplace would not overwrite it, and its bytes would count twice
    // against the limit.
    if (held != glyphs_.end()) {
        bytes_ -= Cost(held->second);
        glyphs_.erase(held);
    }
    if (bytes_ + cost > byteLimit_) {
        // This ends every pointer that Find has handed out.
        glyphs_.clear();
        bytes_ = 0;
    }
    glyphs_.emplace(key, std::move(glyph));
    bytes_ += cost;
}
