/*
 * Connects the volume types with the code that reads them from streams and compares them. The
 * start registers the collision data class, allocates the dispatch tables and fills them with
 * function pointers indexed by volume kind. The stop frees the tables and resets the dispatch to
 * its default state. A single flag pairs the two calls, so the tables are allocated and freed in
 * step.
 */
#include "engine/collision/library/ni_collision_library.h"

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/pairs/ni_box_box_pairs.h"
#include "engine/collision/pairs/ni_box_capsule_pairs.h"
#include "engine/collision/pairs/ni_box_lozenge_pairs.h"
#include "engine/collision/pairs/ni_box_sphere_pairs.h"
#include "engine/collision/pairs/ni_box_triangle_pairs.h"
#include "engine/collision/pairs/ni_capsule_lozenge_pairs.h"
#include "engine/collision/pairs/ni_capsule_pairs.h"
#include "engine/collision/pairs/ni_half_space_lozenge_pairs.h"
#include "engine/collision/pairs/ni_half_space_pairs.h"
#include "engine/collision/pairs/ni_lozenge_pairs.h"
#include "engine/collision/pairs/ni_sphere_pairs.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_collision_dispatch.h"
#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/collision/volume/ni_union_bv.h"
#include "engine/core/stream/ni_class_factory.h"

namespace {

constexpr int kKinds = NiBoundingVolume::kKindCount;
// Not a counter: after two starts a single stop shuts the library down.
bool gbStarted = false;

// Row by first kind, column by second. With six kinds, (2, 3) would be cell 15 and (3, 2) cell 20,
// so the order of a pair matters.
int Cell(int iKindA, int iKindB) { return iKindA * kKinds + iKindB; }

// Sets one order of each mixed pair, the one matching the argument order of the functions. BOX
// with SPHERE is filled, while SPHERE with BOX keeps the null from the allocation. The five kinds
// other than UNION make 15 unordered pairs, and all of them are listed. A new kind needs an entry
// against each existing one.
void FillPairTables(NiCollisionDispatch& kDispatch)
{
    using K = NiBoundingVolume::Kind;
    // Sets test and find together, so a cell cannot have one without the other.
    const auto Set = [&kDispatch](int iKindA, int iKindB, NiPairTestFunction pfnTest, NiPairFindFunction pfnFind) {
        kDispatch.m_pfnPairTests[Cell(iKindA, iKindB)] = pfnTest;
        kDispatch.m_pfnPairFinds[Cell(iKindA, iKindB)] = pfnFind;
    };
    Set(K::SPHERE_BV, K::SPHERE_BV, NiSpherePairs::SphereSphereTest, NiSpherePairs::SphereSphereFind);
    Set(K::BOX_BV, K::BOX_BV, NiBoxBoxPairs::BoxBoxTest, NiBoxBoxPairs::BoxBoxFind);
    Set(K::BOX_BV, K::SPHERE_BV, NiBoxSpherePairs::BoxSphereTest, NiBoxSpherePairs::BoxSphereFind);
    Set(K::BOX_BV, K::CAPSULE_BV, NiBoxCapsulePairs::BoxCapsuleTest, NiBoxCapsulePairs::BoxCapsuleFind);
    Set(K::BOX_BV, K::LOZENGE_BV, NiBoxLozengePairs::BoxLozengeTest, NiBoxLozengePairs::BoxLozengeFind);
    Set(K::CAPSULE_BV, K::SPHERE_BV, NiCapsulePairs::CapsuleSphereTest, NiCapsulePairs::CapsuleSphereFind);
    Set(K::CAPSULE_BV, K::CAPSULE_BV, NiCapsulePairs::CapsuleCapsuleTest, NiCapsulePairs::CapsuleCapsuleFind);
    Set(K::CAPSULE_BV, K::LOZENGE_BV, NiCapsuleLozengePairs::CapsuleLozengeTest,
        NiCapsuleLozengePairs::CapsuleLozengeFind);
    Set(K::LOZENGE_BV, K::SPHERE_BV, NiLozengePairs::LozengeSphereTest, NiLozengePairs::LozengeSphereFind);
    Set(K::LOZENGE_BV, K::LOZENGE_BV, NiLozengePairs::LozengeLozengeTest, NiLozengePairs::LozengeLozengeFind);
    Set(K::HALFSPACE_BV, K::SPHERE_BV, NiHalfSpacePairs::HalfSpaceSphereTest, NiHalfSpacePairs::HalfSpaceSphereFind);
    Set(K::HALFSPACE_BV, K::BOX_BV, NiHalfSpacePairs::HalfSpaceBoxTest, NiHalfSpacePairs::HalfSpaceBoxFind);
    Set(K::HALFSPACE_BV, K::CAPSULE_BV, NiHalfSpacePairs::HalfSpaceCapsuleTest, NiHalfSpacePairs::HalfSpaceCapsuleFind);
    Set(K::HALFSPACE_BV, K::LOZENGE_BV, NiHalfSpaceLozengePairs::HalfSpaceLozengeTest,
        NiHalfSpaceLozengePairs::HalfSpaceLozengeFind);
    Set(K::HALFSPACE_BV, K::HALFSPACE_BV, NiHalfSpacePairs::HalfSpaceHalfSpaceTest,
        NiHalfSpacePairs::HalfSpaceHalfSpaceFind);
    // A union is always the first kind of its pair and is set against every kind. Only the cell
    // where both are unions gets the union-union functions.
    for (int iKind = 0; iKind < kKinds; ++iKind) {
        const bool bBothUnions = iKind == K::UNION_BV;
        Set(K::UNION_BV, iKind, bBothUnions ? NiUnionPairs::UnionUnionTest : NiUnionPairs::UnionAnyTest,
            bBothUnions ? NiUnionPairs::UnionUnionFind : NiUnionPairs::UnionAnyFind);
    }
}

// A triangle has no volume kind, so these tables have one entry per kind and need no pair index.
void FillTriangleTables(NiCollisionDispatch& kDispatch)
{
    using K = NiBoundingVolume::Kind;
    const auto Set = [&kDispatch](int iKind, NiTriangleTestFunction pfnTest, NiTriangleFindFunction pfnFind) {
        kDispatch.m_pfnTriangleTests[iKind] = pfnTest;
        kDispatch.m_pfnTriangleFinds[iKind] = pfnFind;
    };
    Set(K::SPHERE_BV, NiSpherePairs::SphereTriangleTest, NiSpherePairs::SphereTriangleFind);
    Set(K::BOX_BV, NiBoxTrianglePairs::BoxTriangleTest, NiBoxTrianglePairs::BoxTriangleFind);
    Set(K::CAPSULE_BV, NiCapsulePairs::CapsuleTriangleTest, NiCapsulePairs::CapsuleTriangleFind);
    Set(K::LOZENGE_BV, NiLozengePairs::LozengeTriangleTest, NiLozengePairs::LozengeTriangleFind);
    Set(K::HALFSPACE_BV, NiHalfSpacePairs::HalfSpaceTriangleTest, NiHalfSpacePairs::HalfSpaceTriangleFind);
    Set(K::UNION_BV, NiUnionPairs::UnionTriangleTest, NiUnionPairs::UnionTriangleFind);
}

}  // namespace

void NiCollisionLibraryStart()
{
    // A second start would replace the table pointers and leak the arrays of the first.
    if (gbStarted)
        return;
    gbStarted = true;
    NiClassFactory::Register("NiCollisionData", NiCollisionData::CreateObject);

    NiCollisionDispatch& kDispatch = NiCollisionDispatch::Get();
    kDispatch.m_apfnCreators[NiBoundingVolume::SPHERE_BV] = NiSphereBV::CreateFromStream;
    kDispatch.m_apfnCreators[NiBoundingVolume::BOX_BV] = NiBoxBV::CreateFromStream;
    kDispatch.m_apfnCreators[NiBoundingVolume::CAPSULE_BV] = NiCapsuleBV::CreateFromStream;
    kDispatch.m_apfnCreators[NiBoundingVolume::LOZENGE_BV] = NiLozengeBV::CreateFromStream;
    kDispatch.m_apfnCreators[NiBoundingVolume::UNION_BV] = NiUnionBV::CreateFromStream;
    kDispatch.m_apfnCreators[NiBoundingVolume::HALFSPACE_BV] = NiHalfSpaceBV::CreateFromStream;
    // The trailing parentheses set all entries to null, so a pair that is not filled in can be
    // told from a set one. The arrays must exist before the two fill functions write through them.
    kDispatch.m_pfnPairTests = new NiPairTestFunction[kKinds * kKinds]();
    kDispatch.m_pfnPairFinds = new NiPairFindFunction[kKinds * kKinds]();
    kDispatch.m_pfnTriangleTests = new NiTriangleTestFunction[kKinds]();
    kDispatch.m_pfnTriangleFinds = new NiTriangleFindFunction[kKinds]();
    FillPairTables(kDispatch);
    FillTriangleTables(kDispatch);
    // Wrapping a bound in a sphere and fitting a box to points also go through the dispatch, so
    // callers need not name the concrete volume classes.
    kDispatch.m_pfnWrapSphere = NiSphereBV::WrapSphere;
    kDispatch.m_pfnFitBox = NiBoxBV::FitToPoints;
}

void NiCollisionLibraryStop()
{
    // Without a start there is nothing to unregister or free, so a stray or repeated stop does
    // nothing.
    if (!gbStarted)
        return;
    gbStarted = false;
    NiClassFactory::Unregister("NiCollisionData");
    NiCollisionDispatch& kDispatch = NiCollisionDispatch::Get();
    // The arrays are owned by the dispatch through raw pointers and have to be freed before the
    // reset below overwrites them.
    delete[] kDispatch.m_pfnPairTests;
    delete[] kDispatch.m_pfnPairFinds;
    delete[] kDispatch.m_pfnTriangleTests;
    delete[] kDispatch.m_pfnTriangleFinds;
    // Clears the creators and the two single functions as well, and leaves no pointer to the freed
    // tables.
    kDispatch = NiCollisionDispatch{};
}

bool NiCollisionLibraryIsStarted() { return gbStarted; }
