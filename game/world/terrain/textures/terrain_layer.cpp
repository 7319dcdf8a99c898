/*
 * Keeps each texture slot of a ground layer in step with a cache that counts users by file name. A
 * name can be set without loading anything; Acquire later turns it into a texture, and
 * ReleaseTexture undoes that while the name stays for another load. The slot's shared flag means
 * one cache user is owed back under the slot's present name, so a name may change only after the
 * release.
 */
#include "game/world/terrain/textures/terrain_layer.h"

#include <cstring>
#include <vector>

#include "engine/render/texture/ni_source_texture.h"
#include "game/render/textures/texture_manager.h"
#include "game/world/terrain/textures/terrain_texture_file.h"

NI_IMPLEMENT_CLASS(TerrainLayer, NiObject)

namespace {

bool IsNoName(const char* name) { return name == nullptr || name[0] == '\0' || std::strcmp(name, "(null)") == 0; }

}  // namespace

TerrainLayer::~TerrainLayer() { ReleaseTextures(); }

void TerrainLayer::Acquire(TextureSlot& slot, bool mipmapped) {
    ReleaseTexture(slot);
    if (slot.name.empty()) {
        return;
    }
    // The cache may rewrite the name's extension in place ("tga" retry).
    std::vector<char> name(slot.name.begin(), slot.name.end());
    name.push_back('\0');
    NiSourceTexture* texture = TerrainTextureCache().LoadTexture(name.data(), mipmapped, slot.loose != 0);
    // ReleaseTexture gives the user back by this name, so it must be the one the cache ended up
    // with, not the one asked for.
    slot.name = name.data();
    slot.texture = texture;
    slot.shared = texture != nullptr;
}

void TerrainLayer::ReleaseTexture(TextureSlot& slot) {
    if (slot.shared) {
        // Looks for the cache without creating one: a layer that outlives it has no user left to
        // give back.
        if (TextureManager* cache = FindTerrainTextureCache()) {
            cache->ReleaseTexture(slot.name.c_str());
        }
        slot.shared = false;
    }
    slot.texture = nullptr;
}

void TerrainLayer::Replace(TextureSlot& slot, NiTexture* texture) {
    // Holds the new texture across the release, which could otherwise drop its last reference when
    // the caller passes the slot's own texture.
    ObjectRef<NiTexture> keep = texture;
    ReleaseTexture(slot);
    slot.texture = keep;
}

void TerrainLayer::SetName(TextureSlot& slot, const char* name, std::uint8_t loose, bool mipmapped) {
    if (IsNoName(name)) {
        ReleaseTexture(slot);
        slot.name.clear();
        return;
    }
    if (slot.name == name && slot.loose == loose) {
        return;
    }
    // Must be read before the release clears the texture. A slot that was not loaded just takes
    // the new name and touches no file.
    const bool loaded = slot.texture != nullptr;
    ReleaseTexture(slot);
    slot.loose = loose;
    slot.name = name;
    if (loaded) {
        Acquire(slot, mipmapped);
    }
}

bool TerrainLayer::LoadTexture(TextureSlot& slot, const char* name, std::uint8_t loose, bool mipmapped) {
    ReleaseTexture(slot);
    if (IsNoName(name)) {
        slot.name.clear();
        return false;
    }
    slot.loose = loose;
    slot.name = name;
    Acquire(slot, mipmapped);
    return slot.texture != nullptr;
}

std::int32_t TerrainLayer::SetModeB(std::int32_t value) {
    // Out-of-range values fall back to 0 rather than to the nearest bound: 3 stores 0, not 2.
    m_iModeB = value >= 0 && value <= 2 ? value : 0;
    return m_iModeB;
}

std::int32_t TerrainLayer::SetValueC(std::int32_t value) {
    m_iValueC = value < 1 ? 1 : (value > 255 ? 255 : value);
    return m_iValueC;
}

void TerrainLayer::ReleaseTextures() {
    ReleaseTexture(m_kTexture);
    ReleaseTexture(m_kSecond);
    ReleaseTexture(m_kAlphaMap);
}

std::int32_t TerrainLayer::EnsureTextures() {
    std::int32_t result = 0;
    const auto ensure = [&result](TextureSlot& slot, bool mipmapped) {
        if (slot.texture == nullptr) {
            Acquire(slot, mipmapped);
        }
        // A failure does not stop the remaining slots from loading. A nameless first texture or
        // alpha map counts as a failure, because Acquire leaves it null.
        if (slot.texture == nullptr && result == 0) {
            result = kTerrainFailure;
        }
    };
    ensure(m_kTexture, true);
    // The second texture is optional, so a missing name is no failure; a texture set directly into
    // the nameless slot is dropped here.
    if (m_kSecond.name.empty()) {
        ReleaseTexture(m_kSecond);
    } else {
        ensure(m_kSecond, true);
    }
    ensure(m_kAlphaMap, false);
    return result;
}

bool TerrainLayer::IsIdentityTransform() const {
    return m_fRotation == 0.0f && m_fScaleU == 1.0f && m_fScaleV == 1.0f && m_fOffsetU == 0.0f && m_fOffsetV == 0.0f;
}
