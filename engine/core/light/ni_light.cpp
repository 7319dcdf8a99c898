/*
 * Holds the dimmer and colours common to the lights, and copies, saves, loads, compares and
 * describes them after the base class has done its part.
 */
#include "engine/core/light/ni_light.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiLight, NiDynamicEffect)

NiLight::~NiLight()
{
    // The renderer is told while the light still exists, because it keeps state for it.
    NiRenderer::ReleaseEffect(this);
}

void NiLight::SetAmbientColor(const NiColor& kColor)
{
    m_kAmb = kColor;
    // Raised on every call, even when the colour is the same as before.
    IncRevisionID();
}

void NiLight::SetDiffuseColor(const NiColor& kColor)
{
    m_kDiff = kColor;
    IncRevisionID();
}

void NiLight::SetSpecularColor(const NiColor& kColor)
{
    m_kSpec = kColor;
    IncRevisionID();
}

// The renderer data pointer is left out: it belongs to the renderer, and a new light starts with
// none.
void NiLight::CopyMembers(NiLight* pkCopy, NiCopyContext& kContext) const
{
    NiDynamicEffect::CopyMembers(pkCopy, kContext);
    pkCopy->m_fDimmer = m_fDimmer;
    pkCopy->m_kAmb = m_kAmb;
    pkCopy->m_kDiff = m_kDiff;
    pkCopy->m_kSpec = m_kSpec;
}

void NiLight::ReadBody(NiObjectStream& kStream)
{
    NiDynamicEffect::ReadBody(kStream);
    // The order must stay the same as in WriteBody, since nothing here marks which value is which.
    kStream.Read(m_fDimmer);
    m_kAmb.Read(kStream);
    m_kDiff.Read(kStream);
    m_kSpec.Read(kStream);
}

void NiLight::WriteBody(NiObjectStream& kStream) const
{
    NiDynamicEffect::WriteBody(kStream);
    kStream.Write(m_fDimmer);
    m_kAmb.Write(kStream);
    m_kDiff.Write(kStream);
    m_kSpec.Write(kStream);
}

bool NiLight::Matches(const NiObject* pkOther) const
{
    if (!NiDynamicEffect::Matches(pkOther)) {
        return false;
    }
    const auto* pkLight = static_cast<const NiLight*>(pkOther);
    return m_fDimmer == pkLight->m_fDimmer && m_kAmb == pkLight->m_kAmb &&
           m_kDiff == pkLight->m_kDiff && m_kSpec == pkLight->m_kSpec;
}

void NiLight::Describe(NiTextList& kTexts) const
{
    NiDynamicEffect::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiLight"));
    kTexts.Add(NiDescribeFloat("m_fDimmer", m_fDimmer));
    kTexts.Add(m_kAmb.Describe("m_kAmb"));
    kTexts.Add(m_kDiff.Describe("m_kDiff"));
    kTexts.Add(m_kSpec.Describe("m_kSpec"));
}
