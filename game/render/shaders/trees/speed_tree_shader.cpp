/*
 * Prepares leaf draws for the vertex program that TreeProgramShader loads. UpdatePipeline lets the
 * engine's default shader run, writes sun direction and fog, looks up a corner table and a tree
 * table, works out the sun and ambient terms, and last hands the program to the passes.
 * SetupTransforms supplies the model transform behind the constant map's matrix, and the device
 * handlers drop and recreate the program's device data around a reset.
 */
#include "game/render/shaders/trees/speed_tree_shader.h"

#include <algorithm>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_table.h"
#include "game/environment/trees/tree_leaf_tables.h"
#include "game/render/scene/scene_values.h"
#include "game/render/setup/light_constants.h"
#include "game/render/shaders/trees/cluster_light_block.h"
#include "game/world/trees/tree_cluster_tables.h"

namespace {

// The tree table of a single tree: no offset, scale 1.
constexpr float SINGLE_TREE[4] = {0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

SpeedTreeShader::SpeedTreeShader() : TreeProgramShader("ST_leafshader")
{
    SetName("SpeedTreeShader");
    ObjectRef<NiD3DConstantTable> spConstants = new NiD3DConstantTable;
    // The matrix fills registers 0 to 3, so the corner table can start at 4.
    spConstants->AddPredefinedEntry("WorldViewProjTranspose", 0, 0, nullptr);
    SetVertexConstantMap(spConstants);
}

SpeedTreeShader::~SpeedTreeShader() = default;

int SpeedTreeShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // Runs first because GiveProgramToPasses reaches just the passes that exist by then.
    const int iResult = NiD3DDefaultShader::UpdatePipeline(kArgs);
    UploadLightConstant(LIGHT_SUN_DIRECTION, LEAF_SUN_DIRECTION, m_pkD3DRenderer);
    UploadLightConstant(LIGHT_FOG_VALUES, LEAF_FOG, m_pkD3DRenderer);
    // A nonzero index means a single tree; zero, also the default when the geometry has no such
    // data, means a cluster.
    const int32_t iTree = GetIntegerExtraData(kArgs.m_pkGeometry, "SpeedTreeIndex", 0);
    TreeClusterTables kTables;
    if (iTree != 0) {
        // Without a corner table the draw ends here, before the passes are given the program.
        if (!FindTreeLeafCornerTable(iTree, kTables.pfCorners, kTables.uiCornerFloats))
            return iResult;
        kTables.pfTrees = SINGLE_TREE;
        kTables.usTrees = 1;
    } else {
        FindTreeClusterTables(kArgs.m_pkGeometry, kTables);
    }
    // Four floats make one vector. The cap of 67 keeps the table in registers 4 to 70, below the
    // sun direction at 71: 400 floats are 100 vectors, of which 67 are written.
    WriteVectors(LEAF_CORNERS, kTables.pfCorners, std::min<uint32_t>(kTables.uiCornerFloats / 4, LEAF_CORNER_VECTORS));
    WriteVectors(LEAF_TREES, kTables.pfTrees, std::min<uint32_t>(kTables.usTrees, LEAF_TREE_VECTORS));

    float afSun[3], afAmbient[3];
    GetLightConstant3(LIGHT_SUN_COLOUR, afSun);
    GetLightConstant3(LIGHT_AMBIENT, afAmbient);
    const NiMaterialProperty* pkMaterial = TreeMaterialOf(kArgs.m_pkProperties);
    float afSunTerm[4] = {0, 0, 0, 1};
    float afAmbientTerm[4] = {0, 0, 0, 1};
    if (pkMaterial) {
        const float afDiffuse[3] = {pkMaterial->GetDiffuseColor().r, pkMaterial->GetDiffuseColor().g,
                                    pkMaterial->GetDiffuseColor().b};
        const float afMaterialAmbient[3] = {pkMaterial->GetAmbientColor().r, pkMaterial->GetAmbientColor().g,
                                            pkMaterial->GetAmbientColor().b};
        const float afEmissive[3] = {pkMaterial->GetEmittance().r, pkMaterial->GetEmittance().g,
                                     pkMaterial->GetEmittance().b};
        // A sun of 0.8 on a diffuse of 0.5 gives 0.4; the emissive part is added after the ambient
        // product, so it shows even with no ambient light.
        for (int i = 0; i < 3; ++i) {
            afSunTerm[i] = afSun[i] * afDiffuse[i];
            afAmbientTerm[i] = afAmbient[i] * afMaterialAmbient[i] + afEmissive[i];
        }
    } else {
        // Percentages set by the tree kit; the emissive part lights red only.
        const float fAmbient = float(GetIntegerExtraData(kArgs.m_pkGeometry, "SpeedTreeAmbient", 100)) * 0.01f;
        const float fDiffuse = float(GetIntegerExtraData(kArgs.m_pkGeometry, "SpeedTreeDiffuse", 100)) * 0.01f;
        // The default of 10 becomes 0.1.
        const float fEmissive = float(GetIntegerExtraData(kArgs.m_pkGeometry, "SpeedTreeEmissive", 10)) * 0.01f;
        for (int i = 0; i < 3; ++i) {
            afSunTerm[i] = afSun[i] * fDiffuse;
            afAmbientTerm[i] = afAmbient[i] * fAmbient;
        }
        afAmbientTerm[0] += fEmissive;
    }
    WriteVectors(LEAF_AMBIENT, afAmbientTerm, 1);
    WriteVectors(LEAF_SUN, afSunTerm, 1);
    GiveProgramToPasses();
    return iResult;
}

int SpeedTreeShader::SetupTransforms(const NiD3DShaderArgs& kArgs)
{
    // The world-view-projection the constant table reads must be this draw's.
    if (m_pkD3DRenderer && kArgs.m_pkWorld)
        m_pkD3DRenderer->SetModelTransform(*kArgs.m_pkWorld, false);
    NiD3DDefaultShader::SetupTransforms(kArgs);
    return 0;
}

// The program's own device data goes before the base class handles the loss; the pointer is null
// if loading failed.
void SpeedTreeShader::HandleDeviceLost()
{
    if (m_spProgram)
        m_spProgram->DestroyRendererData();
    NiD3DDefaultShader::HandleDeviceLost();
}

void SpeedTreeShader::HandleDeviceReset()
{
    if (m_spProgram)
        m_spProgram->RecreateRendererData();
    NiD3DDefaultShader::HandleDeviceReset();
}
