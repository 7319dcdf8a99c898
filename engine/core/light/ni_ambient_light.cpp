/*
 * Copies and describes an ambient light, which adds no state of its own, so the copy needs only
 * the members of NiLight.
 */
#include "engine/core/light/ni_ambient_light.h"

NI_IMPLEMENT_CLASS(NiAmbientLight, NiLight)
NI_IMPLEMENT_CREATE(NiAmbientLight)

NiObject* NiAmbientLight::MakeCopy(NiCopyContext& kContext) const
{
    NiAmbientLight* pkCopy = new NiAmbientLight;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiAmbientLight::Describe(NiTextList& kTexts) const
{
    NiLight::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiAmbientLight"));
}
