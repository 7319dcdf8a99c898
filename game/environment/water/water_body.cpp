/*
 * Gives a new water body the default tint and, on destruction, detaches its geometry from the
 * shader registry while the body still holds its references.
 */
#include "game/environment/water/water_body.h"

#include <algorithm>

#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "game/environment/water/river_flow_shader.h"
#include "game/render/shaders/water/embm_shader.h"
#include "game/render/shaders/water/reflection_shader.h"
#include "game/render/shaders/water/wave_shader.h"

WaterBody::WaterBody() { std::copy_n(kDefaultBaseColour, 4, baseColour); }

WaterBody::~WaterBody() {
    if (geometry) NiD3DShaderRegistry::DetachShader(geometry);
}
