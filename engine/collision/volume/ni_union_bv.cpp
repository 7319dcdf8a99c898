/*
 * Implements a volume made of child volumes, and the collision functions for it. The union owns
 * its children and forwards loading, saving, placing, comparing and describing to them in index
 * order. The pair and triangle functions also go child by child, calling back into the general
 * NiBoundingVolume queries so that each child is handled by its own kind. The first child that
 * reports a hit ends the search and its index is stored in the union, where GetHitIndex callers
 * can find it.
 */
#include "engine/collision/volume/ni_union_bv.h"

#include "engine/core/stream/ni_object_stream.h"

// Clones each child, so the two unions share no volumes.
NiUnionBV::NiUnionBV(const NiUnionBV& kOther) : NiBoundingVolume(kOther), m_uiHitIndex(kOther.m_uiHitIndex)
{
    for (const auto& spChild : kOther.m_kChildren)
        m_kChildren.emplace_back(spChild->Clone());
}

uint32_t NiUnionBV::AddChild(NiBoundingVolume* pkChild)
{
    if (!pkChild)
        return 0;
    // A pointer that is already present returns its existing index, so one volume never gets two
    // owning entries.
    for (uint32_t i = 0; i < m_kChildren.size(); ++i) {
        if (m_kChildren[i].get() == pkChild)
            return i;
    }
    // The union takes ownership here; the caller must not delete the child afterwards.
    m_kChildren.emplace_back(pkChild);
    return uint32_t(m_kChildren.size() - 1);
}

const NiBoundingVolume* NiUnionBV::GetChild(uint32_t uiIndex) const
{
    return uiIndex < m_kChildren.size() ? m_kChildren[uiIndex].get() : nullptr;
}

void NiUnionBV::LoadBinary(NiObjectStream& kStream)
{
    uint32_t uiCount = 0;
    // Every child record holds at least its kind.
    if (!kStream.ReadCount(uiCount, 4))
        return;
    // ReadVolume returns null for a record it can't use and AddChild ignores null, so the union
    // may end up with fewer children than the count. A stream failure ends the loop early.
    for (uint32_t i = 0; i < uiCount && !kStream.Failed(); ++i)
        AddChild(ReadVolume(kStream));
}

void NiUnionBV::SaveBinary(NiObjectStream& kStream) const
{
    NiBoundingVolume::SaveBinary(kStream);
    kStream.Write(uint32_t(m_kChildren.size()));
    // Each child writes its own kind before its body, which is what ReadVolume expects on loading.
    for (const auto& spChild : m_kChildren)
        spChild->SaveBinary(kStream);
}

void NiUnionBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform)
{
    const auto& kModelUnion = static_cast<const NiUnionBV&>(kModel);
    // Children are matched by index and cast to their own class without a check, so both unions
    // need the same kinds in the same order. Create, called on the model, builds such a union.
    // Surplus children on either side are skipped.
    for (uint32_t i = 0; i < m_kChildren.size() && i < kModelUnion.m_kChildren.size(); ++i)
        m_kChildren[i]->UpdateWorldData(*kModelUnion.m_kChildren[i], kXform);
}

// Unlike the simple volumes, the result depends on this object: it gets a default child of the
// same kind for each child here, ready for UpdateWorldData.
NiBoundingVolume* NiUnionBV::Create() const
{
    NiUnionBV* pkUnion = new NiUnionBV;
    for (const auto& spChild : m_kChildren)
        pkUnion->m_kChildren.emplace_back(spChild->Create());
    return pkUnion;
}

void NiUnionBV::Copy(const NiBoundingVolume& kOther)
{
    // Copying from itself must stop here, because the clear below would destroy the source
    // children.
    if (kOther.Type() != UNION_BV || &kOther == this)
        return;
    m_kChildren.clear();
    for (const auto& spChild : static_cast<const NiUnionBV&>(kOther).m_kChildren) {
        // Create supplies the right concrete class and Copy fills in the values; for a nested
        // union, Copy replaces the children that Create made.
        NiBoundingVolume* pkCopy = spChild->Create();
        pkCopy->Copy(*spChild);
        m_kChildren.emplace_back(pkCopy);
    }
}

bool NiUnionBV::IsEqual(const NiBoundingVolume& kOther) const
{
    if (kOther.Type() != UNION_BV)
        return false;
    const auto& kUnion = static_cast<const NiUnionBV&>(kOther);
    if (kUnion.m_kChildren.size() != m_kChildren.size())
        return false;
    for (uint32_t i = 0; i < m_kChildren.size(); ++i) {
        // Children are compared by index, so the same children in another order make the unions
        // unequal. The size check above keeps the second index in range.
        if (m_kChildren[i]->NotEqual(*kUnion.m_kChildren[i]))
            return false;
    }
    return true;
}

void NiUnionBV::Describe(const char* pcName, NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeFormat("%s = UNION_BV", pcName));
    for (uint32_t i = 0; i < m_kChildren.size(); ++i) {
        char* pcLabel = NiDescribeFormat("   child %i", int(i));
        m_kChildren[i]->Describe(pcLabel, kTexts);
        // The label is only formatted into the child's own lines and is not added to the list, so
        // it is freed here.
        delete[] pcLabel;
    }
}

NiBoundingVolume* NiUnionBV::CreateFromStream(NiObjectStream& kStream)
{
    NiUnionBV* pkUnion = new NiUnionBV;
    pkUnion->LoadBinary(kStream);
    return pkUnion;
}

namespace NiUnionPairs {

// Expects the union as the first volume. If the second of three children touches, the index
// becomes 1 and the third is not tested. An empty union never touches anything.
bool UnionAnyTest(float fStep, const NiBoundingVolume& kUnion, const NiVec3& kVelocityU,
                  const NiBoundingVolume& kOther, const NiVec3& kVelocityO)
{
    const auto& kU = static_cast<const NiUnionBV&>(kUnion);
    for (uint32_t i = 0; i < kU.GetSize(); ++i) {
        if (NiBoundingVolume::TestPair(fStep, *kU.GetChild(i), kVelocityU, kOther, kVelocityO)) {
            // SetHitIndex works through a const reference, so a query changes the union. After a
            // miss the old index remains; read it only after a true result.
            kU.SetHitIndex(i);
            return true;
        }
    }
    return false;
}

bool UnionAnyFind(float fStep, const NiBoundingVolume& kUnion, const NiVec3& kVelocityU,
                  const NiBoundingVolume& kOther, const NiVec3& kVelocityO, float& fTime, NiVec3& kPoint,
                  bool bCalcNormals, NiVec3& kNormalU, NiVec3& kNormalO)
{
    const auto& kU = static_cast<const NiUnionBV&>(kUnion);
    for (uint32_t i = 0; i < kU.GetSize(); ++i) {
        // The child stands in for the union as volume A, so time, point and both normals go
        // straight to the caller and belong to the child whose index is stored.
        if (NiBoundingVolume::FindPair(fStep, *kU.GetChild(i), kVelocityU, kOther, kVelocityO, fTime, kPoint,
                                       bCalcNormals, kNormalU, kNormalO)) {
            kU.SetHitIndex(i);
            return true;
        }
    }
    return false;
}

bool UnionUnionTest(float fStep, const NiBoundingVolume& kUnion0, const NiVec3& kVelocity0,
                    const NiBoundingVolume& kUnion1, const NiVec3& kVelocity1)
{
    const auto& kU0 = static_cast<const NiUnionBV&>(kUnion0);
    const auto& kU1 = static_cast<const NiUnionBV&>(kUnion1);
    for (uint32_t i = 0; i < kU0.GetSize(); ++i) {
        // Tries child 0 of the first union against all children of the second, then child 1, and
        // so on; 3 and 4 children mean up to 12 pair tests.
        for (uint32_t j = 0; j < kU1.GetSize(); ++j) {
            if (NiBoundingVolume::TestPair(fStep, *kU0.GetChild(i), kVelocity0, *kU1.GetChild(j), kVelocity1)) {
                // Both unions record their own side of the touching pair.
                kU0.SetHitIndex(i);
                kU1.SetHitIndex(j);
                return true;
            }
        }
    }
    return false;
}

bool UnionUnionFind(float fStep, const NiBoundingVolume& kUnion0, const NiVec3& kVelocity0,
                    const NiBoundingVolume& kUnion1, const NiVec3& kVelocity1, float& fTime,
                    NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0, NiVec3& kNormal1)
{
    const auto& kU0 = static_cast<const NiUnionBV&>(kUnion0);
    const auto& kU1 = static_cast<const NiUnionBV&>(kUnion1);
    for (uint32_t i = 0; i < kU0.GetSize(); ++i) {
        for (uint32_t j = 0; j < kU1.GetSize(); ++j) {
            // Normal 0 comes from the first union's child and normal 1 from the second's, matching
            // the argument order.
            if (NiBoundingVolume::FindPair(fStep, *kU0.GetChild(i), kVelocity0, *kU1.GetChild(j), kVelocity1,
                                           fTime, kPoint, bCalcNormals, kNormal0, kNormal1)) {
                kU0.SetHitIndex(i);
                kU1.SetHitIndex(j);
                return true;
            }
        }
    }
    return false;
}

bool UnionTriangleTest(float fStep, const NiBoundingVolume& kUnion, const NiVec3& kVelocity,
                       const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                       const NiVec3& kTriangleVelocity)
{
    const auto& kU = static_cast<const NiUnionBV&>(kUnion);
    for (uint32_t i = 0; i < kU.GetSize(); ++i) {
        // Children move rigidly with the union, so each gets the union's velocity.
        if (NiBoundingVolume::TestTriangle(fStep, *kU.GetChild(i), kVelocity, kP0, kP1, kP2, kTriangleVelocity)) {
            kU.SetHitIndex(i);
            return true;
        }
    }
    return false;
}

bool UnionTriangleFind(float fStep, const NiBoundingVolume& kUnion, const NiVec3& kVelocity,
                       const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                       const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals,
                       NiVec3& kNormalVolume, NiVec3& kNormalTriangle)
{
    const auto& kU = static_cast<const NiUnionBV&>(kUnion);
    for (uint32_t i = 0; i < kU.GetSize(); ++i) {
        // The child's outputs are passed on unchanged, with the volume normal being that of the
        // child.
        if (NiBoundingVolume::FindTriangle(fStep, *kU.GetChild(i), kVelocity, kP0, kP1, kP2, kTriangleVelocity,
                                           fTime, kPoint, bCalcNormals, kNormalVolume, kNormalTriangle)) {
            kU.SetHitIndex(i);
            return true;
        }
    }
    return false;
}

}  // namespace NiUnionPairs
