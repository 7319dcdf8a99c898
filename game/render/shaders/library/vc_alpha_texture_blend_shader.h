#pragma once

#include "game/render/shaders/pipeline/pipeline_ni4_shader.h"

// The effect "VCAlphaTextureBlender" that model files may name: two textures
// (maps 0 and 1) cross-faded by the vertex colours' alpha, a third (map 2,
// doubled, or else map 3) multiplied over them, then projected shadows and a
// multi-pass fog that adds the fog colour in a last pass.
class VCAlphaTextureBlendShader : public PipelineNi4Shader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    VCAlphaTextureBlendShader();

    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;

private:
    // Map stage with its ops and arguments, no texture transform.
    NiD3DStageState* AddStage(NiTextureSlot* pkMap, uint32_t uiColorOp, uint32_t uiColorArg1, uint32_t uiColorArg2,
                              uint32_t uiAlphaOp, uint32_t uiAlphaArg1, uint32_t uiAlphaArg2);
    void BuildTwoPassForm(const NiD3DShaderArgs& kArgs, NiTextureSlot* apkMaps[4]);
    void BuildSinglePassForm(const NiD3DShaderArgs& kArgs, NiTextureSlot* apkMaps[4]);
    void AddFog(const NiD3DShaderArgs& kArgs);
};
