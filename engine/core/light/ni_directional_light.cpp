/*
 * Keeps the light's world direction in step with its rotation; each transform update reads it anew
 * and raises the revision.
 */
#include "engine/core/light/ni_directional_light.h"

NI_IMPLEMENT_CLASS(NiDirectionalLight, NiLight)
NI_IMPLEMENT_CREATE(NiDirectionalLight)

void NiDirectionalLight::ComputeWorldTransform()
{
    NiLight::ComputeWorldTransform();
    m_kWorldDir = m_worldRotate.GetColumn(0);
    IncRevisionID();
}

NiObject* NiDirectionalLight::MakeCopy(NiCopyContext& kContext) const
{
    NiDirectionalLight* pkCopy = new NiDirectionalLight;
    CopyMembers(pkCopy, kContext);
    // CopyMembers stops at NiLight, so the direction is copied here.
    pkCopy->m_kWorldDir = m_kWorldDir;
    return pkCopy;
}

void NiDirectionalLight::Describe(NiTextList& kTexts) const
{
    NiLight::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiDirectionalLight"));
}
