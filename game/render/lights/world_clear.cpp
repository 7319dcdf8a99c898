/*
 * Takes the render side of a world apart in an order that matters, because several steps still
 * read the world kind or the scene roots that later steps remove.
 */
#include "game/render/lights/world_clear.h"

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/environment/sky/sky_calls.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_table.h"
#include "game/render/setup/render_setup.h"
#include "game/render/lights/style_textures.h"
#include "game/render/lights/world_lights.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_world.h"

namespace {

constexpr int kObjectNodeSlots = 1000;

}  // namespace

void PurgeTextureDeviceData() {
    if (Rendering().renderer) Rendering().renderer->PurgeAllTextures();
}

void WldClearWorld() {
    PurgeTextureDeviceData();
    ReplaceAccumulator();
    // Comes before the roots are destroyed, as the lights are taken out of those roots, and reads
    // the world kind to do it.
    ReleaseWorldLights();
    for (int figure = 0; figure < kFigureSlots; ++figure) DestroyFigure(figure);
    for (int node = 0; node < kObjectNodeSlots; ++node) ObjectNodeRemove(node);
    if (WorldKind() != kNoWorld) SkyDestroy();
    if (WorldKind() == kTerrainWorld) {
        WldDestroyTerrainRoots();
    } else {
        WldDestroyCurrentWorldKind();
    }
    // Reset only now, since the sky and the roots above are chosen by it.
    WorldKind() = kNoWorld;
    ClearStyleTextures();
}
