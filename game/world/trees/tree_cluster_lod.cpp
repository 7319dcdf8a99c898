/*
 * Merges a group of trees into one geometry per kind and level of detail, and places copies of the
 * result in the world. Build fills a template; Clone gives each placement its own shapes over the
 * template's vertex data, and BuildNodes hangs them under one node per kind. UpdateBounds has to
 * follow changes to the trees' offsets or scales, and UpdateLOD has to run before a clone shows
 * anything, because its levels start culled. Placed shapes are registered in a map shared by all
 * wrappers, through which Owning leads from a geometry back to its cluster.
 */
#include "game/world/trees/tree_cluster_lod.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/shader/ni_d3d_shader_interface.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/render/shaders/trees/tree_cluster_shader.h"
#include "game/world/trees/tree_cluster_levels.h"

namespace {

// Starting value for the minimum taken in Build; it gives way to the first tree with fewer levels.
constexpr uint16_t kNoLevels = 1000;
// Alpha test with the "greater" function.
constexpr uint32_t kTestGreater = 4;

// A level geometry of a placed cluster: the template's data with a bound of
// its own, since every placed cluster spreads its trees differently.
class TreeClusterShape : public NiTriShape {
public:
    explicit TreeClusterShape(NiTriShapeData* pkData) : NiTriShape(pkData)
    {
        // Until UpdateBounds sets the cluster's own bound, the shape uses that of the shared data.
        if (pkData)
            m_kBound = pkData->GetBound();
    }

    void SetClusterBound(const NiSphere& kBound) { m_kBound = kBound; }
    // Transforms the shape's own bound rather than the one in the data, which the template and its
    // other clones share.
    void ComputeWorldBound() override { m_kWorldBound.Transform(m_kBound, GetWorldTransform()); }

private:
    NiSphere m_kBound;
};

// Maps each placed level geometry to its cluster. The keys and values are plain pointers that keep
// nothing alive, so Clear must erase an entry before it releases the geometry.
std::unordered_map<const NiGeometry*, const TreeClusterLOD*>& PlacedLevels()
{
    static std::unordered_map<const NiGeometry*, const TreeClusterLOD*> s_kLevels;
    return s_kLevels;
}

// One shader serves all wrappers. The count below covers templates and clones alike: the first
// constructor creates the shader and the last destructor lets it go.
ObjectRef<TreeClusterShader> gs_spClusterShader;
uint32_t gs_uiClusterShaderUsers = 0;

}  // namespace

TreeClusterLOD::TreeClusterLOD()
{
    if (gs_uiClusterShaderUsers++ == 0)
        gs_spClusterShader = new TreeClusterShader;
    m_spClusterShader = gs_spClusterShader;
}

TreeClusterLOD::~TreeClusterLOD()
{
    // Clear runs first, so the shapes go while this wrapper still holds the shader they were
    // given.
    Clear();
    m_spClusterShader = nullptr;
    if (--gs_uiClusterShaderUsers == 0)
        gs_spClusterShader = nullptr;
}

TreeClusterShader* TreeClusterLOD::GetClusterShader() { return gs_spClusterShader; }

const TreeClusterLOD* TreeClusterLOD::Owning(const NiGeometry* pkGeometry)
{
    const auto kFound = PlacedLevels().find(pkGeometry);
    return kFound == PlacedLevels().end() ? nullptr : kFound->second;
}

bool TreeClusterLOD::Build(std::span<CSpeedTreeRT* const> kTrees)
{
    Clear();
    // The upper limit exists because the tree count is kept in 16 bits.
    if (kTrees.empty() || kTrees.size() > 0xFFFF ||
        std::any_of(kTrees.begin(), kTrees.end(), [](const CSpeedTreeRT* pkTree) { return !pkTree; }))
        return false;
    for (uint32_t k = 0; k < CLUSTER_KINDS; ++k) {
        const auto eKind = TreeClusterKind(k);
        // The tree with the fewest levels decides for the whole cluster, so that each merged level
        // exists in all trees: counts of 4, 3 and 5 give 3 levels.
        uint16_t usLevels = kNoLevels;
        for (const CSpeedTreeRT* pkTree : kTrees)
            usLevels = std::min(usLevels, TreeKitLevelCount(*pkTree, eKind));
        m_ausLevels[k] = usLevels;
        m_akLevels[k].resize(usLevels);
        // Four floats per tree and level, with all levels of one tree next to each other.
        m_akBounds[k].assign(4 * size_t(usLevels) * kTrees.size(), 0.0f);
        for (uint16_t l = 0; l < usLevels; ++l) {
            // The pointer starts at this level's slot of the first tree and the stride skips one
            // tree's levels. With 3 levels, level 1 of tree 2 is written at 4 + 2 * 12 = 28, where
            // GetTreeBound looks for it.
            if (!MergeClusterLevel(eKind, kTrees, l, m_akLevels[k][l], m_akBounds[k].data() + 4 * l, 4 * usLevels)) {
                Clear();
                return false;
            }
        }
    }
    // Set only after all kinds have merged; a count of 0 is what makes Clone refuse a wrapper.
    m_usTreeCount = uint16_t(kTrees.size());
    m_pkFirstTree = kTrees.front();
    return true;
}

std::unique_ptr<TreeClusterLOD> TreeClusterLOD::Clone(const TreeClusterLOD& kTemplate, const NiVec3& kPosition)
{
    if (kTemplate.m_usTreeCount == 0 || kTemplate.m_bClone)
        return nullptr;
    auto pkClone = std::make_unique<TreeClusterLOD>();
    pkClone->m_bClone = true;
    for (uint32_t k = 0; k < CLUSTER_KINDS; ++k) {
        pkClone->m_ausLevels[k] = kTemplate.m_ausLevels[k];
        pkClone->m_akBounds[k] = kTemplate.m_akBounds[k];
        pkClone->m_akLevels[k].resize(kTemplate.m_akLevels[k].size());
        for (size_t l = 0; l < kTemplate.m_akLevels[k].size(); ++l) {
            // A level without geometry stays null in the clone too, so level numbers keep their
            // meaning.
            if (const NiTriShape* pkSource = kTemplate.m_akLevels[k][l])
                pkClone->m_akLevels[k][l] =
                    new TreeClusterShape(static_cast<NiTriShapeData*>(pkSource->GetModelData()));
        }
    }
    pkClone->m_usTreeCount = kTemplate.m_usTreeCount;
    pkClone->m_pkFirstTree = kTemplate.m_pkFirstTree;
    // Has to be copied before BuildNodes, which gives this reference to the alpha properties it
    // creates.
    pkClone->m_ucAlphaRef = kTemplate.m_ucAlphaRef;
    pkClone->m_fLodNear = kTemplate.m_fLodNear;
    pkClone->m_fLodRange = kTemplate.m_fLodRange;
    // All offsets and scales start at 0, so the caller has to set each tree's scale as well as its
    // offset, and then call UpdateBounds.
    pkClone->m_kTreeData.assign(4 * size_t(pkClone->m_usTreeCount), 0.0f);
    // The nodes must exist before SetPosition, which moves only the nodes it finds.
    pkClone->BuildNodes();
    pkClone->SetPosition(kPosition);
    return pkClone;
}

void TreeClusterLOD::BuildNodes()
{
    // In the order of TreeClusterKind: branches, leaves, fronds.
    NiShader* const apkShaders[CLUSTER_KINDS] = {m_spClusterShader, gspTreeShader, m_spClusterShader};
    for (uint32_t k = 0; k < CLUSTER_KINDS; ++k) {
        m_aspNodes[k] = new NiNode;
        const bool bAlpha = k != CLUSTER_BRANCHES;
        // Sized like the levels, with null where a level has no geometry, so one level number
        // serves both arrays.
        if (bAlpha)
            m_akAlphas[k].resize(m_akLevels[k].size());
        for (size_t l = 0; l < m_akLevels[k].size(); ++l) {
            NiTriShape* pkLevel = m_akLevels[k][l];
            if (!pkLevel)
                continue;
            // All levels start hidden, which agrees with the initial shown and fading leaf levels
            // of -1.
            pkLevel->SetAppCulled(true);
            pkLevel->SetShader(apkShaders[k]);
            if (bAlpha) {
                ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
                spAlpha->SetAlphaBlending(false);
                spAlpha->SetAlphaTesting(true);
                spAlpha->SetTestMode(kTestGreater);
                spAlpha->SetTestRef(m_ucAlphaRef);
                pkLevel->AddProperty(spAlpha);
                m_akAlphas[k][l] = spAlpha;
            }
            m_aspNodes[k]->AddChild(pkLevel);
            PlacedLevels()[pkLevel] = this;
        }
    }
    // Fronds are drawn from both sides. The property sits on the node and so covers all frond
    // levels beneath it.
    ObjectRef<NiStencilProperty> spBothFaces = new NiStencilProperty;
    spBothFaces->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    m_aspNodes[CLUSTER_FRONDS]->AddProperty(spBothFaces);
}

void TreeClusterLOD::SetPosition(const NiVec3& kPosition)
{
    m_kPosition = kPosition;
    for (const ObjectRef<NiNode>& spNode : m_aspNodes)
        if (spNode)
            spNode->SetTranslation(kPosition.x, kPosition.y, kPosition.z);
}

void TreeClusterLOD::UpdateBounds()
{
    // Only a clone's levels are TreeClusterShape objects; a template's are plain shapes, for which
    // the cast below would be invalid.
    if (!m_bClone)
        return;
    for (uint32_t k = 0; k < CLUSTER_KINDS; ++k) {
        for (uint16_t l = 0; l < m_ausLevels[k]; ++l) {
            if (!m_akLevels[k][l])
                continue;
            NiSphere kBound;
            for (uint16_t t = 0; t < m_usTreeCount; ++t) {
                const float* pfTree = &m_kTreeData[4 * size_t(t)];
                const float* pfOwn = GetTreeBound(TreeClusterKind(k), t, l);
                const NiSphere kTree(NiVec3(pfOwn[0] + pfTree[0], pfOwn[1] + pfTree[1], pfOwn[2] + pfTree[2]),
                                     pfOwn[3] * pfTree[3] * 0.5f);
                // The first tree's sphere replaces the fresh one, so the starting value of kBound
                // never counts in the result.
                if (t == 0)
                    kBound = kTree;
                else
                    kBound.Merge(kTree);
            }
            static_cast<TreeClusterShape*>(m_akLevels[k][l].Get())->SetClusterBound(kBound);
        }
    }
}

// The distances take effect at the next UpdateLOD. Clones copy them when they are made, so a later
// change to the template does not reach them.
void TreeClusterLOD::SetLodDistances(float fNear, float fRange)
{
    m_fLodNear = fNear;
    m_fLodRange = fRange;
}

void TreeClusterLOD::ShowOnly(TreeClusterKind eKind, int iLevel, int iAlsoLevel)
{
    // A level of -1 matches nothing: passing it as iAlsoLevel shows a single level, and passing it
    // for both hides the whole kind.
    for (size_t l = 0; l < m_akLevels[eKind].size(); ++l)
        if (NiTriShape* pkLevel = m_akLevels[eKind][l])
            pkLevel->SetAppCulled(int(l) != iLevel && int(l) != iAlsoLevel);
}

void TreeClusterLOD::UpdateLOD(const NiVec3& kCamera)
{
    if (!m_bClone)
        return;
    // One nearness value drives all three kinds, but each maps it onto its own number of levels.
    const float fNearness = ClusterNearness((kCamera - m_kPosition).Length(), m_fLodNear, m_fLodRange);
    ShowOnly(CLUSTER_BRANCHES, ClusterShownLevel(m_ausLevels[CLUSTER_BRANCHES], fNearness), -1);
    ShowOnly(CLUSTER_FRONDS, ClusterShownLevel(m_ausLevels[CLUSTER_FRONDS], fNearness), -1);

    const ClusterLeafFade kFade = ClusterLeafFadeFor(m_ausLevels[CLUSTER_LEAVES], fNearness, m_ucAlphaRef,
                                                     m_fLeafFadeBand, m_fLeafFadeExponent);
    // The culling flags change only when the pair of levels does; the references further down are
    // set on every call, since the fade moves on while the pair stays the same.
    if (kFade.iShown != m_iShownLeafLevel || kFade.iFading != m_iFadingLeafLevel) {
        ShowOnly(CLUSTER_LEAVES, kFade.iShown, kFade.iFading);
        m_iShownLeafLevel = kFade.iShown;
        m_iFadingLeafLevel = kFade.iFading;
    }
    const struct {
        int iLevel;
        uint8_t ucRef;
    } akRefs[] = {{kFade.iShown, kFade.ucShownRef}, {kFade.iFading, kFade.ucFadingRef}};
    // The sign is tested before the cast, because -1 would turn into level 65535.
    for (const auto& kRef : akRefs)
        if (NiAlphaProperty* pkAlpha = kRef.iLevel >= 0 ? GetLevelAlpha(CLUSTER_LEAVES, uint16_t(kRef.iLevel)) : nullptr)
            pkAlpha->SetTestRef(kRef.ucRef);
}

void TreeClusterLOD::Clear()
{
    for (uint32_t k = 0; k < CLUSTER_KINDS; ++k) {
        // The registry is keyed by the shape pointers, so the entries go before the shapes are
        // released. A template has none and the erase does nothing.
        for (const ObjectRef<NiTriShape>& spLevel : m_akLevels[k])
            if (spLevel)
                PlacedLevels().erase(spLevel);
        m_akLevels[k].clear();
        m_akBounds[k].clear();
        m_akAlphas[k].clear();
        m_ausLevels[k] = 0;
        // The local reference keeps the node alive while its parent drops it.
        if (ObjectRef<NiNode> spNode = m_aspNodes[k]; spNode && spNode->GetParent())
            spNode->GetParent()->RemoveChild(spNode);
        m_aspNodes[k] = nullptr;
    }
    m_kTreeData.clear();
    m_usTreeCount = 0;
    m_pkFirstTree = nullptr;
    // Forgetting the pair makes the next UpdateLOD after a rebuild set the culling flags again.
    m_iShownLeafLevel = m_iFadingLeafLevel = -1;
}

void TreeClusterLOD::SetTreePosition(uint16_t usTree, const NiVec3& kOffset)
{
    // Checked against the table and not the tree count: a template has a tree count but no
    // per-tree data, so the call does nothing there.
    if (usTree >= m_kTreeData.size() / 4)
        return;
    float* pfTree = &m_kTreeData[4 * size_t(usTree)];
    pfTree[0] = kOffset.x;
    pfTree[1] = kOffset.y;
    pfTree[2] = kOffset.z;
}

void TreeClusterLOD::SetTreeScale(uint16_t usTree, float fScale)
{
    // The scale is the fourth float of a tree's entry, so tree 2 has it at index 11.
    if (usTree < m_kTreeData.size() / 4)
        m_kTreeData[4 * size_t(usTree) + 3] = fScale;
}

NiVec3 TreeClusterLOD::GetTreePosition(uint16_t usTree) const
{
    if (usTree >= m_kTreeData.size() / 4)
        return NiVec3{};
    const float* pfTree = &m_kTreeData[4 * size_t(usTree)];
    return NiVec3(pfTree[0], pfTree[1], pfTree[2]);
}

NiTriShape* TreeClusterLOD::GetLevelGeometry(TreeClusterKind eKind, uint16_t usLevel) const
{
    return eKind < CLUSTER_KINDS && usLevel < m_akLevels[eKind].size() ? m_akLevels[eKind][usLevel].Get() : nullptr;
}

const float* TreeClusterLOD::GetTreeBound(TreeClusterKind eKind, uint16_t usTree, uint16_t usLevel) const
{
    if (eKind >= CLUSTER_KINDS || usTree >= m_usTreeCount || usLevel >= m_ausLevels[eKind])
        return nullptr;
    // Tree first, then level: with 3 levels, tree 2 at level 1 starts at 4 * (2 * 3 + 1) = 28. The
    // pointer holds until Clear or the next Build.
    return &m_akBounds[eKind][4 * (size_t(usTree) * m_ausLevels[eKind] + usLevel)];
}

NiNode* TreeClusterLOD::GetNode(TreeClusterKind eKind) const
{
    return eKind < CLUSTER_KINDS ? m_aspNodes[eKind].Get() : nullptr;
}

NiAlphaProperty* TreeClusterLOD::GetLevelAlpha(TreeClusterKind eKind, uint16_t usLevel) const
{
    return eKind < CLUSTER_KINDS && usLevel < m_akAlphas[eKind].size() ? m_akAlphas[eKind][usLevel].Get() : nullptr;
}
