#pragma once

#include <cstdint>

// What the game's shaders draw in the current pass, for shaders that draw
// differently inside the interface's render areas, which set it to 2 before
// and again after drawing their cameras.
extern std::int32_t ShaderPassMode;
