/*
 * Holds a surface's colours, shininess and alpha along with the bookkeeping a renderer needs to
 * cache them. The index tells material objects apart, the revision marks changes, and the data
 * pointer is a slot for the renderer's own use. These three belong to the single object and are
 * not passed on by copying or streaming.
 */
#pragma once

#include "engine/core/math/ni_color.h"
#include "engine/core/property/ni_property.h"

// Material colours, shininess and alpha. Every colour setter raises the
// revision so that the renderer can tell its cached material is stale.
class NiMaterialProperty : public NiProperty {
    NI_DECLARE_CLASS(NiMaterialProperty);
    NI_DECLARE_CREATE;

public:
    NiMaterialProperty();
    ~NiMaterialProperty() override;

    uint32_t Type() const override { return MATERIAL; }

    uint32_t GetIndex() const { return m_uiIndex; }
    uint32_t GetRevisionID() const { return m_uiRevID; }
    // Raises the revision without touching a colour.
    void IncRevisionID() { ++m_uiRevID; }

    const NiColor& GetAmbientColor() const { return m_amb; }
    void SetAmbientColor(const NiColor& kColor);
    const NiColor& GetDiffuseColor() const { return m_diff; }
    void SetDiffuseColor(const NiColor& kColor);
    const NiColor& GetSpecularColor() const { return m_spec; }
    void SetSpecularColor(const NiColor& kColor);
    const NiColor& GetEmittance() const { return m_emit; }
    void SetEmittance(const NiColor& kColor);
    float GetShineness() const { return m_fShine; }
    void SetShineness(float fShine) { m_fShine = fShine; }
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float fAlpha) { m_fAlpha = fAlpha; }

    // The renderer's cache of this material; it belongs to the renderer.
    void* GetRendererData() const { return m_pvRendererData; }
    // Stores the bare pointer and does not free the previous one; the destructor hands clean-up to
    // NiRenderer::ReleaseMaterial.
    void SetRendererData(void* pvData) { m_pvRendererData = pvData; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    // Shared by all materials and advanced by each construction, including the one inside
    // MakeCopy.
    static uint32_t ms_uiNextIndex;

    // Set once in the constructor and has no setter.
    uint32_t m_uiIndex;
    NiColor m_amb{0.5f, 0.5f, 0.5f};
    NiColor m_diff{0.5f, 0.5f, 0.5f};
    NiColor m_spec;
    NiColor m_emit;
    float m_fShine = 4.0f;
    float m_fAlpha = 1.0f;
    // Starts at 1 for new and copied materials alike.
    uint32_t m_uiRevID = 1;
    void* m_pvRendererData = nullptr;
};
