#pragma once

#include "engine/anim/keys/ni_anim_key.h"

class NiObjectStream;

// Rotation keys: linear (fast blend), Bezier (squad through intermediates),
// TCB (squad through tension/continuity/bias controls) and Euler (three float
// channels composed in an axis order).

NiQuat NiInterpolate(float fU, const NiRotKey& kKey0, const NiRotKey& kKey1, NiKeyInterp eType);
// The rotation of three Euler angles in radians composed in the axis order.
NiQuat NiEulerToQuat(uint32_t uiAxisOrder, const float afAngles[3]);
NiQuat NiInterpEuler(float fTime, NiEulerRotation& kEuler);
void NiFillDerived(NiRotKeys& kKeys);
bool NiKeysEqual(const NiRotKey& kA, const NiRotKey& kB, NiKeyInterp eType);
bool NiKeysEqual(const NiEulerRotation& kA, const NiEulerRotation& kB);
bool NiLoadKeys(NiObjectStream& kStream, uint32_t uiCount, NiRotKeys& kKeys);
void NiSaveKeys(NiObjectStream& kStream, const NiRotKeys& kKeys);
bool NiInsertKey(float fTime, NiRotKeys& kKeys);

// The rotation at the time with a hint (Euler arrays use their channels' own).
NiQuat NiInterpRotKeys(float fTime, NiRotKeys& kKeys, uint32_t& uiHint);
NiQuat NiRotValueAt(float fTime, NiRotKeys& kKeys);
bool NiRotKeysEqual(const NiRotKeys& kA, const NiRotKeys& kB);
NiRotKeys NiExtractRotKeyRange(const NiRotKeys& kKeys, float fBegin, float fEnd);
void NiAddRotBoundaryKeys(NiRotKeys& kKeys, float fBegin, float fEnd);
// First and last key times over the channels (Euler: over its three).
bool NiRotKeyRange(const NiRotKeys& kKeys, float& fLo, float& fHi);
