#pragma once

#include "game/render/shaders/trees/tree_program_shader.h"

// Leaf billboards of single trees and of tree clusters: every leaf is four
// vertices at its centre, which the program ("ST_leafshader") moves to the
// corners of the kit's corner table for the current view and lights from
// the sun and ambient constants, so the leaves face the camera without
// their vertices being rewritten.
class SpeedTreeShader : public TreeProgramShader {
public:
    SpeedTreeShader();
    ~SpeedTreeShader() override;

    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupTransforms(const NiD3DShaderArgs& kArgs) override;
    void HandleDeviceLost() override;
    void HandleDeviceReset() override;
};

// Registers of the leaf program.
enum LeafRegister : uint32_t {
    LEAF_CORNERS = 4,
    LEAF_CORNER_VECTORS = 67,
    LEAF_SUN_DIRECTION = 71,
    LEAF_AMBIENT = 72,
    LEAF_SUN = 73,
    LEAF_FOG = 74,
    LEAF_TREES = 76,
    LEAF_TREE_VECTORS = 10,
};
