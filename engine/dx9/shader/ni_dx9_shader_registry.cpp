/*
 * Keeps a map of shaders keyed by name and implementation and a map of libraries keyed by name,
 * and starts and stops the shader system around them. A lookup tries the shader map, then asks the
 * libraries until one answers, and files, registers and binds the result. Attaching adds
 * initialisation and geometry setup before the geometry receives the shader. Shaders are held
 * without a reference and remove themselves when destroyed, while libraries are counted. Framework
 * start-up must come before InitShaderSystem, which supplies the renderer that lookups need.
 */
#include "engine/dx9/shader/ni_dx9_shader_registry.h"

#include <cstdio>

#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/shader/ni_d3d_shader_interface.h"
#include "engine/dx9/shader/ni_d3d_shader_library.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/dx9/shader/program/ni_d3d_program_factory.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"

namespace {

// Shader-map key: the name followed by the implementation in decimal.
struct ShaderKey {
    ShaderKey(const char* pcName, uint32_t uiImplementation)
    {
        // The implementation is printed as signed, so "Glow" with 2 becomes "Glow2", and with
        // 0xFFFFFFFF it becomes "Glow-1".
        std::snprintf(m_acText, sizeof(m_acText), "%s%d", pcName, static_cast<int>(uiImplementation));
    }
    char m_acText[512];
};

// Diagnostic traces of the shader framework go nowhere.
void DebugTrace(const char*) {}

}  // namespace

NiDX9ShaderRegistry* NiDX9ShaderRegistry::CreateInstance()
{
    if (!ms_spInstance) {
        ms_spInstance = new NiDX9ShaderRegistry;
        NiShaderRegistryBase::SetRegistry(ms_spInstance);
    }
    return ms_spInstance;
}

void NiDX9ShaderRegistry::DestroyInstance()
{
    if (!ms_spInstance)
        return;
    // Libraries are unloaded while the instance is still reachable, so a shader destroyed along
    // with its library can still find the registry and remove its entry.
    ms_spInstance->UnloadLibraries();
    // The base slot is cleared only if it still points here; a registry installed later by someone
    // else stays.
    if (NiShaderRegistryBase::GetRegistry() == ms_spInstance)
        NiShaderRegistryBase::SetRegistry(nullptr);
    ms_spInstance = nullptr;
}

NiDX9ShaderRegistry::NiDX9ShaderRegistry() = default;

NiDX9ShaderRegistry::~NiDX9ShaderRegistry()
{
    UnloadLibraries();
    m_kShaders.RemoveAll();
    m_pkRenderer = nullptr;
}

NiShader* NiDX9ShaderRegistry::RetrieveShader(const char* pcName, uint32_t uiImplementation, bool bReport)
{
    if (!m_pkRenderer) {
        DebugTrace("Attempting to RetrieveShader w/out a valid renderer!\n");
        return nullptr;
    }
    if (!pcName || !pcName[0]) {
        NiD3DShaderRegistry::ReportError(1, false, "Attempting to RetrieveShader w/out a valid name!\n");
        return nullptr;
    }
    // A hit is returned as it stands, with no new binding or registration; that work was done when
    // the shader was filed.
    if (NiD3DShaderInterface* pkShader = FindShader(pcName, uiImplementation))
        return pkShader;
    for (auto kPos = m_kLibraries.GetFirstPos(); kPos;) {
        const char* pcLibrary = nullptr;
        NiShaderLibraryBase* pkLibrary = nullptr;
        m_kLibraries.GetNext(kPos, pcLibrary, pkLibrary);
        // A null result or a shader of another kind fails the cast, and the search moves on to the
        // next library.
        auto* pkShader = dynamic_cast<NiD3DShaderInterface*>(pkLibrary->GetShader(m_pkRenderer, pcName,
                                                                                  uiImplementation));
        if (pkShader) {
            // Filed under the requested implementation, not the shader's own number, so that the
            // same request finds it in the map next time.
            AddShader(pkShader, uiImplementation);
            m_pkRenderer->RegisterShader(pkShader);
            pkShader->BindToRenderer(m_pkRenderer);
            return pkShader;
        }
    }
    if (bReport)
        NiD3DShaderRegistry::ReportError(1, false, "Failed to find shader %s, Implementation %d\n", pcName,
                                         static_cast<int>(uiImplementation));
    return nullptr;
}

bool NiDX9ShaderRegistry::AttachShader(NiGeometry* pkGeometry, const char* pcName, uint32_t uiImplementation)
{
    // The downcast holds because RetrieveShader returns nothing but NiD3DShaderInterface objects
    // or null.
    auto* pkFound = static_cast<NiD3DShaderInterface*>(RetrieveShader(pcName, uiImplementation, true));
    if (!pkFound) {
        NiD3DShaderRegistry::ReportError(256, false, "Cannot find shader %s, Implementation %d\n",
                                         pcName ? pcName : "", static_cast<int>(uiImplementation));
        return false;
    }
    // The flag makes the shader's destructor build the same 0xFFFFFFFF key under which it was
    // filed here.
    if (uiImplementation == 0xFFFFFFFFu)
        pkFound->SetAnyImplementationFlag(true);
    // The map holds no reference, so this one keeps the shader alive through the steps below. If
    // nobody else holds it, a failed step destroys it on return, and its destructor clears the map
    // entry.
    ObjectRef<NiD3DShaderInterface> spShader = pkFound;
    // Runs on every attach, also for a shader that is already initialised and shared by other
    // geometry, so Initialize must tolerate repeated calls.
    if (!spShader->Initialize(m_pkRenderer)) {
        NiD3DShaderRegistry::ReportError(1, false, "Initialize on %s failed\n", spShader->GetName());
        return false;
    }
    if (!spShader->SetupGeometry(pkGeometry)) {
        NiD3DShaderRegistry::ReportError(1, false, "SetupGeometry on %s failed\n", spShader->GetName());
        return false;
    }
    // With null geometry the call still succeeds: the shader is found and initialised but given to
    // nobody.
    if (pkGeometry)
        pkGeometry->SetShader(spShader);
    return true;
}

bool NiDX9ShaderRegistry::AttachShaderObject(NiGeometry* pkGeometry, NiShader* pkShader)
{
    auto* pkD3DShader = dynamic_cast<NiD3DShaderInterface*>(pkShader);
    if (!pkD3DShader)
        return false;
    ObjectRef<NiD3DShaderInterface> spShader = pkD3DShader;
    // The map is keyed by name, so a nameless shader gets one. A counter at 7 gives "NiD3DShader7"
    // and moves to 8; the longest result takes 22 of the 32 bytes.
    if (!spShader->GetName()) {
        char acName[32];
        std::snprintf(acName, sizeof(acName), "NiD3DShader%u", ms_uiAutoNameCounter++);
        spShader->SetName(acName);
    }
    const uint32_t uiImplementation =
        spShader->GetAnyImplementationFlag() ? 0xFFFFFFFFu : spShader->GetImplementation();
    // A miss is the normal case for a new shader, so it is not reported. The lookup may also bring
    // in a library's shader of the same name, which then counts as a clash below.
    NiShader* pkFound = RetrieveShader(spShader->GetName(), uiImplementation, false);
    if (!pkFound) {
        if (m_pkRenderer)
            m_pkRenderer->RegisterShader(spShader);
        AddShader(spShader, uiImplementation);
    } else if (pkFound != spShader.Get()) {
        // The key already belongs to a different shader; it keeps its place and the attach is
        // refused.
        return false;
    }
    // The shader is now in the map, so the lookup by name inside AttachShader comes back to this
    // same object.
    return AttachShader(pkGeometry, spShader->GetName(), uiImplementation);
}

bool NiDX9ShaderRegistry::DetachShader(NiGeometry* pkGeometry)
{
    if (!pkGeometry)
        return false;
    pkGeometry->SetShader(nullptr);
    return true;
}

void NiDX9ShaderRegistry::InsertShader(NiShader* pkShader, uint32_t uiImplementation)
{
    AddShader(dynamic_cast<NiD3DShaderInterface*>(pkShader), uiImplementation);
}

void NiDX9ShaderRegistry::AddShader(NiD3DShaderInterface* pkShader, uint32_t uiImplementation)
{
    if (!pkShader || !pkShader->GetName())
        return;
    // The key text is a temporary that dies with this statement, so this relies on the map keeping
    // its own copy.
    m_kShaders.SetAt(ShaderKey(pkShader->GetName(), uiImplementation).m_acText, pkShader);
}

NiD3DShaderInterface* NiDX9ShaderRegistry::FindShader(const char* pcName, uint32_t uiImplementation) const
{
    NiD3DShaderInterface* pkShader = nullptr;
    if (pcName)
        m_kShaders.GetAt(ShaderKey(pcName, uiImplementation).m_acText, pkShader);
    return pkShader;
}

void NiDX9ShaderRegistry::RemoveShader(const char* pcName, uint32_t uiImplementation)
{
    if (pcName)
        m_kShaders.RemoveAt(ShaderKey(pcName, uiImplementation).m_acText);
}

// Only forgets the entries. The shaders live on with their owners, and their destructors later
// find no entry to remove.
void NiDX9ShaderRegistry::ReleaseAllShaders() { m_kShaders.RemoveAll(); }

void NiDX9ShaderRegistry::RegisterLibrary(NiShaderLibraryBase* pkLibrary) { AddLibrary(pkLibrary); }

void NiDX9ShaderRegistry::AddLibrary(NiShaderLibraryBase* pkLibrary)
{
    if (!pkLibrary || !pkLibrary->GetName())
        return;
    NiShaderLibraryBase* pkOld = nullptr;
    // Adding the same library twice must not take a second reference, since removal gives back
    // just one.
    if (m_kLibraries.GetAt(pkLibrary->GetName(), pkOld) && pkOld == pkLibrary)
        return;
    // The new library is counted before it enters the map and the old one released only after it
    // has been replaced, so the map never points at a destroyed library.
    pkLibrary->IncRefCount();
    m_kLibraries.SetAt(pkLibrary->GetName(), pkLibrary);
    if (pkOld)
        pkOld->DecRefCount();
    if (auto* pkD3DLibrary = dynamic_cast<NiD3DShaderLibrary*>(pkLibrary))
        pkD3DLibrary->SetRenderer(m_pkRenderer);
}

NiShaderLibraryBase* NiDX9ShaderRegistry::FindLibrary(const char* pcName) const
{
    NiShaderLibraryBase* pkLibrary = nullptr;
    if (pcName)
        m_kLibraries.GetAt(pcName, pkLibrary);
    return pkLibrary;
}

void NiDX9ShaderRegistry::RemoveLibrary(const char* pcName)
{
    NiShaderLibraryBase* pkLibrary = FindLibrary(pcName);
    // A count of 1 means the registry holds the last reference; a library still used elsewhere
    // stays in the map.
    if (!pkLibrary || pkLibrary->GetRefCount() != 1)
        return;
    // The saved position could be the item about to go, so any walk under way with GetNextLibrary
    // ends here.
    m_kLibraryPosition = nullptr;
    m_kLibraries.RemoveAt(pcName);
    pkLibrary->DecRefCount();
}

void NiDX9ShaderRegistry::UnloadLibraries()
{
    // Libraries linked into the program have no module to free.
    while (auto kPos = m_kLibraries.GetFirstPos()) {
        const char* pcName = nullptr;
        NiShaderLibraryBase* pkLibrary = nullptr;
        // Each round starts again from the first item, because removing an item makes a position
        // taken from it unusable.
        m_kLibraries.GetNext(kPos, pcName, pkLibrary);
        m_kLibraries.RemoveAt(pcName);
        pkLibrary->DecRefCount();
    }
    m_kLibraryPosition = nullptr;
}

NiShaderLibraryBase* NiDX9ShaderRegistry::GetFirstLibrary()
{
    // The position is kept in the registry, so there is one walk at a time; a second
    // GetFirstLibrary restarts it for everybody.
    m_kLibraryPosition = m_kLibraries.GetFirstPos();
    return GetNextLibrary();
}

NiShaderLibraryBase* NiDX9ShaderRegistry::GetNextLibrary()
{
    if (!m_kLibraryPosition)
        return nullptr;
    const char* pcName = nullptr;
    NiShaderLibraryBase* pkLibrary = nullptr;
    m_kLibraries.GetNext(m_kLibraryPosition, pcName, pkLibrary);
    return pkLibrary;
}

void NiDX9ShaderRegistry::SetProgramDirectory(const char* pcPath) { NiD3DProgramFactory::SetProgramDirectory(pcPath); }

const char* NiDX9ShaderRegistry::GetProgramDirectory() { return NiD3DProgramFactory::GetProgramDirectory(); }

void NiDX9ShaderRegistry::SetRenderer(NiDX9Renderer* pkRenderer)
{
    if (pkRenderer == m_pkRenderer)
        return;
    // Only libraries are told of the change. Shaders already in the map keep their old binding
    // until they are bound again, as RestoreShaders does for uninitialised ones.
    m_pkRenderer = pkRenderer;
    for (auto kPos = m_kLibraries.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        NiShaderLibraryBase* pkLibrary = nullptr;
        m_kLibraries.GetNext(kPos, pcName, pkLibrary);
        if (auto* pkD3DLibrary = dynamic_cast<NiD3DShaderLibrary*>(pkLibrary))
            pkD3DLibrary->SetRenderer(pkRenderer);
    }
}

void NiDX9ShaderRegistry::PurgeAllShaders()
{
    if (m_pkRenderer)
        m_pkRenderer->PurgeAllD3DShaders();
}

void NiDX9ShaderRegistry::RestoreShaders()
{
    for (auto kPos = m_kShaders.GetFirstPos(); kPos;) {
        const char* pcKey = nullptr;
        NiD3DShaderInterface* pkShader = nullptr;
        m_kShaders.GetNext(kPos, pcKey, pkShader);
        if (pkShader->IsInitialized())
            continue;
        // Binding comes before HandleDeviceReset so that the shader has the current device when it
        // rebuilds its resources.
        pkShader->BindToRenderer(m_pkRenderer);
        pkShader->HandleDeviceReset();
        if (m_pkRenderer)
            m_pkRenderer->RegisterShader(pkShader);
    }
}

uint32_t InitShaderSystem(NiDX9Renderer* pkRenderer)
{
    // A null renderer is accepted: the binding is cleared and the device limits are left as they
    // were.
    NiDX9RenderState* pkRenderState = pkRenderer ? pkRenderer->GetRenderState() : nullptr;
    NiD3DShaderBinding::Bind(pkRenderer, pkRenderer ? pkRenderer->GetD3DDevice() : nullptr, pkRenderState);
    if (pkRenderState) {
        const D3DCAPS9& kCaps = pkRenderState->GetCaps();
        const uint32_t uiStages = kCaps.MaxTextureBlendStages;
        const bool bPixelShader2 = D3DSHADER_VERSION_MAJOR(kCaps.PixelShaderVersion) >= 2;
        // For a device with 8 blend stages and 8 simultaneous textures, pixel shader 2.0 gives
        // limits of 8, 8 and 16, while 1.4 gives 8, 8 and 8.
        NiD3DRenderPass::SetDeviceLimits(uiStages, kCaps.MaxSimultaneousTextures, bPixelShader2 ? 16 : uiStages);
        pkRenderState->InitRenderStates();
    }
    if (NiDX9ShaderRegistry* pkRegistry = NiDX9ShaderRegistry::GetInstance())
        pkRegistry->SetRenderer(pkRenderer);
    // The factory outlives ShutdownShaderSystem, so a later start with another renderer finds the
    // existing one and keeps it.
    if (!NiD3DProgramFactory::GetInstance() && !NiD3DProgramFactory::CreateInstance())
        DebugTrace("Failed to create shader program factory!");
    return 0;
}

uint32_t ShutdownShaderSystem()
{
    if (NiDX9ShaderRegistry* pkRegistry = NiDX9ShaderRegistry::GetInstance()) {
        // The shaders are forgotten, not destroyed; the registry and its libraries stay for
        // another InitShaderSystem.
        pkRegistry->ReleaseAllShaders();
        pkRegistry->SetRenderer(nullptr);
    }
    NiD3DShaderBinding::Unbind();
    return 0;
}

void NiD3DShaderFrameworkStartup()
{
    // The pools come first, so they exist before any shader can be asked to make a pass.
    NiD3DRenderPass::CreatePools();
    NiDX9ShaderRegistry::CreateInstance();
    NiD3DRegisterProgramCreators();
}

void NiD3DShaderFrameworkShutdown()
{
    // The registry goes first because releasing its libraries can destroy shaders and their
    // passes; the program factory and the pass pools must still exist then, and the pools go last.
    NiDX9ShaderRegistry::DestroyInstance();
    NiD3DUnregisterProgramCreators();
    NiD3DProgramFactory::DestroyInstance();
    NiD3DRenderPass::DestroyPools();
}
