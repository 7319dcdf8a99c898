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
bool gbStarted = false;

int Cell(int iKindA, int iKindB) { return iKindA * kKinds + iKindB; }

void FillPairTables(NiCollisionDispatch& kDispatch)
{
    using K = NiBoundingVolume::Kind;
    NiPairTestFunction* pfnTests = kDispatch.m_pfnPairTests;
    NiPairFindFunction* pfnFinds = kDispatch.m_pfnPairFinds;
    pfnTests[Cell(K::SPHERE_BV, K::SPHERE_BV)] = NiSpherePairs::SphereSphereTest;
    pfnFinds[Cell(K::SPHERE_BV, K::SPHERE_BV)] = NiSpherePairs::SphereSphereFind;
    pfnTests[Cell(K::BOX_BV, K::BOX_BV)] = NiBoxBoxPairs::BoxBoxTest;
    pfnFinds[Cell(K::BOX_BV, K::BOX_BV)] = NiBoxBoxPairs::BoxBoxFind;
    pfnTests[Cell(K::BOX_BV, K::SPHERE_BV)] = NiBoxSpherePairs::BoxSphereTest;
    pfnFinds[Cell(K::BOX_BV, K::SPHERE_BV)] = NiBoxSpherePairs::BoxSphereFind;
    pfnTests[Cell(K::BOX_BV, K::CAPSULE_BV)] = NiBoxCapsulePairs::BoxCapsuleTest;
    pfnFinds[Cell(K::BOX_BV, K::CAPSULE_BV)] = NiBoxCapsulePairs::BoxCapsuleFind;
    pfnTests[Cell(K::BOX_BV, K::LOZENGE_BV)] = NiBoxLozengePairs::BoxLozengeTest;
    pfnFinds[Cell(K::BOX_BV, K::LOZENGE_BV)] = NiBoxLozengePairs::BoxLozengeFind;
    pfnTests[Cell(K::CAPSULE_BV, K::SPHERE_BV)] = NiCapsulePairs::CapsuleSphereTest;
    pfnFinds[Cell(K::CAPSULE_BV, K::SPHERE_BV)] = NiCapsulePairs::CapsuleSphereFind;
    pfnTests[Cell(K::CAPSULE_BV, K::CAPSULE_BV)] = NiCapsulePairs::CapsuleCapsuleTest;
    pfnFinds[Cell(K::CAPSULE_BV, K::CAPSULE_BV)] = NiCapsulePairs::CapsuleCapsuleFind;
    pfnTests[Cell(K::CAPSULE_BV, K::LOZENGE_BV)] = NiCapsuleLozengePairs::CapsuleLozengeTest;
    pfnFinds[Cell(K::CAPSULE_BV, K::LOZENGE_BV)] = NiCapsuleLozengePairs::CapsuleLozengeFind;
    pfnTests[Cell(K::LOZENGE_BV, K::SPHERE_BV)] = NiLozengePairs::LozengeSphereTest;
    pfnFinds[Cell(K::LOZENGE_BV, K::SPHERE_BV)] = NiLozengePairs::LozengeSphereFind;
    pfnTests[Cell(K::LOZENGE_BV, K::LOZENGE_BV)] = NiLozengePairs::LozengeLozengeTest;
    pfnFinds[Cell(K::LOZENGE_BV, K::LOZENGE_BV)] = NiLozengePairs::LozengeLozengeFind;
    pfnTests[Cell(K::HALFSPACE_BV, K::SPHERE_BV)] = NiHalfSpacePairs::HalfSpaceSphereTest;
    pfnFinds[Cell(K::HALFSPACE_BV, K::SPHERE_BV)] = NiHalfSpacePairs::HalfSpaceSphereFind;
    pfnTests[Cell(K::HALFSPACE_BV, K::BOX_BV)] = NiHalfSpacePairs::HalfSpaceBoxTest;
    pfnFinds[Cell(K::HALFSPACE_BV, K::BOX_BV)] = NiHalfSpacePairs::HalfSpaceBoxFind;
    pfnTests[Cell(K::HALFSPACE_BV, K::CAPSULE_BV)] = NiHalfSpacePairs::HalfSpaceCapsuleTest;
    pfnFinds[Cell(K::HALFSPACE_BV, K::CAPSULE_BV)] = NiHalfSpacePairs::HalfSpaceCapsuleFind;
    pfnTests[Cell(K::HALFSPACE_BV, K::LOZENGE_BV)] = NiHalfSpaceLozengePairs::HalfSpaceLozengeTest;
    pfnFinds[Cell(K::HALFSPACE_BV, K::LOZENGE_BV)] = NiHalfSpaceLozengePairs::HalfSpaceLozengeFind;
    pfnTests[Cell(K::HALFSPACE_BV, K::HALFSPACE_BV)] = NiHalfSpacePairs::HalfSpaceHalfSpaceTest;
    pfnFinds[Cell(K::HALFSPACE_BV, K::HALFSPACE_BV)] = NiHalfSpacePairs::HalfSpaceHalfSpaceFind;
    for (int iKind = 0; iKind < kKinds; ++iKind) {
        const bool bBothUnions = iKind == K::UNION_BV;
        pfnTests[Cell(K::UNION_BV, iKind)] = bBothUnions ? NiUnionPairs::UnionUnionTest : NiUnionPairs::UnionAnyTest;
        pfnFinds[Cell(K::UNION_BV, iKind)] = bBothUnions ? NiUnionPairs::UnionUnionFind : NiUnionPairs::UnionAnyFind;
    }
}

void FillTriangleTables(NiCollisionDispatch& kDispatch)
{
    using K = NiBoundingVolume::Kind;
    kDispatch.m_pfnTriangleTests[K::SPHERE_BV] = NiSpherePairs::SphereTriangleTest;
    kDispatch.m_pfnTriangleFinds[K::SPHERE_BV] = NiSpherePairs::SphereTriangleFind;
    kDispatch.m_pfnTriangleTests[K::BOX_BV] = NiBoxTrianglePairs::BoxTriangleTest;
    kDispatch.m_pfnTriangleFinds[K::BOX_BV] = NiBoxTrianglePairs::BoxTriangleFind;
    kDispatch.m_pfnTriangleTests[K::CAPSULE_BV] = NiCapsulePairs::CapsuleTriangleTest;
    kDispatch.m_pfnTriangleFinds[K::CAPSULE_BV] = NiCapsulePairs::CapsuleTriangleFind;
    kDispatch.m_pfnTriangleTests[K::LOZENGE_BV] = NiLozengePairs::LozengeTriangleTest;
    kDispatch.m_pfnTriangleFinds[K::LOZENGE_BV] = NiLozengePairs::LozengeTriangleFind;
    kDispatch.m_pfnTriangleTests[K::HALFSPACE_BV] = NiHalfSpacePairs::HalfSpaceTriangleTest;
    kDispatch.m_pfnTriangleFinds[K::HALFSPACE_BV] = NiHalfSpacePairs::HalfSpaceTriangleFind;
    kDispatch.m_pfnTriangleTests[K::UNION_BV] = NiUnionPairs::UnionTriangleTest;
    kDispatch.m_pfnTriangleFinds[K::UNION_BV] = NiUnionPairs::UnionTriangleFind;
}

}  // namespace

void NiCollisionLibraryStart()
{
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
    kDispatch.m_pfnPairTests = new NiPairTestFunction[kKinds * kKinds]();
    kDispatch.m_pfnPairFinds = new NiPairFindFunction[kKinds * kKinds]();
    kDispatch.m_pfnTriangleTests = new NiTriangleTestFunction[kKinds]();
    kDispatch.m_pfnTriangleFinds = new NiTriangleFindFunction[kKinds]();
    FillPairTables(kDispatch);
    FillTriangleTables(kDispatch);
    kDispatch.m_pfnWrapSphere = NiSphereBV::WrapSphere;
    kDispatch.m_pfnFitBox = NiBoxBV::FitToPoints;
}

void NiCollisionLibraryStop()
{
    if (!gbStarted)
        return;
    gbStarted = false;
    NiClassFactory::Unregister("NiCollisionData");
    NiCollisionDispatch& kDispatch = NiCollisionDispatch::Get();
    delete[] kDispatch.m_pfnPairTests;
    delete[] kDispatch.m_pfnPairFinds;
    delete[] kDispatch.m_pfnTriangleTests;
    delete[] kDispatch.m_pfnTriangleFinds;
    kDispatch = NiCollisionDispatch{};
}

bool NiCollisionLibraryIsStarted() { return gbStarted; }
