/*
 * Walks two scene sub-trees side by side and hands touching objects to the collide callbacks.
 * CollidePair picks a path by the type of the first side: a node goes to Run, triangle geometry to
 * CollideGeometry, and a switch first narrows to its active child. Run tests the world bounds,
 * lets Decide turn both modes into a set of steps, and carries them out through recursive
 * CollidePair calls. The sides may swap on the way, so first and second follow the current call,
 * not the caller's order. The records carry state between nested calls, and a result of 1 unwinds
 * the whole walk.
 */
#include "engine/collision/group/ni_collision_traversal.h"

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/pairs/ni_triangle_pair_test.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/core/node/ni_switch_node.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_based_geom.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"

namespace {

// Effective kinds of the traversal: the collision modes, plus one for
// box-tree objects that have no volume of their own.
constexpr int kNone = NiCollisionData::NONE;
constexpr int kContinue = NiCollisionData::CONTINUE;
// Has to stay different from every propagation mode, because Decide compares it with them in the
// same int.
constexpr int kObbsWithoutVolume = 5;

// An object without collision data counts as CONTINUE, so a plain grouping node does not stop the
// walk. A USE_OBBS object gets the extra kind only while it has no model volume; once
// EnsureFittedBox has given it one, it is seen as plain USE_OBBS.
int EffectiveKind(const NiAVObject* pkObject)
{
    const NiCollisionData* pkData = NiCollisionData::FromObject(pkObject);
    if (!pkData)
        return kContinue;
    if (pkData->GetPropagationMode() == NiCollisionData::USE_OBBS && !pkData->GetModelABV())
        return kObbsWithoutVolume;
    return int(pkData->GetPropagationMode());
}

bool IsNode(const NiAVObject* pkObject) { return NiIsKindOf(&NiNode::ms_kClassInfo, pkObject); }

bool IsTriangleGeometry(const NiAVObject* pkObject)
{
    return NiIsKindOf(&NiTriBasedGeom::ms_kClassInfo, pkObject);
}

bool IsSolidKind(int iKind) { return iKind == 1 || iKind == 2 || iKind == 4; }

// The world volume of an object: its own, or its world bound wrapped.
const NiBoundingVolume* WorldVolume(const NiAVObject* pkObject, const NiCollisionData& kData)
{
    // The wrapped sphere is one shared object, so a second wrap would overwrite the first. Callers
    // may use this for only one side of a pair.
    return kData.GetModelABV() ? kData.GetWorldABV() : NiBoundingVolume::WrapSphere(pkObject->m_kWorldBound);
}

NiCollisionIntersect MakeIntersect(const NiCollisionGroupRecord& kA, const NiCollisionGroupRecord& kB)
{
    // Side 0 is whatever the current call has as its first record, so a swapped call also swaps
    // the sides in the record. Time, point and normals are filled in later by the find functions.
    NiCollisionIntersect kRecord;
    kRecord.m_pkRoot0 = kA.m_pkRoot;
    kRecord.m_pkRoot1 = kB.m_pkRoot;
    kRecord.m_pkObject0 = kA.m_pkObject;
    kRecord.m_pkObject1 = kB.m_pkObject;
    return kRecord;
}

// The volumes of both objects; on contact the callbacks are told.
int CollideVolumes(float fStep, NiCollisionIntersect& kRecord)
{
    // The find writes time, point and both normals straight into the record, so the callbacks must
    // run after it and only when it succeeds.
    if (!NiCollisionTraversal::FindWorldBounds(fStep, kRecord.m_pkObject0, kRecord.m_pkObject1, kRecord.m_fTime,
                                               kRecord.m_kPoint, true, kRecord.m_kNormal0, kRecord.m_kNormal1))
        return 0;
    return NiCollisionData::CallCollideCallbacks(kRecord);
}

// A box-tree object without a volume gets a box fitted to its vertices.
void EnsureFittedBox(NiAVObject* pkObject, NiCollisionData& kData)
{
    // An existing volume is kept, so the fit happens once and the box then stays on the collision
    // data.
    if (kData.GetModelABV())
        return;
    const auto* pkGeometry = NiDynamicCast<NiGeometry>(pkObject);
    const NiGeometryData* pkGeometryData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    // Without geometry data nothing is set and the object still has no volume;
    // CollideTrianglesWithVolume then reports no contact for it.
    if (pkGeometryData)
        kData.SetModelABV(NiBoundingVolume::FitBoxToPoints(pkGeometryData->GetVertexCount(), pkGeometryData->GetVertices()));
}

// Gives 0 for anything without triangle data, which makes the triangle loops below run zero times.
uint16_t TriangleCount(const NiAVObject* pkObject)
{
    const auto* pkGeometry = NiDynamicCast<NiGeometry>(pkObject);
    const auto* pkData = pkGeometry ? NiDynamicCast<NiTriBasedGeomData>(pkGeometry->GetModelData()) : nullptr;
    return pkData ? pkData->GetTriangleCount() : 0;
}

// The plan for one Run call. Run fills in the bound result first, because Decide reads it, and
// Descend reads the finished plan.
struct Decision {
    int m_iKindA = kContinue;
    int m_iKindB = kContinue;
    bool m_bBoundHit = false;
    // Asks for an extra pass in which A is held as one object while B's children are walked.
    bool m_bTestWhole = false;
    // Compares the volumes of the two objects themselves, after all deeper pairs are done.
    bool m_bTestVolumes = false;
    bool m_bDescendA = false;
    bool m_bDescendB = false;
};

// Turns the two kinds and the bound result into steps. B is descended only in the whole pass, so
// outside it B's children are reached by asking for that pass. Example with CONTINUE on both sides
// and touching bounds: the outer call sets whole and descend A; the whole pass sets volumes and
// descend B. The volumes of A and B are thus compared once, inside the whole pass.
void Decide(const NiCollisionGroupRecord& kA, const NiCollisionGroupRecord& kB, Decision& kD)
{
    kD.m_iKindA = EffectiveKind(kA.m_pkObject);
    kD.m_iKindB = EffectiveKind(kB.m_pkObject);
    const bool bHit = kD.m_bBoundHit;
    const bool bNodeB = IsNode(kB.m_pkObject);
    const int a = kD.m_iKindA;
    const int b = kD.m_iKindB;
    // This branch never sets the whole flag of the plan, so the whole pass cannot start another
    // one for the same pair.
    if (kA.m_bWhole) {
        if (!bHit) {
            // With the bounds apart only a CONTINUE node is still opened, since its children are
            // tested with their own bounds.
            kD.m_bDescendB = b == kContinue;
        } else if (a == kNone || a == kContinue) {
            kD.m_bTestVolumes = b == kNone || b == kContinue;
            kD.m_bDescendB = b != kNone;
        } else if (a == kObbsWithoutVolume) {
            kD.m_bDescendB = b != kNone;
        } else {
            kD.m_bDescendA = true;
        }
        return;
    }
    // NONE on A means its own volume stands for everything below it, so descending A is never
    // asked for.
    if (a == kNone) {
        if (b == kNone) {
            kD.m_bTestVolumes = bHit;
        } else if (b == kContinue) {
            kD.m_bTestWhole = true;
            kD.m_bTestVolumes = bHit;
        } else if (b == kObbsWithoutVolume) {
            // A box-tree B has no volume to compare here, so only its children matter, and only a
            // node has any.
            kD.m_bTestWhole = bNodeB;
        } else {
            kD.m_bTestWhole = bHit;
        }
    } else if (a == kContinue) {
        // A CONTINUE node is opened even when its bounds miss.
        kD.m_bDescendA = true;
        // If B is not a node, no whole pass is needed: Descend then makes the swapped call that
        // compares the two objects, and a whole pass would only repeat the pair.
        if (b == kNone || b == kObbsWithoutVolume)
            kD.m_bTestWhole = bHit && bNodeB;
        else if (b == kContinue)
            kD.m_bTestWhole = true;
        else
            kD.m_bTestWhole = bHit;
    } else if (a == kObbsWithoutVolume) {
        // A has no volume of its own, so its children are the only thing to compare, whatever the
        // bounds say.
        kD.m_bDescendA = true;
        if (b == kContinue || b == kObbsWithoutVolume)
            kD.m_bTestWhole = true;
        else if (IsSolidKind(b))
            kD.m_bTestWhole = bHit;
    } else {
        // For the remaining kinds a missed bound cuts off A's children.
        kD.m_bDescendA = bHit;
        kD.m_bTestWhole = b == kContinue;
    }
}

// Runs the planned child walks, then the pairs that neither walk covers. Every nested result of 1
// is passed up at once.
int Descend(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB, const Decision& kD)
{
    NiNode* pkNodeA = NiDynamicCast<NiNode>(kA.m_pkObject);
    NiNode* pkNodeB = NiDynamicCast<NiNode>(kB.m_pkObject);
    // Children without collision data or with NO_TEST are left out together with everything below
    // them. The roots do not pass through this filter.
    auto testedChild = [](NiAVObject* pkChild) {
        const NiCollisionData* pkData = NiCollisionData::FromObject(pkChild);
        return pkData && pkData->GetPropagationMode() != NiCollisionData::NO_TEST;
    };
    if (kD.m_bDescendA && pkNodeA) {
        for (uint32_t i = 0; i < pkNodeA->GetArrayCount(); ++i) {
            NiAVObject* pkChild = pkNodeA->GetChildAt(i);
            if (!testedChild(pkChild))
                continue;
            // Each child gets its own record derived from the parent's, so state set during its
            // walk does not end up in kA.
            NiCollisionGroupRecord kChild = kA.ForObject(pkChild);
            if (NiCollisionTraversal::CollidePair(fStep, kChild, kB) == 1)
                return 1;
        }
    }
    // Here kA itself is passed on, so its whole flag stays set while all levels of B are walked.
    if (kD.m_bDescendB && pkNodeB) {
        for (uint32_t i = 0; i < pkNodeB->GetArrayCount(); ++i) {
            NiAVObject* pkChild = pkNodeB->GetChildAt(i);
            if (!testedChild(pkChild))
                continue;
            NiCollisionGroupRecord kChild = kB.ForObject(pkChild);
            if (NiCollisionTraversal::CollidePair(fStep, kA, kChild) == 1)
                return 1;
        }
    }
    // What follows compares the objects more closely, so it needs touching bounds and a node on
    // side A.
    if (!kD.m_bBoundHit || !pkNodeA)
        return 0;
    if (!pkNodeB) {
        const NiCollisionData* pkData = NiCollisionData::FromObject(pkNodeA);
        // The swapped call lets CollideGeometry test B against this node's volume. The two modes
        // left out, and missing data, are exactly the cases in which CollideGeometry would call
        // Run with the node first again, and the calls would never end.
        if (pkData && pkData->GetPropagationMode() != NiCollisionData::USE_TRIANGLES &&
            pkData->GetPropagationMode() != NiCollisionData::USE_OBBS)
            return NiCollisionTraversal::CollidePair(fStep, kB, kA);
        return 0;
    }
    const bool bVolumeLessA = kD.m_iKindA == kObbsWithoutVolume;
    const bool bVolumeLessB = kD.m_iKindB == kObbsWithoutVolume;
    const bool bPlainA = kD.m_iKindA == kNone || kD.m_iKindA == kContinue;
    const bool bPlainB = kD.m_iKindB == kNone || kD.m_iKindB == kContinue;
    // A box-tree node without a volume is represented by its direct triangle children. The kind
    // tests in the loop condition do not change while looping, so they simply decide whether the
    // loop runs at all.
    for (uint32_t i = 0; i < pkNodeA->GetArrayCount() && bVolumeLessA && (bVolumeLessB || bPlainB); ++i) {
        NiAVObject* pkChildA = pkNodeA->GetChildAt(i);
        if (!IsTriangleGeometry(pkChildA))
            continue;
        NiCollisionGroupRecord kRecordA = kA.ForObject(pkChildA);
        // A NONE or CONTINUE B is met as one object by each child of A.
        if (!bVolumeLessB) {
            if (NiCollisionTraversal::CollidePair(fStep, kRecordA, kB) == 1)
                return 1;
            continue;
        }
        // Both sides lack a volume, so every triangle child of A meets every one of B: 3 and 2
        // children give up to 6 pairs.
        for (uint32_t j = 0; j < pkNodeB->GetArrayCount(); ++j) {
            NiAVObject* pkChildB = pkNodeB->GetChildAt(j);
            if (!IsTriangleGeometry(pkChildB))
                continue;
            NiCollisionGroupRecord kRecordB = kB.ForObject(pkChildB);
            if (NiCollisionTraversal::CollidePair(fStep, kRecordA, kRecordB) == 1)
                return 1;
        }
    }
    // The mirrored case. B's child is passed first because CollidePair chooses its path by the
    // first side, and triangle geometry there leads to CollideGeometry.
    if (bPlainA && bVolumeLessB) {
        for (uint32_t j = 0; j < pkNodeB->GetArrayCount(); ++j) {
            NiAVObject* pkChildB = pkNodeB->GetChildAt(j);
            if (!IsTriangleGeometry(pkChildB))
                continue;
            NiCollisionGroupRecord kRecordB = kB.ForObject(pkChildB);
            if (NiCollisionTraversal::CollidePair(fStep, kRecordB, kA) == 1)
                return 1;
        }
    }
    return 0;
}

}  // namespace

namespace NiCollisionTraversal {

// Looks only at the first side's type; the second is examined further down. A null object, or one
// of another type, ends the pair with 0.
int CollidePair(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB)
{
    NiAVObject* pkObject = kA.m_pkObject;
    if (!pkObject)
        return 0;
    // Must come before the node test: a switch is a node too and would otherwise have all its
    // children walked.
    if (NiIsKindOf(&NiSwitchNode::ms_kClassInfo, pkObject))
        return CollideSwitch(fStep, kA, kB);
    if (IsNode(pkObject))
        return Run(fStep, kA, kB);
    if (IsTriangleGeometry(pkObject))
        return CollideGeometry(fStep, kA, kB);
    return 0;
}

// A switch that updates only its active child is replaced by that child; any other switch is
// walked like a plain node.
int CollideSwitch(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB)
{
    const auto* pkSwitch = static_cast<const NiSwitchNode*>(kA.m_pkObject);
    if (!pkSwitch->GetUpdateOnlyActive())
        return Run(fStep, kA, kB);
    // With 3 children the indices 0 to 2 are usable; a negative index means that no child is
    // active and nothing can collide.
    if (pkSwitch->m_iIndex < 0 || uint32_t(pkSwitch->m_iIndex) >= pkSwitch->GetArrayCount())
        return 0;
    NiAVObject* pkChild = pkSwitch->GetChildAt(uint32_t(pkSwitch->m_iIndex));
    if (!pkChild)
        return 0;
    NiCollisionGroupRecord kChild = kA.ForObject(pkChild);
    // The sides are swapped, so the other side is now the one examined. If that is a switch too,
    // it is narrowed in turn and the second swap restores the order.
    return CollidePair(fStep, kB, kChild);
}

// Order matters: the whole pass, then the children, then the volumes of the two objects. Each
// stage can end the pair with 1.
int Run(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB)
{
    Decision kD;
    // In the whole pass the outer call has already tested this pair and left the result in the
    // record, so the test is not repeated.
    if (kA.m_iBoundState == NiCollisionGroupRecord::BOUND_UNKNOWN) {
        kD.m_bBoundHit = TestWorldBounds(fStep, kA.m_pkObject, kB.m_pkObject);
    } else {
        kD.m_bBoundHit = kA.m_iBoundState != NiCollisionGroupRecord::BOUND_MISSED;
        // The stored result holds for this pair only. Clearing it before Descend makes A test its
        // bounds afresh against each child of B.
        kA.m_iBoundState = NiCollisionGroupRecord::BOUND_UNKNOWN;
    }
    Decide(kA, kB, kD);
    if (kD.m_bTestWhole) {
        kA.m_bWhole = true;
        // Hands the bound result to the nested Run on the same record.
        kA.m_iBoundState = kD.m_bBoundHit ? NiCollisionGroupRecord::BOUND_HIT : NiCollisionGroupRecord::BOUND_MISSED;
        const int iResult = CollidePair(fStep, kA, kB);
        kA.m_bWhole = false;
        // Cleared here as well, because a switch narrowed to its active child never reaches the
        // nested Run that would consume it. Both fields are restored before the early return.
        kA.m_iBoundState = NiCollisionGroupRecord::BOUND_UNKNOWN;
        if (iResult == 1)
            return 1;
    }
    if (Descend(fStep, kA, kB, kD) == 1)
        return 1;
    // Objects without collision data have no velocity or volume to compare, so they end here.
    if (kD.m_bBoundHit && kD.m_bTestVolumes && NiCollisionData::FromObject(kA.m_pkObject)) {
        NiCollisionIntersect kRecord = MakeIntersect(kA, kB);
        return CollideVolumes(fStep, kRecord);
    }
    return 0;
}

// Compares triangle geometry A with a node or with other triangle geometry. The two modes select
// triangles, volumes or box trees; box trees are used only when both sides are USE_OBBS geometry.
int CollideGeometry(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB)
{
    NiCollisionData* pkDataA = NiCollisionData::FromObject(kA.m_pkObject);
    if (!pkDataA)
        return 0;
    const int iMode0 = int(pkDataA->GetPropagationMode());
    NiCollisionData* pkDataB = NiCollisionData::FromObject(kB.m_pkObject);
    // A B without data is treated as USE_OBBS, so an unmarked node is opened by Run below. Its
    // bound test is skipped, since TestWorldBounds fails without data and would reject the node.
    int iMode1 = NiCollisionData::USE_OBBS;
    if (pkDataB) {
        iMode1 = int(pkDataB->GetPropagationMode());
        if (!TestWorldBounds(fStep, kA.m_pkObject, kB.m_pkObject))
            return 0;
    }
    NiCollisionIntersect kRecord = MakeIntersect(kA, kB);
    if (IsNode(kB.m_pkObject)) {
        // In these modes a node has no triangles of its own to offer, so Run walks its children
        // with the node as first side.
        if (iMode1 == NiCollisionData::USE_TRIANGLES || iMode1 == NiCollisionData::USE_OBBS)
            return Run(fStep, kB, kA);
        switch (iMode0) {
            case NiCollisionData::NONE:
                return CollideVolumes(fStep, kRecord);
            case NiCollisionData::USE_TRIANGLES:
                // The triangle loops read world-space vertices, so these must be brought up to
                // date first.
                pkDataA->UpdateWorldVertices();
                return CollideTrianglesWithVolume(fStep, kA.m_pkObject, kB.m_pkObject, true, kRecord);
            case NiCollisionData::USE_OBBS:
                EnsureFittedBox(kA.m_pkObject, *pkDataA);
                return CollideVolumes(fStep, kRecord);
            default:
                return 0;
        }
    }
    // Both sides need data and a mode value of at most 2 from here on.
    if (!IsTriangleGeometry(kB.m_pkObject) || !pkDataB || iMode0 > 2 || iMode1 > 2)
        return 0;
    constexpr int kTriangles = NiCollisionData::USE_TRIANGLES;
    // The box-tree test gets roots and objects directly and does not use kRecord. Leaf size and
    // depth limit come from each side's own record.
    if (iMode0 == NiCollisionData::USE_OBBS && iMode1 == NiCollisionData::USE_OBBS) {
        pkDataA->CreateBoxTree(uint32_t(kA.m_iLeafSize));
        pkDataB->CreateBoxTree(uint32_t(kB.m_iLeafSize));
        pkDataA->UpdateWorldVertices();
        pkDataB->UpdateWorldVertices();
        return pkDataA->TestBoxTrees(fStep, *pkDataB, kA.m_pkRoot, kB.m_pkRoot, kA.m_pkObject, kB.m_pkObject,
                                     uint32_t(kA.m_iMaxDepth), uint32_t(kB.m_iMaxDepth));
    }
    // Only one side can be USE_OBBS at this point. It takes part with a single box, which the
    // volume tests below need.
    if (iMode0 == NiCollisionData::USE_OBBS)
        EnsureFittedBox(kA.m_pkObject, *pkDataA);
    if (iMode1 == NiCollisionData::USE_OBBS)
        EnsureFittedBox(kB.m_pkObject, *pkDataB);
    if (iMode0 == kTriangles && iMode1 == kTriangles) {
        pkDataA->UpdateWorldVertices();
        pkDataB->UpdateWorldVertices();
        return CollideTrianglesWithTriangles(fStep, kA.m_pkObject, kB.m_pkObject, true, kRecord);
    }
    if (iMode0 == kTriangles) {
        pkDataA->UpdateWorldVertices();
        return CollideTrianglesWithVolume(fStep, kA.m_pkObject, kB.m_pkObject, true, kRecord);
    }
    if (iMode1 == kTriangles) {
        pkDataB->UpdateWorldVertices();
        // The triangles are passed first although they belong to side 1 of the record; the callee
        // finds out from the record which normal is whose.
        return CollideTrianglesWithVolume(fStep, kB.m_pkObject, kA.m_pkObject, true, kRecord);
    }
    return CollideVolumes(fStep, kRecord);
}

// Yes-or-no check over the step, used to prune pairs. False also means that one side has no
// collision data.
bool TestWorldBounds(float fStep, NiAVObject* pkObject0, NiAVObject* pkObject1)
{
    const NiCollisionData* pkData0 = NiCollisionData::FromObject(pkObject0);
    const NiCollisionData* pkData1 = NiCollisionData::FromObject(pkObject1);
    if (!pkData0 || !pkData1)
        return false;
    // With no volume on either side the two world bounds are compared directly, because wrapping
    // both would use the shared sphere twice.
    if (!pkData0->GetModelABV() && !pkData1->GetModelABV()) {
        return NiSphere::TestIntersect(fStep, pkObject0->m_kWorldBound, pkData0->GetWorldVelocity(),
                                       pkObject1->m_kWorldBound, pkData1->GetWorldVelocity());
    }
    // The shared sphere wraps at most one side at a time.
    if (!pkData0->GetModelABV()) {
        return NiBoundingVolume::TestPair(fStep, *WorldVolume(pkObject0, *pkData0), pkData0->GetWorldVelocity(),
                                          *pkData1->GetWorldABV(), pkData1->GetWorldVelocity());
    }
    return NiBoundingVolume::TestPair(fStep, *pkData0->GetWorldABV(), pkData0->GetWorldVelocity(),
                                      *WorldVolume(pkObject1, *pkData1), pkData1->GetWorldVelocity());
}

// Chooses volumes like TestWorldBounds, but also gives time, point and normals. The outputs are
// meaningful only when it returns true.
bool FindWorldBounds(float fStep, NiAVObject* pkObject0, NiAVObject* pkObject1, float& fTime, NiVec3& kPoint,
                     bool bCalcNormals, NiVec3& kNormal0, NiVec3& kNormal1)
{
    const NiCollisionData* pkData0 = NiCollisionData::FromObject(pkObject0);
    const NiCollisionData* pkData1 = NiCollisionData::FromObject(pkObject1);
    if (!pkData0 || !pkData1)
        return false;
    if (!pkData0->GetModelABV() && !pkData1->GetModelABV()) {
        return NiSphere::FindIntersect(fStep, pkObject0->m_kWorldBound, pkData0->GetWorldVelocity(),
                                       pkObject1->m_kWorldBound, pkData1->GetWorldVelocity(), fTime, kPoint,
                                       bCalcNormals, kNormal0, kNormal1);
    }
    const NiBoundingVolume* pkVolume0 = pkData0->GetModelABV() ? pkData0->GetWorldABV() : nullptr;
    const NiBoundingVolume* pkVolume1 = pkData1->GetModelABV() ? pkData1->GetWorldABV() : nullptr;
    // At most one of these two wraps happens, since the case without any volume has already
    // returned.
    if (!pkVolume0)
        pkVolume0 = WorldVolume(pkObject0, *pkData0);
    if (!pkVolume1)
        pkVolume1 = WorldVolume(pkObject1, *pkData1);
    return NiBoundingVolume::FindPair(fStep, *pkVolume0, pkData0->GetWorldVelocity(), *pkVolume1,
                                      pkData1->GetWorldVelocity(), fTime, kPoint, bCalcNormals, kNormal0, kNormal1);
}

int CollideTrianglesWithVolume(float fStep, NiAVObject* pkTriangles, NiAVObject* pkVolume, bool bCalcNormals,
                               NiCollisionIntersect& kRecord)
{
    NiCollisionData* pkVolumeData = NiCollisionData::FromObject(pkVolume);
    const NiCollisionData* pkTriangleData = NiCollisionData::FromObject(pkTriangles);
    // There is no fallback to the world bound here: without a model volume there is no contact.
    if (!pkVolumeData || !pkVolumeData->GetModelABV() || !pkTriangleData)
        return 0;
    // The world volume is read for every triangle below, so it is refreshed once before the loop.
    pkVolumeData->RefreshWorldABV();
    // Triangles and volume may be on either side of the record. If the volume is object 1, its
    // normal goes to m_kNormal1 and the triangle's to m_kNormal0.
    const bool bVolumeFirst = kRecord.m_pkObject0 == pkVolume;
    NiVec3& kVolumeNormal = bVolumeFirst ? kRecord.m_kNormal0 : kRecord.m_kNormal1;
    NiVec3& kTriangleNormal = bVolumeFirst ? kRecord.m_kNormal1 : kRecord.m_kNormal0;
    const uint16_t usTriangles = TriangleCount(pkTriangles);
    for (uint16_t i = 0; i < usTriangles; ++i) {
        NiVec3 *pkP0, *pkP1, *pkP2;
        if (!pkTriangleData->GetWorldTriangle(i, pkP0, pkP1, pkP2))
            continue;
        if (!NiBoundingVolume::FindTriangle(fStep, *pkVolumeData->GetWorldABV(), pkVolumeData->GetWorldVelocity(), *pkP0,
                                            *pkP1, *pkP2, pkTriangleData->GetWorldVelocity(), kRecord.m_fTime,
                                            kRecord.m_kPoint, bCalcNormals, kVolumeNormal, kTriangleNormal))
            continue;
        // Called for each touching triangle in index order, not for the earliest contact; the
        // record is overwritten by the next hit.
        if (NiCollisionData::CallCollideCallbacks(kRecord) == 1)
            return 1;
    }
    return 0;
}

// Tests every triangle of one object against every triangle of the other, so 200 and 300 triangles
// mean up to 60000 pair tests. World vertices must be current on both sides, and each touching
// pair calls the callbacks.
int CollideTrianglesWithTriangles(float fStep, NiAVObject* pkObject0, NiAVObject* pkObject1, bool bCalcNormals,
                                  NiCollisionIntersect& kRecord)
{
    const NiCollisionData* pkData0 = NiCollisionData::FromObject(pkObject0);
    const NiCollisionData* pkData1 = NiCollisionData::FromObject(pkObject1);
    if (!pkData0 || !pkData1)
        return 0;
    const uint16_t usTriangles0 = TriangleCount(pkObject0);
    const uint16_t usTriangles1 = TriangleCount(pkObject1);
    for (uint16_t i = 0; i < usTriangles0; ++i) {
        NiVec3* apkP[3];
        if (!pkData0->GetWorldTriangle(i, apkP[0], apkP[1], apkP[2]))
            continue;
        for (uint16_t j = 0; j < usTriangles1; ++j) {
            NiVec3* apkQ[3];
            if (!pkData1->GetWorldTriangle(j, apkQ[0], apkQ[1], apkQ[2]))
                continue;
            NiTrianglePairTest kPair(apkP, pkData0->GetWorldVelocity(), apkQ, pkData1->GetWorldVelocity());
            if (!kPair.Find(fStep, kRecord.m_fTime, kRecord.m_kPoint, bCalcNormals, kRecord.m_kNormal0,
                            kRecord.m_kNormal1))
                continue;
            if (NiCollisionData::CallCollideCallbacks(kRecord) == 1)
                return 1;
        }
    }
    return 0;
}

}  // namespace NiCollisionTraversal
