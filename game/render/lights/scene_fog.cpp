/*
 * Drives the scene's fog property and keeps the last colour and depth for later reading or
 * reapplying. Both setters change nothing, not even the kept values, while there is no fog
 * property.
 */
#include "game/render/lights/scene_fog.h"

#include "engine/core/property/ni_fog_property.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/render/setup/render_setup.h"
#include "game/world/camera/primary_camera.h"

namespace {

constexpr float kNearDistance = 10.0f;
constexpr float kDepthUnchanged = -1.0f;

NiColor g_savedFogColor;
float g_fogDepth = 0.0f;

}  // namespace

void SetSceneFog(float depthPercent, float farDistance) {
    if (!Rendering().fogProperty) return;
    // The clip distances are set before the depth is looked at, so a depth of -1 still moves the
    // far plane.
    SetCameraClip(kNearDistance, farDistance);
    if (depthPercent == kDepthUnchanged) return;
    g_fogDepth = depthPercent * 0.01f;
    if (g_fogDepth == 0.0f) {
        Rendering().fogProperty->SetFog(false);
        Rendering().fogProperty->SetDepth(0.0f);
        return;
    }
    Rendering().fogProperty->SetFog(true);
    Rendering().fogProperty->SetFogFunction(NiFogProperty::FOG_RANGE_SQ);
    // 40 percent arrives here as 0.4; a negative depth other than -1 reaches the property as 0.
    Rendering().fogProperty->SetDepth(g_fogDepth < 0.0f ? 0.0f : g_fogDepth);
}

void SetFogColor(float red, float green, float blue) {
    if (!Rendering().fogProperty) return;
    g_savedFogColor = NiColor{red, green, blue};
    Rendering().fogProperty->SetFogColor(g_savedFogColor);
    if (Rendering().renderer) Rendering().renderer->SetBackgroundColor(red, green, blue);
}

void ReapplyFogColor() { SetFogColor(g_savedFogColor.r, g_savedFogColor.g, g_savedFogColor.b); }

float GetSceneFogDepth() { return g_fogDepth; }
