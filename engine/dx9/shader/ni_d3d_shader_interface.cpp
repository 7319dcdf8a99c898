/*
 * Supplies the neutral defaults of the shader contract, plus the real work of tying a shader to a
 * renderer and untying it on destruction. With these defaults nothing is drawn, because FirstPass
 * reports zero passes and PackGeometryBuffers gives no buffers.
 */
#include "engine/dx9/shader/ni_d3d_shader_interface.h"

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_dx9_shader_registry.h"

const NiClassInfo NiD3DShaderInterface::ms_kClassInfo{"NiD3DShaderInterface", &NiShader::ms_kClassInfo};

const NiClassInfo* NiD3DShaderInterface::GetClassInfo() const { return &ms_kClassInfo; }

NiD3DShaderInterface::~NiD3DShaderInterface()
{
    NiDX9ShaderRegistry* pkRegistry = NiDX9ShaderRegistry::GetInstance();
    if (pkRegistry && GetName()) {
        // The key must match the one used for filing: a shader serving any implementation is filed
        // under 0xFFFFFFFF, not under its own number.
        const uint32_t uiImplementation = m_bIsAnyImplementation ? 0xFFFFFFFFu : GetImplementation();
        // Another shader may hold this key by now, so the entry is removed only if it is this very
        // object.
        if (pkRegistry->FindShader(GetName(), uiImplementation) == this)
            pkRegistry->RemoveShader(GetName(), uiImplementation);
    }
    if (m_pkD3DRenderer)
        m_pkD3DRenderer->UnregisterShader(this);
    m_bInitialized = false;
}

bool NiD3DShaderInterface::SetupGeometry(NiGeometry*) { return true; }

bool NiD3DShaderInterface::Initialize(NiDX9Renderer* pkRenderer)
{
    BindToRenderer(pkRenderer);
    m_bInitialized = true;
    return true;
}

int NiD3DShaderInterface::PreparePipeline(const NiD3DShaderArgs&) { return 0; }

int NiD3DShaderInterface::UpdatePipeline(const NiD3DShaderArgs&) { return 0; }

int NiD3DShaderInterface::SetupPass(const NiD3DShaderArgs&) { return 0; }

int NiD3DShaderInterface::SetupTransforms(const NiD3DShaderArgs&) { return 0; }

int NiD3DShaderInterface::SetupShaderPrograms(const NiD3DShaderArgs&) { return 0; }

NiDX9GeometryBufferData* NiD3DShaderInterface::PackGeometryBuffers(const NiD3DShaderArgs&) { return nullptr; }

int NiD3DShaderInterface::FinishPipeline(const NiD3DShaderArgs&) { return 0; }

uint32_t NiD3DShaderInterface::FirstPass() { return 0; }

uint32_t NiD3DShaderInterface::NextPass() { return 0; }

NiDX9VertexLayout* NiD3DShaderInterface::GetVertexLayout() const { return nullptr; }

void NiD3DShaderInterface::SetVertexLayout(NiDX9VertexLayout*) {}

void NiD3DShaderInterface::NotifyDeviceLost() {}

void NiD3DShaderInterface::NotifyDeviceReset() {}

void NiD3DShaderInterface::HandleDeviceLost() {}

void NiD3DShaderInterface::HandleDeviceReset() {}

void NiD3DShaderInterface::BindToRenderer(NiDX9Renderer* pkRenderer)
{
    // All three members come from the same renderer. m_bInitialized is left alone, so a shader
    // that is merely bound still counts as uninitialised.
    m_spD3DDevice = pkRenderer ? pkRenderer->GetD3DDevice() : nullptr;
    m_pkD3DRenderer = pkRenderer;
    m_pkRenderState = pkRenderer ? pkRenderer->GetRenderState() : nullptr;
}
