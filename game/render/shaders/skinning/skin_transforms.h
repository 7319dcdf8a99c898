#pragma once

#include <cstdint>

#include "platform/d3d9/d3d9.h"

class NiDX9Renderer;
struct NiD3DShaderArgs;

// a x b of two row-vector matrices.
D3DMATRIX MultiplyMatrices(const D3DMATRIX& kA, const D3DMATRIX& kB);

// The transforms of a skinned draw into its constant block: registers 0-3
// the transposed skin-to-world x view x projection, 4-7 the transposed
// skin-to-world, and from the first bone register three rows per bone of
// the partition (at most the maximum). Returns the bones written.
uint32_t WriteSkinTransforms(const NiD3DShaderArgs& kArgs, NiDX9Renderer* pkRenderer, float (*afBlock)[4],
                             uint32_t uiFirstBoneRegister, uint32_t uiMaximumBones);
