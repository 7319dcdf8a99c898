#pragma once

#include <cstdint>

#include "engine/core/property/ni_property_set.h"

class NiDX9RenderState;
struct NiD3DShaderArgs;

// Everything the default shader's pass plan reads from one draw, by value:
// two draws with equal inputs get equal passes, so the passes built for the
// first serve the second. Texture effects are not covered (their stages
// follow the camera and the effects' own transforms); a draw that has any
// is never captured.
struct NiD3DPassPlanInputs {
    // Texturing-property map slots covered: the six fixed ones and up to six
    // decals.
    static constexpr uint32_t MAX_MAPS = 12;

    // One map as the plan reads it; all members are 32 or 64 bits wide, so
    // that two maps are equal exactly when their bytes are.
    struct Map {
        const void* m_pvTexture = nullptr;
        uint32_t m_uiTexCoord = 0;
        uint32_t m_uiClamp = 0;
        uint32_t m_uiFilter = 0;
        uint32_t m_uiTransform = 0;
        uint32_t m_uiBump = 0;
        uint32_t m_uiSlot = 0;
        // Floats by their bit patterns, so that equal means identical.
        uint32_t m_auiTransform[6] = {};
        // Luminance scale and offset and the bump matrix (bump map only).
        uint32_t m_auiBump[6] = {};
    };

    // False (and the inputs unusable) when the draw reads more than is
    // covered here. Entries past the map count are left as they were.
    bool Capture(const NiD3DShaderArgs& kArgs, const NiDX9RenderState* pkRenderState, bool bTextureAlpha);

    // Compares the maps held only.
    bool operator==(const NiD3DPassPlanInputs& kOther) const;
    // A short summary of the inputs: equal inputs have equal keys, so that
    // kept plans are compared in full only when their keys match.
    uint32_t Key() const;

    // The set's property of a type, or the default one.
    template <class T>
    static T* PropertyOf(const NiPropertySet* pkSet, uint32_t uiType)
    {
        NiProperty* pkProperty = pkSet ? pkSet->GetProperty(uiType) : nullptr;
        return static_cast<T*>(pkProperty ? pkProperty : NiPropertySet::GetDefault(uiType));
    }
    // The texture-coordinate sets the geometry's data (or, after its arrays
    // were released, its packed buffers) carries.
    static uint32_t TextureSetCount(const NiD3DShaderArgs& kArgs);

    bool m_bGeometry = false;
    bool m_bBufferData = false;
    bool m_bProperties = false;
    bool m_bTextureAlpha = false;
    uint32_t m_uiTextureSets = 0;
    uint32_t m_uiApplyMode = 0;
    // The property's slot count, and its maps in slot order (empty slots left
    // out).
    uint32_t m_uiSlotCount = 0;
    uint32_t m_uiMapCount = 0;
    Map m_akMaps[MAX_MAPS];
    uint32_t m_uiAlphaFlags = 0;
    bool m_bFog = false;
    uint32_t m_uiFogColor = 0;
    uint32_t m_uiStageLimit = 0;
    uint32_t m_uiTextureLimit = 0;
};
