#pragma once

#include <cstdint>

#include "game/render/shaders/pipeline/pipeline_ni4_shader.h"

// Geometry whose alpha is set from outside per object: the first stage shows
// texture times vertex colour, its alpha scaled by the alpha word's alpha.
class CDynamicAlphaShader : public PipelineNi4Shader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    CDynamicAlphaShader();
    uint32_t GetAlphaWord() const { return m_uiAlphaWord; }

protected:
    void PrepareForGeometry(NiGeometry* pkGeometry) override;
    void AppendPasses() override;

private:
    uint32_t m_uiAlphaWord = 0xFFFFFFFF;
};

// The sky's skyline band, faded towards the sky's skyline colour.
class CSkylineShader : public PipelineNi4Shader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    CSkylineShader();
    // Kept within 0 to 1.
    void SetFogLevel(float fLevel);
    float GetFogLevel() const { return m_fFogLevel; }

protected:
    void PrepareForGeometry(NiGeometry* pkGeometry) override;
    void AppendPasses() override;

private:
    float m_fFogLevel = 0.1f;
};

// Effect geometry that shows one cell of a texture atlas per coordinate set:
// the shader parameter's bits 0-3 choose the cell of set 2, bits 4-7 that of
// set 0 (two bits column, two bits row).
class WarlockShader : public PipelineNi4Shader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    float GetOffsetU2() const { return m_fU2; }
    float GetOffsetV2() const { return m_fV2; }
    float GetOffsetU0() const { return m_fU0; }
    float GetOffsetV0() const { return m_fV0; }

protected:
    void PrepareForGeometry(NiGeometry* pkGeometry) override;
    void AppendPasses() override;

private:
    float m_fU2 = 0.0f;
    float m_fV2 = 0.0f;
    float m_fU0 = 0.0f;
    float m_fV0 = 0.0f;
};
