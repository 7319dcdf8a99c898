#pragma once

#include <cstdint>

#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "game/render/shaders/pipeline/pipeline_ni4_shader.h"

// Character and creature figures: an optional tint from the geometry's
// shader parameter, sharper textures, and the blending of the figure's
// translucent render mode.
class FigureShader : public PipelineNi4Shader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    bool GetTintOn() const { return m_bTintOn; }
    uint32_t GetTintColour() const { return m_uiTintColour; }
    int32_t GetFigureIndex() const { return m_iFigure; }

protected:
    void PrepareForGeometry(NiGeometry* pkGeometry) override;
    void AdjustPasses() override;
    void AppendPasses() override;

private:
    bool m_bTintOn = false;
    uint32_t m_uiTintColour = 0xFFFFFF;
    int32_t m_iFigure = -1;
};

// Figures drawn by the engine's default passes with only the render mode's
// blending added.
class StealthOnlyFigureShader : public NiD3DDefaultShader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;

private:
    int32_t m_iFigure = -1;
};
