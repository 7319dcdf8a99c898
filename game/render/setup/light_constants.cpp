/*
 * Turns the sun, the outdoor ambient light and the fog into a static table of four-float vectors,
 * which the other functions serve to shaders. UpdateShaderLightConstants fills the table;
 * UploadLightConstant and the two getters only read it, so they see the values of the last update
 * and zeros before the first. A source that is absent during an update leaves its old vector in
 * place.
 */
#include "game/render/setup/light_constants.h"

#include <algorithm>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "game/render/lights/world_lights.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/world/zones/world_origin.h"

namespace {

float g_constants[LIGHT_CONSTANT_COUNT][4] = {};

void Store(int index, float x, float y, float z, float w) {
    g_constants[index][0] = x;
    g_constants[index][1] = y;
    g_constants[index][2] = z;
    g_constants[index][3] = w;
}

void StoreColor(int index, const NiColor& color, float dimmer) {
    Store(index, color.r * dimmer, color.g * dimmer, color.b * dimmer, 1.0f);
}

// The player's position relative to the current world origin, with z negated: x 1000 with an
// origin of 900 gives 100, and z 50 gives -50. Without a motion record it is the scene's zero
// point.
NiVec3 PlayerScenePosition() {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return NiVec3(0.0f, 0.0f, 0.0f);
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    return NiVec3(motion->x - originX, motion->y - originY, -motion->z);
}

}  // namespace

void UpdateShaderLightConstants() {
    const WorldLights& lights = GetWorldLights();
    if (lights.sun) {
        const NiVec3 sun = lights.sunNode ? lights.sunNode->m_localTranslate : NiVec3(0.0f, 0.0f, 0.0f);
        NiVec3 direction = sun - PlayerScenePosition();
        const float length = direction.Length();
        // A zero length skips the division, so the stored direction is then the zero vector.
        if (length > 0.0f) direction = direction * (1.0f / length);
        Store(LIGHT_SUN_DIRECTION, direction.x, direction.y, direction.z, 1.0f);
        StoreColor(LIGHT_SUN_COLOUR, lights.sun->GetDiffuseColor(), lights.sun->GetDimmer());
    }
    if (lights.outdoorAmbient)
        StoreColor(LIGHT_AMBIENT, lights.outdoorAmbient->GetAmbientColor(), lights.outdoorAmbient->GetDimmer());
    // Both fog vectors need the property; the sun and ambient vectors are already stored by now.
    if (!Rendering().fogProperty) return;
    if (Rendering().camera) {
        const NiViewVolume& frustum = Rendering().camera->GetViewFrustum();
        const float range = frustum.m_fFar - frustum.m_fNear;
        const float depth = Rendering().fogProperty->GetDepth();
        // Depth is the share of the view range that the fog covers, measured back from the far
        // plane. Near 1, far 1001 and depth 0.5 give range 1000, start 501, far - start 500 and a
        // last value of 0.0005.
        const float start = frustum.m_fFar - range * depth;
        Store(LIGHT_FOG_VALUES, start, frustum.m_fFar, frustum.m_fFar - start, range != 0.0f ? depth / range : 0.0f);
    }
    const NiColor& fog = Rendering().fogProperty->GetFogColor();
    Store(LIGHT_FOG_COLOUR, fog.r, fog.g, fog.b, 1.0f);
}

void UploadLightConstant(int index, unsigned registerIndex, NiRenderer* renderer) {
    if (index < 0 || index >= LIGHT_CONSTANT_COUNT) return;
    // A null renderer, or one of another kind, ends as a null table through the checks below, and
    // nothing is written.
    auto* dx9 = NiDynamicCast<NiDX9Renderer>(renderer);
    NiDX9RenderState* states = dx9 != nullptr ? dx9->GetRenderState() : nullptr;
    NiDX9ShaderConstantCache* table = states != nullptr ? states->GetShaderConstantCache() : nullptr;
    if (table != nullptr) table->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, registerIndex, g_constants[index], 1);
}

void GetLightConstant4(int index, float out[4]) {
    if (out != nullptr && index >= 0 && index < LIGHT_CONSTANT_COUNT) std::copy_n(g_constants[index], 4, out);
}

void GetLightConstant3(int index, float out[3]) {
    if (out != nullptr && index >= 0 && index < LIGHT_CONSTANT_COUNT) std::copy_n(g_constants[index], 3, out);
}
