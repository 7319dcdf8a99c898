/*
 * Declares the function tables through which collision queries reach the code for a given kind of
 * volume. A query picks an entry by the kinds involved and calls it through one of the shared
 * signatures, so callers need no knowledge of the concrete classes. The forward declarations keep
 * this header independent of the volume headers.
 */
#pragma once

#include <cstdint>

#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_vec3.h"

class NiBoundingVolume;
class NiBoxBV;
class NiObjectStream;

// The pair functions every table entry shares.
using NiPairTestFunction = bool (*)(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                                    const NiBoundingVolume& kB, const NiVec3& kVelocityB);
using NiPairFindFunction = bool (*)(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                                    const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime,
                                    NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalA,
                                    NiVec3& kNormalB);
using NiTriangleTestFunction = bool (*)(float fStep, const NiBoundingVolume& kVolume,
                                        const NiVec3& kVelocity, const NiVec3& kP0,
                                        const NiVec3& kP1, const NiVec3& kP2,
                                        const NiVec3& kTriangleVelocity);
using NiTriangleFindFunction = bool (*)(float fStep, const NiBoundingVolume& kVolume,
                                        const NiVec3& kVelocity, const NiVec3& kP0,
                                        const NiVec3& kP1, const NiVec3& kP2,
                                        const NiVec3& kTriangleVelocity, float& fTime,
                                        NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalVolume,
                                        NiVec3& kNormalTriangle);
using NiVolumeCreator = NiBoundingVolume* (*)(NiObjectStream& kStream);
using NiSphereWrapHook = NiBoundingVolume* (*)(const NiSphere& kSphere);
using NiBoxFitHook = NiBoxBV* (*)(uint16_t usCount, const NiVec3* pkPoints);

// The collision library's tables: filled by its start, emptied by its stop.
// The pair tables are indexed kind A * 6 + kind B, the others by kind.
struct NiCollisionDispatch {
    // Each creator reads the body that follows the kind and returns a new volume. NO_BV is -1 and
    // must not be used as an index.
    NiVolumeCreator m_apfnCreators[6] = {};
    // Order matters: box against capsule is entry 1 * 6 + 2 = 8, capsule against box is 2 * 6 + 1
    // = 13. These are plain pointers, and the struct has no destructor that frees the tables.
    NiPairTestFunction* m_pfnPairTests = nullptr;
    NiPairFindFunction* m_pfnPairFinds = nullptr;
    NiTriangleTestFunction* m_pfnTriangleTests = nullptr;
    NiTriangleFindFunction* m_pfnTriangleFinds = nullptr;
    // The hooks start out null, so they need a check before a call.
    NiSphereWrapHook m_pfnWrapSphere = nullptr;
    NiBoxFitHook m_pfnFitBox = nullptr;

    static NiCollisionDispatch& Get();
};
