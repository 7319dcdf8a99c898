#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math/ni_color.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/render/texture/ni_texture.h"

// One ground texture of a terrain tile: a tiled texture, an optional second
// texture, the alpha map that says where it shows, a texture-coordinate
// transform, the tiling and the patch mesh's coordinate set it reads, and
// the colour and three values of the terrain shader.
class TerrainLayer : public NiObject {
    NI_DECLARE_CLASS(TerrainLayer);

public:
    // A name slot: the file name, whether it is a plain file (1) or an
    // "archive://" name (0), the texture made from it, and whether the slot
    // holds one user of the name in the terrain texture cache.
    struct TextureSlot {
        std::string name;
        std::uint8_t loose = 1;
        ObjectRef<NiTexture> texture;
        bool shared = false;
    };

    TerrainLayer() = default;
    // Gives back the cache users of its textures.
    ~TerrainLayer() override;
    TerrainLayer(const TerrainLayer&) = delete;
    TerrainLayer& operator=(const TerrainLayer&) = delete;

    void SetEnabled(std::int32_t value) { m_iEnabled = value; }
    // An empty name or "(null)" clears the name and the texture; the same name
    // and flag change nothing; another reloads an already loaded texture.
    void SetTextureName(const char* name, std::uint8_t loose) { SetName(m_kTexture, name, loose, true); }
    void SetTexture(NiTexture* texture) { Replace(m_kTexture, texture); }
    void SetSecondTextureName(const char* name, std::uint8_t loose) { SetName(m_kSecond, name, loose, true); }
    void SetSecondTexture(NiTexture* texture) { Replace(m_kSecond, texture); }
    void SetAlphaMapName(const char* name, std::uint8_t loose) { SetName(m_kAlphaMap, name, loose, false); }
    void SetAlphaMap(NiTexture* texture) { Replace(m_kAlphaMap, texture); }
    void SetOffsetU(float value) { m_fOffsetU = value; }
    void SetOffsetV(float value) { m_fOffsetV = value; }
    void SetRotation(float value) { m_fRotation = value; }
    void SetScaleU(float value) { m_fScaleU = value; }
    void SetScaleV(float value) { m_fScaleV = value; }
    void SetWrap(std::int32_t value) { m_iWrap = value; }
    void SetTiling(std::uint32_t value) { m_uiTiling = value; }
    void SetTextureSet(std::int32_t index) { m_iTextureSet = index; }
    void SetColour(float red, float green, float blue) { m_kColour = {red, green, blue}; }
    void SetColourSwitch(std::int32_t value) { m_iColourSwitch = value; }
    // At least 1.
    void SetValueA(float value) { m_fValueA = value > 1.0f ? value : 1.0f; }
    // 0 to 2, anything else 0; returns what was stored.
    std::int32_t SetModeB(std::int32_t value);
    // Clamped to 1..255; returns what was stored.
    std::int32_t SetValueC(std::int32_t value);

    // Names the slot's file and loads it through the terrain texture cache
    // (which keeps each file once); true when the texture could be had.
    static bool LoadTexture(TextureSlot& slot, const char* name, std::uint8_t loose, bool mipmapped);
    // Drops the slot's texture and gives its cache user back; the name stays.
    static void ReleaseTexture(TextureSlot& slot);
    // Drops the three textures; the names stay.
    void ReleaseTextures();
    // Loads the missing textures from their names; 0, or the failure code
    // when one could not be had.
    std::int32_t EnsureTextures();

    bool IsIdentityTransform() const;

    std::int32_t m_iEnabled = 1;
    TextureSlot m_kTexture;
    TextureSlot m_kSecond;
    TextureSlot m_kAlphaMap;
    float m_fOffsetU = 0.0f;
    float m_fOffsetV = 0.0f;
    float m_fRotation = 0.0f;
    float m_fScaleU = 1.0f;
    float m_fScaleV = 1.0f;
    std::int32_t m_iWrap = 1;
    std::uint32_t m_uiTiling = 256;
    std::int32_t m_iTextureSet = 0;
    std::int32_t m_iColourSwitch = 0;
    NiColor m_kColour{1.0f, 1.0f, 1.0f};
    float m_fValueA = 32.0f;
    std::int32_t m_iModeB = 0;
    std::int32_t m_iValueC = 16;

private:
    static void SetName(TextureSlot& slot, const char* name, std::uint8_t loose, bool mipmapped);
    static void Acquire(TextureSlot& slot, bool mipmapped);
    static void Replace(TextureSlot& slot, NiTexture* texture);
};

inline constexpr std::int32_t kTerrainFailure = static_cast<std::int32_t>(0x80004005u);
inline constexpr std::int32_t kTerrainOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);
inline constexpr std::int32_t kTerrainBadArgument = static_cast<std::int32_t>(0x80070057u);
