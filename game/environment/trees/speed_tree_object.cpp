/*
 * Builds the drawable side of one SpeedTree model: branch, frond and leaf geometry per level of
 * detail under three nodes, with a kit tree deciding which levels show. Load makes a source tree
 * and its geometry data; MakeInstance then yields further trees that share that data but have
 * their own nodes, geometry and alpha properties. Update, which does nothing before loading is
 * complete, asks the kit tree for the current levels and hides the rest. In shader mode leaf
 * vertices stay at the leaf centre and carry an index; otherwise the source tree moves them on
 * Update, for its instances too.
 */
#include "game/environment/trees/speed_tree_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_strips.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "game/environment/trees/tree_kit.h"
#include "game/environment/trees/tree_kit_files.h"
#include "game/environment/trees/tree_leaf_changes.h"
#include "game/environment/trees/tree_switches.h"
#include "game/render/scene/scene_values.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"
#include "util/text/bounded_text.h"

namespace {

constexpr float kWindStrength = 0.3f;
constexpr uint32_t kLocalMatrixCount = 4;
constexpr uint16_t kTreeAlphaFlags = 0x12EC;
constexpr uint8_t kTreeAlphaReference = 128;
constexpr float kNearLodHeights = 5.0f;
constexpr float kFarLodHeights = 18.0f;
// The corner number of a leaf's vertices 0 to 3.
constexpr uint32_t kLeafCorner[4] = {0, 1, 3, 2};
constexpr float kIndexScale = 1.0f / 64.0f;

// Hides every level but the two named; -1 names none. Levels without geometry are null and are
// passed over.
template <typename Geometry>
void ShowOnly(const std::vector<ObjectRef<Geometry>>& kLevels, int iShown, int iAlsoShown)
{
    for (size_t l = 0; l < kLevels.size(); ++l)
        if (kLevels[l])
            kLevels[l]->SetAppCulled(int(l) != iShown && int(l) != iAlsoShown);
}

// The level's first strip over the first n vertices of the kind, n one past
// its largest index; null for a level without strips.
NiTriStripsData* StripLevelData(const TreeKitStripGeometry& kKind, const std::vector<std::vector<uint16_t>>& kStrips,
                                bool bNormals, bool bColours)
{
    if (kStrips.empty() || kStrips[0].size() < 3)
        return nullptr;
    const std::vector<uint16_t>& kStrip = kStrips[0];
    const size_t uiUsed = size_t(*std::max_element(kStrip.begin(), kStrip.end())) + 1;
    // The data is handed on by pointer, so each array in use must reach the largest index; the
    // strip length must also fit 16 bits.
    if (uiUsed > kKind.m_kPositions.size() || uiUsed > kKind.m_kTexCoords.size() ||
        (bNormals && uiUsed > kKind.m_kNormals.size()) || (bColours && uiUsed > kKind.m_kColours.size()) ||
        kStrip.size() > 0xFFFF)
        return nullptr;
    const uint16_t usLength = uint16_t(kStrip.size());
    // A strip of n indices has n - 2 triangles: 5 indices with 7 as the largest give 8 vertices, 3
    // triangles and one strip.
    return CreateTriStripsData(uint16_t(uiUsed), kKind.m_kPositions.data(), bNormals ? kKind.m_kNormals.data() : nullptr,
                               bColours ? kKind.m_kColours.data() : nullptr, kKind.m_kTexCoords.data(),
                               uint16_t(usLength - 2), 1, &usLength, kStrip.data());
}

}  // namespace

NiAlphaProperty* NewTreeAlphaProperty()
{
    auto* pkAlpha = new NiAlphaProperty;
    // Clears bits 0, 10 and 11 first, because the OR cannot remove them when the property starts
    // with them set; its other bits stay.
    pkAlpha->SetFlags(uint16_t((pkAlpha->GetFlags() & ~0x0C01u) | kTreeAlphaFlags));
    pkAlpha->SetTestRef(kTreeAlphaReference);
    return pkAlpha;
}

SpeedTreeObject::SpeedTreeObject(int iWindMethod, bool bNormals, bool bInstance)
    : m_bNormals(bNormals), m_bInstance(bInstance), m_iWindMethod(iWindMethod)
{
    // An instance gets its kit tree from MakeInstance afterwards, so none is made or set up here.
    if (bInstance)
        return;
    m_pkKitTree = std::make_unique<CSpeedTreeRT>();
    m_pkKitTree->SetWindStrength(kWindStrength);
    m_pkKitTree->SetLocalMatrices(0, kLocalMatrixCount);
    m_pkKitTree->SetBranchWindMethod(iWindMethod);
    m_pkKitTree->SetLeafWindMethod(iWindMethod);
}

SpeedTreeObject::~SpeedTreeObject()
{
    if (!m_bReleased)
        Release();
    // The list holds references of its own, so a node outlives its removal from the parent while
    // the loop still uses it.
    for (const ObjectRef<NiNode>& spNode : {m_spBranchNode, m_spLeafNode, m_spFrondNode})
        if (spNode && spNode->GetParent())
            spNode->GetParent()->RemoveChild(spNode);
}

bool SpeedTreeObject::Load(const char* pcPath, uint32_t uiSeed)
{
    // Only a source tree can load; an instance works on the data of the tree it was made from.
    if (!m_pkKitTree || m_bInstance)
        return false;
    CopyBounded(m_acModelPath, sizeof(m_acModelPath), pcPath ? pcPath : "");
    CSpeedTreeRT::SetKeepModelBytes(false);
    if (!LoadKitTreeFromPath(*m_pkKitTree, pcPath)) {
        CSpeedTreeRT::GetCurrentError();
        return false;
    }
    // The lighting method follows the vertex data: without normals BuildBranchGeometry passes
    // colours instead.
    const int iLighting = m_bNormals ? 0 : 1;
    m_pkKitTree->SetBranchLightingMethod(iLighting);
    m_pkKitTree->SetLeafLightingMethod(iLighting);
    m_pkKitTree->SetFrondLightingMethod(iLighting);
    m_pkKitTree->SetNumLeafRockingGroups(1);
    if (!m_pkKitTree->Compute(nullptr, uiSeed, true))
        return false;
    m_pkKitTree->GetBoundingBox(m_afBoundingBox);
    m_pkKitTree->SetLeafTextureFlip(0);
    // The builders read what Compute has produced, and BuildNodes hangs up the geometry they made,
    // so this order must stay.
    BuildBranchGeometry();
    BuildFrondGeometry();
    BuildLeafGeometry();
    BuildNodes();
    SetPosition(0.0f, 0.0f, 0.0f);
    const float fHeight = m_afBoundingBox[5] - m_afBoundingBox[2];
    // The limits grow with the tree: a box 10 high gives 50 and 180.
    SetLodLimits(kNearLodHeights * fHeight, kFarLodHeights * fHeight);
    // Set last: Update and MakeInstance refuse to work until then.
    m_bLoaded = true;
    return true;
}

void SpeedTreeObject::BuildBranchGeometry()
{
    const uint16_t usLevels = m_pkKitTree->GetNumBranchLodLevels();
    m_kBranchGeometry.assign(usLevels, nullptr);
    // Just the source tree fills the data; an instance arrives with references copied by
    // MakeInstance and only wraps them in geometry of its own.
    if (!m_bInstance) {
        m_kBranchData.assign(usLevels, nullptr);
        const TreeKitStripGeometry& kBranches = m_pkKitTree->GetBranchGeometry();
        for (uint16_t l = 0; l < usLevels; ++l)
            m_kBranchData[l] = StripLevelData(kBranches, kBranches.m_kLevelStrips[l], m_bNormals, !m_bNormals);
    }
    for (uint16_t l = 0; l < usLevels && l < m_kBranchData.size(); ++l) {
        // A level without data stays null in the geometry too, which keeps the index equal to the
        // level number.
        if (!m_kBranchData[l])
            continue;
        m_kBranchGeometry[l] = new NiTriStrips(m_kBranchData[l]);
        if (!m_bInstance)
            SetRenderGroupRecursive(m_kBranchGeometry[l], 0);
    }
}

void SpeedTreeObject::BuildFrondGeometry()
{
    const uint16_t usLevels = m_pkKitTree->GetNumFrondLodLevels();
    m_kFrondGeometry.assign(usLevels, nullptr);
    m_kFrondAlpha.assign(usLevels, nullptr);
    if (!m_bInstance) {
        m_kFrondData.assign(usLevels, nullptr);
        const TreeKitStripGeometry& kFronds = m_pkKitTree->GetFrondGeometry();
        for (uint16_t l = 0; l < usLevels; ++l) {
            int iAlpha = 0;
            if (const auto* pkStrips = m_pkKitTree->GetFrondGeometryIndexes(l, iAlpha))
                m_kFrondData[l] = StripLevelData(kFronds, *pkStrips, m_bNormals, false);
        }
    }
    for (uint16_t l = 0; l < usLevels && l < m_kFrondData.size(); ++l) {
        if (!m_kFrondData[l])
            continue;
        m_kFrondGeometry[l] = new NiTriStrips(m_kFrondData[l]);
        // Each level of each tree has an alpha property of its own, as Update sets its test
        // reference by that tree's level of detail.
        m_kFrondAlpha[l] = NewTreeAlphaProperty();
        m_kFrondGeometry[l]->AddProperty(m_kFrondAlpha[l]);
        if (!m_bInstance)
            SetRenderGroupRecursive(m_kFrondGeometry[l], 0);
    }
}

void SpeedTreeObject::BuildLeafGeometry()
{
    const uint16_t usLevels = m_pkKitTree->GetNumLeafLodLevels();
    const bool bShaders = TreeModes().bShaderMode;
    m_kLeafGeometry.assign(usLevels, nullptr);
    m_kLeafAlpha.assign(usLevels, nullptr);
    if (!m_bInstance) {
        m_kLeafData.assign(usLevels, nullptr);
        const uint32_t uiEntries = m_pkKitTree->GetLeafBillboardsPerLevel();
        for (uint16_t l = 0; l < usLevels; ++l) {
            const TreeKitLeafLevel* pkLevel = m_pkKitTree->GetLeafDiscreteLod(l);
            const size_t uiLeaves = pkLevel ? pkLevel->m_kCentres.size() : 0;
            // Each leaf takes 4 vertices, 6 indices and 2 triangles. With 16-bit vertex counts a
            // level can hold 16383 leaves at the most; larger or incomplete levels are left out.
            if (uiLeaves == 0 || 4 * uiLeaves > 0xFFFF || pkLevel->m_kBillboards.size() < uiLeaves ||
                pkLevel->m_kTexCoords.size() < 4 * uiLeaves || pkLevel->m_kIndices.size() != 6 * uiLeaves ||
                (m_bNormals && pkLevel->m_kNormals.size() < 4 * uiLeaves))
                continue;
            std::vector<NiVec3> kPositions(4 * uiLeaves);
            std::vector<NiRGBA> kColours(bShaders ? 4 * uiLeaves : 0);
            for (size_t s = 0; s < uiLeaves; ++s) {
                for (uint32_t c = 0; c < 4; ++c) {
                    // All four corners start at the leaf's centre. TurnLeafCorners spreads them
                    // later; in shader mode it does not run, and the index in the colour tells the
                    // corners apart.
                    kPositions[4 * s + c] = pkLevel->m_kCentres[s];
                    if (bShaders) {
                        // Two billboard numbers share an entry, and an entry has four corners.
                        // Level 1 with 8 entries per level, billboard 5 and c = 2 give 4 * (8 + 2)
                        // + 3 = 43, stored as 43 / 64 in blue.
                        const uint32_t k = 4 * (l * uiEntries + pkLevel->m_kBillboards[s] / 2u) + kLeafCorner[c];
                        kColours[4 * s + c] = NiRGBA{0.0f, 0.0f, float(k) * kIndexScale, 0.0f};
                    }
                }
            }
            m_kLeafData[l] = CreateTriShapeData(uint16_t(4 * uiLeaves), kPositions.data(),
                                                m_bNormals ? pkLevel->m_kNormals.data() : nullptr,
                                                bShaders ? kColours.data() : nullptr, pkLevel->m_kTexCoords.data(),
                                                uint16_t(2 * uiLeaves), pkLevel->m_kIndices.data());
        }
    }
    for (uint16_t l = 0; l < usLevels && l < m_kLeafData.size(); ++l) {
        if (!m_kLeafData[l])
            continue;
        m_kLeafGeometry[l] = new NiTriShape(m_kLeafData[l]);
        m_kLeafAlpha[l] = NewTreeAlphaProperty();
        m_kLeafGeometry[l]->AddProperty(m_kLeafAlpha[l]);
        if (bShaders)
            SetRenderGroupRecursive(m_kLeafGeometry[l], 0);
    }
}

void SpeedTreeObject::BuildNodes()
{
    m_spBranchNode = new NiNode;
    m_spLeafNode = new NiNode;
    m_spFrondNode = new NiNode;
    for (const ObjectRef<NiTriStrips>& spLevel : m_kBranchGeometry)
        if (spLevel)
            m_spBranchNode->AddChild(spLevel);
    ShowOnly(m_kBranchGeometry, 0, -1);
    for (size_t l = 0; l < m_kLeafGeometry.size(); ++l) {
        NiTriShape* pkLevel = m_kLeafGeometry[l];
        if (!pkLevel)
            continue;
        m_spLeafNode->AddChild(pkLevel);
        if (TreeModes().bShaderMode) {
            ApplyTreeShader(pkLevel);
            // The data is shared: the first tree mirrors the bound for all.
            NiSphere& kBound = m_kLeafData[l]->GetBound();
            // After the flip z is negative, so trees built later on the same data fail the test
            // and leave the bound alone: a centre at z 20 becomes -20 once.
            if (kBound.m_kCenter.z > 0.0f) {
                kBound.m_kCenter.y = -kBound.m_kCenter.y;
                kBound.m_kCenter.z = -kBound.m_kCenter.z;
            }
        }
    }
    ShowOnly(m_kLeafGeometry, 0, -1);
    for (const ObjectRef<NiTriStrips>& spLevel : m_kFrondGeometry)
        if (spLevel)
            m_spFrondNode->AddChild(spLevel);
    ShowOnly(m_kFrondGeometry, 0, -1);
    auto* pkBothFaces = new NiStencilProperty;
    pkBothFaces->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    // Sits on the node rather than on each level, so it holds for all frond geometry below.
    m_spFrondNode->AddProperty(pkBothFaces);
}

std::unique_ptr<SpeedTreeObject> SpeedTreeObject::MakeInstance(float fX, float fY, float fZ) const
{
    if (!m_bLoaded || !m_pkKitTree)
        return nullptr;
    std::unique_ptr<CSpeedTreeRT> pkKitInstance = m_pkKitTree->MakeInstance();
    if (!pkKitInstance)
        return nullptr;
    // The instance flag must be set and the data handed over before the builders run: the flag
    // keeps them from filling the data themselves, and they read the level counts from the kit
    // instance.
    auto pkInstance = std::make_unique<SpeedTreeObject>(m_iWindMethod, m_bNormals, true);
    pkInstance->m_pkKitTree = std::move(pkKitInstance);
    pkInstance->m_kBranchData = m_kBranchData;
    pkInstance->m_kLeafData = m_kLeafData;
    pkInstance->m_kFrondData = m_kFrondData;
    std::copy(std::begin(m_afBoundingBox), std::end(m_afBoundingBox), pkInstance->m_afBoundingBox);
    pkInstance->BuildBranchGeometry();
    pkInstance->BuildFrondGeometry();
    pkInstance->BuildLeafGeometry();
    pkInstance->BuildNodes();
    pkInstance->SetPosition(fX, fY, fZ);
    pkInstance->m_bLoaded = true;
    return pkInstance;
}

void SpeedTreeObject::SetPosition(float fX, float fY, float fZ)
{
    // The kit tree and the nodes must stand at the same point, since the kit tree chooses the
    // levels of detail for the nodes' geometry.
    if (m_pkKitTree)
        m_pkKitTree->SetTreePosition(fX, fY, fZ);
    for (const ObjectRef<NiNode>& spNode : {m_spBranchNode, m_spLeafNode, m_spFrondNode})
        if (spNode)
            spNode->SetTranslation(fX, fY, fZ);
}

void SpeedTreeObject::SetLodLimits(float fNear, float fFar)
{
    if (m_pkKitTree)
        m_pkKitTree->SetLodLimits(fNear, fFar);
}

void SpeedTreeObject::SetLeafIndex(int32_t iIndex)
{
    if (!TreeModes().bShaderMode)
        return;
    for (const ObjectRef<NiTriShape>& spLevel : m_kLeafGeometry)
        if (spLevel)
            SetIntegerExtraData(iIndex, spLevel, "SpeedTreeIndex");
}

void SpeedTreeObject::SetLeafLightValues(int32_t iAmbient, int32_t iDiffuse, int32_t iEmissive)
{
    if (!TreeModes().bShaderMode)
        return;
    // Written to each level, hidden ones too, so a change of level brings up no old values.
    for (const ObjectRef<NiTriShape>& spLevel : m_kLeafGeometry) {
        if (!spLevel)
            continue;
        SetIntegerExtraData(iAmbient, spLevel, "SpeedTreeAmbient");
        SetIntegerExtraData(iDiffuse, spLevel, "SpeedTreeDiffuse");
        SetIntegerExtraData(iEmissive, spLevel, "SpeedTreeEmissive");
    }
}

void SpeedTreeObject::Update(TreeLeafChanges* pkChanged)
{
    if (!m_bLoaded || !m_pkKitTree)
        return;
    // Must come first: the level queries below draw on what it computes.
    m_pkKitTree->ComputeLodLevel();
    UpdateLeafLevels();
    // Leaf data is shared with the instances, so one pass by the source tree serves them all; its
    // own Update must therefore run for their leaves to turn.
    if (!m_bInstance && !TreeModes().bShaderMode)
        TurnLeafCorners(pkChanged);
    const float fLod = m_pkKitTree->GetLodLevel();
    const int iBranch = m_pkKitTree->GetDiscreteBranchLodLevel(fLod);
    if (iBranch != m_iShownBranchLevel) {
        ShowOnly(m_kBranchGeometry, iBranch, -1);
        m_iShownBranchLevel = iBranch;
    }
    const uint16_t usFrond = m_pkKitTree->GetDiscreteFrondLodLevel(fLod);
    if (usFrond < m_kFrondGeometry.size() && m_kFrondGeometry[usFrond]) {
        int iAlpha = 0;
        m_pkKitTree->GetFrondGeometryIndexes(usFrond, iAlpha);
        // Renewed on each call, even when the level stays. Values outside 0 to 255 are clamped to
        // fit the byte, so 300 becomes 255.
        m_kFrondAlpha[usFrond]->SetTestRef(uint8_t(std::clamp(iAlpha, 0, 255)));
    }
    if (usFrond != m_iShownFrondLevel) {
        ShowOnly(m_kFrondGeometry, usFrond, -1);
        m_iShownFrondLevel = usFrond;
    }
}

void SpeedTreeObject::UpdateLeafLevels()
{
    TreeKitLeafLod akLevels[2];
    m_pkKitTree->GetLeafLodLevels(akLevels);
    int aiLevels[2];
    int aiAlphas[2];
    // Two leaf levels can be active at once and are then both shown, each with its own alpha test;
    // -1 marks an unused place.
    for (int r = 0; r < 2; ++r) {
        aiLevels[r] = akLevels[r].bActive ? akLevels[r].iLevel : -1;
        aiAlphas[r] = akLevels[r].bActive ? akLevels[r].iAlphaTest : -1;
    }
    // Alphas are compared as well as levels, since a new alpha under unchanged levels must still
    // reach the properties.
    if (std::equal(aiLevels, aiLevels + 2, m_aiShownLeafLevels) && std::equal(aiAlphas, aiAlphas + 2, m_aiLeafAlphaValues))
        return;
    ShowOnly(m_kLeafGeometry, aiLevels[0], aiLevels[1]);
    for (int r = 0; r < 2; ++r) {
        if (aiLevels[r] >= 0 && size_t(aiLevels[r]) < m_kLeafAlpha.size() && m_kLeafAlpha[size_t(aiLevels[r])])
            m_kLeafAlpha[size_t(aiLevels[r])]->SetTestRef(uint8_t(std::clamp(aiAlphas[r], 0, 255)));
        m_aiShownLeafLevels[r] = aiLevels[r];
        m_aiLeafAlphaValues[r] = aiAlphas[r];
    }
}

void SpeedTreeObject::TurnLeafCorners(TreeLeafChanges* pkChanged)
{
    uint32_t uiFloats = 0;
    const float* pfTable = m_pkKitTree->GetLeafBillboardTable(uiFloats);
    const uint32_t uiEntries = m_pkKitTree->GetLeafBillboardsPerLevel();
    for (size_t e = 0; e < m_kLeafData.size(); ++e) {
        NiTriShapeData* pkData = m_kLeafData[e];
        const TreeKitLeafLevel* pkLevel = m_pkKitTree->GetLeafDiscreteLod(uint16_t(e));
        if (!pkData || !pkLevel || !pfTable)
            continue;
        NiVec3* pkVertices = pkData->GetVertices();
        const size_t uiLeaves = std::min<size_t>(pkLevel->m_kCentres.size(), pkData->GetVertexCount() / 4u);
        for (size_t s = 0; s < uiLeaves; ++s) {
            // An entry has 16 floats, 4 per corner, of which the first three are the offset. For e
            // = 0 billboard 6 gives entry 3, floats 48 to 63, so the table needs at least 64; a
            // leaf whose entry lies beyond it keeps its vertices.
            const size_t uiEntry = e * uiEntries + pkLevel->m_kBillboards[s] / 2u;
            if (16 * (uiEntry + 1) > uiFloats)
                continue;
            const float* pfEntry = pfTable + 16 * uiEntry;
            for (uint32_t c = 0; c < 4; ++c) {
                const float* pfCorner = pfEntry + 4 * kLeafCorner[c];
                pkVertices[4 * s + c] = pkLevel->m_kCentres[s] + NiVec3(pfCorner[0], pfCorner[1], pfCorner[2]);
            }
        }
        // With a collector the change is just noted for the caller to deal with; without one the
        // data is marked at once.
        if (pkChanged)
            pkChanged->Add(pkData);
        else
            MarkVerticesChanged(pkData);
    }
}

void SpeedTreeObject::Release()
{
    // The flag keeps the destructor from releasing again after an explicit call.
    m_bReleased = true;
    if (!m_pkKitTree)
        return;
    // Left to the source tree; an instance drops only its branch geometry.
    if (!m_bInstance)
        m_pkKitTree->DeleteTransientData();
    m_pkKitTree->DeleteBranchGeometry();
}
