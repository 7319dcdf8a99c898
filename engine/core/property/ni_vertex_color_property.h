/*
 * Holds two choices for the renderer: where vertex colours enter the lighting and which lighting
 * mode applies. Both live in fields of their own, and a new property ignores vertex colours and
 * uses LIGHTING_E_A_D until they are changed.
 */
#pragma once

#include "engine/core/property/ni_property.h"

// How vertex colours take part in lighting.
class NiVertexColorProperty : public NiProperty {
    NI_DECLARE_CLASS(NiVertexColorProperty);
    NI_DECLARE_CREATE;

public:
    enum SourceVertexMode : uint32_t { SOURCE_IGNORE, SOURCE_EMISSIVE, SOURCE_AMB_DIFF };
    enum LightingMode : uint32_t { LIGHTING_E, LIGHTING_E_A_D };

    NiVertexColorProperty() : NiProperty(0) {}

    uint32_t Type() const override { return VERTEX_COLOR; }

    SourceVertexMode m_eSource = SOURCE_IGNORE;
    LightingMode m_eLighting = LIGHTING_E_A_D;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;
};
