/*
 * Connects a shader to a geometry: a null for either ends the call early, while a null renderer
 * skips only the initialisation that precedes attachment.
 */
#include "game/environment/water/water_shader_attach.h"

#include "engine/dx9/shader/ni_d3d_shader_interface.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"

void AttachWaterShader(NiGeometry* geometry, NiD3DShaderInterface* shader, NiDX9Renderer* renderer) {
    if (geometry == nullptr || shader == nullptr) return;
    if (renderer != nullptr) shader->Initialize(renderer);
    if (!NiD3DShaderRegistry::AttachShaderObject(geometry, shader)) geometry->SetShader(shader);
}
