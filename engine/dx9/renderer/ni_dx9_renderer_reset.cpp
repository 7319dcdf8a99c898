/*
 * Takes the renderer through changes of its device: a reset to a new size, the final teardown, and
 * the start and end of the library. A resize stores the new size in the default target's
 * parameters and resets the device, which first drops the resources that would block the reset and
 * afterwards rebuilds targets, texture formats, rendered textures, shaders and render states in
 * that order. The list of rendered cube maps carries their identity across the reset, because
 * their renderer data is gone by then. The destructor detaches everything that refers to the
 * renderer before it lets go of the device.
 */
#include <utility>

#include "engine/dx9/device/ni_dx9_system_info.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/geometry/ni_dx9_index_buffer_manager.h"
#include "engine/dx9/light/ni_dx9_light_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_dx9_shader_registry.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/texture/ni_dx9_texture_data.h"
#include "engine/dx9/texture/ni_dx9_texture_manager.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/dx9/vertex/ni_vertex_converters.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/screen/ni_blt_source.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

// Calls fn on every live texture whose renderer data is of the rendered kind.
template <class Fn>
void ForEachRenderedTexture(Fn&& fn)
{
    // The lock is held for the whole walk, so fn runs under it.
    std::lock_guard kGuard(NiTexture::ListLock());
    for (NiTexture* pkTexture = NiTexture::GetListHead(); pkTexture;) {
        // Read before fn runs, so the walk does not depend on the texture after fn has handled it.
        NiTexture* pkNext = pkTexture->GetListNext();
        if (NiIsKindOf(&NiRenderedTexture::ms_kClassInfo, pkTexture))
            fn(static_cast<NiRenderedTexture*>(pkTexture));
        pkTexture = pkNext;
    }
}

}  // namespace

// Returns 2 when the device now has the new size, 1 when that failed and the old size was
// restored, and 0 when neither reset succeeded or there is no back buffer.
uint32_t NiDX9Renderer::Recreate(uint32_t uiWidth, uint32_t uiHeight)
{
    auto* pkBackBuffer = static_cast<NiDX9BackBufferTarget*>(m_pkDefaultTargetOwner.get());
    if (!pkBackBuffer)
        return 0;
    // A full copy, so the fallback brings back all parameters and not just the size.
    D3DPRESENT_PARAMETERS kSaved = pkBackBuffer->GetPresentParams();
    pkBackBuffer->GetPresentParams().BackBufferWidth = uiWidth;
    pkBackBuffer->GetPresentParams().BackBufferHeight = uiHeight;
    if (ResetDevice())
        return 2;
    pkBackBuffer->GetPresentParams() = kSaved;
    return ResetDevice() ? 1 : 0;
}

// Direct3D 9 refuses a reset while resources in the default pool are still alive, so everything
// that may hold one gives it up here.
void NiDX9Renderer::ReleaseDeviceResources()
{
    if (m_spLightManager)
        m_spLightManager->ReleaseForReset();
    if (m_spIBManager)
        m_spIBManager->ReleaseForReset();
    if (m_spVBManager)
        m_spVBManager->ReleaseForReset();
    for (auto pos = m_kWindowTargets.GetFirstPos(); pos;) {
        HWND hWindow = nullptr;
        NiDX9RenderTarget* pkTarget = nullptr;
        m_kWindowTargets.GetNext(pos, hWindow, pkTarget);
        static_cast<NiDX9BackBufferTarget*>(pkTarget)->ReleaseForReset();
    }
    NiDX9RenderTarget::ForgetBinding();
    m_kRenderedCubeMaps.clear();
    ForEachRenderedTexture([this](NiRenderedTexture* pkTexture) {
        auto* pkData = dynamic_cast<NiDX9TextureData*>(pkTexture->GetRendererData());
        // Noted before the data is dropped, since the data is what tells a cube map from a flat
        // texture. The list's references also keep the textures alive until they are rebuilt.
        if (pkData && pkData->IsCubeMap())
            m_kRenderedCubeMaps.emplace_back(pkTexture);
        if (pkData && pkData->IsRendered())
            pkTexture->SetRendererData(nullptr);
    });
    // GetNext returns the current shader and moves pos on, so the loop has no step of its own.
    for (auto pos = m_kShaders.GetHeadPos(); pos;)
        NiPtrList<NiD3DShaderInterface>::GetNext(pos)->NotifyDeviceLost();
    if (m_pkDynamicGroup)
        m_pkDynamicGroup->Purge();
}

// False can mean that the device was not reset, or that it was but the texture formats could not
// be set up. In both cases the resources have already been released.
bool NiDX9Renderer::ResetDevice()
{
    auto* pkBackBuffer = static_cast<NiDX9BackBufferTarget*>(m_pkDefaultTargetOwner.get());
    if (!m_spDevice || !pkBackBuffer)
        return false;
    ReleaseDeviceResources();
    // Reset may write to the structure it is given, so it gets a copy and the stored parameters
    // stay as requested.
    D3DPRESENT_PARAMETERS kParams = pkBackBuffer->GetPresentParams();
    if (FAILED(m_spDevice->Reset(&kParams)))
        return false;
    ++m_uiResetCount;
    for (auto pos = m_kWindowTargets.GetFirstPos(); pos;) {
        HWND hWindow = nullptr;
        NiDX9RenderTarget* pkTarget = nullptr;
        m_kWindowTargets.GetNext(pos, hWindow, pkTarget);
        static_cast<NiDX9BackBufferTarget*>(pkTarget)->Reacquire(m_spDevice.Get());
    }
    // Whatever target was current before, drawing resumes on the default one.
    m_pkCurrentTarget = m_pkDefaultTarget;
    if (!InitializeTextureFormats())
        return false;
    // Cube maps come first. The pass below creates data for textures that have none and would
    // otherwise treat the cube maps as flat ones.
    for (const ObjectRef<NiRenderedTexture>& spCube : m_kRenderedCubeMaps)
        CreateRenderedCubeMapData(spCube);
    m_kRenderedCubeMaps.clear();
    ForEachRenderedTexture([this](NiRenderedTexture* pkTexture) {
        if (!pkTexture->GetRendererData())
            CreateRenderedTextureData(pkTexture);
    });
    for (auto pos = m_kShaders.GetHeadPos(); pos;)
        NiPtrList<NiD3DShaderInterface>::GetNext(pos)->NotifyDeviceReset();
    // A reset puts the device's render states back to their defaults, so they have to be set
    // again.
    m_spRenderState->InitRenderStates();
    if (m_spLightManager)
        m_spLightManager->Reset();
    return true;
}

NiDX9Renderer::~NiDX9Renderer()
{
    if (m_spDevice) {
        if (m_spRenderState) {
            // Textures, streams and indices are unbound first so that the device holds no
            // references to resources released below.
            uint32_t uiStages = m_spRenderState->GetStageLimit();
            for (uint32_t i = 0; i < uiStages; ++i)
                m_spRenderState->SetTexture(i, nullptr);
        }
        for (uint32_t i = 0; i < m_uiMaxStreams; ++i)
            m_spDevice->SetStreamSource(i, nullptr, 0, 0);
        m_spDevice->SetIndices(nullptr);
    }
    ReleaseTextureFormats();
    ReleasePrecache();
    // The loop relies on PurgeD3DShader taking the shader off the list, as it always works on the
    // head.
    while (!m_kShaders.IsEmpty())
        PurgeD3DShader(m_kShaders.GetHead());
    // The binding and the registry are cleared only if they still refer to this renderer, so one
    // that has replaced it keeps its own.
    if (NiD3DShaderBinding::GetRenderer() == this)
        NiD3DShaderBinding::Unbind();
    NiDX9ShaderRegistry* pkRegistry = NiDX9ShaderRegistry::GetInstance();
    if (pkRegistry && pkRegistry->GetRenderer() == this)
        pkRegistry->SetRenderer(nullptr);
    // Textures and blit sources can outlive the renderer, so their renderer data is removed while
    // the device still exists.
    ForEachRenderedTexture([](NiRenderedTexture* pkTexture) { pkTexture->SetRendererData(nullptr); });
    PurgeAllTextures();
    {
        std::lock_guard kGuard(NiBltSource::ListLock());
        for (NiBltSource* pkSource = NiBltSource::GetListHead(); pkSource; pkSource = pkSource->GetListNext())
            pkSource->SetRendererData(nullptr);
    }
    m_kWindowTargets.RemoveAll();
    m_pkDefaultTarget = nullptr;
    m_pkCurrentTarget = nullptr;
    m_pkDefaultTargetOwner.reset();
    NiDX9RenderTarget::ForgetBinding();
    m_spScreenTextureProperties = nullptr;
    // The managers and the render state go before the device they work with.
    m_spVBManager = nullptr;
    m_spIBManager = nullptr;
    m_pkUnsharedGroup = nullptr;
    m_pkDynamicGroup = nullptr;
    m_pkGroupManager.reset();
    m_spLightManager = nullptr;
    m_spRenderState = nullptr;
    m_pkTextureManager.reset();
    m_spDefaultShader = nullptr;
    m_spDevice.Reset();
    m_pkSystemInfo.reset();
    m_spClipTexture = nullptr;
}

void NiDX9Renderer::LibraryStartup()
{
    auto& kFormats = DisplayFormats();
    // Adds only formats not yet listed, so a second call creates no duplicates and existing
    // entries keep their place.
    for (D3DFORMAT eFormat : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        if (std::find(kFormats.begin(), kFormats.end(), eFormat) == kFormats.end())
            kFormats.push_back(eFormat);
    NiVertexConverterTable::Create();
    NiD3DShaderFrameworkStartup();
}

void NiDX9Renderer::LibraryShutdown()
{
    // Undoes the startup in reverse order and releases Direct3D last.
    NiD3DShaderFrameworkShutdown();
    NiVertexConverterTable::Destroy();
    ReleaseDirect3D();
}
