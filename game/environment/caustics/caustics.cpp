/*
 * Plays a looping series of water light textures through two projected texture effects, one for
 * figures and one for the ground. CausticsLoad fills the shared state, CausticsUpdate steps the
 * frame and hands its texture to both projectors, and the attach and detach functions put a
 * projector on scene nodes or take it off. Before loading and after unloading the projectors are
 * null, and these functions then do nothing to the scene. Dungeon water borrows the ground
 * projector at a smaller scale.
 */
#include "game/environment/caustics/caustics.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_nodes.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kEffectsFolder = 2;
// Scales of the projector itself; the figure projector uses the ground value too.
constexpr float kGroundScale = 800.0f;
constexpr float kDungeonScale = 200.0f;
constexpr int kPatchReach = 4;

struct CausticsState {
    std::array<ObjectRef<NiTexture>, kCausticFrames> frames;
    ObjectRef<NiTextureEffect> figure;
    ObjectRef<NiTextureEffect> ground;
    // Never reset, so the pattern runs on across zones.
    int frame = 0;
    // Starts at zero, so the first update with any time passed already moves on to frame 1.
    float timeLeft = 0.0f;
};

CausticsState& Caustics() {
    static CausticsState state;
    return state;
}

void ConfigureCausticProjector(NiTextureEffect* projector, float scale) {
    if (projector == nullptr) return;
    // The third column carries x and y of the unit direction (0, 0.5, 1);
    // the last row stays (0, 0, 1).
    const float dy = 0.5f / std::sqrt(1.25f);
    // dy is 0.5 / 1.118, about 0.447. This lets height shift the pattern; with a zero there, it
    // would smear down upright surfaces.
    projector->SetModelProjectionMatrix(NiMat3x3(0.5f, 0.0f, 0.0f, 0.0f, 0.5f, dy, 0.0f, 0.0f, 1.0f));
    projector->SetModelProjectionTranslation(NiVec3{0.0f, 0.0f, 0.0f});
    projector->m_fLocalScale = std::fabs(scale);
    // Goes back to the first frame, also when a loaded projector is only rescaled; the next
    // CausticsUpdate puts the running frame back.
    projector->SetEffectTexture(Caustics().frames[0]);
    projector->SetTextureType(NiTextureEffect::PROJECTED_SHADOW);
    projector->SetCoordinateMode(NiTextureEffect::WORLD_PARALLEL);
    projector->SetTextureClamp(NiTextureSlot::WRAP_S_WRAP_T);
    projector->SetTextureFilter(NiTextureSlot::FILTER_BILERP_MIPNEAREST);
    projector->SetSwitch(true);
    // Comes after all the settings, so that the projection is worked out from the new matrix and
    // scale.
    projector->UpdateProjection();
    projector->RunUpdate(0.0f, true);
}

// The dungeon world's root, when the world is a dungeon.
NiNode* DungeonRoot() { return WorldKind() == kDungeonWorld ? gspWorld.Get() : nullptr; }

}  // namespace

void CausticsLoad() {
    CausticsState& state = Caustics();
    NiTexturePrefs prefs;
    prefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    prefs.m_eMipMapped = NiTexturePrefs::MIPMAP_YES;
    prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
    for (int k = 0; k < kCausticFrames; ++k) {
        char path[256];
        // The files count from one: frame 0 is caust_001.dds.
        std::snprintf(path, sizeof(path), "%s/caustic/caust_%03d.dds", GetFolderName(kEffectsFolder), k + 1);
        state.frames[static_cast<std::size_t>(k)] = NiSourceTexture::CreateFromFile(path, prefs);
    }
    state.figure = new NiTextureEffect;
    state.ground = new NiTextureEffect;
    // Must follow the loop above, because the projector takes frame 0 from the state.
    ConfigureCausticProjector(state.figure, kGroundScale);
    ConfigureCausticProjector(state.ground, kGroundScale);
}

void CausticsUnload() {
    // Detaching comes first, as it finds the projectors through the state. Once they are null it
    // would return at once and leave the nodes with their effects.
    CausticsDetachAll(kFigureCaustics);
    CausticsDetachAll(kGroundCaustics);
    CausticsState& state = Caustics();
    for (ObjectRef<NiTexture>& frame : state.frames) frame = nullptr;
    state.figure = nullptr;
    state.ground = nullptr;
}

void CausticsUpdate(float seconds) {
    CausticsState& state = Caustics();
    state.timeLeft -= seconds;
    // Moves at most one frame per call and drops the overshoot, so a long pause doesn't race
    // through the pattern.
    if (state.timeLeft < 0.0f) {
        state.timeLeft = kCausticFrameTime;
        state.frame = (state.frame + 1) % kCausticFrames;
    }
    for (NiTextureEffect* projector : {state.figure.Get(), state.ground.Get()}) {
        if (projector == nullptr) continue;
        // Set on each call, not just when the frame changes, which also undoes the reset made by
        // ConfigureCausticProjector.
        projector->SetEffectTexture(state.frames[static_cast<std::size_t>(state.frame)]);
        projector->RunUpdate(0.0f, true);
    }
}

NiTextureEffect* CausticsGetProjector(int selector) {
    // Any selector other than kFigureCaustics means the ground.
    return selector == kFigureCaustics ? Caustics().figure.Get() : Caustics().ground.Get();
}

void CausticsAttach(NiNode* node, int selector) {
    NiTextureEffect* projector = CausticsGetProjector(selector);
    // Callers rely on this check and pass the results of their node lookups straight in.
    if (node == nullptr || projector == nullptr) return;
    node->AddEffect(projector);
    node->RefreshEffectState();
}

void CausticsDetach(NiNode* node, int selector) {
    NiTextureEffect* projector = CausticsGetProjector(selector);
    if (node == nullptr || projector == nullptr) return;
    node->RemoveEffect(projector);
    node->RefreshEffectState();
}

void CausticsDetachAll(int selector) {
    NiTextureEffect* projector = CausticsGetProjector(selector);
    if (projector == nullptr) return;
    while (projector->GetAffectedNodeCount() > 0) {
        NiNode* node = projector->GetAffectedNodeAt(0);
        // Keeps the node alive until the end of the pass, in case the projector's effect link or
        // list held the last reference.
        ObjectRef<NiNode> hold = node;
        if (node != nullptr) {
            node->RemoveEffect(projector);
            node->RefreshEffectState();
        }
        // Also runs for a null entry, which the block above passes over; otherwise the loop would
        // meet it again.
        projector->RemoveAffectedNode(node);
    }
    projector->ClearAffectedNodes();
}

void CausticsAttachToFixture(int fixture) { CausticsAttach(GetFixtureNode(fixture), kGroundCaustics); }

void CausticsAttachToFigure(int figure) {
    FigureRootNode* root = GetFigureRoot(figure);
    if (root == nullptr || root->GetArrayCount() == 0) return;
    // The effect goes on the first child, not the root. A child that is no NiNode casts to null
    // and is ignored.
    CausticsAttach(NiDynamicCast<NiNode>(root->GetChildAt(0)), kFigureCaustics);
}

void CausticsAttachToTerrainAround(int figure) {
    // Figure 0 stands for none.
    FigureRootNode* root = figure != 0 ? GetFigureRoot(figure) : nullptr;
    if (root == nullptr) return;
    const NiVec3 position = root->m_worldTranslate;
    // Covers 4 patches each way, so 9 by 9 or 81 lookups around the figure. Nothing is detached
    // here: patches from an earlier call keep the effect.
    for (int dx = -kPatchReach; dx <= kPatchReach; ++dx) {
        for (int dy = -kPatchReach; dy <= kPatchReach; ++dy) {
            CausticsAttach(WldGetTerrainPatchAt(dx, dy, position), kGroundCaustics);
        }
    }
}

void CausticsEnterDungeonWater() {
    NiNode* root = DungeonRoot();
    if (root == nullptr) return;
    CausticsAttach(root, kGroundCaustics);
    // Shrinks the one shared ground projector from 800 to 200, so everything it is attached to
    // changes with it.
    ConfigureCausticProjector(Caustics().ground, kDungeonScale);
}

void CausticsLeaveDungeonWater() {
    NiNode* root = DungeonRoot();
    if (root == nullptr) return;
    CausticsDetach(root, kGroundCaustics);
    // Brings back the scale that terrain and fixtures expect from the same projector.
    ConfigureCausticProjector(Caustics().ground, kGroundScale);
}

int CausticsCurrentFrame() { return Caustics().frame; }

NiTexture* CausticsFrameTexture(int frame) {
    // A frame outside the range gives null, as does any frame while nothing is loaded.
    return frame >= 0 && frame < kCausticFrames ? Caustics().frames[static_cast<std::size_t>(frame)].Get() : nullptr;
}
