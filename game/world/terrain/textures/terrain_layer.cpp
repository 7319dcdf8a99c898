#include "game/world/terrain/textures/terrain_layer.h"

#include <cstring>

#include "game/world/terrain/textures/terrain_texture_file.h"

NI_IMPLEMENT_CLASS(TerrainLayer, NiObject)

namespace {

bool IsNoName(const char* name) { return name == nullptr || name[0] == '\0' || std::strcmp(name, "(null)") == 0; }

std::int32_t Ensure(TerrainLayer::TextureSlot& slot, bool mipmapped) {
    if (slot.texture == nullptr) {
        slot.texture = LoadTerrainTexture(slot.name.c_str(), mipmapped);
    }
    return slot.texture != nullptr ? 0 : kTerrainFailure;
}

}  // namespace

void TerrainLayer::SetName(TextureSlot& slot, const char* name, std::uint8_t loose, bool mipmapped) {
    if (IsNoName(name)) {
        slot.name.clear();
        slot.texture = nullptr;
        return;
    }
    if (slot.name == name && slot.loose == loose) {
        return;
    }
    slot.loose = loose;
    slot.name = name;
    if (slot.texture != nullptr) {
        slot.texture = LoadTerrainTexture(name, mipmapped);
    }
}

std::int32_t TerrainLayer::SetModeB(std::int32_t value) {
    m_iModeB = value >= 0 && value <= 2 ? value : 0;
    return m_iModeB;
}

std::int32_t TerrainLayer::SetValueC(std::int32_t value) {
    m_iValueC = value < 1 ? 1 : (value > 255 ? 255 : value);
    return m_iValueC;
}

void TerrainLayer::ReleaseTextures() {
    m_kTexture.texture = nullptr;
    m_kSecond.texture = nullptr;
    m_kAlphaMap.texture = nullptr;
}

std::int32_t TerrainLayer::EnsureTextures() {
    std::int32_t result = Ensure(m_kTexture, true);
    if (m_kSecond.name.empty()) {
        m_kSecond.texture = nullptr;
    } else if (const std::int32_t second = Ensure(m_kSecond, true); result == 0) {
        result = second;
    }
    if (const std::int32_t alpha = Ensure(m_kAlphaMap, false); result == 0) {
        result = alpha;
    }
    return result;
}

bool TerrainLayer::IsIdentityTransform() const {
    return m_fRotation == 0.0f && m_fScaleU == 1.0f && m_fScaleV == 1.0f && m_fOffsetU == 0.0f && m_fOffsetV == 0.0f;
}
