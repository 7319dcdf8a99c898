/*
 * Draws skinned figure parts with vertex and pixel programs picked by material, shadow and pass
 * kind. Shaders are created once and shared; Initialize loads default textures and programs, and
 * ApplyMaterialShader prepares a geometry and attaches the fitting shader. For each draw,
 * UpdatePipeline fills states, light constants, program and textures, then SetupTransforms adds
 * the bones and uploads the vertex constants. The constant block and the default textures are
 * shared by all the shaders, so one draw's constants must be uploaded before the next draw's are
 * written.
 */
#include "game/render/shaders/material/material_shaders.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/skins/skin_partitions.h"
#include "game/render/setup/render_adapter.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/scene/view_values.h"
#include "game/render/setup/light_constants.h"
#include "game/render/setup/render_pass_kind.h"
#include "game/render/setup/render_setup.h"
#include "game/render/shaders/material/vantor_material.h"
#include "game/render/shaders/programs/program_files.h"
#include "game/render/shaders/skinning/skin_lighting.h"
#include "game/render/shaders/skinning/skin_transforms.h"

namespace {

constexpr uint32_t MAX_BONES = 23;
// Each bone takes three registers, so 23 bones add 69 rows after the first bone register.
constexpr uint32_t BLOCK_REGISTERS = MaterialShader::FIRST_BONE_REGISTER + 3 * MAX_BONES;
// Row n is vertex constant n, because SetupTransforms uploads the block from register 0. All
// material shaders write into this one block.
float gafBlock[BLOCK_REGISTERS][4];

// Rows of gafBlock and at the same time constant numbers in the vertex programs; changing one
// requires the programs to change with it.
enum Register : uint32_t {
    C_SHADOW_PROJECTION = 8,
    C_FOG = 11,
    C_SUN_DIRECTION = 12,
    C_SUN_COLOUR = 13,
    C_AMBIENT = 14,
    C_POINT_LIGHTS = 15,
    C_CAMERA = 24,
};
constexpr SkinLightRegisters MATERIAL_LIGHTS{C_SHADOW_PROJECTION, C_SUN_DIRECTION, C_SUN_COLOUR, C_AMBIENT,
                                             C_POINT_LIGHTS};
constexpr int QUIRK_FEW_BONES = 6;
constexpr uint32_t SAMPLER_SLOT_MIP_LOD_BIAS = 7;
constexpr int BONES_PER_VERTEX = 3;
constexpr uint32_t DEFAULT_CLAMP = 0;
constexpr uint32_t DEFAULT_FILTER = 2;
constexpr float HEAD_DISTANCE = 400.0f;

ObjectRef<NiTexture> gspWhite;
ObjectRef<NiTexture> gspGrey;

// Fills a 4 by 4 RGBA image, 16 pixels of four bytes, with one grey level and one alpha, and makes
// a texture from it.
ObjectRef<NiTexture> SolidTexture(uint8_t ucGrey, uint8_t ucAlpha)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(4, 4, NiPixelLayout::RGBA32);
    for (uint32_t i = 0; i < 16; ++i) {
        uint8_t* pucPixel = spPixels->GetPixels() + 4 * i;
        pucPixel[0] = pucPixel[1] = pucPixel[2] = ucGrey;
        pucPixel[3] = ucAlpha;
    }
    return NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{});
}

// The selector of a mask channel: which texture channel weighs the tint.
void MaskSelector(int32_t iChannel, float* pfOut)
{
    pfOut[0] = iChannel == 0 ? 0.125f : 0.0f;
    pfOut[1] = iChannel == 1 ? 0.125f : 0.0f;
    pfOut[2] = iChannel == 2 ? 0.125f : 0.0f;
    pfOut[3] = iChannel == 3 ? 1.0f : 0.0f;
}

// Splits 0xRRGGBB into floats and ignores the top byte; alpha comes from the caller. With scale 1,
// 0xFF8000 becomes (1.0, 0.502, 0.0), and scale 2 doubles the range to 0 to 2.
void Colour(uint32_t uiColour, float fScale, float fAlpha, float* pfOut)
{
    pfOut[0] = float((uiColour >> 16) & 0xFF) * fScale / 255.0f;
    pfOut[1] = float((uiColour >> 8) & 0xFF) * fScale / 255.0f;
    pfOut[2] = float(uiColour & 0xFF) * fScale / 255.0f;
    pfOut[3] = fAlpha;
}

// True when the draw blends or alpha-tests. SetCullMode and the head shader use it to choose
// culling and vertex program.
bool AlphaActive(const NiD3DShaderArgs& kArgs)
{
    const auto* pkAlpha = kArgs.m_pkProperties
                              ? static_cast<const NiAlphaProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::ALPHA))
                              : nullptr;
    return pkAlpha && (pkAlpha->GetAlphaBlending() || pkAlpha->GetAlphaTesting());
}

// Indexed by Slot. SHADER_NAMES follows the same order, so a new slot must be added at the same
// place in both.
ObjectRef<MaterialShader> gaspShaders[5];
const char* const SHADER_NAMES[5] = {"MaterialBody", "MaterialHair", "MaterialHead", "MaterialBodyBody",
                                     "MaterialHairBody"};
enum Slot { SLOT_BODY, SLOT_HAIR, SLOT_HEAD, SLOT_BODY_BODY, SLOT_HAIR_BODY };

}  // namespace

// ---- MaterialShader -------------------------------------------------------------

const NiClassInfo MaterialShader::ms_kClassInfo{"MaterialShader", &NiD3DShader::ms_kClassInfo};

const NiClassInfo* MaterialShader::GetClassInfo() const { return &ms_kClassInfo; }

// Builds one pass that later draws refill. The stages are also held in m_aspStages, because the
// head shader puts them into fresh passes.
MaterialShader::MaterialShader()
{
    SetUsesNiRenderState(true);
    m_spPass = NiD3DRenderPass::Create();
    for (uint32_t i = 0; i < STAGE_COUNT; ++i) {
        m_aspStages[i] = NiD3DStageState::Create();
        // Sampler states are integers, so the float's bit pattern is passed: -0.5 is 0xBF000000.
        m_aspStages[i]->SetSamplerState(SAMPLER_SLOT_MIP_LOD_BIAS, std::bit_cast<uint32_t>(-0.5f));
        m_spPass->SetStage(i, m_aspStages[i]);
    }
    AddPass(m_spPass);
}

MaterialShader::~MaterialShader() = default;

NiTexture* MaterialShader::GetWhiteTexture() { return gspWhite; }
NiTexture* MaterialShader::GetGreyTexture() { return gspGrey; }

// Acts on textures common to all material shaders, not on this object's own, so call it only when
// none of them will draw again.
void MaterialShader::ReleaseDefaultTextures()
{
    gspWhite = nullptr;
    gspGrey = nullptr;
    SetEnvironmentTexture(nullptr);
}

// Only the square is stored: 160000 gives back 400.
float MaterialShader::GetDistanceParameter() const { return std::sqrt(m_fDistanceSquared); }

bool MaterialShader::Initialize(NiDX9Renderer* pkRenderer)
{
    // A repeated call for the same renderer does nothing; another renderer runs the whole set-up
    // again.
    if (m_bInitialized && pkRenderer == m_pkD3DRenderer)
        return true;
    if (!NiD3DShader::Initialize(pkRenderer))
        return false;
    const D3DCAPS9* pkCaps = pkRenderer->GetDeviceCaps();
    // Three constants per bone: 40 constants left above the first bone register would hold 13
    // bones. Without device caps the limit is 0.
    const int32_t iLimit = pkCaps ? (int32_t(pkCaps->MaxVertexShaderConst) - int32_t(FIRST_BONE_REGISTER)) / 3 : 0;
    m_iBoneLimit = RenderTestAdapterQuirk(QUIRK_FEW_BONES) ? int32_t(MAX_BONES) : std::clamp(iLimit, 0, int32_t(MAX_BONES));
    // White and grey are made as a pair, so testing one is enough.
    if (!gspWhite) {
        gspWhite = SolidTexture(0xFF, 0xFF);
        gspGrey = SolidTexture(0x80, 0x00);
    }
    if (!gspEnvironmentTexture)
        SetEnvironmentTexture(NiSourceTexture::CreateFromFile("spheremap.tga", NiSourceTexture::GetDefaultPrefs()));
    m_spShadowPassPixel = LoadPixelProgram("ps_ShadowPass");
    // Comes after the base class has taken the renderer, since each shader's CreatePrograms needs
    // it to build a vertex layout.
    CreatePrograms(pkRenderer);
    return true;
}

void MaterialShader::PrepareGeometry(NiGeometry* pkGeometry, bool bStatic)
{
    if (!pkGeometry || !pkGeometry->GetSkinInstance())
        return;
    // Splits the skin so that no partition uses more bones than the constants hold and no vertex
    // more than three weights, matching the three-float weight entry of the vertex layout.
    // Unskinned geometry was turned away above.
    RepartitionSkin(pkGeometry, GetBoneLimit(), BONES_PER_VERTEX);
    if (NiGeometryData* pkData = pkGeometry->GetModelData())
        pkData->SetConsistency(bStatic ? NiGeometryData::STATIC : NiGeometryData::MUTABLE);
}

// Describes a single vertex stream in the order the programs read it, with the colour entry last
// and optional. The layout is stored in the shader and also returned, because its declaration is
// needed to load the vertex program; on null the callers go without that program.
ObjectRef<NiDX9VertexLayout> MaterialShader::MakeVertexLayout(NiDX9Renderer* pkRenderer, bool bColour)
{
    ObjectRef<NiDX9VertexLayout> spLayout = NiDX9VertexLayout::Create(pkRenderer, bColour ? 6 : 5, 1);
    if (!spLayout)
        return nullptr;
    // The chain stops at the first entry that fails, and a partly filled layout is never stored.
    bool bMade = spLayout->SetParameterEntry(0, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0) &&
                 spLayout->SetParameterEntry(1, 0, SOURCE_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0) &&
                 spLayout->SetParameterEntry(2, 0, SOURCE_BLENDINDICES, D3DDECLTYPE_D3DCOLOR, 0) &&
                 spLayout->SetParameterEntry(3, 0, SOURCE_BLENDWEIGHT, D3DDECLTYPE_FLOAT3, 0) &&
                 spLayout->SetParameterEntry(4, 0, SOURCE_NORMAL, D3DDECLTYPE_FLOAT3, 0);
    if (bColour)
        bMade = bMade && spLayout->SetParameterEntry(5, 0, SOURCE_COLOR, D3DDECLTYPE_D3DCOLOR, 0);
    if (!bMade)
        return nullptr;
    SetVertexLayout(spLayout);
    return spLayout;
}

void MaterialShader::SetPassStates(const NiD3DShaderArgs& kArgs)
{
    const auto* pkDepth = kArgs.m_pkProperties ? static_cast<const NiZBufferProperty*>(
                                                      kArgs.m_pkProperties->GetProperty(NiProperty::ZBUFFER))
                                                : nullptr;
    if (pkDepth) {
        // An always-passing comparison stands for "no test", rather than switching the depth
        // buffer off, so depth can still be written.
        m_spPass->SetRenderState(D3DRS_ZFUNC, pkDepth->GetZBufferTest() ? D3DCMP_LESSEQUAL : D3DCMP_ALWAYS, false);
        m_spPass->SetRenderState(D3DRS_ZWRITEENABLE, pkDepth->GetZBufferWrite() ? 1 : 0, false);
    }
    m_spPass->SetRenderState(D3DRS_FOGENABLE, Rendering().passKind == RENDER_PASS_WORLD ? 1 : 0, false);
}

void MaterialShader::SetStageTexture(uint32_t uiStage, NiTexture* pkTexture, uint32_t uiClamp, uint32_t uiFilter)
{
    NiD3DStageState* pkStage = m_spPass->GetStage(uiStage);
    if (!pkStage)
        return;
    pkStage->SetTexture(pkTexture);
    pkStage->SetClampMode(uiClamp);
    pkStage->SetFilterMode(uiFilter);
}

// Reads the shadow effect that SetConstants found, so it must run after it in the same draw;
// otherwise the stage shows the previous draw's shadow.
void MaterialShader::SetStageFromEffect(uint32_t uiStage, NiTexture* pkDefault)
{
    if (m_pkShadowEffect)
        SetStageTexture(uiStage, m_pkShadowEffect->GetEffectTexture(), m_pkShadowEffect->GetTextureClamp(),
                        m_pkShadowEffect->GetTextureFilter());
    else
        SetStageTexture(uiStage, pkDefault, DEFAULT_CLAMP, DEFAULT_FILTER);
}

void MaterialShader::SetStageFromMap(uint32_t uiStage, NiTextureSlot* pkMap, NiTexture* pkDefault)
{
    if (pkMap && pkMap->GetTexture())
        SetStageTexture(uiStage, pkMap->GetTexture(), pkMap->m_eClamp, pkMap->m_eFilter);
    else
        SetStageTexture(uiStage, pkDefault, DEFAULT_CLAMP, DEFAULT_FILTER);
}

void MaterialShader::SetStages(VantorMaterial* pkMaterial)
{
    SetStageFromMap(0, pkMaterial ? pkMaterial->GetBaseMap() : nullptr, gspGrey);
    SetStageFromEffect(1, gspWhite);
}

// Fills the fog, camera and light rows of the shared block and records the shadow effect. Nothing
// is uploaded here; SetupTransforms does that once the bones are in.
void MaterialShader::SetConstants(const NiD3DShaderArgs& kArgs)
{
    GetLightConstant4(LIGHT_FOG_VALUES, gafBlock[C_FOG]);
    if (m_pkD3DRenderer) {
        // The translation row of the inverse view matrix is the camera's position in the world.
        const D3DMATRIX& kCamera = m_pkD3DRenderer->GetInverseViewMatrix();
        gafBlock[C_CAMERA][0] = kCamera._41;
        gafBlock[C_CAMERA][1] = kCamera._42;
        gafBlock[C_CAMERA][2] = kCamera._43;
        gafBlock[C_CAMERA][3] = 1.0f;
    }
    // Cleared before the early exit, so that a draw without lights does not pick a shadow program
    // because of the object before it.
    m_pkShadowEffect = nullptr;
    if (Rendering().passKind == RENDER_PASS_SHADOW || !kArgs.m_pkEffects)
        return;
    // The position handed to the light code comes from the draw's world transform, then from the
    // geometry's own, and is the origin if both are missing.
    const NiVec3 kMeshPosition =
        kArgs.m_pkWorld ? kArgs.m_pkWorld->m_kTranslate
                        : (kArgs.m_pkGeometry ? kArgs.m_pkGeometry->GetWorldTransform().m_kTranslate : NiVec3());
    m_pkShadowEffect = WriteSkinLights(kArgs.m_pkEffects, kMeshPosition, Rendering().passKind, MATERIAL_LIGHTS, gafBlock);
}

void MaterialShader::ChoosePixelProgram(VantorMaterial* pkMaterial)
{
    const bool bDecal = pkMaterial && pkMaterial->GetDecalMap(0) && pkMaterial->GetDecalMap(0)->GetTexture();
    const bool bShadow = m_pkShadowEffect != nullptr;
    const bool bPale = pkMaterial && pkMaterial->GetPale() != 0;
    // Tries the exact variant first, then drops wishes in a fixed order: the innermost loop flips
    // decal first, then shadow, then pale. On the body shader, which has no decal programs, a
    // shadowed decal draw misses SHADOW | DECAL and takes SHADOW. A null program is set only when
    // no variant was loaded.
    for (bool bP : {bPale, !bPale})
        for (bool bS : {bShadow, !bShadow})
            for (bool bD : {bDecal, !bDecal}) {
                const uint32_t uiIndex = (bD ? uint32_t(VARIANT_DECAL) : 0u) + (bS ? uint32_t(VARIANT_SHADOW) : 0u) +
                                         (bP ? uint32_t(VARIANT_PALE) : 0u);
                if (m_aspPixel[uiIndex]) {
                    m_spPass->SetPixelShader(m_aspPixel[uiIndex]);
                    return;
                }
            }
    m_spPass->SetPixelShader(nullptr);
}

// Row i of the array becomes pixel constant i, always starting at register 0, so the row order is
// fixed by the pixel programs.
void MaterialShader::WritePixelConstants(const float (*afConstants)[4], uint32_t uiCount)
{
    if (m_pkRenderState)
        m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::PIXEL_FLOAT, 0, afConstants,
                                                         uiCount);
}

// Row 0 is the first tint, row 1 the mask selector, and the last component of row 2 says whether
// texture alpha counts. A draw without material uses white and channel 1.
void MaterialShader::SetPixelConstants(VantorMaterial* pkMaterial)
{
    float afConstants[3][4] = {};
    uint32_t uiTint1 = 0xFFFFFF, uiTint2 = 0xFFFFFF;
    if (pkMaterial)
        pkMaterial->GetTintColours(uiTint1, uiTint2);
    Colour(uiTint1, 1.0f, 0.0f, afConstants[0]);
    MaskSelector(pkMaterial ? pkMaterial->GetMaskChannel(0) : 1, afConstants[1]);
    afConstants[2][3] = pkMaterial && pkMaterial->GetUseTextureAlpha() ? 1.0f : 0.0f;
    WritePixelConstants(afConstants, 3);
}

void MaterialShader::SetCullMode(const NiD3DShaderArgs& kArgs, VantorMaterial* pkMaterial)
{
    // Blended or alpha-tested draws keep back-face culling even if the material is marked
    // two-sided.
    const bool bTwoSided = !AlphaActive(kArgs) && pkMaterial && pkMaterial->GetTwoSided();
    m_spPass->SetRenderState(D3DRS_CULLMODE, bTwoSided ? D3DCULL_NONE : D3DCULL_CW, true);
}

// The material sits in the texturing property's place. A plain texturing property fails the cast
// and gives null, which the later steps accept by using their defaults.
VantorMaterial* MaterialShader::MaterialOf(const NiD3DShaderArgs& kArgs)
{
    NiProperty* pkTexturing =
        kArgs.m_pkProperties ? kArgs.m_pkProperties->GetProperty(NiProperty::TEXTURING) : nullptr;
    return NiDynamicCast<VantorMaterial>(pkTexturing);
}

int MaterialShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // SetConstants has to precede ApplyMaterial: the shadow effect it finds decides both the pixel
    // program and the texture of stage 1.
    SetPassStates(kArgs);
    SetConstants(kArgs);
    m_spPass->SetVertexShader(m_spVertex);
    // The shadow pass uses one pixel program for all materials, so it leaves before any material
    // is read.
    if (Rendering().passKind == RENDER_PASS_SHADOW) {
        m_spPass->SetPixelShader(m_spShadowPassPixel);
        return 0;
    }
    VantorMaterial* pkMaterial = MaterialOf(kArgs);
    ApplyMaterial(pkMaterial);
    SetCullMode(kArgs, pkMaterial);
    return 0;
}

void MaterialShader::ApplyMaterial(VantorMaterial* pkMaterial)
{
    ChoosePixelProgram(pkMaterial);
    SetPixelConstants(pkMaterial);
    SetStages(pkMaterial);
}

int MaterialShader::SetupTransforms(const NiD3DShaderArgs& kArgs)
{
    // The constants stay valid for the later passes of the same draw, so only the first pass
    // uploads them.
    if (m_uiCurrentPass != 0 || !m_pkD3DRenderer || !m_pkRenderState)
        return 0;
    // Bones go in behind the light rows, then everything is written in one go. Only rows in use
    // are sent: ten bones upload 30 rows beyond FIRST_BONE_REGISTER.
    const uint32_t uiBones = WriteSkinTransforms(kArgs, m_pkD3DRenderer, gafBlock, FIRST_BONE_REGISTER, MAX_BONES);
    m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, 0, gafBlock,
                                                     FIRST_BONE_REGISTER + 3 * uiBones);
    return 0;
}

// ---- Body ---------------------------------------------------------------------------

void MaterialBodyShader::CreatePrograms(NiDX9Renderer* pkRenderer)
{
    // No decal variants are loaded here; ChoosePixelProgram falls back to the same variant without
    // decal.
    ObjectRef<NiDX9VertexLayout> spLayout = MakeVertexLayout(pkRenderer, false);
    m_spVertex = spLayout ? LoadVertexProgram("vs_MaterialEnvShader1x", spLayout->GetD3DDeclaration()) : nullptr;
    m_aspPixel[0] = LoadPixelProgram("ps_MaterialShader1x");
    m_aspPixel[VARIANT_SHADOW] = LoadPixelProgram("ps_MaterialShadowShader1x");
    m_aspPixel[VARIANT_PALE] = LoadPixelProgram("ps_MaterialPaleShader1x");
    m_aspPixel[VARIANT_SHADOW | VARIANT_PALE] = LoadPixelProgram("ps_MaterialShadowPaleShader1x");
}

// ---- Body-body and hair-body -------------------------------------------------------

void MaterialBodyBodyShader::CreatePrograms(NiDX9Renderer* pkRenderer)
{
    ObjectRef<NiDX9VertexLayout> spLayout = MakeVertexLayout(pkRenderer, true);
    m_spVertex =
        spLayout ? LoadVertexProgram("vs11_MaterialCombiningSimpleShader", spLayout->GetD3DDeclaration()) : nullptr;
    // The single program fills the shadow slot, yet it serves unshadowed draws too: the search in
    // ChoosePixelProgram ends there, and stage 2 then holds the white default.
    m_aspPixel[VARIANT_SHADOW] = LoadPixelProgram("ps_MaterialBodyBodySimple");
}

// The combining programs read the stages' constants before the choice.
void MaterialBodyBodyShader::ApplyMaterial(VantorMaterial* pkMaterial)
{
    SetPixelConstants(pkMaterial);
    SetStages(pkMaterial);
    ChoosePixelProgram(pkMaterial);
}

// The second texture is taken from the material's glow slot. That moves the shadow to stage 2 and
// the decal to stage 3, unlike in the base class.
void MaterialBodyBodyShader::SetStages(VantorMaterial* pkMaterial)
{
    SetStageFromMap(0, pkMaterial ? pkMaterial->GetBaseMap() : nullptr, GetGreyTexture());
    SetStageFromMap(1, pkMaterial ? pkMaterial->GetMap(NiTexturingProperty::GLOW_INDEX) : nullptr, GetGreyTexture());
    SetStageFromEffect(2, GetWhiteTexture());
    SetStageFromMap(3, pkMaterial ? pkMaterial->GetDecalMap(0) : nullptr, GetGreyTexture());
}

// Two tints in rows 0 and 1, their mask selectors in rows 2 and 3, and the texture alpha flag at
// the end of row 4. This differs from the base layout, so the two sets of programs cannot be
// exchanged.
void MaterialBodyBodyShader::SetPixelConstants(VantorMaterial* pkMaterial)
{
    float afConstants[5][4] = {};
    uint32_t uiTint1 = 0xFFFFFF, uiTint2 = 0xFFFFFF;
    if (pkMaterial)
        pkMaterial->GetTintColours(uiTint1, uiTint2);
    Colour(uiTint1, 1.0f, 0.0f, afConstants[0]);
    Colour(uiTint2, 1.0f, 0.0f, afConstants[1]);
    MaskSelector(pkMaterial ? pkMaterial->GetMaskChannel(0) : 1, afConstants[2]);
    MaskSelector(pkMaterial ? pkMaterial->GetMaskChannel(1) : 1, afConstants[3]);
    afConstants[4][3] = pkMaterial && pkMaterial->GetUseTextureAlpha() ? 1.0f : 0.0f;
    WritePixelConstants(afConstants, 5);
}

MaterialHairBodyShader::MaterialHairBodyShader()
{
    // Only texels with alpha above 128 are drawn: 129 passes, 128 does not.
    m_spPass->SetRenderState(D3DRS_ALPHATESTENABLE, 1, false);
    m_spPass->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER, true);
    m_spPass->SetRenderState(D3DRS_ALPHAREF, 128, true);
}

void MaterialHairBodyShader::CreatePrograms(NiDX9Renderer* pkRenderer)
{
    // Runs first because it supplies the layout and vertex program and puts the body program in
    // the shadow slot, which the next line replaces.
    MaterialBodyBodyShader::CreatePrograms(pkRenderer);
    m_aspPixel[VARIANT_SHADOW] = LoadPixelProgram("ps_MaterialHairBodySimple");
    m_aspPixel[VARIANT_SHADOW | VARIANT_DECAL] = LoadPixelProgram("ps_MaterialHairBodyDecal");
}

// ---- Hair ---------------------------------------------------------------------------

MaterialHairShader::MaterialHairShader()
{
    // The same cut-out as the hair-body shader: alpha must exceed 128 for a pixel to be drawn.
    m_spPass->SetRenderState(D3DRS_ALPHATESTENABLE, 1, false);
    m_spPass->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER, true);
    m_spPass->SetRenderState(D3DRS_ALPHAREF, 128, true);
}

void MaterialHairShader::CreatePrograms(NiDX9Renderer* pkRenderer)
{
    ObjectRef<NiDX9VertexLayout> spLayout = MakeVertexLayout(pkRenderer, false);
    m_spVertex = spLayout ? LoadVertexProgram("vs_HairShader1x", spLayout->GetD3DDeclaration()) : nullptr;
    m_aspPixel[0] = LoadPixelProgram("ps_HairMaterialShader1x");
    m_aspPixel[VARIANT_DECAL] = LoadPixelProgram("ps_HairMaterialDecalShader1x");
    m_aspPixel[VARIANT_SHADOW] = LoadPixelProgram("ps_HairMaterialShadowShader1x");
    m_aspPixel[VARIANT_SHADOW | VARIANT_DECAL] = LoadPixelProgram("ps_HairMaterialDecalShadowShader1x");
}

int MaterialHairShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // Set before the base class runs, because SetPixelConstants reads the flag there. It is stored
    // in the material and stays on after the draw.
    if (VantorMaterial* pkMaterial = MaterialOf(kArgs))
        pkMaterial->SetUseTextureAlpha(true);
    return MaterialShader::UpdatePipeline(kArgs);
}

void MaterialHairShader::SetStages(VantorMaterial* pkMaterial)
{
    // Keeps the base class's stages 0 and 1 and adds the decal as the third.
    MaterialShader::SetStages(pkMaterial);
    SetStageFromMap(2, pkMaterial ? pkMaterial->GetDecalMap(0) : nullptr, GetGreyTexture());
}

// ---- Head ---------------------------------------------------------------------------

MaterialHeadShader::MaterialHeadShader() { SetDistanceParameter(HEAD_DISTANCE); }

void MaterialHeadShader::CreatePrograms(NiDX9Renderer* pkRenderer)
{
    ObjectRef<NiDX9VertexLayout> spLayout = MakeVertexLayout(pkRenderer, true);
    IDirect3DVertexDeclaration9* pkDeclaration = spLayout ? spLayout->GetD3DDeclaration() : nullptr;
    // Both vertex programs use the one layout with vertex colours, so UpdatePipeline can switch
    // between them without changing the geometry's vertex format.
    m_spVertex = spLayout ? LoadVertexProgram("vs_MaterialShader1x", pkDeclaration) : nullptr;
    m_spVertexColour = spLayout ? LoadVertexProgram("vs_MaterialVertexColorShader1x", pkDeclaration) : nullptr;
    for (uint32_t i = 0; i < VARIANT_COUNT; ++i) {
        // The name parts follow a fixed order: SHADOW | DECAL gives
        // "ps_HeadMaterialDecalShadowShader1x", and index 0 gives "ps_HeadMaterialShader1x".
        const std::string kName = std::string("ps_HeadMaterial") + ((i & VARIANT_DECAL) ? "Decal" : "") +
                                  ((i & VARIANT_SHADOW) ? "Shadow" : "") + ((i & VARIANT_PALE) ? "Pale" : "") +
                                  "Shader1x";
        m_aspPixel[i] = LoadPixelProgram(kName.c_str());
    }
}

int MaterialHeadShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // Happens before the check, so a draw refused with -1 leaves no pass behind.
    RemoveAllPasses();
    if (!kArgs.m_pkGeometry && (!kArgs.m_pkBufferData || !kArgs.m_pkProperties))
        return -1;
    // The pass is rebuilt per draw: one stage into the shadow texture, seven otherwise.
    const uint32_t uiStages = Rendering().passKind == RENDER_PASS_SHADOW ? 1 : STAGE_COUNT;
    // The pass is new, but the stages are the ones made in the constructor, so their
    // level-of-detail bias carries over.
    m_spPass = NiD3DRenderPass::Create();
    for (uint32_t i = 0; i < uiStages; ++i)
        m_spPass->SetStage(i, m_aspStages[i]);
    AddPass(m_spPass);
    SetPassStates(kArgs);
    SetConstants(kArgs);
    // Remembered because the pixel constants are written later, per pass, in SetupShaderPrograms.
    // It is valid only for the current draw.
    m_pkDrawnMaterial = MaterialOf(kArgs);
    if (Rendering().passKind == RENDER_PASS_SHADOW) {
        m_spPass->SetVertexShader(m_spVertex);
        m_spPass->SetPixelShader(m_spShadowPassPixel);
        return 0;
    }
    ChoosePixelProgram(m_pkDrawnMaterial);
    // Vertex colours are read only when the draw blends or alpha-tests.
    m_spPass->SetVertexShader(AlphaActive(kArgs) ? m_spVertexColour : m_spVertex);
    m_spPass->SetRenderState(D3DRS_ALPHATESTENABLE, 0, false);
    SetCullMode(kArgs, m_pkDrawnMaterial);
    SetStages(m_pkDrawnMaterial);
    return 0;
}

int MaterialHeadShader::SetupShaderPrograms(const NiD3DShaderArgs& kArgs)
{
    if (m_pkDrawnMaterial) {
        // The first pass ignores texture alpha and later ones use it. The flag must change before
        // the constants are written, since they are built from it.
        m_pkDrawnMaterial->SetUseTextureAlpha(m_uiCurrentPass != 0);
        SetPixelConstants(m_pkDrawnMaterial);
    }
    return MaterialShader::SetupShaderPrograms(kArgs);
}

// The decal falls back to white here, where the other shaders use grey. Stage 3 takes the
// material's dark map.
void MaterialHeadShader::SetStages(VantorMaterial* pkMaterial)
{
    SetStageFromMap(0, pkMaterial ? pkMaterial->GetBaseMap() : nullptr, GetGreyTexture());
    SetStageFromEffect(1, GetWhiteTexture());
    SetStageFromMap(2, pkMaterial ? pkMaterial->GetDecalMap(0) : nullptr, GetWhiteTexture());
    SetStageFromMap(3, pkMaterial ? pkMaterial->GetMap(NiTexturingProperty::DARK_INDEX) : nullptr,
                    GetWhiteTexture());
}

void MaterialHeadShader::SetPixelConstants(VantorMaterial* pkMaterial)
{
    float afConstants[3][4] = {};
    uint32_t uiTint1 = 0xFFFFFF, uiTint2 = 0xFFFFFF;
    if (pkMaterial)
        pkMaterial->GetTintColours(uiTint1, uiTint2);
    Colour(uiTint1, 1.0f, 1.0f, afConstants[0]);
    // The second tint is doubled, so a channel of 0x80 comes out near 1.0 and higher values go
    // above it, up to 2.0.
    Colour(uiTint2, 2.0f, 1.0f, afConstants[1]);
    afConstants[2][3] = pkMaterial && pkMaterial->GetUseTextureAlpha() ? 1.0f : 0.0f;
    WritePixelConstants(afConstants, 3);
}

// ---- The shared shaders ----------------------------------------------------------

void CreateMaterialShaders()
{
    // The body slot stands for the whole set, as it is filled whenever the others are.
    if (gaspShaders[SLOT_BODY])
        return;
    gaspShaders[SLOT_BODY] = new MaterialBodyShader;
    gaspShaders[SLOT_HAIR] = new MaterialHairShader;
    gaspShaders[SLOT_HEAD] = new MaterialHeadShader;
    const AdapterShaderVersions& kAdapter = RenderAdapterShaderVersions();
    // The combining shaders need pixel shader 1.4 or higher: 1.4 and 2.0 pass, 1.3 does not. Below
    // that their slots stay null.
    if (kAdapter.pixelMajor > 1 || (kAdapter.pixelMajor == 1 && kAdapter.pixelMinor > 3)) {
        gaspShaders[SLOT_BODY_BODY] = new MaterialBodyBodyShader;
        gaspShaders[SLOT_HAIR_BODY] = new MaterialHairBodyShader;
    }
    for (uint32_t i = 0; i < 5; ++i)
        if (gaspShaders[i])
            gaspShaders[i]->SetName(SHADER_NAMES[i]);
}

void ReleaseMaterialShaders()
{
    for (ObjectRef<MaterialShader>& spShader : gaspShaders)
        spShader = nullptr;
}

// Null for a null or unknown name, and for a shader the adapter did not allow.
MaterialShader* GetMaterialShader(const char* pcName)
{
    for (uint32_t i = 0; i < 5; ++i)
        if (pcName && gaspShaders[i] && std::strcmp(SHADER_NAMES[i], pcName) == 0)
            return gaspShaders[i];
    return nullptr;
}

// Picks a shared shader by kind and by whether the vertices have colours, then readies the
// geometry for it. Each failure returns before the geometry or the material is touched.
bool ApplyMaterialShader(int iKind, NiGeometry* pkGeometry, VantorMaterial* pkMaterial, uint32_t uiTint1,
                         uint32_t uiTint2, int32_t iLevel)
{
    if (!pkGeometry)
        return false;
    const NiGeometryData* pkData = pkGeometry->GetModelData();
    const bool bColours = pkData && pkData->GetColors();
    Slot eSlot = SLOT_BODY;
    bool bStatic = false;
    switch (iKind) {
    case MATERIAL_HAIR:
        eSlot = SLOT_HAIR;
        break;
    case MATERIAL_HEAD:
        eSlot = SLOT_HEAD;
        break;
    case 3:
    case 4:
        return false;
    case MATERIAL_BODY_STATIC:
        // Vertex colours select the combining shader, whose layout includes a colour entry;
        // without them the plain one is used.
        eSlot = bColours ? SLOT_BODY_BODY : SLOT_BODY;
        bStatic = true;
        break;
    case MATERIAL_HAIR_BODY:
        eSlot = bColours ? SLOT_HAIR_BODY : SLOT_HAIR;
        break;
    case MATERIAL_BODY:
        eSlot = bColours ? SLOT_BODY_BODY : SLOT_BODY;
        break;
    // Stays with the plain body shader even if the vertices have colours.
    case MATERIAL_BODY_ONLY:
        break;
    // Unknown kinds are drawn as a static body.
    default:
        bStatic = true;
        break;
    }
    MaterialShader* pkShader = gaspShaders[eSlot];
    // On adapters without the combining shaders, coloured geometry of those kinds is refused here
    // instead of falling back to the plain shader.
    if (!pkShader)
        return false;
    // The skin is split to this shader's bone limit before attaching, so the geometry never
    // reaches it with oversized partitions.
    pkShader->PrepareGeometry(pkGeometry, bStatic);
    NiD3DShaderRegistry::AttachShaderObject(pkGeometry, pkShader);
    if (pkMaterial) {
        pkMaterial->SetTintColours(uiTint1, uiTint2);
        pkMaterial->SetShaderLevel(iLevel);
    }
    if (NiProperty* pkAlpha = pkGeometry->FindProperty(NiProperty::ALPHA))
        pkGeometry->RemoveProperty(pkAlpha);
    if (NiProperty* pkDepth = pkGeometry->FindProperty(NiProperty::ZBUFFER))
        pkGeometry->RemoveProperty(pkDepth);
    if (pkMaterial)
        pkGeometry->AddProperty(pkMaterial);
    // Must be last, so that the geometry's effective properties reflect the removals and the added
    // material.
    pkGeometry->RefreshPropertyState();
    return true;
}
