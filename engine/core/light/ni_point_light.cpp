/*
 * Adds the three attenuation factors to NiLight and passes them on to NiSpotLight, whose methods
 * call the ones here before adding their own values.
 */
#include "engine/core/light/ni_point_light.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiPointLight, NiLight)
NI_IMPLEMENT_CREATE(NiPointLight)

void NiPointLight::ComputeWorldTransform()
{
    NiLight::ComputeWorldTransform();
    // The world position may have changed, and the revision is how a renderer caching the light
    // sees that.
    IncRevisionID();
}

// Hides the NiLight version and calls it first; NiSpotLight has none of its own, so its MakeCopy
// uses this one.
void NiPointLight::CopyMembers(NiPointLight* pkCopy, NiCopyContext& kContext) const
{
    NiLight::CopyMembers(pkCopy, kContext);
    pkCopy->m_fAtten0 = m_fAtten0;
    pkCopy->m_fAtten1 = m_fAtten1;
    pkCopy->m_fAtten2 = m_fAtten2;
}

NiObject* NiPointLight::MakeCopy(NiCopyContext& kContext) const
{
    NiPointLight* pkCopy = new NiPointLight;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiPointLight::ReadBody(NiObjectStream& kStream)
{
    // The base values come first in the stream, then the factors in the order WriteBody stores
    // them.
    NiLight::ReadBody(kStream);
    kStream.Read(m_fAtten0);
    kStream.Read(m_fAtten1);
    kStream.Read(m_fAtten2);
}

void NiPointLight::WriteBody(NiObjectStream& kStream) const
{
    NiLight::WriteBody(kStream);
    kStream.Write(m_fAtten0);
    kStream.Write(m_fAtten1);
    kStream.Write(m_fAtten2);
}

bool NiPointLight::Matches(const NiObject* pkOther) const
{
    if (!NiLight::Matches(pkOther)) {
        return false;
    }
    const auto* pkLight = static_cast<const NiPointLight*>(pkOther);
    return m_fAtten0 == pkLight->m_fAtten0 && m_fAtten1 == pkLight->m_fAtten1 &&
           m_fAtten2 == pkLight->m_fAtten2;
}

void NiPointLight::Describe(NiTextList& kTexts) const
{
    NiLight::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiPointLight"));
    kTexts.Add(NiDescribeFloat("m_fAtten0", m_fAtten0));
    kTexts.Add(NiDescribeFloat("m_fAtten1", m_fAtten1));
    kTexts.Add(NiDescribeFloat("m_fAtten2", m_fAtten2));
}
