/*
 * Routes reading, collision queries and construction of bounding volumes to functions held in one
 * shared dispatch object, indexed by the volumes' kind numbers. Those functions have to be in
 * place before a call can do anything: an empty entry gives false or a null pointer, not an error.
 * Pair queries accept a function registered for either order of the two kinds and exchange the
 * arguments to suit.
 */
#include "engine/collision/volume/ni_bounding_volume.h"

#include "engine/collision/volume/ni_collision_dispatch.h"
#include "engine/core/stream/ni_object_stream.h"

namespace {

// Unions nest volume records; deeper nesting than this is a damaged file.
constexpr int kMaxVolumeNesting = 64;
// The count is shared by all streams and is not guarded, so volumes must be read by one thread at
// a time.
int giReadNesting = 0;

bool ValidKind(int iKind) { return iKind >= 0 && iKind < NiBoundingVolume::kKindCount; }

}  // namespace

NiCollisionDispatch& NiCollisionDispatch::Get()
{
    // Created on first use, so code that runs during static initialisation can already fill the
    // tables.
    static NiCollisionDispatch kDispatch;
    return kDispatch;
}

void NiBoundingVolume::LoadBinary(NiObjectStream&) {}

// The kind goes out as 32 bits and has to lead the record, because ReadVolume reads it first to
// choose the creator.
void NiBoundingVolume::SaveBinary(NiObjectStream& kStream) const { kStream.Write(int32_t(Type())); }

NiBoundingVolume* NiBoundingVolume::ReadVolume(NiObjectStream& kStream)
{
    int32_t iKind = -1;
    // The kind comes from the stream and becomes an array index, so it is checked before use. An
    // unknown kind returns null without marking the stream as failed; only excessive nesting does
    // that.
    if (!kStream.Read(iKind) || !ValidKind(iKind))
        return nullptr;
    const NiVolumeCreator pfnCreate = NiCollisionDispatch::Get().m_apfnCreators[iKind];
    if (!pfnCreate)
        return nullptr;
    if (giReadNesting >= kMaxVolumeNesting) {
        kStream.Fail("bounding volumes nest too deeply");
        return nullptr;
    }
    // A creator that reads a nested volume comes back through ReadVolume and finds the raised
    // count. Every path after this line must lower it again, or later reads would run into the
    // limit early.
    ++giReadNesting;
    NiBoundingVolume* pkVolume = pfnCreate(kStream);
    --giReadNesting;
    return pkVolume;
}

bool NiBoundingVolume::TestPair(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                                const NiBoundingVolume& kB, const NiVec3& kVelocityB)
{
    const NiCollisionDispatch& kDispatch = NiCollisionDispatch::Get();
    const int iA = kA.Type();
    const int iB = kB.Type();
    if (!kDispatch.m_pfnPairTests || !ValidKind(iA) || !ValidKind(iB))
        return false;
    // The table is a flat square with A's kind as the row. For kinds 1 and 2 among K kinds, entry
    // K + 2 is tried first and then 2K + 1, with each velocity moving along with its volume.
    if (NiPairTestFunction pfnTest = kDispatch.m_pfnPairTests[iA * kKindCount + iB])
        return pfnTest(fStep, kA, kVelocityA, kB, kVelocityB);
    if (NiPairTestFunction pfnTest = kDispatch.m_pfnPairTests[iB * kKindCount + iA])
        return pfnTest(fStep, kB, kVelocityB, kA, kVelocityA);
    // False covers both no contact and no function for this pair; the caller cannot tell them
    // apart.
    return false;
}

bool NiBoundingVolume::FindPair(float fStep, const NiBoundingVolume& kA, const NiVec3& kVelocityA,
                                const NiBoundingVolume& kB, const NiVec3& kVelocityB, float& fTime,
                                NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalA, NiVec3& kNormalB)
{
    const NiCollisionDispatch& kDispatch = NiCollisionDispatch::Get();
    const int iA = kA.Type();
    const int iB = kB.Type();
    if (!kDispatch.m_pfnPairFinds || !ValidKind(iA) || !ValidKind(iB))
        return false;
    if (NiPairFindFunction pfnFind = kDispatch.m_pfnPairFinds[iA * kKindCount + iB]) {
        return pfnFind(fStep, kA, kVelocityA, kB, kVelocityB, fTime, kPoint, bCalcNormals, kNormalA,
                       kNormalB);
    }
    if (NiPairFindFunction pfnFind = kDispatch.m_pfnPairFinds[iB * kKindCount + iA]) {
        // The normals are exchanged along with the volumes, so kNormalA still belongs to kA. Time
        // and point do not depend on the order and pass straight through.
        return pfnFind(fStep, kB, kVelocityB, kA, kVelocityA, fTime, kPoint, bCalcNormals, kNormalB,
                       kNormalA);
    }
    return false;
}

bool NiBoundingVolume::TestTriangle(float fStep, const NiBoundingVolume& kVolume, const NiVec3& kVelocity,
                                    const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                                    const NiVec3& kTriangleVelocity)
{
    const NiCollisionDispatch& kDispatch = NiCollisionDispatch::Get();
    const int iKind = kVolume.Type();
    // The order matters: the table must exist and the kind be in range before the entry is read.
    if (!kDispatch.m_pfnTriangleTests || !ValidKind(iKind) || !kDispatch.m_pfnTriangleTests[iKind])
        return false;
    return kDispatch.m_pfnTriangleTests[iKind](fStep, kVolume, kVelocity, kP0, kP1, kP2, kTriangleVelocity);
}

bool NiBoundingVolume::FindTriangle(float fStep, const NiBoundingVolume& kVolume, const NiVec3& kVelocity,
                                    const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                                    const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint,
                                    bool bCalcNormals, NiVec3& kNormalVolume, NiVec3& kNormalTriangle)
{
    const NiCollisionDispatch& kDispatch = NiCollisionDispatch::Get();
    const int iKind = kVolume.Type();
    // On this path time, point and normals are left as the caller passed them, so they mean
    // nothing unless the result is true.
    if (!kDispatch.m_pfnTriangleFinds || !ValidKind(iKind) || !kDispatch.m_pfnTriangleFinds[iKind])
        return false;
    return kDispatch.m_pfnTriangleFinds[iKind](fStep, kVolume, kVelocity, kP0, kP1, kP2, kTriangleVelocity,
                                               fTime, kPoint, bCalcNormals, kNormalVolume, kNormalTriangle);
}

NiBoundingVolume* NiBoundingVolume::WrapSphere(const NiSphere& kSphere)
{
    const NiSphereWrapHook pfnWrap = NiCollisionDispatch::Get().m_pfnWrapSphere;
    // Without a hook the result is null, which callers have to expect; the same holds for
    // FitBoxToPoints.
    return pfnWrap ? pfnWrap(kSphere) : nullptr;
}

NiBoxBV* NiBoundingVolume::FitBoxToPoints(uint16_t usCount, const NiVec3* pkPoints)
{
    const NiBoxFitHook pfnFit = NiCollisionDispatch::Get().m_pfnFitBox;
    return pfnFit ? pfnFit(usCount, pkPoints) : nullptr;
}
