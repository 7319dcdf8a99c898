/*
 * Keeps the fog switch and function in the flag word inherited from NiProperty, and the depth and
 * colour as separate members.
 */
#pragma once

#include "engine/core/math/ni_color.h"
#include "engine/core/property/ni_property.h"

// Fog: flag bit 0 on, bits 1-2 the function; a depth and a colour.
class NiFogProperty : public NiProperty {
    NI_DECLARE_CLASS(NiFogProperty);
    NI_DECLARE_CREATE;

public:
    // These values are saved in flag bits 1-2 and index the names in Describe, so their order is
    // fixed.
    enum FogFunction : uint32_t { FOG_Z_LINEAR, FOG_RANGE_SQ, FOG_VERTEX_ALPHA };

    NiFogProperty() : NiProperty(0) {}

    uint32_t Type() const override { return FOG; }

    bool GetFog() const { return (m_usFlags & 1) != 0; }
    void SetFog(bool bOn) { SetFlagBits(bOn, 1); }
    FogFunction GetFogFunction() const { return static_cast<FogFunction>((m_usFlags >> 1) & 3); }
    void SetFogFunction(FogFunction eFunction)
    {
        // Replaces bits 1-2 and keeps the switch: flags 1 with FOG_VERTEX_ALPHA (2) become 1 | (2
        // << 1) = 5.
        m_usFlags = static_cast<uint16_t>((m_usFlags & ~0x6u) | ((eFunction & 3u) << 1));
    }
    float GetDepth() const { return m_fDepth; }
    void SetDepth(float fDepth) { m_fDepth = fDepth; }
    const NiColor& GetFogColor() const { return m_kColor; }
    void SetFogColor(const NiColor& kColor) { m_kColor = kColor; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    float m_fDepth = 1.0f;
    NiColor m_kColor;
};
