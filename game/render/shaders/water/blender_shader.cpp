/*
 * Draws flat geometry from the unit square through a fixed orthographic view, with one pass, one
 * texture stage and a vertex program. The constructor computes the matrix, Initialize sets the
 * states, loads the program and builds the pass, and SetupGeometry ties the program's registers to
 * the shader's fields. For a draw, UpdatePipeline sets the stage for texture or tint mode and
 * SetupShaderPrograms sets the position scale. Choose the tint mode before Initialize, because
 * some of its states are set there and not again.
 */
#include "game/render/shaders/water/blender_shader.h"

#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_table.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "game/render/shaders/programs/program_files.h"
#include "platform/d3dx9/d3dx9.h"

namespace {

constexpr const char* PROGRAM = "WC_TexCoordGen";
constexpr float CONSTANTS_1[4] = {0.0f, 0.5f, 1.0f, 2.0f};
constexpr float CONSTANTS_2[4] = {0.0f, 0.5f, -1.0f, 1.0f};
constexpr uint32_t NORMAL_FACTOR = 0xFFFFFFFFu;
// The value is ARGB: alpha 0 and 238 in red, green and blue. The zero alpha does no harm, as tint
// mode draws without blending.
constexpr uint32_t TINT_FACTOR = 0x00EEEEEEu;
constexpr float TINT_SCALE = 0.2f;

}  // namespace

const NiClassInfo BlenderShader::ms_kClassInfo{"BlenderShader", &NiD3DShader::ms_kClassInfo};

const NiClassInfo* BlenderShader::GetClassInfo() const { return &ms_kClassInfo; }

// The result maps x and y from 0..1 to -1..1, so the square fills the viewport: x = 0.25 becomes 2
// * (0.25 - 0.5) = -0.5. Geometry at z = 0 lies 5 units from the eye, inside the near and far
// planes of 0.2 and 20.
BlenderShader::BlenderShader()
{
    // A look-at from (0.5, 0.5, -5) to the square's centre and an
    // orthographic projection one unit wide and high.
    const D3DXVECTOR3 kEye{0.5f, 0.5f, -5.0f}, kAt{0.5f, 0.5f, 0.0f}, kUp{0.0f, 1.0f, 0.0f};
    D3DXMATRIX kView, kProjection, kScale, kProduct, kTransposed;
    D3DXMatrixLookAtLH(&kView, &kEye, &kAt, &kUp);
    D3DXMatrixOrthoLH(&kProjection, 1.0f, 1.0f, 0.2f, 20.0f);
    // A scale of one is the identity and leaves the product as it is.
    D3DXMatrixScaling(&kScale, 1.0f, 1.0f, 1.0f);
    D3DXMatrixMultiply(&kProduct, &kView, &kProjection);
    D3DXMatrixMultiply(&kProduct, &kProduct, &kScale);
    D3DXMatrixTranspose(&kTransposed, &kProduct);
    // Flattens row by row: i = 6 reads row 1, column 2.
    for (int i = 0; i < 16; ++i)
        m_afViewProjection[i] = kTransposed.m[i / 4][i % 4];
}

BlenderShader::~BlenderShader() = default;

// Needs no further call to take effect, since the constant map reads the field itself.
void BlenderShader::SetTextureOffset(float fX, float fY, float fZ, float fW)
{
    m_afTextureOffset[0] = fX;
    m_afTextureOffset[1] = fY;
    m_afTextureOffset[2] = fZ;
    m_afTextureOffset[3] = fW;
}

// Builds the constant map once and ignores the geometry. Later calls find the map and return, so
// changing values must go through the fields the entries point at.
bool BlenderShader::SetupGeometry(NiGeometry*)
{
    if (GetVertexConstantMap())
        return true;
    ObjectRef<NiD3DConstantTable> spMap = new NiD3DConstantTable;
    const uint32_t uiVector = NiD3DShaderConstantMapEntry::TYPE_POINT4;
    spMap->AddConstantEntry("Constants 1", uiVector, 0, 29, 1, nullptr, sizeof(CONSTANTS_1), sizeof(float),
                            CONSTANTS_1, true);
    spMap->AddConstantEntry("Constants 2", uiVector, 0, 30, 1, nullptr, sizeof(CONSTANTS_2), sizeof(float),
                            CONSTANTS_2, true);
    // Read from the fields at each use.
    spMap->AddConstantEntry("Texture Offset", uiVector, 0, 35, 1, nullptr, sizeof(m_afTextureOffset),
                            sizeof(float), m_afTextureOffset, false);
    spMap->AddConstantEntry("Position Scale", uiVector, 0, 36, 1, nullptr, sizeof(m_afPositionScale),
                            sizeof(float), m_afPositionScale, false);
    // The matrix takes four registers, 2 to 5. It is written in the constructor alone, so it can
    // be marked as constant, unlike the offset and the scale.
    spMap->AddConstantEntry("WorldViewProj Transpose", NiD3DShaderConstantMapEntry::TYPE_MATRIX4, 0, 2, 4, nullptr,
                            sizeof(m_afViewProjection), sizeof(float), m_afViewProjection, true);
    SetVertexConstantMap(spMap);
    return true;
}

// Returns at once when already set up for the same renderer. On failure it returns false before a
// pass is made, so after a failed first call UpdatePipeline finds no pass and uses the base class.
bool BlenderShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized && pkRenderer == m_pkD3DRenderer)
        return true;
    if (!NiD3DShader::Initialize(pkRenderer))
        return false;
    NiD3DStateBlock* pkStates = GetRenderStateGroup();
    pkStates->SetRenderState(D3DRS_LIGHTING, 0, true);
    // With depth testing off, the patches are drawn in submission order and the compare function
    // below has no effect.
    pkStates->SetRenderState(D3DRS_ZENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL, true);
    pkStates->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
    pkStates->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS, true);
    pkStates->SetRenderState(D3DRS_COLORVERTEX, 0, true);
    pkStates->SetRenderState(D3DRS_NORMALIZENORMALS, 0, true);
    pkStates->SetRenderState(D3DRS_AMBIENT, 0, true);
    pkStates->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL, true);
    pkStates->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 1, true);
    // The mode is read here once. UpdatePipeline follows later changes of mode in the stage and
    // the blending, but does not touch this factor.
    pkStates->SetRenderState(D3DRS_TEXTUREFACTOR, m_bTintMode ? TINT_FACTOR : NORMAL_FACTOR, true);
    pkStates->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000u, true);
    pkStates->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE, true);
    if (m_bTintMode)
        pkStates->SetRenderState(D3DRS_DEPTHBIAS, 1, true);

    // A vertex holds a position and a packed colour but no texture coordinates, so the set the
    // stage samples with has to come out of the vertex program.
    ObjectRef<NiDX9VertexLayout> spLayout = NiDX9VertexLayout::Create(pkRenderer, 2, 1);
    if (!spLayout || !spLayout->SetParameterEntry(0, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0) ||
        !spLayout->SetParameterEntry(1, 0, SOURCE_COLOR, D3DDECLTYPE_D3DCOLOR, 0))
        return false;
    SetVertexLayout(spLayout);
    m_spProgram = LoadVertexProgram(PROGRAM, spLayout->GetD3DDeclaration());
    if (!m_spProgram)
        return false;
    m_spPass = NiD3DRenderPass::Create();
    m_spStage = NiD3DStageState::Create();
    m_spPass->SetStage(0, m_spStage);
    m_spPass->SetVertexShader(m_spProgram);
    // Clears the list first, so that a second Initialize for another renderer does not leave the
    // old pass beside the new one.
    RemoveAllPasses();
    AddPass(m_spPass);
    return SetupGeometry(nullptr);
}

int BlenderShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // Disabled or without a pass, the draw is left to the base class.
    if (!m_bEnabled || !m_spPass)
        return NiD3DShader::UpdatePipeline(kArgs);
    NiD3DStageState* pkStage = m_spStage;
    pkStage->SetTexture(m_bTintMode ? nullptr : m_spTexture.Get());
    pkStage->SetTexCoordIndex(0);
    // The engine counts sampler states from 0 while Direct3D starts at 1 with D3DSAMP_ADDRESSU,
    // hence the minus one here and below.
    pkStage->SetSamplerState(D3DSAMP_ADDRESSU - 1, D3DTADDRESS_WRAP);
    pkStage->SetSamplerState(D3DSAMP_ADDRESSV - 1, D3DTADDRESS_WRAP);
    pkStage->SetSamplerState(D3DSAMP_ADDRESSW - 1, D3DTADDRESS_CLAMP);
    pkStage->SetSamplerState(D3DSAMP_MAGFILTER - 1, D3DTEXF_LINEAR);
    pkStage->SetSamplerState(D3DSAMP_MINFILTER - 1, D3DTEXF_LINEAR);
    pkStage->SetSamplerState(D3DSAMP_MIPFILTER - 1, D3DTEXF_NONE);
    if (m_bTintMode) {
        // The texture factor times the diffuse colour, unblended.
        pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TFACTOR);
        pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        // Overrides the blending that Initialize turned on for the group. The pass is kept between
        // draws, so both branches must set this state, or a change of mode would inherit the
        // other's value.
        m_spPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 0, true);
    } else {
        // The texture, with the vertex colour's blue as alpha.
        pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
        pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        pkStage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        m_spPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
        m_spPass->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, true);
        // The result is source * a + target * (1 - a): with a = 0.25, a quarter of the texture
        // goes over three quarters of what was there.
        m_spPass->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, true);
    }
    return 0;
}

// Fills the scale before the base call, because the constant map reads it from the field. Only x
// and y change: in tint mode a position of 0.5 is scaled to 0.1, while z and w keep their factor
// of 1.
int BlenderShader::SetupShaderPrograms(const NiD3DShaderArgs& kArgs)
{
    const float fScale = m_bTintMode ? TINT_SCALE : 1.0f;
    m_afPositionScale[0] = fScale;
    m_afPositionScale[1] = fScale;
    return NiD3DShader::SetupShaderPrograms(kArgs);
}
