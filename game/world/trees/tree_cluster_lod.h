#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "game/world/trees/tree_cluster_merge.h"

class CSpeedTreeRT;
class NiAlphaProperty;
class NiGeometry;
class NiNode;
class NiTriShape;
class TreeClusterShader;

// The merged geometry of a tree cluster, per kind and level of detail. A
// built wrapper is a template that is never drawn; clones share its vertex
// data, place each tree through their per-tree data (offset x, y, z and
// scale, read by the tree shaders), and show the level the camera distance
// asks for, cross-fading the leaf levels by their alpha-test references.
// Clear or destroy the clones before their template.
class TreeClusterLOD {
public:
    TreeClusterLOD();
    ~TreeClusterLOD();
    TreeClusterLOD(const TreeClusterLOD&) = delete;
    TreeClusterLOD& operator=(const TreeClusterLOD&) = delete;

    // Merges the trees; false when there are none or a kind fails. The kit
    // trees stay the caller's; the first must outlive the wrapper.
    bool Build(std::span<CSpeedTreeRT* const> kTrees);
    // A placed cluster over the template's data; none from an empty template.
    static std::unique_ptr<TreeClusterLOD> Clone(const TreeClusterLOD& kTemplate, const NiVec3& kPosition);
    void SetPosition(const NiVec3& kPosition);
    // Each level's bound from the trees' bounds at their offsets and scales.
    void UpdateBounds();
    void UpdateLOD(const NiVec3& kCamera);
    // Full detail within the near distance, fading over the range beyond it.
    void SetLodDistances(float fNear, float fRange);
    void Clear();

    // The per-tree data; trees past the tree count are ignored.
    void SetTreePosition(uint16_t usTree, const NiVec3& kOffset);
    void SetTreeScale(uint16_t usTree, float fScale);
    NiVec3 GetTreePosition(uint16_t usTree) const;
    const float* GetTreeData() const { return m_kTreeData.empty() ? nullptr : m_kTreeData.data(); }

    uint16_t GetTreeCount() const { return m_usTreeCount; }
    uint16_t GetLevelCount(TreeClusterKind eKind) const { return m_ausLevels[eKind]; }
    // Null for a level without geometry.
    NiTriShape* GetLevelGeometry(TreeClusterKind eKind, uint16_t usLevel) const;
    // The bound of one tree on one level (x, -y, -z, radius).
    const float* GetTreeBound(TreeClusterKind eKind, uint16_t usTree, uint16_t usLevel) const;
    // A clone's node of the kind; null for a template.
    NiNode* GetNode(TreeClusterKind eKind) const;
    const CSpeedTreeRT* GetFirstTree() const { return m_pkFirstTree; }
    NiAlphaProperty* GetLevelAlpha(TreeClusterKind eKind, uint16_t usLevel) const;

    // The placed cluster whose level geometry this is, or null.
    static const TreeClusterLOD* Owning(const NiGeometry* pkGeometry);
    // The shader of every cluster's branches and fronds, while a wrapper lives.
    static TreeClusterShader* GetClusterShader();

private:
    void BuildNodes();
    void ShowOnly(TreeClusterKind eKind, int iLevel, int iAlsoLevel);

    std::vector<ObjectRef<NiTriShape>> m_akLevels[CLUSTER_KINDS];
    uint16_t m_ausLevels[CLUSTER_KINDS] = {};
    std::vector<float> m_akBounds[CLUSTER_KINDS];
    uint16_t m_usTreeCount = 0;
    NiVec3 m_kPosition;
    const CSpeedTreeRT* m_pkFirstTree = nullptr;
    uint8_t m_ucAlphaRef = 84;
    float m_fLodNear = 4000.0f;
    float m_fLodRange = 12000.0f;
    std::vector<float> m_kTreeData;
    bool m_bClone = false;
    float m_fLeafFadeBand = 0.07f;
    float m_fLeafFadeExponent = 2.5f;
    int m_iShownLeafLevel = -1;
    int m_iFadingLeafLevel = -1;
    ObjectRef<NiNode> m_aspNodes[CLUSTER_KINDS];
    std::vector<ObjectRef<NiAlphaProperty>> m_akAlphas[CLUSTER_KINDS];
    ObjectRef<TreeClusterShader> m_spClusterShader;
};
