/*
 * Moves the arrays of geometry blocks between memory and an object stream, one value at a time.
 * Vectors, colours and points share two templates that treat a record as a run of floats; plain
 * floats and 16-bit values have loops of their own. A reader hands back a new[] array that the
 * caller must delete[], or null for a zero count as well as for a failure, so null alone does not
 * mean that the load failed. The writers store no count, so the reading side must already know it.
 */
#include "engine/render/geometry/ni_geometry_stream.h"

#include "engine/core/stream/ni_object_stream.h"

namespace NiGeometryStream {

namespace {

bool ReadFloatsInto(NiObjectStream& kStream, float* pfOut, uint64_t uiCount)
{
    for (uint64_t i = 0; i < uiCount; ++i) {
        if (!kStream.Read(pfOut[i])) {
            return false;
        }
    }
    return true;
}

template <class T>
T* ReadFloatRecords(NiObjectStream& kStream, uint32_t uiCount)
{
    // T must consist of packed floats only, because its records are accessed through a float
    // pointer. A 12-byte T gives 3 floats, so 10 records are read as 30 values.
    constexpr uint32_t kFloats = sizeof(T) / sizeof(float);
    if (uiCount == 0 || !kStream.CheckCount(uiCount, sizeof(T))) {
        return nullptr;
    }
    T* pkOut = new T[uiCount];
    // Widening before the product keeps it from wrapping: 1431655766 records of 3 floats make
    // 4294967298 values, which 32 bits would cut to 2.
    if (!ReadFloatsInto(kStream, reinterpret_cast<float*>(pkOut), uint64_t(uiCount) * kFloats)) {
        delete[] pkOut;
        return nullptr;
    }
    return pkOut;
}

template <class T>
void WriteFloatRecords(NiObjectStream& kStream, const T* pkRecords, uint32_t uiCount)
{
    constexpr uint32_t kFloats = sizeof(T) / sizeof(float);
    const float* pfValues = reinterpret_cast<const float*>(pkRecords);
    for (uint64_t i = 0; i < uint64_t(uiCount) * kFloats; ++i) {
        kStream.Write(pfValues[i]);
    }
}

}  // namespace

bool ReadPresence(NiObjectStream& kStream)
{
    if (kStream.GetFileVersion() >= NiStreamVersion(4, 1, 0, 0)) {
        uint8_t ucPresent = 0;
        kStream.Read(ucPresent);
        return ucPresent != 0;
    }
    uint32_t uiPresent = 0;
    kStream.Read(uiPresent);
    return uiPresent != 0;
}

NiVec3* ReadVectors(NiObjectStream& kStream, uint32_t uiCount) { return ReadFloatRecords<NiVec3>(kStream, uiCount); }
NiRGBA* ReadColors(NiObjectStream& kStream, uint32_t uiCount) { return ReadFloatRecords<NiRGBA>(kStream, uiCount); }
NiPoint2* ReadPoints(NiObjectStream& kStream, uint32_t uiCount) { return ReadFloatRecords<NiPoint2>(kStream, uiCount); }

float* ReadFloats(NiObjectStream& kStream, uint32_t uiCount)
{
    if (uiCount == 0 || !kStream.CheckCount(uiCount, 4)) {
        return nullptr;
    }
    float* pfOut = new float[uiCount];
    if (!ReadFloatsInto(kStream, pfOut, uiCount)) {
        delete[] pfOut;
        return nullptr;
    }
    return pfOut;
}

uint16_t* ReadShorts(NiObjectStream& kStream, uint32_t uiCount)
{
    if (uiCount == 0 || !kStream.CheckCount(uiCount, 2)) {
        return nullptr;
    }
    uint16_t* pusOut = new uint16_t[uiCount];
    for (uint32_t i = 0; i < uiCount; ++i) {
        // A read that fails midway discards the whole array, so the caller cannot receive a partly
        // filled one.
        if (!kStream.Read(pusOut[i])) {
            delete[] pusOut;
            return nullptr;
        }
    }
    return pusOut;
}

void WriteVectors(NiObjectStream& kStream, const NiVec3* pkVectors, uint32_t uiCount) { WriteFloatRecords(kStream, pkVectors, uiCount); }
void WriteColors(NiObjectStream& kStream, const NiRGBA* pkColors, uint32_t uiCount) { WriteFloatRecords(kStream, pkColors, uiCount); }
void WritePoints(NiObjectStream& kStream, const NiPoint2* pkPoints, uint32_t uiCount) { WriteFloatRecords(kStream, pkPoints, uiCount); }

void WriteShorts(NiObjectStream& kStream, const uint16_t* pusValues, uint32_t uiCount)
{
    for (uint32_t i = 0; i < uiCount; ++i) {
        kStream.Write(pusValues[i]);
    }
}

void WriteFloats(NiObjectStream& kStream, const float* pfValues, uint32_t uiCount)
{
    for (uint32_t i = 0; i < uiCount; ++i) {
        kStream.Write(pfValues[i]);
    }
}

// Stops at the first index out of range: a limit of 100 accepts 99 and rejects 100. An empty array
// passes, and the array stays with the caller either way.
bool CheckIndices(NiObjectStream& kStream, const uint16_t* pusIndices, uint32_t uiCount,
                  uint32_t uiLimit, const char* pcReason)
{
    for (uint32_t i = 0; i < uiCount; ++i) {
        if (pusIndices[i] >= uiLimit) {
            kStream.Fail(pcReason);
            return false;
        }
    }
    return true;
}

}  // namespace NiGeometryStream
