#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_shader.h"
#include "engine/render/texture/ni_texture.h"

class NiD3DConstantTable;

// Geometry laid out in the unit square, drawn with a fixed orthographic view
// either as a texture blended by the vertex colour's blue (normal mode) or as
// a flat shape of the texture factor's colour at a fifth of its size (tint
// mode). The water detail patches draw their blend meshes with it.
class BlenderShader : public NiD3DShader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    BlenderShader();
    ~BlenderShader() override;

    bool SetupGeometry(NiGeometry* pkGeometry) override;
    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupShaderPrograms(const NiD3DShaderArgs& kArgs) override;

    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    void SetTintMode(bool bTint) { m_bTintMode = bTint; }
    void SetTextureOffset(float fX, float fY, float fZ, float fW);
    void SetTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }

    // The fixed view-projection, transposed for the program.
    const float* GetViewProjection() const { return m_afViewProjection; }

private:
    bool m_bEnabled = true;
    bool m_bTintMode = false;
    ObjectRef<NiD3DVertexShader> m_spProgram;
    ObjectRef<NiTexture> m_spTexture;
    float m_afTextureOffset[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_afViewProjection[16] = {};
    float m_afPositionScale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ObjectRef<NiD3DRenderPass> m_spPass;
    ObjectRef<NiD3DStageState> m_spStage;
};
