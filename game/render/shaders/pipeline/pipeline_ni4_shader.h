#pragma once

#include <cstdint>

#include "engine/dx9/shader/ni_d3d_default_shader.h"

class NiGeometry;
class NiTextureSlot;
class NiTexturingProperty;

// The game's fixed-function shader: for every draw it rebuilds its passes
// from the geometry's texturing, alpha and fog properties and the texture
// effects that reach it, packing as many maps as the device allows into a
// pass and blending the rest on in further passes. Multi-pass draws fog their
// additive passes to black and add one pass carrying the fog colour.
//
// Subclasses read per-draw values and add or change stages through the
// hooks; the pass machinery (pooled passes and stages, the six effect lists,
// the multi-pass fog) is the engine default shader's.
class PipelineNi4Shader : public NiD3DDefaultShader {
public:
    static constexpr uint8_t NO_TEXTURE_SET = 0xFF;
    static constexpr uint32_t STAGE_RECORD_SIZE = 8;
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;

    // The texture-coordinate set of each stage of the pass built last
    // (NO_TEXTURE_SET for stages without a map).
    uint8_t GetStageTextureSet(uint32_t uiStage) const
    {
        return uiStage < STAGE_RECORD_SIZE ? m_aucStageSets[uiStage] : NO_TEXTURE_SET;
    }

protected:
    // Stages a subclass keeps free in the first pass.
    virtual uint32_t GetReservedStageCount() const { return 0; }
    // Reads the subclass's per-draw values from the geometry.
    virtual void PrepareForGeometry(NiGeometry*) {}
    // Runs after every pass is built and fogged.
    virtual void AdjustPasses() {}
    // Runs after the standard passes while the last one is still open.
    virtual void AppendPasses() {}
    // Whether an alpha-blended geometry still receives projected shadows.
    virtual bool BlendedReceivesShadows(NiGeometry* pkGeometry, NiTexturingProperty* pkTexturing) const;
    // Whether decals may join the first pass by blending on texture alpha.
    virtual bool JoinsDecals() const { return false; }

    // Opens a pass (nothing while one is open) and clears the stage record.
    void BeginPass(uint32_t uiSrcBlend, uint32_t uiDestBlend, bool bWantsBaseAlpha, bool bTakesDiffuseAlpha);
    // A map stage (or a stage without map) whose set is recorded.
    NiD3DStageState* AddMapStage(NiTextureSlot* pkMap);
    NiD3DRenderPass* GetOpenPass() const;

    int BuildPasses(const NiD3DShaderArgs& kArgs);
    // Places every collected projected shadow in multiplying passes; a
    // clipped shadow opens a pass of its own with its clip stage.
    void PlaceProjectedShadows(NiTextureSlot* pkBase, bool bWantsBaseAlpha, bool bTakesDiffuseAlpha);

private:
    struct PassInputs;
    uint32_t SetOf(const NiTextureSlot* pkMap) const;
    void BuildLightAndBaseGroup(PassInputs& kIn);
    void BuildDecals(PassInputs& kIn);
    void BuildProjectedShadows(PassInputs& kIn);
    void BuildEnvironmentMap(PassInputs& kIn);
    void BuildGlowMap(PassInputs& kIn);
    void BuildFogMaps(PassInputs& kIn);

    uint8_t m_aucStageSets[STAGE_RECORD_SIZE] = {};
};
