/*
 * Sets up one-pass draws of skinned meshes and picks the shader a mesh gets. For a draw,
 * UpdatePipeline fills the tint, light, fog and camera constants and lets the subclass choose
 * textures and programs through SetStagesAndPrograms; SetupTransforms then adds the matrices and
 * uploads the used range. The constant block is one array shared by all the shader objects here,
 * so both calls for one draw must finish before another draw starts. SkinningShaderSet builds the
 * four shaders around one shared shadow-pass pair, and ApplySkinningShader attaches one of them
 * and splits the skin to fit the device's bone limit.
 */
#include "game/render/shaders/skinning/skinning_shaders.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <strings.h>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/skins/skin_partitions.h"
#include "game/render/setup/render_adapter.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/setup/light_constants.h"
#include "game/render/setup/render_pass_kind.h"
#include "game/render/setup/render_setup.h"
#include "game/render/shaders/programs/program_files.h"
#include "game/render/shaders/skinning/skin_lighting.h"
#include "game/render/shaders/skinning/skin_transforms.h"

namespace {

// The constant block: c0-c26, then three registers per bone.
constexpr uint32_t MAX_BONES = 256;
constexpr uint32_t BLOCK_REGISTERS = BaseSkinningShader::FIRST_BONE_REGISTER + 3 * MAX_BONES;
float gafBlock[BLOCK_REGISTERS][4];

// Registers 0 to 7 belong to the two matrices of WriteSkinTransforms. The gaps between values are
// sizes: the shadow projection takes 8 to 10 and the three point lights 16 to 24, so an entry
// can't move without its neighbours and the vertex programs being adjusted.
enum Register : uint32_t {
    C_SHADOW_PROJECTION = 8,
    C_TINT = 11,
    C_FOG = 12,
    C_SUN_DIRECTION = 13,
    C_SUN_COLOUR = 14,
    C_AMBIENT = 15,
    C_POINT_LIGHTS = 16,
    C_CAMERA = 25,
};

constexpr SkinLightRegisters SKIN_LIGHTS{C_SHADOW_PROJECTION, C_SUN_DIRECTION, C_SUN_COLOUR, C_AMBIENT,
                                         C_POINT_LIGHTS};
constexpr int32_t MAX_BONE_LIMIT = 75;
constexpr int32_t QUIRK_BONE_LIMIT = 23;
constexpr int QUIRK_FEW_BONES = 6;
constexpr float MIP_LOD_BIAS = -0.5f;
constexpr uint32_t SAMPLER_SLOT_MIP_LOD_BIAS = 7;
constexpr int BONES_PER_VERTEX = 4;

// The entry count has to match the SetParameterEntry calls below: two coordinate sets with a
// normal give 3 + 2 + 1 = 6. Null comes back if the layout or any of its entries fails.
ObjectRef<NiDX9VertexLayout> MakeSkinLayout(NiDX9Renderer* pkRenderer, uint32_t uiSets, bool bNormal)
{
    const uint32_t uiEntries = 3 + uiSets + (bNormal ? 1 : 0);
    ObjectRef<NiDX9VertexLayout> spLayout = NiDX9VertexLayout::Create(pkRenderer, uiEntries, 1);
    if (!spLayout)
        return nullptr;
    uint32_t uiEntry = 0;
    bool bMade = spLayout->SetParameterEntry(uiEntry++, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0);
    for (uint32_t i = 0; i < uiSets; ++i)
        bMade &= spLayout->SetParameterEntry(uiEntry++, 0, SOURCE_TEXCOORD0 + int32_t(i), D3DDECLTYPE_FLOAT2, 0);
    // Four byte indices share one D3DCOLOR, which a vertex program reads scaled to 0..1, so an
    // index byte of 51 arrives as 0.2 and must be scaled back there.
    bMade &= spLayout->SetParameterEntry(uiEntry++, 0, SOURCE_BLENDINDICES, D3DDECLTYPE_D3DCOLOR, 0);
    bMade &= spLayout->SetParameterEntry(uiEntry++, 0, SOURCE_BLENDWEIGHT, D3DDECLTYPE_FLOAT3, 0);
    if (bNormal)
        bMade &= spLayout->SetParameterEntry(uiEntry++, 0, SOURCE_NORMAL, D3DDECLTYPE_FLOAT3, 0);
    return bMade ? spLayout : nullptr;
}

void Put(float* pfRegister, float fX, float fY, float fZ, float fW)
{
    pfRegister[0] = fX;
    pfRegister[1] = fY;
    pfRegister[2] = fZ;
    pfRegister[3] = fW;
}

// A slot that exists but holds no texture counts as absent, so callers need test only the returned
// pointer.
NiTextureSlot* PresentMap(NiTexturingProperty* pkTexturing, uint32_t uiIndex)
{
    NiTextureSlot* pkMap = pkTexturing ? pkTexturing->GetMap(uiIndex) : nullptr;
    return pkMap && pkMap->GetTexture() ? pkMap : nullptr;
}

}  // namespace

// ---- BaseSkinningShader -------------------------------------------------------

const NiClassInfo BaseSkinningShader::ms_kClassInfo{"BaseSkinningShader", &NiD3DShader::ms_kClassInfo};

const NiClassInfo* BaseSkinningShader::GetClassInfo() const { return &ms_kClassInfo; }

BaseSkinningShader::BaseSkinningShader(const Programs& kPrograms) : m_kNames(kPrograms)
{
    SetUsesNiRenderState(true);
    m_spPass = NiD3DRenderPass::Create();
    for (uint32_t i = 0; i < STAGE_COUNT; ++i) {
        m_aspStages[i] = NiD3DStageState::Create();
        // Sampler state values are 32-bit words, so the float's bit pattern is passed; converting
        // -0.5 to an integer would give 0. The negative bias picks sharper mip levels.
        m_aspStages[i]->SetSamplerState(SAMPLER_SLOT_MIP_LOD_BIAS, std::bit_cast<uint32_t>(MIP_LOD_BIAS));
        m_spPass->SetStage(i, m_aspStages[i]);
    }
    AddPass(m_spPass);
}

const float (*BaseSkinningShader::GetConstantBlock())[4] { return gafBlock; }

ObjectRef<NiD3DPixelShader> BaseSkinningShader::MakePixelProgram(const char* pcName) { return LoadPixelProgram(pcName); }

bool BaseSkinningShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized && pkRenderer == m_pkD3DRenderer)
        return true;
    if (!NiD3DShader::Initialize(pkRenderer))
        return false;
    ObjectRef<NiDX9VertexLayout> spLayout = MakeSkinLayout(pkRenderer, m_kNames.uiSets, true);
    if (!spLayout)
        return false;
    SetVertexLayout(spLayout);
    // A program that cannot be made stays empty; the pass then has none of that kind.
    IDirect3DVertexDeclaration9* pkDeclaration = spLayout->GetD3DDeclaration();
    m_spVertex = LoadVertexProgram(m_kNames.pcVertex, pkDeclaration);
    m_spPixel = LoadPixelProgram(m_kNames.pcPixel);
    m_spShadowedVertex = LoadVertexProgram(m_kNames.pcShadowedVertex, pkDeclaration);
    m_spShadowedPixel = LoadPixelProgram(m_kNames.pcShadowedPixel);
    return true;
}

void BaseSkinningShader::SetShadowPassPrograms(NiD3DVertexShader* pkVertex, NiD3DPixelShader* pkPixel)
{
    m_spShadowPassVertex = pkVertex;
    m_spShadowPassPixel = pkPixel;
}

void BaseSkinningShader::UsePrograms(NiD3DVertexShader* pkVertex, NiD3DPixelShader* pkPixel)
{
    m_spPass->SetVertexShader(pkVertex);
    m_spPass->SetPixelShader(pkPixel);
}

void BaseSkinningShader::UseNormalOrShadowedPrograms()
{
    if (m_pkShadowEffect)
        UsePrograms(m_spShadowedVertex, m_spShadowedPixel);
    else
        UsePrograms(m_spVertex, m_spPixel);
}

// A null map only removes the texture; clamp and filter modes keep their last values until the
// next texture brings its own.
void BaseSkinningShader::SetStageMap(uint32_t uiStage, NiTextureSlot* pkMap)
{
    NiD3DStageState* pkStage = m_aspStages[uiStage];
    pkStage->SetTexture(pkMap ? pkMap->GetTexture() : nullptr);
    if (pkMap) {
        pkStage->SetClampMode(pkMap->m_eClamp);
        pkStage->SetFilterMode(pkMap->m_eFilter);
    }
}

void BaseSkinningShader::SetStageShadow(uint32_t uiStage)
{
    NiD3DStageState* pkStage = m_aspStages[uiStage];
    pkStage->SetTexture(m_pkShadowEffect->GetEffectTexture());
    pkStage->SetClampMode(m_pkShadowEffect->GetTextureClamp());
    pkStage->SetFilterMode(m_pkShadowEffect->GetTextureFilter());
}

void BaseSkinningShader::ClearStage(uint32_t uiStage) { m_aspStages[uiStage]->SetTexture(nullptr); }

// The order matters: the shadow effect is cleared, then found by the light step, and only then
// read by the subclass's SetStagesAndPrograms and its helpers. The pass and its stages outlive the
// draw, so a state not set here carries over from the draw before.
int BaseSkinningShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    const auto* pkDepth = kArgs.m_pkProperties ? static_cast<const NiZBufferProperty*>(
                                                      kArgs.m_pkProperties->GetProperty(NiProperty::ZBUFFER))
                                                : nullptr;
    if (pkDepth) {
        // The test is switched off with ALWAYS because Direct3D 9 also stops depth writes when
        // depth buffering is disabled; this way the write flag below still counts.
        m_spPass->SetRenderState(D3DRS_ZFUNC, pkDepth->GetZBufferTest() ? D3DCMP_LESSEQUAL : D3DCMP_ALWAYS, false);
        m_spPass->SetRenderState(D3DRS_ZWRITEENABLE, pkDepth->GetZBufferWrite() ? 1 : 0, false);
    }
    m_spPass->SetRenderState(D3DRS_FOGENABLE, Rendering().passKind == RENDER_PASS_WORLD ? 1 : 0, false);

    GetLightConstant4(LIGHT_FOG_VALUES, gafBlock[C_FOG]);
    // The tint is packed as 0xRRGGBB and unpacked to 0..1: 0xFF8000 becomes 1.0, 0.502, 0.0.
    // Without a geometry it is white.
    const uint32_t uiTint = kArgs.m_pkGeometry ? kArgs.m_pkGeometry->GetShaderParameter() : 0xFFFFFF;
    Put(gafBlock[C_TINT], float((uiTint >> 16) & 0xFF) / 255.0f, float((uiTint >> 8) & 0xFF) / 255.0f,
        float(uiTint & 0xFF) / 255.0f, 1.0f);
    m_pkShadowEffect = nullptr;
    if (m_pkD3DRenderer) {
        // The fourth row of the inverse view matrix is the camera's position in world space.
        const D3DMATRIX& kCamera = m_pkD3DRenderer->GetInverseViewMatrix();
        Put(gafBlock[C_CAMERA], kCamera._41, kCamera._42, kCamera._43, 1.0f);
    }
    // Skipping the lights in the shadow pass leaves m_pkShadowEffect null there. In other passes
    // the mesh's position decides which point lights are nearest.
    if (Rendering().passKind != RENDER_PASS_SHADOW) {
        const NiVec3 kMeshPosition = kArgs.m_pkGeometry ? kArgs.m_pkGeometry->GetWorldTransform().m_kTranslate
                                                        : NiVec3(0.0f, 0.0f, 0.0f);
        m_pkShadowEffect = WriteSkinLights(kArgs.m_pkEffects, kMeshPosition, Rendering().passKind, SKIN_LIGHTS, gafBlock);
    }
    // Stages 0 to 3 are the ones the subclasses fill. Emptying them first keeps a map of the
    // previous draw from staying bound when this mesh lacks it; a body mesh, for example, sets at
    // most stages 0 and 1.
    for (uint32_t i = 0; i < 4; ++i) {
        ClearStage(i);
        m_aspStages[i]->SetStageState(D3DTSS_COLOROP, D3DTOP_DISABLE);
        m_aspStages[i]->SetStageState(D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    }

    if (Rendering().passKind == RENDER_PASS_SHADOW) {
        UsePrograms(m_spShadowPassVertex, m_spShadowPassPixel);
        return 0;
    }
    auto* pkTexturing = kArgs.m_pkProperties
                            ? static_cast<NiTexturingProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::TEXTURING))
                            : nullptr;
    SetStagesAndPrograms(pkTexturing);
    return 0;
}

int BaseSkinningShader::SetupTransforms(const NiD3DShaderArgs& kArgs)
{
    if (m_uiCurrentPass != 0 || !m_pkD3DRenderer || !m_pkRenderState)
        return 0;
    const uint32_t uiBones = WriteSkinTransforms(kArgs, m_pkD3DRenderer, gafBlock, FIRST_BONE_REGISTER, MAX_BONES);
    // This also sends the constants UpdatePipeline stored, so that method must have run for the
    // same draw. Only the used part goes out: 20 bones make 27 + 3 * 20 = 87 registers.
    m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, 0, gafBlock,
                                                     FIRST_BONE_REGISTER + 3 * uiBones);
    return 0;
}

// ---- The four classes ---------------------------------------------------------

BodySkinningShader::BodySkinningShader()
    : BaseSkinningShader({1, "vs_SkinBody", "ps_BodyShader", "vs_SkinShadowBody", "ps_BodyShaderShadow"})
{
}

// Stage 0 holds the base map and stage 1 the shadow. Without a texturing property the pass is left
// with no programs, which also drops the pair of the previous draw.
void BodySkinningShader::SetStagesAndPrograms(NiTexturingProperty* pkTexturing)
{
    if (!pkTexturing) {
        UsePrograms(nullptr, nullptr);
        return;
    }
    NiTextureSlot* pkBase = PresentMap(pkTexturing, NiTexturingProperty::BASE_INDEX);
    if (!pkBase) {
        // Without a base map the previous draw's programs would be kept; the
        // normal pair draws the untextured mesh instead.
        UsePrograms(m_spVertex, m_spPixel);
        return;
    }
    SetStageMap(0, pkBase);
    if (m_pkShadowEffect)
        SetStageShadow(1);
    UseNormalOrShadowedPrograms();
}

FaceSkinningShader::FaceSkinningShader()
    : BaseSkinningShader({2, "vs_SkinFace", "ps_Face", "vs_SkinShadowFace", "ps_FaceShaderShadow"})
{
}

void FaceSkinningShader::SetStagesAndPrograms(NiTexturingProperty* pkTexturing)
{
    if (!pkTexturing) {
        UsePrograms(nullptr, nullptr);
        return;
    }
    NiTextureSlot* pkBase = PresentMap(pkTexturing, NiTexturingProperty::BASE_INDEX);
    NiTextureSlot* pkDecal = PresentMap(pkTexturing, NiTexturingProperty::DECAL_BASE);
    SetStageMap(0, pkBase);
    SetStageMap(1, pkDecal);
    // A decal occupies stage 1, so the shadow moves to stage 2; with only a base map the shadow
    // takes stage 1.
    if (m_pkShadowEffect && (pkDecal || pkBase))
        SetStageShadow(pkDecal ? 2 : 1);
    UseNormalOrShadowedPrograms();
}

CloakSkinningShader::CloakSkinningShader()
    : BaseSkinningShader({3, "vs_SkinCloak", "ps_Cloak", "vs_SkinShadowCloak", "ps_CloakShaderShadow"})
{
}

bool CloakSkinningShader::Initialize(NiDX9Renderer* pkRenderer)
{
    // Repeats the base class's test because the base also returns true when there was nothing to
    // do, and the guild programs would then be loaded again.
    if (m_bInitialized && pkRenderer == m_pkD3DRenderer)
        return true;
    if (!BaseSkinningShader::Initialize(pkRenderer))
        return false;
    m_spGuildPixel = LoadPixelProgram("ps_GuildCloak");
    m_spGuildShadowPixel = LoadPixelProgram("ps_GuildCloakShadow");
    return true;
}

// First half of the setup of both cloak classes. False means the programs are already chosen and
// the caller must stop; true means a detail map exists and the remaining stages and the programs
// are the caller's to set. The dark map serves as the insignia.
bool BaseSkinningShader::PlaceCloakBase(NiTexturingProperty* pkTexturing, CloakMaps& kMaps)
{
    if (!pkTexturing) {
        UsePrograms(nullptr, nullptr);
        return false;
    }
    kMaps = {PresentMap(pkTexturing, NiTexturingProperty::BASE_INDEX),
             PresentMap(pkTexturing, NiTexturingProperty::DETAIL_INDEX),
             PresentMap(pkTexturing, NiTexturingProperty::DARK_INDEX)};
    SetStageMap(0, kMaps.pkBase);
    if (kMaps.pkDetail)
        return true;
    if (m_pkShadowEffect && kMaps.pkBase)
        SetStageShadow(1);
    UsePrograms(m_spVertex, m_spPixel);
    return false;
}

void CloakSkinningShader::SetStagesAndPrograms(NiTexturingProperty* pkTexturing)
{
    CloakMaps kMaps;
    if (!PlaceCloakBase(pkTexturing, kMaps))
        return;
    SetStageMap(1, kMaps.pkDetail);
    SetStageMap(2, kMaps.pkInsignia);
    if (m_pkShadowEffect)
        SetStageShadow(3);
    NiD3DVertexShader* pkVertex = m_pkShadowEffect ? m_spShadowedVertex.Get() : m_spVertex.Get();
    if (kMaps.pkInsignia)
        UsePrograms(pkVertex, m_pkShadowEffect ? m_spGuildShadowPixel.Get() : m_spGuildPixel.Get());
    else
        UsePrograms(pkVertex, m_pkShadowEffect ? m_spShadowedPixel.Get() : m_spPixel.Get());
}

CloakSkinningShader2::CloakSkinningShader2()
    : BaseSkinningShader({3, "vs_SkinCloak", "ps_Cloak2", "vs_SkinShadowCloak", "ps_CloakShaderShadow2"})
{
}

CloakSkinningShader2::~CloakSkinningShader2() = default;

bool CloakSkinningShader2::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized && pkRenderer == m_pkD3DRenderer)
        return true;
    if (!BaseSkinningShader::Initialize(pkRenderer))
        return false;
    // 4 x 4 texels of four bytes are 64 bytes, and 0xFF in each makes opaque white. The shader
    // owns the slot because SetStagesAndPrograms passes it on as a raw pointer.
    ObjectRef<NiPixelData> spWhite = new NiPixelData(4, 4, NiPixelLayout::RGBA32);
    std::memset(spWhite->GetPixels(), 0xFF, 4 * 4 * 4);
    m_spWhite = NiSourceTexture::CreateFromPixels(spWhite, NiTexturePrefs{});
    m_pkWhiteSlot = std::make_unique<NiTextureSlot>(m_spWhite, 0);
    return true;
}

void CloakSkinningShader2::SetStagesAndPrograms(NiTexturingProperty* pkTexturing)
{
    CloakMaps kMaps;
    if (!PlaceCloakBase(pkTexturing, kMaps))
        return;
    SetStageMap(2, kMaps.pkDetail);
    // Insignia and detail sit on the opposite stages from CloakSkinningShader. White fills in for
    // a missing insignia, so this class needs no separate pixel programs for cloaks with and
    // without one.
    SetStageMap(1, kMaps.pkInsignia ? kMaps.pkInsignia : m_pkWhiteSlot.get());
    if (m_pkShadowEffect)
        SetStageShadow(3);
    UseNormalOrShadowedPrograms();
}

// ---- The set ------------------------------------------------------------------

int32_t SkinningShaderSet::ComputeBoneLimit(uint32_t uiMaxVertexConstants)
{
    if (RenderTestAdapterQuirk(QUIRK_FEW_BONES))
        return QUIRK_BONE_LIMIT;
    // The casts keep the subtraction signed: 0 constants give -27 / 3 = -9, clamped to 0, where
    // unsigned arithmetic would wrap to a huge count. With 256 constants, (256 - 27) / 3 = 76 is
    // capped at 75.
    const int32_t iLimit = (int32_t(uiMaxVertexConstants) - int32_t(BaseSkinningShader::FIRST_BONE_REGISTER)) / 3;
    return std::clamp(iLimit, 0, MAX_BONE_LIMIT);
}

// The shadow-pass pair is made before the loop that hands it to each shader. Its layout has one
// coordinate set and no normal; if that layout fails, the pair's vertex program is null.
SkinningShaderSet::SkinningShaderSet(NiDX9Renderer* pkRenderer)
{
    m_spShadowPassPixel = LoadPixelProgram("ps_ShadowPass");
    ObjectRef<NiDX9VertexLayout> spLayout = MakeSkinLayout(pkRenderer, 1, false);
    m_spShadowPassVertex = spLayout ? LoadVertexProgram("vs_ShadowPass", spLayout->GetD3DDeclaration()) : nullptr;
    m_spBody = new BodySkinningShader;
    m_spFace = new FaceSkinningShader;
    m_spCloak = new CloakSkinningShader;
    m_spCloak2 = new CloakSkinningShader2;
    const char* apcNames[] = {"Body", "Face", "Cloak", "Cloak2"};
    BaseSkinningShader* apkShaders[] = {m_spBody, m_spFace, m_spCloak, m_spCloak2};
    for (uint32_t i = 0; i < 4; ++i) {
        apkShaders[i]->SetShadowPassPrograms(m_spShadowPassVertex, m_spShadowPassPixel);
        apkShaders[i]->SetName(apcNames[i]);
        apkShaders[i]->Initialize(pkRenderer);
    }
    const D3DCAPS9* pkCaps = pkRenderer ? pkRenderer->GetDeviceCaps() : nullptr;
    m_iBoneLimit = ComputeBoneLimit(pkCaps ? pkCaps->MaxVertexShaderConst : 0);
}

SkinningShaderSet::~SkinningShaderSet() = default;

void ApplySkinningShader(SkinningShaderSet* pkSet, NiGeometry* pkGeometry, int iSkinMode, bool bCloak)
{
    if (!pkSet || !pkGeometry)
        return;
    const NiGeometryData* pkData = pkGeometry->GetModelData();
    const uint32_t uiSets = pkData ? pkData->GetTextureSets() : 0;
    BaseSkinningShader* pkShader = pkSet->GetBody();
    if (uiSets >= 3)
        pkShader = bCloak ? static_cast<BaseSkinningShader*>(pkSet->GetCloak2()) : pkSet->GetCloak();
    else if (uiSets == 2)
        pkShader = pkSet->GetFace();
    NiD3DShaderRegistry::AttachShaderObject(pkGeometry, pkShader);
    if (uiSets <= 1 && iSkinMode > 0) {
        const NiNode* pkParent = pkGeometry->GetParent();
        const char* pcName = pkParent ? pkParent->GetName() : nullptr;
        // A prefix match that ignores case, so a parent called "LBody01" qualifies too.
        if (pcName && strncasecmp(pcName, "lbody", 5) == 0) {
            ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
            spAlpha->SetAlphaBlending(true);
            // The blended mesh is still hidden by nearer surfaces, but without depth writes it
            // doesn't block what is drawn behind it later.
            ObjectRef<NiZBufferProperty> spDepth = new NiZBufferProperty;
            spDepth->SetZBufferTest(true);
            spDepth->SetZBufferWrite(false);
            pkGeometry->AddProperty(spAlpha);
            pkGeometry->AddProperty(spDepth);
            pkGeometry->RefreshPropertyState();
        }
    }
    // The bone limit keeps a partition's matrices, three registers each, within the device's
    // constants; four bones per vertex matches the four indices in the vertex layout.
    RepartitionSkin(pkGeometry, pkSet->GetBoneLimit(), BONES_PER_VERTEX);
}
