/*
 * Draws a dark quad beneath each foot of a figure. Adding builds a small tree under the root: a
 * range LOD node, one level node below it and two quads, with the LOD node stored in the figure's
 * record. Placing and removing find the tree again through that record. Removing also clears the
 * pointer, after which shadows can be added anew.
 */
#include "game/figures/placement/figure_shadows.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/figures/animation/anim_node_list.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/placement/figure_placement.h"
#include "game/render/lights/style_textures.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_heights.h"

namespace {

constexpr float kShownRange = 4096.0f;
constexpr int kHiddenHeight = 128;
constexpr int kShadowStyleTexture = 1;
// Blending on, source factor zero, destination the inverse source colour.
constexpr std::uint16_t kDarkenFlags = 0x0063;

// Each later pointer is set only when the one before it was, so a level implies a record and a
// root.
struct ShadowParts {
    FigureRootNode* pkRoot = nullptr;
    FigExtraData* pkRecord = nullptr;
    NiNode* pkLevel = nullptr;
};

ShadowParts PartsOf(int iIndex)
{
    ShadowParts kParts;
    kParts.pkRoot = GetFigureRoot(iIndex);
    kParts.pkRecord = kParts.pkRoot ? GetFigExtraData(kParts.pkRoot) : nullptr;
    if (kParts.pkRecord && kParts.pkRecord->pkShadowNode)
        kParts.pkLevel = dynamic_cast<NiNode*>(kParts.pkRecord->pkShadowNode->GetChildAt(0));
    return kParts;
}

NiAVObject* Quad(float fSize)
{
    const NiVec3 akCorners[] = {{-fSize, -fSize, 0.0f}, {-fSize, fSize, 0.0f}, {fSize, -fSize, 0.0f}, {fSize, fSize, 0.0f}};
    const NiPoint2 akUVs[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    // The triangles share the edge between corners 1 and 2 and wind the same way, so both face the
    // same side. A size of 32 makes a square 64 units across.
    const std::uint16_t ausTriangles[] = {0, 1, 2, 2, 1, 3};
    return CreateTriShape(4, akCorners, nullptr, nullptr, akUVs, 2, ausTriangles);
}

NiNode* FootBone(const FigExtraData& kRecord, int iSlot)
{
    // A figure without channels, a slot out of range and an empty channel all end in null, so the
    // caller needs one check per foot.
    if (!kRecord.spChannels || iSlot < 0 || iSlot >= kAnimNodeSlots)
        return nullptr;
    const AnimChannel* pkChannel = (*kRecord.spChannels)[static_cast<std::size_t>(iSlot)];
    return pkChannel ? pkChannel->GetBoneNode() : nullptr;
}

}  // namespace

void FigureAddShadow(int iIndex, int iSize)
{
    const ShadowParts kParts = PartsOf(iIndex);
    if (!kParts.pkRecord || kParts.pkRecord->pkShadowNode)
        return;
    auto* pkShadow = new NiLODNode;
    kParts.pkRoot->AddChild(pkShadow);
    kParts.pkRecord->pkShadowNode = pkShadow;
    auto* pkRanges = new NiRangeLODData;
    // This is the only level, so beyond its range nothing is drawn.
    pkRanges->SetRange(0, 0.0f, kShownRange);
    pkShadow->SetLODData(pkRanges);
    auto* pkLevel = new NiNode;
    pkShadow->AddChild(pkLevel);
    // Placement relies on this order: quad 0 goes to the right foot and quad 1 to the left.
    for (int i = 0; i < 2; ++i)
        pkLevel->AddChild(Quad(static_cast<float>(iSize)));
    // Properties apply to the nodes below them, so one texture here serves both quads.
    if (NiTexturingProperty* pkTexture = GetStyleTexture(kShadowStyleTexture))
        pkShadow->AddProperty(pkTexture);
    auto* pkDepth = new NiZBufferProperty;
    pkDepth->SetZBufferTest(true);
    // Nearer geometry still hides the quads, but they leave no depth behind that could cut off
    // what is drawn after them.
    pkDepth->SetZBufferWrite(false);
    pkLevel->AddProperty(pkDepth);
    auto* pkDarken = new NiAlphaProperty;
    // The ground's colour is multiplied by one minus the texture's: a white texel turns it black,
    // and a black texel leaves it unchanged.
    pkDarken->SetFlags(kDarkenFlags);
    pkLevel->AddProperty(pkDarken);
}

void FigurePlaceShadows(int iIndex, int iHeight)
{
    const ShadowParts kParts = PartsOf(iIndex);
    if (!kParts.pkLevel || kParts.pkLevel->GetChildCount() < 2)
        return;
    NiNode* apkFeet[] = {FootBone(*kParts.pkRecord, GetRightFootSlot()), FootBone(*kParts.pkRecord, GetLeftFootSlot())};
    if (!apkFeet[0] || !apkFeet[1])
        return;
    const bool bHidden = std::abs(iHeight) >= kHiddenHeight;
    // Culling the level hides both quads at once, and a later call with a smaller height shows
    // them again. A height of 127 still shows them, while 128 and -128 do not.
    kParts.pkLevel->SetAppCulled(bHidden);
    if (bHidden)
        return;
    const NiVec3 kRoot = kParts.pkRoot->m_worldTranslate;
    for (int i = 0; i < 2; ++i) {
        NiAVObject* pkQuad = kParts.pkLevel->GetChildAt(static_cast<unsigned>(i));
        const NiVec3 kFoot = apkFeet[i]->m_worldTranslate;
        // Halving puts the shadow midway between root and foot: root x 100 and foot x 120 give an
        // offset of 10.
        const float fX = (kFoot.x - kRoot.x) * 0.5f;
        const float fY = (kFoot.y - kRoot.y) * 0.5f;
        if (iHeight < 0) {
            const float fGround = WldGetTerrainHeight(kRoot.x + fX, kRoot.y + fY);
            // The offset is relative to the root, and subtracting 1 raises the quad because
            // smaller z is higher. Ground at -50 under a root at -80 gives 29.
            pkQuad->SetTranslation(fX, fY, fGround - kRoot.z - 1.0f);
            AlignToNormal(*pkQuad, WldGetTerrainNormal(kRoot.x + fX, kRoot.y + fY));
        } else {
            pkQuad->SetTranslation(fX, fY, static_cast<float>(iHeight) - 1.0f);
            // This normal points up, and AlignToNormal turns it into the identity rotation, so the
            // quad lies flat.
            AlignToNormal(*pkQuad, NiVec3(0.0f, 0.0f, -1.0f));
        }
    }
}

void FigureRemoveShadow(int iIndex)
{
    const ShadowParts kParts = PartsOf(iIndex);
    if (!kParts.pkRecord || !kParts.pkRecord->pkShadowNode)
        return;
    kParts.pkRoot->RemoveChild(kParts.pkRecord->pkShadowNode);
    kParts.pkRecord->pkShadowNode = nullptr;
}
