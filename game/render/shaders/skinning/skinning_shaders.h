#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_shader.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/render/texture/ni_texture.h"

class NiGeometry;
class NiTextureEffect;
class NiTexturingProperty;
class NiTextureSlot;

// Skinned figure meshes drawn on the graphics card in one pass: a vertex
// program skins, lights (sun, ambient, three point lights) and fogs them, a
// pixel program textures them; a second program pair is used under a
// projected shadow and a shared pair draws them into the shadow texture.
class BaseSkinningShader : public NiD3DShader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    static constexpr uint32_t STAGE_COUNT = 7;
    static constexpr uint32_t FIRST_BONE_REGISTER = 27;

    // The texture-coordinate sets of the class's meshes and its programs.
    struct Programs {
        uint32_t uiSets;
        const char* pcVertex;
        const char* pcPixel;
        const char* pcShadowedVertex;
        const char* pcShadowedPixel;
    };

    explicit BaseSkinningShader(const Programs& kPrograms);

    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupTransforms(const NiD3DShaderArgs& kArgs) override;

    // The pair every class draws the shadow texture with.
    void SetShadowPassPrograms(NiD3DVertexShader* pkVertex, NiD3DPixelShader* pkPixel);
    NiD3DRenderPass* GetSkinPass() const { return m_spPass; }
    NiTextureEffect* GetShadowEffect() const { return m_pkShadowEffect; }
    // The vertex-constant block of the draw being set up.
    static const float (*GetConstantBlock())[4];

protected:
    // The class's stages and programs for the draw (not for the shadow texture).
    virtual void SetStagesAndPrograms(NiTexturingProperty* pkTexturing) = 0;
    void SetStageMap(uint32_t uiStage, NiTextureSlot* pkMap);
    void SetStageShadow(uint32_t uiStage);
    void ClearStage(uint32_t uiStage);
    void UsePrograms(NiD3DVertexShader* pkVertex, NiD3DPixelShader* pkPixel);
    void UseNormalOrShadowedPrograms();
    // The cloak maps of a draw (present ones only).
    struct CloakMaps {
        NiTextureSlot* pkBase = nullptr;
        NiTextureSlot* pkDetail = nullptr;
        NiTextureSlot* pkInsignia = nullptr;
    };
    // Stage 0 gets the base; without a detail map the plain cloak programs
    // (and the shadow on stage 1) finish the draw and the answer is false.
    bool PlaceCloakBase(NiTexturingProperty* pkTexturing, CloakMaps& kMaps);
    static ObjectRef<NiD3DPixelShader> MakePixelProgram(const char* pcName);

    Programs m_kNames;
    ObjectRef<NiD3DStageState> m_aspStages[STAGE_COUNT];
    ObjectRef<NiD3DRenderPass> m_spPass;
    ObjectRef<NiD3DVertexShader> m_spVertex;
    ObjectRef<NiD3DPixelShader> m_spPixel;
    ObjectRef<NiD3DVertexShader> m_spShadowedVertex;
    ObjectRef<NiD3DPixelShader> m_spShadowedPixel;
    ObjectRef<NiD3DVertexShader> m_spShadowPassVertex;
    ObjectRef<NiD3DPixelShader> m_spShadowPassPixel;
    NiTextureEffect* m_pkShadowEffect = nullptr;
};

class BodySkinningShader : public BaseSkinningShader {
public:
    BodySkinningShader();

protected:
    void SetStagesAndPrograms(NiTexturingProperty* pkTexturing) override;
};

class FaceSkinningShader : public BaseSkinningShader {
public:
    FaceSkinningShader();

protected:
    void SetStagesAndPrograms(NiTexturingProperty* pkTexturing) override;
};

class CloakSkinningShader : public BaseSkinningShader {
public:
    CloakSkinningShader();
    bool Initialize(NiDX9Renderer* pkRenderer) override;

protected:
    void SetStagesAndPrograms(NiTexturingProperty* pkTexturing) override;

private:
    ObjectRef<NiD3DPixelShader> m_spGuildPixel;
    ObjectRef<NiD3DPixelShader> m_spGuildShadowPixel;
};

// A cloak whose insignia (the dark map) falls back to white.
class CloakSkinningShader2 : public BaseSkinningShader {
public:
    CloakSkinningShader2();
    ~CloakSkinningShader2() override;
    bool Initialize(NiDX9Renderer* pkRenderer) override;

protected:
    void SetStagesAndPrograms(NiTexturingProperty* pkTexturing) override;

private:
    ObjectRef<NiTexture> m_spWhite;
    std::unique_ptr<NiTextureSlot> m_pkWhiteSlot;
};

// The four skinning shaders, the shadow-texture programs and the bone limit
// of the device; made once by the renderer start-up.
class SkinningShaderSet : public NiObject {
public:
    // (maximum vertex constants - 27) / 3, at most 75; 23 with adapter quirk 6.
    static int32_t ComputeBoneLimit(uint32_t uiMaxVertexConstants);

    explicit SkinningShaderSet(NiDX9Renderer* pkRenderer);
    ~SkinningShaderSet() override;

    BodySkinningShader* GetBody() const { return m_spBody; }
    FaceSkinningShader* GetFace() const { return m_spFace; }
    CloakSkinningShader* GetCloak() const { return m_spCloak; }
    CloakSkinningShader2* GetCloak2() const { return m_spCloak2; }
    int32_t GetBoneLimit() const { return m_iBoneLimit; }

private:
    ObjectRef<BodySkinningShader> m_spBody;
    ObjectRef<FaceSkinningShader> m_spFace;
    ObjectRef<CloakSkinningShader> m_spCloak;
    ObjectRef<CloakSkinningShader2> m_spCloak2;
    ObjectRef<NiD3DPixelShader> m_spShadowPassPixel;
    ObjectRef<NiD3DVertexShader> m_spShadowPassVertex;
    int32_t m_iBoneLimit = 23;
};

// Puts the shader for the geometry's coordinate sets on it (cloak 2 for
// three or more when the cloak flag is set, cloak, face for two, body for
// fewer) and partitions its skin for the set's bone limit; a body mesh under
// a node named "lbody..." of a figure of skin mode above 0 is also blended
// without depth writes.
void ApplySkinningShader(SkinningShaderSet* pkSet, NiGeometry* pkGeometry, int iSkinMode, bool bCloak);
