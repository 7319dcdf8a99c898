/*
 * Runs two shadow projectors, one that follows a figure and one centred on a settable point, and
 * decides what each casts and what receives it. Setting the light clears a projector's texture and
 * receivers, so casts and receiver updates have to come after it. Casting hands nodes to the
 * projector one by one; the update functions collect receivers for the current kind of world and
 * then refresh the projection. Both projectors share the helpers here, the shadow registry's lists
 * and one optional set of timers.
 */
#include "game/render/shadows/dynamic_shadows.h"

#include <cmath>
#include <memory>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/environment/sky/sky_calls.h"
#include "game/figures/objects/figure_model.h"
#include "game/render/setup/render_setup.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/shadows/shadow_registry.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_nodes.h"
#include "game/world/zones/shadow_nodes.h"
#include "game/world/zones/world_origin.h"
#include "util/time/perf_timer_set.h"

// Null until the matching create function succeeds and again after destroy; the functions below
// use that to tell whether a projector exists.
ShadowProjector* gFigureShadow = nullptr;
ShadowProjector* gFixtureShadow = nullptr;

namespace {

constexpr int kDefaultExponent = 9;
constexpr float kFigureShadowSize = 640.0f;
constexpr float kFixtureShadowSize = 2500.0f;
constexpr int kPatchSize = 2048;
constexpr int kSkyCityReceiverLimit = 20;
constexpr int kWorldReceiverLimit = 64;

enum ShadowTimer { kFigurePrecast, kFigureCast, kFixtureCast, kTotal, kTimerCount };
// The names are looked up by ShadowTimer value, so both lists must keep the same order.
constexpr const char* kTimerNames[kTimerCount] = {"Figure Precast", "Figure Cast", "Fixture Cast", "Total"};

struct ShadowTimers {
    PerfTimerSet set;
    int index[kTimerCount] = {};
    float frameTime = 0.0f;
    float lastReport = 0.0f;
};
std::unique_ptr<ShadowTimers> g_timers;

// Runs the step under its timer and adds its time to the frame's.
template <class Step>
void Timed(ShadowTimer timer, Step step) {
    // Start returning 0 counts as success. Without timers or after a failed start the step still
    // runs, just unmeasured.
    const bool started = g_timers && g_timers->set.Start(g_timers->index[timer]) == 0;
    step();
    if (!started) return;
    g_timers->set.Stop(g_timers->index[timer]);
    const float elapsed = static_cast<float>(g_timers->set.GetElapsed(g_timers->index[timer]));
    g_timers->set.SetValue(g_timers->index[timer], elapsed);
    g_timers->frameTime += elapsed;
}

bool EffectOn(const ShadowProjector* projector) {
    return projector != nullptr && projector->effect && projector->effect->GetSwitch();
}

// The adapters whose shadow textures may take the asked size; others get 512.
int TextureExponent(int asked) {
    return RenderTestAdapterQuirk(5) || RenderTestAdapterQuirk(9) ? asked : kDefaultExponent;
}

// Refuses to replace a projector that already exists, so a second create returns null and leaves
// the first in place until it is destroyed.
ShadowProjector* CreateFor(int figure, int exponent, ShadowProjector* existing, float size) {
    NiNode* root = GetFigureRootNode(figure);
    if (root == nullptr || existing != nullptr) return nullptr;
    ShadowProjector* projector = CreateShadowProjector(Rendering().renderer, TextureExponent(exponent));
    if (projector == nullptr) return nullptr;
    projector->effect->SetSwitch(true);
    projector->size = size;
    return projector;
}

// Takes the global pointer by reference in order to null it; the receivers are cleared while the
// projector still exists.
int DestroyProjector(ShadowProjector*& projector) {
    if (projector == nullptr) return 0;
    ShadowClearReceivers(projector);
    DestroyShadowProjector(projector);
    projector = nullptr;
    return 1;
}

// Without a sky the light stands straight overhead and the result is 0; the
// texture is cleared all the same, since a texture never cleared would keep
// every earlier frame's casters.
int SetLight(ShadowProjector* projector, int figure, float blend) {
    if (projector == nullptr || GetFigureRootNode(figure) == nullptr) return 0;
    const NiVec3 overhead(0.0f, 0.0f, 1.0f);
    NiVec3 d;
    const bool sky = SkyGetShadowLightDirection(&d.x, &d.y, &d.z);
    // A blend of 0 keeps the sky's direction and 1 gives straight overhead. Direction (1, 0, 0) at
    // 0.5 becomes (0.5, 0, 0.5), then about (0.71, 0, 0.71) after normalising.
    d = sky ? d * (1.0f - blend) + overhead * blend : overhead;
    const float length = d.Length();
    // Opposite directions can cancel out at 0.5, which leaves a zero vector that must not be
    // divided by its length.
    if (length > 0.0f) d = d * (1.0f / length);
    projector->direction = d;
    ShadowClearReceivers(projector);
    ClearShadowTextureToWhite(projector, Rendering().fogProperty ? &Rendering().fogProperty->GetFogColor() : nullptr);
    return sky ? 1 : 0;
}

void Cast(ShadowProjector* projector, NiAVObject* caster, int mode) {
    if (caster == nullptr) return;
    projector->caster = caster;
    RenderShadowCaster(projector, mode);
}

// The figure's patch and its three nearer neighbours.
void TerrainPatches(int figure, NiNode* (&patches)[4]) {
    NiNode* root = GetFigureRootNode(figure);
    // Cleared before the early return, since callers walk all four entries even when the figure
    // has no root.
    for (NiNode*& patch : patches) patch = nullptr;
    if (root == nullptr) return;
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    const NiVec3& position = root->m_worldTranslate;
    // Each step is -1 or 1 towards the nearer edge, so the four patches surround the patch corner
    // closest to the figure.
    const int nx = ShadowNeighbourStep(position.x, originX);
    const int ny = ShadowNeighbourStep(position.y, originY);
    patches[0] = WldGetTerrainPatchAt(0, 0, position);
    patches[1] = WldGetTerrainPatchAt(nx, 0, position);
    patches[2] = WldGetTerrainPatchAt(0, ny, position);
    patches[3] = WldGetTerrainPatchAt(nx, ny, position);
}

// The figure's terrain patches into the depth only, then the registered
// fixtures (their detail node first), houses and keep pieces in the mode;
// fixtures whose base node is hidden are left out when asked.
void CastGroundAndBuildings(ShadowProjector* projector, int figure, int mode, bool skipHiddenFixtures) {
    NiNode* patches[4];
    TerrainPatches(figure, patches);
    for (NiNode* patch : patches) Cast(projector, patch, kCastDepthOnly);
    const ShadowRegistry& registry = GetShadowRegistry();
    for (int i = 0; i < registry.fixtureCount; ++i) {
        const NiAVObject* base = WldGetFixtureShadowNode(registry.fixtures[i], false);
        // The hidden test reads the base node although the detail node is what gets cast; a
        // fixture without a base node counts as hidden.
        if (skipHiddenFixtures && (base == nullptr || base->GetAppCulled())) continue;
        Cast(projector, WldGetFixtureShadowNode(registry.fixtures[i], true), mode);
    }
    for (int i = 0; i < registry.houseCount; ++i) Cast(projector, WldGetHouseShadowNode(registry.houses[i]), mode);
    for (int i = 0; i < registry.keepPieceCount; ++i) {
        const KeepPieceId& piece = registry.keepPieces[i];
        Cast(projector, WldGetKeepPieceShadowNode(piece.keep, piece.piece, true), mode);
    }
}

void AddReceiver(ShadowProjector* projector, NiAVObject* object) {
    if (auto* node = NiDynamicCast<NiNode>(object)) ShadowAddReceiver(projector, node);
}

}  // namespace

int ShadowNeighbourStep(float sceneCoordinate, float origin) {
    // Scene 100 with origin 2000 is 2100, which lies 52 into its patch and below 1024, so the step
    // is -1; scene 1100 gives 1052 and so 1.
    const long whole = static_cast<long>(sceneCoordinate + origin);
    long within = whole % kPatchSize;
    // The remainder takes the sign of a negative coordinate: -100 becomes 1948, which gives 1.
    if (within < 0) within += kPatchSize;
    return within < kPatchSize / 2 ? -1 : 1;
}

int FigureShadowCreate(int figure, int exponent) {
    ShadowProjector* projector = CreateFor(figure, exponent, gFigureShadow, kFigureShadowSize);
    if (projector == nullptr) return 0;
    // The projector is given the root node itself to follow, where the fixture projector gets a
    // position instead.
    projector->follow = GetFigureRootNode(figure);
    gFigureShadow = projector;
    return 1;
}

int FigureShadowDestroy() { return DestroyProjector(gFigureShadow); }

int FigureShadowSetLight(int figure, float blend) { return SetLight(gFigureShadow, figure, blend); }

void FigureShadowPrecast(int figure) {
    if (WorldKind() != kTerrainWorld || !EffectOn(gFigureShadow) || !EffectOn(gFixtureShadow)) return;
    Timed(kFigurePrecast, [figure] { CastGroundAndBuildings(gFigureShadow, figure, kCastDepthOnly, false); });
}

int FigureShadowRender(int figure) {
    NiNode* model = GetFigureModel(figure);
    if (GetFigureRootNode(figure) == nullptr || model == nullptr || !EffectOn(gFigureShadow)) return 0;
    // Casts add to the texture until the next light setup clears it, so several figures and
    // objects can share one.
    Timed(kFigureCast, [model] { Cast(gFigureShadow, model, kCastGrey); });
    return 1;
}

int FigureShadowRenderObject(int objectNode) {
    NiNode* node = GetObjectNodeModel(objectNode);
    if (node == nullptr || !EffectOn(gFigureShadow)) return 0;
    Timed(kFigureCast, [node] { Cast(gFigureShadow, node, kCastGrey); });
    return 1;
}

int FigureShadowUpdate(int figure) {
    if (!EffectOn(gFigureShadow)) return 0;
    NiNode* root = GetFigureRootNode(figure);
    const ShadowRegistry& registry = GetShadowRegistry();
    switch (WorldKind()) {
        case kNoWorld: return 0;
        case kTerrainWorld: {
            NiNode* patches[4];
            TerrainPatches(figure, patches);
            for (NiNode* patch : patches) AddReceiver(gFigureShadow, patch);
            // The shadow falls on the base node, asked for with false; casting uses the detail
            // node.
            for (int i = 0; i < registry.fixtureCount; ++i)
                AddReceiver(gFigureShadow, WldGetFixtureShadowNode(registry.fixtures[i], false));
            for (int i = 0; i < registry.houseCount; ++i)
                AddReceiver(gFigureShadow, WldGetHouseShadowNode(registry.houses[i]));
            for (int i = 0; i < registry.keepPieceCount; ++i) {
                const KeepPieceId& piece = registry.keepPieces[i];
                AddReceiver(gFigureShadow, WldGetKeepPieceShadowNode(piece.keep, piece.piece, false));
            }
            break;
        }
        // Other worlds look their receivers up around the figure; without a root nothing is added,
        // yet the projection is still updated.
        default: {
            if (root == nullptr) break;
            NiNode* receivers[kWorldReceiverLimit] = {};
            // Neither limit may exceed the array's 64 entries, because the lookup fills the array
            // up to the limit it is given.
            const int limit = WorldKind() == kSkyCityWorld ? kSkyCityReceiverLimit : kWorldReceiverLimit;
            const int count = WldGetShadowReceivers(WorldKind(), root->m_worldTranslate, receivers, limit);
            // Stops at the first null as well as at the count; the array starts zeroed, so an
            // unfilled entry ends the loop.
            for (int i = 0; i < count && receivers[i] != nullptr; ++i) ShadowAddReceiver(gFigureShadow, receivers[i]);
            break;
        }
    }
    UpdateShadowProjection(gFigureShadow);
    return 1;
}

int FigureShadowSetDarkness(float darkness) {
    if (gFigureShadow == nullptr) return 0;
    SetShadowDarkness(gFigureShadow, darkness);
    return 1;
}

void FigureShadowSetGroundPlane(int on, float height) { SetShadowGroundPlane(gFigureShadow, on != 0, height); }

int FigureShadowAddReceiver(NiNode* node) { return ShadowAddReceiver(gFigureShadow, node); }

int FixtureShadowCreate(int figure, int exponent) {
    ShadowProjector* projector = CreateFor(figure, exponent, gFixtureShadow, kFixtureShadowSize);
    if (projector == nullptr) return 0;
    // Copies the figure's position once; FixtureShadowSetCentre replaces it later.
    projector->centre = GetFigureRootNode(figure)->m_worldTranslate;
    gFixtureShadow = projector;
    return 1;
}

int FixtureShadowDestroy() { return DestroyProjector(gFixtureShadow); }

void FixtureShadowEnable(int on) {
    if (gFixtureShadow == nullptr || !gFixtureShadow->effect) return;
    gFixtureShadow->effect->SetSwitch(on != 0);
    // Receivers are dropped on switching off, so an update has to add them again after switching
    // on.
    if (on == 0) ShadowClearReceivers(gFixtureShadow);
}

void SetDynamicShadowsEnabled(int on) { FixtureShadowEnable(on); }

void FixtureShadowSetCentre(float x, float y, float z) {
    if (gFixtureShadow == nullptr) return;
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    // Converts world to scene coordinates: x 5000 with origin 4096 gives 904, and z changes sign.
    gFixtureShadow->centre = NiVec3(x - originX, y - originY, -z);
}

int FixtureShadowSetLight(int figure, float blend) {
    // Unlike the figure's version this also needs the effect switched on, so a disabled projector
    // is neither cleared nor given a new direction.
    if (!EffectOn(gFixtureShadow)) return 0;
    return SetLight(gFixtureShadow, figure, blend);
}

void FixtureShadowCastFixtures(int figure) {
    if (WorldKind() != kTerrainWorld || !EffectOn(gFixtureShadow)) return;
    Timed(kFixtureCast, [figure] { CastGroundAndBuildings(gFixtureShadow, figure, kCastGrey, true); });
}

int FixtureShadowUpdate(int figure) {
    if (WorldKind() != kTerrainWorld || !EffectOn(gFixtureShadow)) return 0;
    NiNode* patches[4];
    TerrainPatches(figure, patches);
    for (NiNode* patch : patches) AddReceiver(gFixtureShadow, patch);
    const ShadowRegistry& registry = GetShadowRegistry();
    // Figures and object nodes receive here alongside the ground, while the buildings that cast
    // into this texture are not added as receivers.
    for (int i = 0; i < registry.figureCount; ++i) AddReceiver(gFixtureShadow, GetFigureModel(registry.figures[i]));
    for (int i = 0; i < registry.objectNodeCount; ++i)
        AddReceiver(gFixtureShadow, GetObjectNodeModel(registry.objectNodes[i]));
    UpdateShadowProjection(gFixtureShadow);
    return 1;
}

int FixtureShadowSetDarkness(float darkness) {
    if (gFixtureShadow == nullptr) return 0;
    SetShadowDarkness(gFixtureShadow, darkness);
    return 1;
}

int FixtureShadowAddReceiver(NiNode* node) { return ShadowAddReceiver(gFixtureShadow, node); }

void ShadowTimersCreate() {
    g_timers = std::make_unique<ShadowTimers>();
    g_timers->set.Init();
    for (int timer = 0; timer < kTimerCount; ++timer) g_timers->index[timer] = g_timers->set.FindOrAdd(kTimerNames[timer]);
    g_timers->frameTime = 0.0f;
}

void ShadowTimersDestroy() { g_timers.reset(); }

// The pointer stays valid only until the timers are destroyed or created again.
const PerfTimerSet* ShadowTimerSet() { return g_timers ? &g_timers->set : nullptr; }

void ShadowTimersReport(float now) {
    if (!g_timers) return;
    // Total is the sum of the steps timed since the last report, for example 2 + 1 + 3 = 6, and
    // starts from 0 again afterwards.
    g_timers->set.SetValue(g_timers->index[kTotal], g_timers->frameTime);
    g_timers->set.Tick(now - g_timers->lastReport);
    g_timers->frameTime = 0.0f;
    g_timers->lastReport = now;
}
