/*
 * Tests a sphere against the screen by projecting two opposite corners, the centre minus and plus
 * the camera's right and up vectors times the radius, and comparing the rectangle they span with
 * the range -1..1.
 */
#include "game/render/lights/on_screen.h"

#include "engine/render/camera/ni_camera.h"
#include "game/render/setup/render_setup.h"

namespace {

struct ScreenPoint {
    float x;
    float y;
    float depth;  // positive in front of the camera
};

ScreenPoint Project(const NiCamera& camera, const NiVec3& point) {
    const auto& m = camera.GetWorldToCameraMatrix();
    const float x = m[0][0] * point.x + m[0][1] * point.y + m[0][2] * point.z + m[0][3];
    const float y = m[1][0] * point.x + m[1][1] * point.y + m[1][2] * point.z + m[1][3];
    const float w = m[3][0] * point.x + m[3][1] * point.y + m[3][2] * point.z + m[3][3];
    // A point in the camera's own plane cannot be divided by w; depth 0 makes it count as not in
    // front.
    if (w == 0.0f) return {0.0f, 0.0f, 0.0f};
    return {x / w, y / w, w};
}

}  // namespace

int IsBoundOnScreen(float x, float y, float z, float radius, int eitherInFront) {
    if (Rendering().activeCamera == nullptr) return 0;
    const NiVec3 centre(x, y, z);
    const NiVec3 corner = Rendering().activeCamera->GetWorldRightVector() * radius + Rendering().activeCamera->GetWorldUpVector() * radius;
    const ScreenPoint low = Project(*Rendering().activeCamera, centre - corner);
    const ScreenPoint high = Project(*Rendering().activeCamera, centre + corner);
    const bool inFront = eitherInFront != 0 ? (low.depth > 0.0f || high.depth > 0.0f)
                                            : (low.depth > 0.0f && high.depth > 0.0f);
    if (!inFront) return 0;
    // A corner behind the camera has a negative w, which flips its signs, so low may land beyond
    // high.
    const float minX = low.x < high.x ? low.x : high.x;
    const float maxX = low.x < high.x ? high.x : low.x;
    const float minY = low.y < high.y ? low.y : high.y;
    const float maxY = low.y < high.y ? high.y : low.y;
    // Touching an edge is not enough: a span from 1.0 to 1.4 is off the screen.
    return minX < 1.0f && maxX > -1.0f && minY < 1.0f && maxY > -1.0f ? 1 : 0;
}
