#pragma once

#include <vector>

#include "engine/anim/keys/ni_anim_key.h"

class NiObjectStream;

// Step keys: each value holds from its key time until the next key.

// The value at the time from the hint of the previous call; false for an
// empty array.
bool NiInterpBoolKeys(float fTime, const std::vector<NiBoolKey>& kKeys, uint32_t& uiHint);
// Inserts a key valued like the key before it (or like the first key when it
// goes first); false when a key has the time already.
bool NiInsertBoolKey(float fTime, std::vector<NiBoolKey>& kKeys);
void NiAddBoolBoundaryKeys(std::vector<NiBoolKey>& kKeys, float fBegin, float fEnd);
// Reads a u32 count and that many keys (f32 time, byte value); a damaged
// array fails the load and is left empty.
void NiReadBoolKeys(NiObjectStream& kStream, std::vector<NiBoolKey>& kKeys);
void NiWriteBoolKeys(NiObjectStream& kStream, const std::vector<NiBoolKey>& kKeys);
