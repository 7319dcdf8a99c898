#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/property/ni_property.h"
#include "engine/core/property/ni_texture_slot.h"

// Binds textures to geometry: the apply mode, the texture maps (base, dark,
// detail, gloss, glow, bump, then decals) and the shader maps.
class NiTexturingProperty : public NiProperty {
    NI_DECLARE_CLASS(NiTexturingProperty);
    NI_DECLARE_CREATE;

public:
    enum ApplyMode : uint32_t { APPLY_REPLACE, APPLY_DECAL, APPLY_MODULATE };
    enum MapIndex : uint32_t {
        BASE_INDEX = 0,
        DARK_INDEX = 1,
        DETAIL_INDEX = 2,
        GLOSS_INDEX = 3,
        GLOW_INDEX = 4,
        BUMP_INDEX = 5,
        DECAL_BASE = 6,
    };

    // Apply mode 2 and seven empty map slots.
    NiTexturingProperty();
    // A base map of the named image file: wrapped, bilinear, set 0.
    explicit NiTexturingProperty(const char* pcFileName);
    ~NiTexturingProperty() override;

    uint32_t Type() const override { return TEXTURING; }

    uint32_t GetApplyMode() const { return m_uiApplyMode; }
    void SetApplyMode(uint32_t uiMode) { m_uiApplyMode = uiMode; }
    bool IsMultiTexture() const { return m_bMultiTexture; }

    // Null when absent or beyond the array.
    NiTextureSlot* GetMap(uint32_t uiIndex) const;
    uint32_t GetMapCount() const { return static_cast<uint32_t>(m_kMaps.size()); }
    NiTextureSlot* GetBaseMap() const { return GetMap(BASE_INDEX); }
    NiBumpMapSlot* GetBumpMap() const;
    NiTextureSlot* GetDecalMap(uint32_t uiDecal) const { return GetMap(DECAL_BASE + uiDecal); }
    // The decal maps present.
    uint32_t GetDecalMapCount() const;
    uint32_t GetShaderMapCount() const { return static_cast<uint32_t>(m_pkShaderMaps ? m_pkShaderMaps->size() : 0); }
    NiShaderMapSlot* GetShaderMap(uint32_t uiIndex) const;

    // The property takes ownership of the map; the slot's previous map is
    // destroyed.
    void SetBaseMap(NiTextureSlot* pkMap) { SetMap(BASE_INDEX, pkMap); }
    void SetMap1(NiTextureSlot* pkMap) { SetMap(DARK_INDEX, pkMap); }
    void SetMap2(NiTextureSlot* pkMap) { SetMap(DETAIL_INDEX, pkMap); }
    void SetMap3(NiTextureSlot* pkMap) { SetMap(GLOSS_INDEX, pkMap); }
    void SetMap4(NiTextureSlot* pkMap) { SetMap(GLOW_INDEX, pkMap); }
    void SetBumpMap(NiBumpMapSlot* pkMap) { SetMap(BUMP_INDEX, pkMap); }
    void SetDecalMap(uint32_t uiDecal, NiTextureSlot* pkMap) { SetMap(DECAL_BASE + uiDecal, pkMap); }
    void AddShaderMap(NiShaderMapSlot* pkMap);

    void SetBaseTexture(NiTexture* pkTexture);
    void SetBaseClampMode(uint32_t eClamp);
    void SetBaseFilterMode(uint32_t eFilter);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    void SetMap(uint32_t uiIndex, NiTextureSlot* pkMap);
    void NoteMapChange(bool bPresent);
    bool AnyMapAboveBase() const;

    uint32_t m_uiApplyMode = APPLY_MODULATE;
    bool m_bMultiTexture = false;
    std::vector<std::unique_ptr<NiTextureSlot>> m_kMaps;
    std::unique_ptr<std::vector<std::unique_ptr<NiShaderMapSlot>>> m_pkShaderMaps;
};
