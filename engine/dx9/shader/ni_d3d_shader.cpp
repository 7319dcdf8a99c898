/*
 * Carries out the steps of drawing geometry with a list of render passes. PreparePipeline sets the
 * state shared by all passes, FirstPass and NextPass walk the list, and the setup methods bring
 * the current pass's stages, programs, transforms and buffers to the device. Work that holds for
 * the whole draw is done only while m_uiCurrentPass is 0, so FirstPass has to come before the
 * setup methods. FinishPipeline then takes back the shader's own render states. Losing the device
 * marks the shader uninitialised until the reset.
 */
#include "engine/dx9/shader/ni_d3d_shader.h"

#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_renderer_specific_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/light/ni_dx9_light_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

const NiClassInfo NiD3DShader::ms_kClassInfo{"NiD3DShader", &NiD3DShaderInterface::ms_kClassInfo};

const NiClassInfo* NiD3DShader::GetClassInfo() const { return &ms_kClassInfo; }

NiD3DShader::NiD3DShader() { m_kPasses.reserve(2); }

// The state group is a raw pointer whose reference this class holds, so it is released by hand.
NiD3DShader::~NiD3DShader()
{
    if (m_pkRenderStateGroup)
        m_pkRenderStateGroup->Release();
    RemoveAllPasses();
}

bool NiD3DShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (!pkRenderer)
        return false;
    return NiD3DShaderInterface::Initialize(pkRenderer);
}

// Fails with -1 until the shader is initialised, and again between a lost device and its reset.
// The shader's own state group is applied after the property states so that it wins where both set
// the same state.
int NiD3DShader::PreparePipeline(const NiD3DShaderArgs& kArgs)
{
    if (!m_bInitialized)
        return -1;
    if (m_bUsesNiRenderState && m_pkRenderState)
        m_pkRenderState->UpdateRenderState(kArgs.m_pkProperties);
    NiDX9LightManager* pkLights = m_pkD3DRenderer ? m_pkD3DRenderer->GetLightManager() : nullptr;
    // Properties are required here because both lookups go through the set; a property the set
    // lacks is passed on as null.
    if (m_bUsesNiLightState && pkLights && kArgs.m_pkProperties) {
        pkLights->SetState(kArgs.m_pkEffects,
                           static_cast<NiTexturingProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::TEXTURING)),
                           static_cast<NiVertexColorProperty*>(
                               kArgs.m_pkProperties->GetProperty(NiProperty::VERTEX_COLOR)));
    }
    if (m_pkRenderStateGroup)
        m_pkRenderStateGroup->Apply();
    return 0;
}

int NiD3DShader::UpdatePipeline(const NiD3DShaderArgs&) { return 0; }

int NiD3DShader::SetupPass(const NiD3DShaderArgs& kArgs)
{
    return m_spCurrentPass ? int(m_spCurrentPass->SetupRenderingPass(kArgs)) : 0;
}

// For a skin partition the bone transforms are prepared once, in the first pass, but blend count
// and matrices are set in every pass. An unskinned draw sets its model transform in the first pass
// only and later passes rely on it.
int NiD3DShader::SetupTransforms(const NiD3DShaderArgs& kArgs)
{
    if (!m_pkD3DRenderer || !kArgs.m_pkWorld)
        return 0;
    if (kArgs.m_pkPartition) {
        if (m_uiCurrentPass == 0)
            m_pkD3DRenderer->PrepareSkinTransforms(kArgs.m_pkSkin, kArgs.m_pkPartition, true, 4, false);
        if (m_pkRenderState)
            m_pkRenderState->SetVertexBlend(kArgs.m_pkPartition->m_usBonesPerVertex);
        m_pkD3DRenderer->SetSkinPartitionMatrices(kArgs.m_pkSkin, kArgs.m_pkPartition, *kArgs.m_pkWorld);
    } else if (m_uiCurrentPass == 0) {
        // Turns off vertex blending that an earlier skinned draw may have left on.
        if (m_pkRenderState)
            m_pkRenderState->SetVertexBlend(0);
        m_pkD3DRenderer->SetModelTransform(*kArgs.m_pkWorld, true);
    }
    return 0;
}

// The returned result is that of the pass's programs alone; constant maps and the declaration do
// not affect it.
int NiD3DShader::SetupShaderPrograms(const NiD3DShaderArgs& kArgs)
{
    if (!m_spCurrentPass)
        return 0;
    const int iResult = int(m_spCurrentPass->SetupShaderPrograms(kArgs, m_uiCurrentPass));
    // Constants are sent only when the pass has a shader of that kind, and after the pass has set
    // its programs.
    if (m_spPixelConstantMap && m_spCurrentPass->GetPixelShader())
        m_spPixelConstantMap->SetShaderConstants(m_spCurrentPass->GetPixelShader(), kArgs, m_uiCurrentPass);
    if (m_spVertexConstantMap && m_spCurrentPass->GetVertexShader())
        m_spVertexConstantMap->SetShaderConstants(m_spCurrentPass->GetVertexShader(), kArgs, m_uiCurrentPass);
    // The layout belongs to the shader and not to a pass, so one declaration serves all passes. If
    // none can be obtained, the current one stays set.
    if (m_uiCurrentPass == 0 && m_spVertexLayout && m_pkRenderState) {
        IDirect3DVertexDeclaration9* pkDeclaration = nullptr;
        uint32_t uiStreams = 0;
        if (m_spVertexLayout->GetDeclaration(pkDeclaration, uiStreams) && pkDeclaration)
            m_pkRenderState->SetDeclaration(pkDeclaration, false);
    }
    return iResult;
}

// Packs the geometry in the first pass and binds its streams and indices in every pass. Returns
// the buffers to draw from, or null when there are none or packing failed, in which case nothing
// is bound. Later passes use the buffers given in kArgs.
NiDX9GeometryBufferData* NiD3DShader::PackGeometryBuffers(const NiD3DShaderArgs& kArgs)
{
    NiDX9GeometryBufferData* pkBuffers = kArgs.m_pkBufferData;
    NiGeometryData* pkData = kArgs.m_pkGeometry ? kArgs.m_pkGeometry->GetModelData() : nullptr;
    // Data given without a geometry were never packed here: without a vertex
    // buffer for every stream they cannot be drawn, as no data cannot.
    if (!pkData && pkBuffers && !pkBuffers->IsComplete())
        return nullptr;
    if (pkData && m_uiCurrentPass == 0 && m_pkD3DRenderer) {
        const auto* pkSpecific =
            kArgs.m_pkProperties ? static_cast<const NiRendererSpecificProperty*>(
                                       kArgs.m_pkProperties->GetProperty(NiProperty::RENDERER_SPECIFIC))
                                 : nullptr;
        const void* pvArgument = pkSpecific ? pkSpecific->GetData() : nullptr;
        NiSkinPartition* pkSkinPartition =
            kArgs.m_pkSkin && kArgs.m_pkSkin->GetSkinData() ? kArgs.m_pkSkin->GetSkinData()->GetSkinPartition()
                                                             : nullptr;
        // A partition keeps its own packed buffers, apart from those of the whole geometry used in
        // the other branch.
        if (kArgs.m_pkPartition && pkSkinPartition) {
            pkBuffers = static_cast<NiDX9GeometryBufferData*>(kArgs.m_pkPartition->m_pvRendererData);
            // The index is the distance between pointers, so the partition must be an element of
            // this skin's own array; a pointer to the third element gives 2.
            const auto uiIndex = static_cast<uint32_t>(kArgs.m_pkPartition - pkSkinPartition->GetPartitions());
            if (!m_pkD3DRenderer->PackSkinnedGeometryBuffer(pkBuffers, pkData, pkSkinPartition, uiIndex,
                                                            m_spVertexLayout, pvArgument, false))
                return nullptr;
        } else {
            pkBuffers = static_cast<NiDX9GeometryBufferData*>(pkData->GetRendererData());
            if (!m_pkD3DRenderer->PackGeometryBuffer(pkBuffers, pkData, kArgs.m_pkSkin, m_spVertexLayout,
                                                     pvArgument, false))
                return nullptr;
        }
    }
    if (!pkBuffers)
        return nullptr;
    if (IDirect3DDevice9* pkDevice = GetD3DDevice()) {
        for (uint32_t i = 0; i < pkBuffers->GetStreamCount(); ++i) {
            const NiDX9StreamRecord* pkStream = pkBuffers->GetStream(i);
            // A missing stream is set to null, so that a buffer from an earlier draw does not
            // remain bound in its place.
            pkDevice->SetStreamSource(i, pkStream ? pkStream->m_pkBuffer : nullptr, 0, pkBuffers->GetStride(i));
        }
        pkDevice->SetIndices(pkBuffers->m_spIndexBuffer.Get());
    }
    return pkBuffers;
}

// Undoes the Apply made in PreparePipeline, so the two must be called in pairs or the shader's
// states leak into the next draw.
int NiD3DShader::FinishPipeline(const NiD3DShaderArgs&)
{
    if (m_pkRenderStateGroup)
        m_pkRenderStateGroup->Restore();
    return 0;
}

// Restarts the walk and returns the number of passes. With an empty list the current pass is null,
// which the setup methods accept.
uint32_t NiD3DShader::FirstPass()
{
    m_uiCurrentPass = 0;
    m_spCurrentPass = m_uiPassCount ? m_kPasses[0].Get() : nullptr;
    return m_uiPassCount;
}

// Returns how many passes are left, counting the new current one: for three passes FirstPass gives
// 3 and the calls after it 2, 1 and 0. At the end the current pass still points to the last one
// while the index is past it, so a new walk must begin with FirstPass.
uint32_t NiD3DShader::NextPass()
{
    // The finished pass is post-processed under its own index, hence before the increment.
    if (m_spCurrentPass)
        m_spCurrentPass->PostProcessRenderingPass(m_uiCurrentPass);
    ++m_uiCurrentPass;
    if (m_uiCurrentPass >= m_uiPassCount)
        return 0;
    m_spCurrentPass = m_kPasses[m_uiCurrentPass].Get();
    return m_uiPassCount - m_uiCurrentPass;
}

NiDX9VertexLayout* NiD3DShader::GetVertexLayout() const { return m_spVertexLayout; }

void NiD3DShader::SetVertexLayout(NiDX9VertexLayout* pkLayout) { m_spVertexLayout = pkLayout; }

// Drops the device data of the shaders but keeps the passes, so the reset can rebuild them in
// place. Clearing the flag makes PreparePipeline refuse draws in the meantime.
void NiD3DShader::HandleDeviceLost()
{
    for (uint32_t i = 0; i < m_uiPassCount; ++i) {
        NiD3DRenderPass* pkPass = m_kPasses[i];
        if (NiD3DPixelShader* pkPixel = pkPass->GetPixelShader())
            pkPixel->DestroyRendererData();
        if (NiD3DVertexShader* pkVertex = pkPass->GetVertexShader())
            pkVertex->DestroyRendererData();
    }
    m_bInitialized = false;
}

// Without a renderer nothing is rebuilt and the shader stays uninitialised.
void NiD3DShader::HandleDeviceReset()
{
    if (!m_pkD3DRenderer)
        return;
    for (uint32_t i = 0; i < m_uiPassCount; ++i) {
        NiD3DRenderPass* pkPass = m_kPasses[i];
        if (NiD3DPixelShader* pkPixel = pkPass->GetPixelShader())
            pkPixel->RecreateRendererData();
        if (NiD3DVertexShader* pkVertex = pkPass->GetVertexShader())
            pkVertex->RecreateRendererData();
    }
    m_bInitialized = true;
}

// Releases the passes but leaves the vector at its size, so that AddPass can reuse the slots. The
// number of live passes is therefore m_uiPassCount and not the vector's size, which may be larger.
void NiD3DShader::RemoveAllPasses()
{
    for (uint32_t i = 0; i < m_uiPassCount; ++i)
        m_kPasses[i] = nullptr;
    m_spCurrentPass = nullptr;
    m_uiPassCount = 0;
    m_uiCurrentPass = 0;
}

void NiD3DShader::AddPass(NiD3DRenderPass* pkPass)
{
    // After three passes were removed the vector still has three empty slots, so the next pass
    // goes into slot 0; only a fourth makes it grow.
    if (m_uiPassCount < m_kPasses.size())
        m_kPasses[m_uiPassCount] = pkPass;
    else
        m_kPasses.emplace_back(pkPass);
    ++m_uiPassCount;
}

// Creates the group on first request, so shaders that set no states of their own skip Apply and
// Restore. The shader keeps ownership and releases the group in its destructor.
NiD3DStateBlock* NiD3DShader::GetRenderStateGroup()
{
    if (!m_pkRenderStateGroup)
        m_pkRenderStateGroup = NiD3DStateBlock::Create();
    return m_pkRenderStateGroup;
}
