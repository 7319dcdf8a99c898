/*
 * Declares the colour overloads of the key operations, chosen by their key or array type.
 */
#pragma once

#include "engine/anim/keys/ni_anim_key.h"

class NiObjectStream;

// Colour keys: linear on all four components.

NiRGBA NiInterpolate(float fU, const NiColorKey& kKey0, const NiColorKey& kKey1, NiKeyInterp eType);
void NiFillDerived(NiColorKeys& kKeys);
bool NiKeysEqual(const NiColorKey& kA, const NiColorKey& kB, NiKeyInterp eType);
// The array's m_eType must be set before the call, since it is checked first.
bool NiLoadKeys(NiObjectStream& kStream, uint32_t uiCount, NiColorKeys& kKeys);
void NiSaveKeys(NiObjectStream& kStream, const NiColorKeys& kKeys);
bool NiInsertKey(float fTime, NiColorKeys& kKeys);

NiRGBA NiDefaultKeyValue(const NiColorKeys&);
