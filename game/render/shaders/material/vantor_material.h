#pragma once

#include <cstdint>

#include "engine/core/property/ni_texturing_property.h"

// The game's material for figure parts: a texturing property (map 0 base,
// 1 dark (the head's eye texture), 4 glow (the second material of the
// combining shaders), 6 first decal) with the values the material shaders
// read per draw: two tints, the texture channel that masks each, a pale
// switch, whether the output alpha is the texture's, two-sidedness, and a
// shader level kept within what the adapter's shader versions allow.
class VantorMaterial : public NiTexturingProperty {
    NI_DECLARE_CLASS(VantorMaterial);

public:
    enum MaskChannel : int32_t { MASK_RED, MASK_GREEN, MASK_BLUE, MASK_ALPHA };
    static constexpr int32_t MAX_SHADER_LEVEL = 5;

    VantorMaterial() = default;

    // Values only stored and returned here; their meaning is their setters'.
    void SetFlagA(bool bFlag) { m_bFlagA = bFlag; }
    bool GetFlagA() const { return m_bFlagA; }
    void SetValueB(float fValue) { m_fValueB = fValue; }
    float GetValueB() const { return m_fValueB; }
    void SetValueC(float fValue) { m_fValueC = fValue; }
    float GetValueC() const { return m_fValueC; }
    void SetFlagD(bool bFlag) { m_bFlagD = bFlag; }
    bool GetFlagD() const { return m_bFlagD; }
    int32_t GetPropertyValue() const { return m_iPropertyValue; }

    // Index 0 masks tint 1, index 1 tint 2; other indexes are ignored (get: -1).
    void SetMaskChannel(int32_t iIndex, int32_t iChannel);
    int32_t GetMaskChannel(int32_t iIndex) const;
    void SetPale(int32_t iPale) { m_iPale = iPale; }
    int32_t GetPale() const { return m_iPale; }

    // Lowers the level to what the adapter's shader versions allow; a level
    // above MAX_SHADER_LEVEL changes nothing.
    void SetShaderLevel(int32_t iLevel);
    int32_t GetShaderLevel() const { return m_iShaderLevel; }
    // Back to the level before the last change.
    void RestoreShaderLevel() { m_iShaderLevel = m_iPreviousShaderLevel; }

    // Colours 0xRRGGBB.
    void SetTintColours(uint32_t uiColour1, uint32_t uiColour2)
    {
        m_uiTint1 = uiColour1;
        m_uiTint2 = uiColour2;
    }
    void GetTintColours(uint32_t& uiColour1, uint32_t& uiColour2) const
    {
        uiColour1 = m_uiTint1;
        uiColour2 = m_uiTint2;
    }
    void SetUseTextureAlpha(bool bUse) { m_bUseTextureAlpha = bUse; }
    bool GetUseTextureAlpha() const { return m_bUseTextureAlpha; }
    void SetTwoSided(bool bTwoSided) { m_bTwoSided = bTwoSided; }
    bool GetTwoSided() const { return m_bTwoSided; }

private:
    int32_t m_iPropertyValue = 1;
    bool m_bFlagA = false;
    float m_fValueB = 0.5f;
    float m_fValueC = 1.0f;
    int32_t m_iPreviousShaderLevel = 0;
    int32_t m_iShaderLevel = 0;
    uint32_t m_uiTint1 = 0xFFFFFF;
    uint32_t m_uiTint2 = 0xFFFFFF;
    int32_t m_iPale = 0;
    bool m_bFlagD = false;
    bool m_bTwoSided = false;
    int32_t m_aiMaskChannel[2] = {MASK_GREEN, MASK_GREEN};
    bool m_bUseTextureAlpha = false;
};
