#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "game/render/shaders/pipeline/pipeline_ni4_shader.h"
#include "game/render/shaders/terrain/terrain_layer_set.h"

class NiPropertySet;
class TerrainProgramSet;

// Draws a terrain patch from its stacked layers, each weighted per texel by
// a channel of a blend map, in as few passes as the device allows: with 2.0
// pixel programs up to six layers in the first pass, with 1.1 programs three
// and then one per pass, without programs one fixed-function pass per layer.
// The passes are planned once per change of the layers; each draw binds the
// layers' textures, matrices, programs and fog. Projected shadows follow in
// multiplying passes (the shadow placement is the game pipeline's).
class TerrainShader : public PipelineNi4Shader, public TerrainLayerSet {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    explicit TerrainShader(TerrainProgramSet* pkPrograms);
    ~TerrainShader() override;

    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int PreparePipeline(const NiD3DShaderArgs& kArgs) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int FinishPipeline(const NiD3DShaderArgs& kArgs) override;
    void ReleaseLayerTextures() override;

    // Plans the passes for the layer list (only when dirty); false when a
    // pass cannot be made.
    bool PlanTerrainPasses();

    uint32_t GetPreparedPassCount() const { return uint32_t(m_kPrepared.size()); }
    NiD3DRenderPass* GetPreparedPass(uint32_t uiIndex) const
    {
        return uiIndex < m_kPrepared.size() ? m_kPrepared[uiIndex].Get() : nullptr;
    }
    uint32_t GetLastMultiLayerPass() const { return m_uiLastMultiLayerPass; }
    NiPropertySet* GetPropertySet() const { return m_spPropertySet; }

private:
    int32_t Mode() const;
    void BindProgramPasses(uint32_t uiFogColour, bool bFog);
    void BindFixedFunctionPasses(uint32_t uiFogColour, bool bFog);

    ObjectRef<NiPropertySet> m_spPropertySet;
    std::vector<ObjectRef<NiD3DRenderPass>> m_kPrepared;
    uint32_t m_uiSavedTextureFactor = 0;
    TerrainProgramSet* m_pkPrograms = nullptr;
    uint32_t m_uiLastMultiLayerPass = 0;
};
