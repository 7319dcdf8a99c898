/*
 * Clears only the depth buffer, after the base call, and skips it when there is no renderer.
 */
#include "game/environment/sky/sky_root_node.h"

#include "engine/render/renderer/ni_renderer.h"

void SkyRootNode::AppendVisible(NiCamera& camera) {
    NiNode::AppendVisible(camera);
    if (!clearDepth) return;
    if (NiRenderer* renderer = NiRenderer::GetRenderer()) renderer->ClearBuffer(nullptr, NiRenderer::CLEAR_ZBUFFER);
}
