/*
 * Models a collision volume made up of other volumes, which may themselves be unions. The union
 * holds its children through unique_ptr, so they die with it, and hands them out by index as const
 * pointers. The namespace functions receive the union through its base type, in Test forms that
 * give just a bool and Find forms with further reference parameters for time, point and normals.
 * The hit index can change even on a const union, so two threads querying one object share it.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/collision/volume/ni_bounding_volume.h"

// A union of volumes (kind 4) owning its children. All children move with
// the union's velocity; an empty union touches nothing.
class NiUnionBV : public NiBoundingVolume {
public:
    NiUnionBV() = default;
    // A vector of unique_ptr has no memberwise copy, so this constructor must be written by hand;
    // Clone depends on it.
    NiUnionBV(const NiUnionBV& kOther);
    NiUnionBV& operator=(const NiUnionBV&) = delete;

    // Takes ownership; returns the child's index (0 for null, the existing
    // index for a volume already held).
    uint32_t AddChild(NiBoundingVolume* pkChild);
    // Destroys the children, so pointers obtained earlier from GetChild must not be used
    // afterwards. The hit index keeps its value.
    void RemoveAllChildren() { m_kChildren.clear(); }
    uint32_t GetSize() const { return uint32_t(m_kChildren.size()); }
    const NiBoundingVolume* GetChild(uint32_t uiIndex) const;
    void SetHitIndex(uint32_t uiIndex) const { m_uiHitIndex = uiIndex; }

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) const override;
    int Type() const override { return UNION_BV; }
    uint32_t GetHitIndex() const override { return m_uiHitIndex; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform) override;
    NiBoundingVolume* Create() const override;
    NiBoundingVolume* Clone() const override { return new NiUnionBV(*this); }
    void Copy(const NiBoundingVolume& kOther) override;
    bool IsEqual(const NiBoundingVolume& kOther) const override;
    void Describe(const char* pcName, NiTextList& kTexts) const override;

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

private:
    std::vector<std::unique_ptr<NiBoundingVolume>> m_kChildren;
    // Written by the pair functions, which see the union as a constant volume.
    mutable uint32_t m_uiHitIndex = 0;
};

// The union's entries of the dispatch tables.
namespace NiUnionPairs {
// In the mixed pairs the union is the first volume, so a caller holding the two the other way
// round has to swap volumes, velocities and normals together.
bool UnionAnyTest(float fStep, const NiBoundingVolume& kUnion, const NiVec3& kVelocityU,
                  const NiBoundingVolume& kOther, const NiVec3& kVelocityO);
bool UnionAnyFind(float fStep, const NiBoundingVolume& kUnion, const NiVec3& kVelocityU,
                  const NiBoundingVolume& kOther, const NiVec3& kVelocityO, float& fTime, NiVec3& kPoint,
                  bool bCalcNormals, NiVec3& kNormalU, NiVec3& kNormalO);
bool UnionUnionTest(float fStep, const NiBoundingVolume& kUnion0, const NiVec3& kVelocity0,
                    const NiBoundingVolume& kUnion1, const NiVec3& kVelocity1);
bool UnionUnionFind(float fStep, const NiBoundingVolume& kUnion0, const NiVec3& kVelocity0,
                    const NiBoundingVolume& kUnion1, const NiVec3& kVelocity1, float& fTime,
                    NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0, NiVec3& kNormal1);
bool UnionTriangleTest(float fStep, const NiBoundingVolume& kUnion, const NiVec3& kVelocity,
                       const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                       const NiVec3& kTriangleVelocity);
bool UnionTriangleFind(float fStep, const NiBoundingVolume& kUnion, const NiVec3& kVelocity,
                       const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2,
                       const NiVec3& kTriangleVelocity, float& fTime, NiVec3& kPoint, bool bCalcNormals,
                       NiVec3& kNormalVolume, NiVec3& kNormalTriangle);
}  // namespace NiUnionPairs
