/*
 * Defines the draw mode the shaders share, 0 at start.
 */
#include "game/render/shaders/shader_pass_mode.h"

std::int32_t ShaderPassMode = 0;
