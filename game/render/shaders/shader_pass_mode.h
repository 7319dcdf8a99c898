#pragma once

#include <cstdint>

// What the game's shaders draw in the current pass; the interface's render
// areas set 2 around drawing their cameras.
// provisional: the full version is read by the game's shaders to choose their passes
extern std::int32_t ShaderPassMode;
