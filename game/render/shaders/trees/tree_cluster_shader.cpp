/*
 * Prepares cluster branch and frond draws for their vertex program. UpdatePipeline runs the
 * engine's pipeline, then writes fog, a light block and the tree table into neighbouring register
 * ranges, and last gives the program to the resulting passes.
 */
#include "game/render/shaders/trees/tree_cluster_shader.h"

#include <algorithm>

#include "engine/core/math/ni_xform.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_table.h"
#include "game/render/setup/light_constants.h"
#include "game/render/shaders/trees/cluster_light_block.h"
#include "game/world/trees/tree_cluster_tables.h"

TreeClusterShader::TreeClusterShader() : TreeProgramShader("ST_ClusterShader")
{
    if (!GetVertexConstantMap()) {
        ObjectRef<NiD3DConstantTable> spConstants = new NiD3DConstantTable;
        spConstants->AddPredefinedEntry("WorldViewProjTranspose", 0, 0, nullptr);
        // Two matrices of four registers fill 0 to 7, right up to the fog at 8.
        spConstants->AddPredefinedEntry("WorldTranspose", 0, 4, nullptr);
        SetVertexConstantMap(spConstants);
    }
}

TreeClusterShader::~TreeClusterShader() = default;

int TreeClusterShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DDefaultShader::UpdatePipeline(kArgs);
    UploadLightConstant(LIGHT_FOG_VALUES, CLUSTER_FOG, m_pkD3DRenderer);
    uint32_t uiVectors = 0;
    // Without a world transform the lights are worked out for the origin.
    const NiVec3 kTranslation = kArgs.m_pkWorld ? kArgs.m_pkWorld->m_kTranslate : NiVec3{};
    const float* pfLights = BuildClusterLightBlock(ClusterLightOptions(), kArgs.m_pkEffects, kArgs.m_pkProperties,
                                                   kTranslation, uiVectors);
    // Registers 9 to 20 leave room for twelve vectors before the tree table at 21.
    WriteVectors(CLUSTER_LIGHTS, pfLights, uiVectors);
    TreeClusterTables kTables;
    if (FindTreeClusterTables(kArgs.m_pkGeometry, kTables))
        WriteVectors(CLUSTER_TREES, kTables.pfTrees, std::min<uint32_t>(kTables.usTrees, CLUSTER_TREE_VECTORS));
    GiveProgramToPasses();
    return iResult;
}
