#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_shader.h"
#include "engine/render/texture/ni_texture.h"

class NiDX9VertexLayout;
class NiGeometry;
class NiTextureEffect;
class NiTextureSlot;
class VantorMaterial;

// Figure parts with the game's material: one skinned pass (three bones a
// vertex) whose pixel program, chosen per draw from up to eight variants by
// decal, shadow and pale, tints the texture where a texture channel masks it.
class MaterialShader : public NiD3DShader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    static constexpr uint32_t STAGE_COUNT = 7;
    static constexpr uint32_t FIRST_BONE_REGISTER = 26;
    enum Variant : uint32_t { VARIANT_DECAL = 1, VARIANT_SHADOW = 2, VARIANT_PALE = 4, VARIANT_COUNT = 8 };

    MaterialShader();
    ~MaterialShader() override;

    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupTransforms(const NiD3DShaderArgs& kArgs) override;

    // Partitions the skin for the bone limit (three bones a vertex) and marks
    // the data static or not.
    virtual void PrepareGeometry(NiGeometry* pkGeometry, bool bStatic);
    virtual int32_t GetBoneLimit() const { return m_iBoneLimit; }
    virtual void SetDistanceParameter(float fDistance) { m_fDistanceSquared = fDistance * fDistance; }
    virtual float GetDistanceParameter() const;
    virtual void SetScalarParameter(float fValue) { m_fScalar = fValue; }
    virtual float GetScalarParameter() const { return m_fScalar; }

    NiD3DRenderPass* GetMaterialPass() const { return m_spPass; }
    NiD3DPixelShader* GetVariant(uint32_t uiIndex) const { return m_aspPixel[uiIndex]; }

    // The shared white and grey 4x4 textures (made at the first
    // initialisation of any material shader).
    static NiTexture* GetWhiteTexture();
    static NiTexture* GetGreyTexture();
    // Drops the white and grey textures and the environment map; the
    // renderer's teardown calls it, so none outlives the device.
    static void ReleaseDefaultTextures();

protected:
    // The class's programs; none in the base.
    virtual void CreatePrograms(NiDX9Renderer* pkRenderer) = 0;
    ObjectRef<NiDX9VertexLayout> MakeVertexLayout(NiDX9Renderer* pkRenderer, bool bColour);
    void SetPassStates(const NiD3DShaderArgs& kArgs);
    void SetStageTexture(uint32_t uiStage, NiTexture* pkTexture, uint32_t uiClamp, uint32_t uiFilter);
    void SetStageFromEffect(uint32_t uiStage, NiTexture* pkDefault);
    void SetStageFromMap(uint32_t uiStage, NiTextureSlot* pkMap, NiTexture* pkDefault);
    virtual void SetStages(VantorMaterial* pkMaterial);
    void SetConstants(const NiD3DShaderArgs& kArgs);
    void ChoosePixelProgram(VantorMaterial* pkMaterial);
    virtual void SetPixelConstants(VantorMaterial* pkMaterial);
    // Pixel program, pixel constants and stages for the material.
    virtual void ApplyMaterial(VantorMaterial* pkMaterial);
    void SetCullMode(const NiD3DShaderArgs& kArgs, VantorMaterial* pkMaterial);
    static VantorMaterial* MaterialOf(const NiD3DShaderArgs& kArgs);
    void WritePixelConstants(const float (*afConstants)[4], uint32_t uiCount);

    ObjectRef<NiD3DRenderPass> m_spPass;
    ObjectRef<NiD3DStageState> m_aspStages[STAGE_COUNT];
    ObjectRef<NiD3DVertexShader> m_spVertex;
    ObjectRef<NiD3DPixelShader> m_aspPixel[VARIANT_COUNT];
    ObjectRef<NiD3DPixelShader> m_spShadowPassPixel;
    NiTextureEffect* m_pkShadowEffect = nullptr;
    int32_t m_iBoneLimit = 23;
    float m_fDistanceSquared = 0.0f;
    float m_fScalar = 1.0f;
};

class MaterialBodyShader : public MaterialShader {
public:
    MaterialBodyShader() = default;

protected:
    void CreatePrograms(NiDX9Renderer* pkRenderer) override;
};

// Two materials blended by the vertex colour's green (pixel shader 1.4).
class MaterialBodyBodyShader : public MaterialBodyShader {
protected:
    void CreatePrograms(NiDX9Renderer* pkRenderer) override;
    void ApplyMaterial(VantorMaterial* pkMaterial) override;
    void SetStages(VantorMaterial* pkMaterial) override;
    void SetPixelConstants(VantorMaterial* pkMaterial) override;
};

class MaterialHairBodyShader : public MaterialBodyBodyShader {
public:
    MaterialHairBodyShader();

protected:
    void CreatePrograms(NiDX9Renderer* pkRenderer) override;
};

class MaterialHairShader : public MaterialShader {
public:
    MaterialHairShader();
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;

protected:
    void CreatePrograms(NiDX9Renderer* pkRenderer) override;
    void SetStages(VantorMaterial* pkMaterial) override;
};

// Heads rebuild their pass per draw, with a vertex-colour program for
// translucent heads, and an eye texture.
class MaterialHeadShader : public MaterialShader {
public:
    MaterialHeadShader();
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupShaderPrograms(const NiD3DShaderArgs& kArgs) override;

    NiD3DVertexShader* GetVertexColourProgram() const { return m_spVertexColour; }

protected:
    void CreatePrograms(NiDX9Renderer* pkRenderer) override;
    void SetStages(VantorMaterial* pkMaterial) override;
    void SetPixelConstants(VantorMaterial* pkMaterial) override;

private:
    ObjectRef<NiD3DVertexShader> m_spVertexColour;
    VantorMaterial* m_pkDrawnMaterial = nullptr;
};

// The five shared material shaders (the combining two only with pixel
// shaders 1.4 or better).
enum MaterialKind : int {
    MATERIAL_HAIR = 1,
    MATERIAL_HEAD = 2,
    MATERIAL_BODY_STATIC = 5,
    MATERIAL_HAIR_BODY = 6,
    MATERIAL_BODY = 7,
    MATERIAL_BODY_ONLY = 8,
};
void CreateMaterialShaders();
void ReleaseMaterialShaders();
MaterialShader* GetMaterialShader(const char* pcName);
// False for kinds 3 and 4 and when the chosen shader was not made.
bool ApplyMaterialShader(int iKind, NiGeometry* pkGeometry, VantorMaterial* pkMaterial, uint32_t uiTint1,
                         uint32_t uiTint2, int32_t iLevel);
