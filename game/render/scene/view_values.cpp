/*
 * Holds the shared environment map and a copy of the view-projection matrix, which stays zero
 * until the first save made with a renderer.
 */
#include "game/render/scene/view_values.h"

#include <cstring>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/texture/ni_texture.h"
#include "game/render/setup/render_setup.h"
#include "platform/d3dx9/d3dx9_math.h"

ObjectRef<NiTexture> gspEnvironmentTexture;
float gViewProjection[16] = {};

void SetEnvironmentTexture(NiTexture* texture) { gspEnvironmentTexture = texture; }

void SaveViewProjectionMatrix() {
    if (!Rendering().renderer) return;
    D3DXMATRIX view(Rendering().renderer->GetViewMatrix());
    D3DXMATRIX projection(Rendering().renderer->GetProjectionMatrix());
    D3DXMATRIX product;
    // View stands on the left because points are row vectors, transformed by the view first and
    // the projection second.
    D3DXMatrixMultiply(&product, &view, &projection);
    std::memcpy(gViewProjection, &product.m[0][0], sizeof gViewProjection);
}
