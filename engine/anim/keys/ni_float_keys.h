#pragma once

#include "engine/anim/keys/ni_anim_key.h"

class NiObjectStream;

// Float keys: linear, Bezier (in and out tangents) and TCB.

float NiLerp(float fU, float fA, float fB);
// The cubic Hermite segment from p0 with outgoing tangent out0 to p1 with
// incoming tangent in1.
float NiHermiteFloat(float fU, float fP0, float fOut0, float fP1, float fIn1);
// The weights of the tension/continuity/bias tangents of a key whose segments
// last a (before) and b (after): in = inP dP + inN dN, out = outP dP + outN dN
// with dP the difference to the previous value and dN to the next.
struct NiTcbWeights {
    float m_fInP;
    float m_fInN;
    float m_fOutP;
    float m_fOutN;
};
NiTcbWeights NiComputeTcbWeights(float fA, float fB, float fTension, float fContinuity, float fBias);

float NiInterpolate(float fU, const NiFloatKey& kKey0, const NiFloatKey& kKey1, NiKeyInterp eType);
void NiFillDerived(NiFloatKeys& kKeys);
bool NiKeysEqual(const NiFloatKey& kA, const NiFloatKey& kB, NiKeyInterp eType);
// Reads count keys of the array's type after checking that they fit.
bool NiLoadKeys(NiObjectStream& kStream, uint32_t uiCount, NiFloatKeys& kKeys);
void NiSaveKeys(NiObjectStream& kStream, const NiFloatKeys& kKeys);
// Refuses an existing time; a new Bezier key keeps the curve's shape.
bool NiInsertKey(float fTime, NiFloatKeys& kKeys);

float NiDefaultKeyValue(const NiFloatKeys&);
