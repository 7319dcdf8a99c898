#pragma once

#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/math/ni_color.h"

// Base of the four lights: a dimmer and ambient, diffuse and specular colours.
// Lights look along their local x axis.
class NiLight : public NiDynamicEffect {
    NI_DECLARE_CLASS(NiLight);

public:
    ~NiLight() override;

    float GetDimmer() const { return m_fDimmer; }
    void SetDimmer(float fDimmer) { m_fDimmer = fDimmer; }
    // Each colour written raises the revision, so that a renderer caching
    // the light sees the change.
    const NiColor& GetAmbientColor() const { return m_kAmb; }
    void SetAmbientColor(const NiColor& kColor);
    const NiColor& GetDiffuseColor() const { return m_kDiff; }
    void SetDiffuseColor(const NiColor& kColor);
    const NiColor& GetSpecularColor() const { return m_kSpec; }
    void SetSpecularColor(const NiColor& kColor);

    // The renderer's state of this light; it belongs to the renderer.
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pvData) { m_pvRendererData = pvData; }

    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

protected:
    NiLight() = default;
    void CopyMembers(NiLight* pkCopy, NiCopyContext& kContext) const;

private:
    float m_fDimmer = 1.0f;
    NiColor m_kAmb = NiColor::WHITE;
    NiColor m_kDiff = NiColor::WHITE;
    NiColor m_kSpec = NiColor::WHITE;
    void* m_pvRendererData = nullptr;
};
