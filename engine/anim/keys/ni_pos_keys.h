#pragma once

#include "engine/anim/keys/ni_anim_key.h"

class NiObjectStream;

// Position keys: linear, Bezier and TCB, with derivatives for curves.

NiVec3 NiInterpolate(float fU, const NiPosKey& kKey0, const NiPosKey& kKey1, NiKeyInterp eType);
NiVec3 NiFirstDerivative(float fU, const NiPosKey& kKey0, const NiPosKey& kKey1, NiKeyInterp eType);
NiVec3 NiSecondDerivative(float fU, const NiPosKey& kKey0, const NiPosKey& kKey1, NiKeyInterp eType);
// The largest bend |d1 x d2| / |d1|^2 over 21 samples of every segment.
float NiMaxCurvature(const NiPosKeys& kKeys);
// Tangent, normal, binormal and curvature of the segment at u.
void NiComputeFrenetFrame(float fU, const NiPosKey& kKey0, const NiPosKey& kKey1, NiKeyInterp eType,
                          NiVec3& kTangent, NiVec3& kNormal, NiVec3& kBinormal, float& fCurvature);

void NiFillDerived(NiPosKeys& kKeys);
bool NiKeysEqual(const NiPosKey& kA, const NiPosKey& kB, NiKeyInterp eType);
bool NiLoadKeys(NiObjectStream& kStream, uint32_t uiCount, NiPosKeys& kKeys);
void NiSaveKeys(NiObjectStream& kStream, const NiPosKeys& kKeys);
bool NiInsertKey(float fTime, NiPosKeys& kKeys);

NiVec3 NiDefaultKeyValue(const NiPosKeys&);
