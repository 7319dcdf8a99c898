#include "game/render/setup/render_texture.h"

#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/texture/ni_rendered_texture.h"

bool SetRenderTexture(NiRenderer* renderer, NiRenderedTexture* texture) {
    if (renderer == nullptr) return false;
    // The renderer takes a rendered texture as a group of one target.
    return renderer->SetRenderTarget(reinterpret_cast<NiRenderTargetGroup*>(static_cast<NiTexture*>(texture)));
}
