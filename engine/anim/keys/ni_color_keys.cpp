/*
 * Implements the key operations for colours: sampling, comparing, streaming and inserting. Keys
 * carry just a time and a value, so apart from KI_NONE the interpolation type makes no difference
 * to the blend.
 */
#include "engine/anim/keys/ni_color_keys.h"

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

NiRGBA NiInterpolate(float fU, const NiColorKey& kKey0, const NiColorKey& kKey1, NiKeyInterp eType)
{
    if (eType == KI_NONE)
        return NiRGBA::DEFAULT;
    // fU runs from 0 at the first key to 1 at the second. At 0.25, red values 0.2 and 1.0 give
    // 0.75 * 0.2 + 0.25 * 1.0 = 0.4.
    float fV = 1.0f - fU;
    const NiRGBA& c0 = kKey0.m_kValue;
    const NiRGBA& c1 = kKey1.m_kValue;
    return {fV * c0.r + fU * c1.r, fV * c0.g + fU * c1.g, fV * c0.b + fU * c1.b, fV * c0.a + fU * c1.a};
}

// Colour keys have no tangents or coefficients to derive.
void NiFillDerived(NiColorKeys&) {}

bool NiKeysEqual(const NiColorKey& kA, const NiColorKey& kB, NiKeyInterp)
{
    return kA.m_fTime == kB.m_fTime && kA.m_kValue == kB.m_kValue;
}

bool NiLoadKeys(NiObjectStream& kStream, uint32_t uiCount, NiColorKeys& kKeys)
{
    if (!NiIsKnownKeyInterp(kKeys.m_eType, KC_COLOR)) {
        kStream.Fail("colour keys of an unknown interpolation type");
        return false;
    }
    // A key takes 20 bytes: the time and four components of 4 bytes each. The count is checked
    // before the array is sized by it.
    if (!kStream.CheckCount(uiCount, 20))
        return false;
    kKeys.m_kKeys.assign(uiCount, NiColorKey());
    for (NiColorKey& kKey : kKeys.m_kKeys) {
        kStream.Read(kKey.m_fTime);
        kKey.m_kValue.Read(kStream);
    }
    return !kStream.Failed();
}

void NiSaveKeys(NiObjectStream& kStream, const NiColorKeys& kKeys)
{
    for (const NiColorKey& kKey : kKeys.m_kKeys) {
        kStream.Write(kKey.m_fTime);
        kKey.m_kValue.Write(kStream);
    }
}

bool NiInsertKey(float fTime, NiColorKeys& kKeys)
{
    NiColorKey kNew;
    uint32_t uiIndex = 0;
    if (!NiInsertValuedKey(fTime, kKeys, kNew, uiIndex))
        return false;
    // A KI_NONE array would sample as the default colour whatever its keys hold.
    if (kKeys.m_eType == KI_NONE)
        kKeys.m_eType = KI_LINEAR;
    return true;
}

NiRGBA NiDefaultKeyValue(const NiColorKeys&) { return NiRGBA::DEFAULT; }
