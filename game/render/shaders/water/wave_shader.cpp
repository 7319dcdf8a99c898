/*
 * Sets up and feeds the vertex programs that move and light a water surface, leaving the rest of
 * the drawing to the default shader. Initialize builds the vertex layout, loads one program for
 * each light combination and adds the constant map. UpdatePipeline then puts the program matching
 * the current lights on the passes, and SetupShaderPrograms writes the registers. The setters
 * store values that these steps read later, while the scroll offsets and the previous time carry
 * over from draw to draw.
 */
#include "game/render/shaders/water/wave_shader.h"


#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_table.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "game/render/shaders/programs/program_files.h"

namespace {


// The first index is 0 for weight channel 1 and 1 for any other; the second is a Program value, so
// the columns must keep that enum's order.
constexpr const char* PROGRAM_NAMES[2][WaveShader::PROGRAM_COUNT] = {
    {"WaveShaderChannel1_vsh", "WaveShaderAmbDirChannel1_vsh", "WaveShaderAmbDirPtChannel1_vsh"},
    {"WaveShaderChannel3_vsh", "WaveShaderAmbDirChannel3_vsh", "WaveShaderAmbDirPtChannel3_vsh"},
};

// Registers of the per-draw constants.
enum Register : uint32_t {
    C_FOG = 8,
    C_PHASE = 19,
    C_HEIGHT = 21,
    C_VIEW_DIRECTION = 22,
    C_SCROLL_1 = 23,
    C_WAVE = 28,
    C_DIR_DIRECTION = 40,
    // Ambient, diffuse and specular fill three registers from here, 41 to 43; the point light's
    // fill 46 to 48, right before its attenuation at 49.
    C_DIR_AMBIENT = 41,
    C_POINT_POSITION = 45,
    C_POINT_AMBIENT = 46,
    C_POINT_ATTENUATION = 49,
    C_AMBIENT = 65,
    C_MATERIAL = 69,
    C_POWER = 73,
    C_SCROLL_2 = 74,
};

// A point by the row-vector matrix (w = 1, or 0 for directions).
NiVec3 Transform(const D3DMATRIX& kMatrix, const NiVec3& kPoint, float fW)
{
    NiVec3 kOut;
    kOut.x = kPoint.x * kMatrix._11 + kPoint.y * kMatrix._21 + kPoint.z * kMatrix._31 + fW * kMatrix._41;
    kOut.y = kPoint.x * kMatrix._12 + kPoint.y * kMatrix._22 + kPoint.z * kMatrix._32 + fW * kMatrix._42;
    kOut.z = kPoint.x * kMatrix._13 + kPoint.y * kMatrix._23 + kPoint.z * kMatrix._33 + fW * kMatrix._43;
    return kOut;
}

template <class Light>
bool IsOn(const ObjectRef<Light>& spLight)
{
    return spLight && spLight->GetSwitch();
}

}  // namespace

const NiClassInfo WaveShader::ms_kClassInfo{"WaveShader", &NiD3DDefaultShader::ms_kClassInfo};

const NiClassInfo* WaveShader::GetClassInfo() const { return &ms_kClassInfo; }

WaveShader::WaveShader() { SetName("WaveShader"); }

WaveShader::~WaveShader() = default;

void WaveShader::SetScrollSpeed1(float fSpeed)
{
    m_fScrollSpeed1 = fSpeed;
    m_fScrollOffset1 = 0.0f;
}

void WaveShader::SetScrollSpeed2(float fSpeed)
{
    m_fScrollSpeed2 = fSpeed;
    m_fScrollOffset2 = 0.0f;
}

void WaveShader::SetAmbientLight(NiAmbientLight* pkLight) { m_spAmbient = pkLight; }
void WaveShader::SetDirectionalLight(NiDirectionalLight* pkLight) { m_spDirectional = pkLight; }
void WaveShader::SetPointLight(NiPointLight* pkLight) { m_spPoint = pkLight; }

bool WaveShader::SetupGeometry(NiGeometry*)
{
    // The map is built once and kept; later calls for other geometry find it and return.
    if (!m_bEnabled || GetVertexConstantMap())
        return true;
    ObjectRef<NiD3DConstantTable> spMap = new NiD3DConstantTable;
    AddWaveProgramConstants(*spMap);
    // At four registers a matrix these cover 13 to 16, 2 to 5 and 9 to 12, leaving 8 for the fog
    // and 17 for the sine series.
    spMap->AddPredefinedEntry("WorldViewTranspose", 0, 13, nullptr);
    spMap->AddPredefinedEntry("WorldViewProjTranspose", 0, 2, nullptr);
    spMap->AddPredefinedEntry("InvWorldView", 0, 9, nullptr);
    SetVertexConstantMap(spMap);
    return true;
}

bool WaveShader::Initialize(NiDX9Renderer* pkRenderer)
{
    // A repeated call with the same renderer keeps the loaded programs; a different renderer loads
    // everything again.
    if (m_bInitialized && pkRenderer == m_pkD3DRenderer)
        return true;
    if (!NiD3DDefaultShader::Initialize(pkRenderer))
        return false;
    if (!m_bEnabled)
        return true;
    ObjectRef<NiDX9VertexLayout> spLayout = NiDX9VertexLayout::Create(pkRenderer, 7, 1);
    if (!spLayout)
        return false;
    // All four texture sets are declared, so one layout serves both weight channels, whether the
    // weight is in set 1 or set 3.
    const struct {
        int32_t iSource;
        uint32_t uiType;
    } akEntries[] = {
        {SOURCE_POSITION, D3DDECLTYPE_FLOAT3},   {SOURCE_NORMAL, D3DDECLTYPE_FLOAT3},
        {SOURCE_COLOR, D3DDECLTYPE_D3DCOLOR},    {SOURCE_TEXCOORD0, D3DDECLTYPE_FLOAT2},
        {SOURCE_TEXCOORD0 + 1, D3DDECLTYPE_FLOAT2}, {SOURCE_TEXCOORD0 + 2, D3DDECLTYPE_FLOAT2},
        {SOURCE_TEXCOORD0 + 3, D3DDECLTYPE_FLOAT2},
    };
    for (uint32_t i = 0; i < 7; ++i)
        if (!spLayout->SetParameterEntry(i, 0, akEntries[i].iSource, akEntries[i].uiType, 0))
            return false;
    SetVertexLayout(spLayout);
    // The weight channel is read only here, so it has to be set before the programs load.
    const uint32_t uiChannel = m_uiWeightChannel == 1 ? 0 : 1;
    for (uint32_t i = 0; i < PROGRAM_COUNT; ++i) {
        m_aspPrograms[i] = LoadVertexProgram(PROGRAM_NAMES[uiChannel][i], spLayout->GetD3DDeclaration());
        if (!m_aspPrograms[i])
            return false;
    }
    // The programs write the fog value.
    NiD3DStateBlock* pkStates = GetRenderStateGroup();
    pkStates->SetRenderState(D3DRS_FOGENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE, true);
    pkStates->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE, true);
    return SetupGeometry(nullptr);
}

WaveShader::Program WaveShader::ChooseProgram() const
{
    // There is no program for a point light alone: with the directional light missing or switched
    // off, the point light has no effect on the choice.
    if (!m_bLighting || !IsOn(m_spDirectional))
        return PROGRAM_PLAIN;
    return IsOn(m_spPoint) ? PROGRAM_AMB_DIR_POINT : PROGRAM_AMB_DIR;
}

int WaveShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DDefaultShader::UpdatePipeline(kArgs);
    if (!m_bEnabled)
        return iResult;
    // Chosen afresh on each call, so switching a light takes effect without reloading; it follows
    // the base call so that it has the last word on the passes.
    NiD3DVertexShader* pkProgram = m_aspPrograms[ChooseProgram()];
    for (uint32_t i = 0; i < GetPassCount(); ++i)
        GetPass(i)->SetVertexShader(pkProgram);
    return iResult;
}

void WaveShader::WriteConstant(uint32_t uiRegister, float fX, float fY, float fZ, float fW)
{
    const float afValue[4] = {fX, fY, fZ, fW};
    if (m_pkRenderState)
        m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, uiRegister, afValue,
                                                         1);
}

int WaveShader::SetupShaderPrograms(const NiD3DShaderArgs& kArgs)
{
    if (m_bEnabled && m_pkD3DRenderer) {
        // Only the first draw after a time change sees a step; further draws at the same time get
        // 0, so the scroll does not speed up with the number of draws.
        const float fDelta = m_fTime - m_fPreviousTime;
        m_fPreviousTime = m_fTime;
        // The two terms of linear fog, (end - d) / (end - start): start 0 and end 10 give 1 and
        // 0.1. Equal start and end would divide by zero, so both terms become 0.
        const float fRange = m_fFogEnd - m_fFogStart;
        WriteConstant(C_FOG, fRange != 0.0f ? m_fFogEnd / fRange : 0.0f, fRange != 0.0f ? 1.0f / fRange : 0.0f, 0,
                      0);
        float afPhase[4], afWave[4];
        WaveConstants(m_kWaves, m_fTime, afPhase, afWave);
        WriteConstant(C_PHASE, afPhase[0], afPhase[1], afPhase[2], afPhase[3]);
        WriteConstant(C_HEIGHT, 0, 0, -m_fHeight, 0);
        WriteConstant(C_WAVE, afWave[0], afWave[1], afWave[2], afWave[3]);
        m_fScrollOffset1 = AdvanceScroll(m_fScrollOffset1, fDelta, m_fScrollSpeed1);
        m_fScrollOffset2 = AdvanceScroll(m_fScrollOffset2, fDelta, m_fScrollSpeed2);
        // The first offset goes into y and the second into x, so the two scrolls run along
        // different axes.
        WriteConstant(C_SCROLL_1, 0, m_fScrollOffset1, 0, 0);
        WriteConstant(C_SCROLL_2, m_fScrollOffset2, 0, 0, 0);
        NiColor kAmbient;
        if (IsOn(m_spAmbient)) {
            const float fDimmer = m_spAmbient->GetDimmer();
            kAmbient = {m_spAmbient->GetAmbientColor().r * fDimmer, m_spAmbient->GetAmbientColor().g * fDimmer,
                        m_spAmbient->GetAmbientColor().b * fDimmer};
        }
        WriteConstant(C_AMBIENT, kAmbient.r, kAmbient.g, kAmbient.b, 1);
        WriteConstant(C_VIEW_DIRECTION, m_kViewDirection.x, m_kViewDirection.y, m_kViewDirection.z, 0);
        const D3DMATRIX& kView = m_pkD3DRenderer->GetViewMatrix();
        // The register is the lambda's own copy, counted up once per colour; the dimmer scales the
        // colours and leaves w at 1.
        auto WriteColours = [&](uint32_t uiRegister, const NiLight& kLight) {
            const float fDimmer = kLight.GetDimmer();
            for (const NiColor* pkColour : {&kLight.GetAmbientColor(), &kLight.GetDiffuseColor(),
                                            &kLight.GetSpecularColor()})
                WriteConstant(uiRegister++, pkColour->r * fDimmer, pkColour->g * fDimmer, pkColour->b * fDimmer, 1);
        };
        if (IsOn(m_spDirectional)) {
            // A w of 0 keeps the view's translation out of the direction; the point light's
            // position below uses 1 to include it.
            NiVec3 kDirection = Transform(kView, m_spDirectional->GetWorldDirection(), 0.0f);
            const float fLength = kDirection.Length();
            if (fLength > 0.0f)
                kDirection = kDirection * (1.0f / fLength);
            // Negated, the vector points from the surface towards the light.
            WriteConstant(C_DIR_DIRECTION, -kDirection.x, -kDirection.y, -kDirection.z, 1);
            WriteColours(C_DIR_AMBIENT, *m_spDirectional);
        }
        if (IsOn(m_spPoint)) {
            const NiVec3 kPosition = Transform(kView, m_spPoint->GetWorldTransform().m_kTranslate, 1.0f);
            WriteConstant(C_POINT_POSITION, kPosition.x, kPosition.y, kPosition.z, 1);
            WriteColours(C_POINT_AMBIENT, *m_spPoint);
            WriteConstant(C_POINT_ATTENUATION, m_spPoint->GetConstantAttenuation(),
                          m_spPoint->GetLinearAttenuation(), m_spPoint->GetQuadraticAttenuation(), 0);
        }
        for (uint32_t i = 0; i < 4; ++i)
            WriteConstant(C_MATERIAL + i, m_akMaterial[i].r, m_akMaterial[i].g, m_akMaterial[i].b, 1);
        WriteConstant(C_POWER, 0, 0, 0, m_fSpecularPower);
    }
    return NiD3DDefaultShader::SetupShaderPrograms(kArgs);
}

// Drops the references to the lights, so ChooseProgram falls back to the plain program until a
// directional light is set again.
void WaveShader::HandleDeviceLost()
{
    m_spAmbient = nullptr;
    m_spDirectional = nullptr;
    m_spPoint = nullptr;
    NiD3DDefaultShader::HandleDeviceLost();
}
