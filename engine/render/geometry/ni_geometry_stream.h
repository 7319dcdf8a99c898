#pragma once

#include <cstdint>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"

class NiObjectStream;

// Array fields of geometry blocks. Every reader first checks that the whole
// array can still follow in the input; when it cannot, the load fails and the
// reader answers null without allocating.
namespace NiGeometryStream {

// A presence flag: uint8 from 4.1.0.0 on, before that a uint32 (present when
// nonzero).
bool ReadPresence(NiObjectStream& kStream);

NiVec3* ReadVectors(NiObjectStream& kStream, uint32_t uiCount);
NiRGBA* ReadColors(NiObjectStream& kStream, uint32_t uiCount);
NiPoint2* ReadPoints(NiObjectStream& kStream, uint32_t uiCount);
uint16_t* ReadShorts(NiObjectStream& kStream, uint32_t uiCount);
float* ReadFloats(NiObjectStream& kStream, uint32_t uiCount);

void WriteVectors(NiObjectStream& kStream, const NiVec3* pkVectors, uint32_t uiCount);
void WriteColors(NiObjectStream& kStream, const NiRGBA* pkColors, uint32_t uiCount);
void WritePoints(NiObjectStream& kStream, const NiPoint2* pkPoints, uint32_t uiCount);
void WriteShorts(NiObjectStream& kStream, const uint16_t* pusValues, uint32_t uiCount);
void WriteFloats(NiObjectStream& kStream, const float* pfValues, uint32_t uiCount);

// Fails the load unless every index is below the limit.
bool CheckIndices(NiObjectStream& kStream, const uint16_t* pusIndices, uint32_t uiCount,
                  uint32_t uiLimit, const char* pcReason);

}  // namespace NiGeometryStream
