/*
 * Adds a cone to the point light: the angle and exponent are saved and compared, while the
 * direction is derived from the world rotation and is neither.
 */
#include "engine/core/light/ni_spot_light.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSpotLight, NiPointLight)
NI_IMPLEMENT_CREATE(NiSpotLight)

void NiSpotLight::ComputeWorldTransform()
{
    NiPointLight::ComputeWorldTransform();
    m_kWorldDir = m_worldRotate.GetColumn(0);
    // The base already raised the revision, but before the direction was set; this second raise
    // covers it, so one update takes revision 5 to 7.
    IncRevisionID();
}

NiObject* NiSpotLight::MakeCopy(NiCopyContext& kContext) const
{
    NiSpotLight* pkCopy = new NiSpotLight;
    CopyMembers(pkCopy, kContext);
    // CopyMembers comes from NiPointLight and knows none of these three.
    pkCopy->m_kWorldDir = m_kWorldDir;
    pkCopy->m_fSpotAngle = m_fSpotAngle;
    pkCopy->m_fSpotExponent = m_fSpotExponent;
    return pkCopy;
}

void NiSpotLight::ReadBody(NiObjectStream& kStream)
{
    NiPointLight::ReadBody(kStream);
    kStream.Read(m_fSpotAngle);
    kStream.Read(m_fSpotExponent);
}

void NiSpotLight::WriteBody(NiObjectStream& kStream) const
{
    NiPointLight::WriteBody(kStream);
    kStream.Write(m_fSpotAngle);
    kStream.Write(m_fSpotExponent);
}

bool NiSpotLight::Matches(const NiObject* pkOther) const
{
    if (!NiPointLight::Matches(pkOther)) {
        return false;
    }
    // Reached only when the base match has passed, on which the cast relies.
    const auto* pkSpot = static_cast<const NiSpotLight*>(pkOther);
    return m_fSpotAngle == pkSpot->m_fSpotAngle && m_fSpotExponent == pkSpot->m_fSpotExponent;
}

void NiSpotLight::Describe(NiTextList& kTexts) const
{
    NiPointLight::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiSpotLight"));
    kTexts.Add(m_kWorldDir.Describe("m_kWorldDir"));
    kTexts.Add(NiDescribeFloat("m_fSpotAngle", m_fSpotAngle));
    kTexts.Add(NiDescribeFloat("m_fSpotExponent", m_fSpotExponent));
}
