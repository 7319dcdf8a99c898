#pragma once

#include "game/render/shaders/trees/tree_program_shader.h"

// Branch and frond geometry of tree clusters: up to ten trees merged into
// one geometry, each vertex tagged with its tree's number, which the program
// ("ST_ClusterShader") scales and moves by the tree's table entry and lights
// from the sun and the three nearest point lights.
class TreeClusterShader : public TreeProgramShader {
public:
    TreeClusterShader();
    ~TreeClusterShader() override;

    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
};

// Registers of the cluster program.
enum ClusterRegister : uint32_t {
    CLUSTER_FOG = 8,
    CLUSTER_LIGHTS = 9,
    CLUSTER_TREES = 21,
    CLUSTER_TREE_VECTORS = 10,
};
