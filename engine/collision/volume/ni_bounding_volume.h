#pragma once

#include <cstdint>

#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/object/ni_describe.h"

class NiBoxBV;
class NiObjectStream;

// A convex collision volume. Kind numbers are stored in files and index the
// pair dispatch tables; they never change. Volumes are owned by whoever holds
// the pointer.
class NiBoundingVolume {
public:
    enum Kind : int {
        NO_BV = -1,
        SPHERE_BV = 0,
        BOX_BV = 1,
        CAPSULE_BV = 2,
        LOZENGE_BV = 3,
        UNION_BV = 4,
        HALFSPACE_BV = 5,
    };
    static constexpr int kKindCount = 6;

    NiBoundingVolume() = default;
    NiBoundingVolume(const NiBoundingVolume&) = default;
    NiBoundingVolume& operator=(const NiBoundingVolume&) = default;
    virtual ~NiBoundingVolume() = default;

    // The body after the kind (the kind is read by ReadVolume).
    virtual void LoadBinary(NiObjectStream& kStream);
    // The kind as a 32-bit integer, then the body.
    virtual void SaveBinary(NiObjectStream& kStream) const;
    virtual int Type() const { return NO_BV; }
    // A union reports the child of its last positive test or contact.
    virtual uint32_t GetHitIndex() const { return 0; }
    // Becomes the model volume (of the same kind) placed by the transform.
    virtual void UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform) = 0;
    // A new volume of the same kind with default values.
    virtual NiBoundingVolume* Create() const = 0;
    virtual NiBoundingVolume* Clone() const = 0;
    // Takes the values of another volume of the same kind.
    virtual void Copy(const NiBoundingVolume& kOther) = 0;
    virtual bool IsEqual(const NiBoundingVolume& kOther) const = 0;
    bool NotEqual(const NiBoundingVolume& kOther) const { return !IsEqual(kOther); }
    virtual void Describe(const char* pcName, NiTextList& kTexts) const = 0;

    // A new volume read from a record (kind, then body); null for an unknown
    // kind or a damaged record.
    static NiBoundingVolume* ReadVolume(NiObjectStream& kStream);

    // Whether the two volumes, moving at constant velocities, touch at some
    // time in [0, step].
    static bool TestPair(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                         const NiBoundingVolume& kB, const NiVec3& kVelocityB);
    // The first contact in [0, step]: time, point and, on request, each
    // volume's unit outward normal.
    static bool FindPair(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                         const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime,
                         NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB);
    static bool TestTriangle(float fStep, const NiBoundingVolume& kVolume, const NiVec3& kVelocity,
                             const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                             const NiVec3& kTriangleVelocity);
    static bool FindTriangle(float fStep, const NiBoundingVolume& kVolume, const NiVec3& kVelocity,
                             const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                             const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint,
                             bool bCalcNormals, NiVec3& kNormalVolume, NiVec3& kNormalTriangle);

    // The shared sphere volume holding the given sphere; null while the
    // collision library is stopped.
    static NiBoundingVolume* WrapSphere(const NiSphere& kSphere);
    // A new box fitted to the points; null for no points or while the
    // collision library is stopped.
    static NiBoxBV* FitBoxToPoints(uint16_t usCount, const NiVec3* pkPoints);
};
