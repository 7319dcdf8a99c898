#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_string_map.h"
#include "engine/render/shader/ni_shader_registry_base.h"

class NiD3DShaderInterface;
class NiD3DShaderLibrary;
class NiDX9Renderer;

// The process-wide shader registry of the Direct3D 9 renderer: turns a
// shader name and implementation number into a live shader, asking the
// registered libraries for shaders it does not have yet, and attaches shaders
// to geometry. Shaders are kept under "<name><implementation>" without a
// reference (a shader removes itself when destroyed); libraries by name with
// one reference each. The engine reaches it through NiD3DShaderRegistry.
class NiDX9ShaderRegistry : public NiShaderRegistryBase {
public:
    static NiDX9ShaderRegistry* GetInstance() { return ms_spInstance; }
    // At the engine library's start-up and shut-down.
    static NiDX9ShaderRegistry* CreateInstance();
    static void DestroyInstance();

    NiDX9ShaderRegistry();
    ~NiDX9ShaderRegistry() override;

    bool AttachShaderObject(NiGeometry* pkGeometry, NiShader* pkShader) override;
    bool AttachShader(NiGeometry* pkGeometry, const char* pcName, uint32_t uiImplementation) override;
    bool DetachShader(NiGeometry* pkGeometry) override;
    NiShader* RetrieveShader(const char* pcName, uint32_t uiImplementation, bool bReport) override;
    void InsertShader(NiShader* pkShader, uint32_t uiImplementation) override;
    void ReleaseAllShaders() override;
    void RegisterLibrary(NiShaderLibraryBase* pkLibrary) override;
    void UnloadLibraries() override;
    void SetProgramDirectory(const char* pcPath) override;

    void AddShader(NiD3DShaderInterface* pkShader, uint32_t uiImplementation);
    NiD3DShaderInterface* FindShader(const char* pcName, uint32_t uiImplementation) const;
    void RemoveShader(const char* pcName, uint32_t uiImplementation);
    void AddLibrary(NiShaderLibraryBase* pkLibrary);
    NiShaderLibraryBase* FindLibrary(const char* pcName) const;
    // Only when the registry holds the last reference.
    void RemoveLibrary(const char* pcName);
    NiShaderLibraryBase* GetFirstLibrary();
    NiShaderLibraryBase* GetNextLibrary();

    static uint32_t GetPixelShaderMinorVersion(uint32_t uiVersion) { return uiVersion & 0xFF; }
    static uint32_t GetPixelShaderMajorVersion(uint32_t uiVersion) { return (uiVersion >> 8) & 0xFF; }
    static uint32_t MakePixelShaderVersion(uint32_t uiMajor, uint32_t uiMinor)
    {
        return 0xFFFF0000u | uiMajor << 8 | uiMinor;
    }
    static uint32_t GetVertexShaderMinorVersion(uint32_t uiVersion) { return uiVersion & 0xFF; }
    static uint32_t GetVertexShaderMajorVersion(uint32_t uiVersion) { return (uiVersion >> 8) & 0xFF; }
    static uint32_t MakeVertexShaderVersion(uint32_t uiMajor, uint32_t uiMinor)
    {
        return 0xFFFE0000u | uiMajor << 8 | uiMinor;
    }
    static const char* GetRendererString() { return "DX9"; }
    static const char* GetProgramDirectory();

    void SetRenderer(NiDX9Renderer* pkRenderer);
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    void PurgeAllShaders();
    // Binds every uninitialised shader to the renderer again and lets it
    // remake its programs.
    void RestoreShaders();

private:
    static inline ObjectRef<NiDX9ShaderRegistry> ms_spInstance;
    // Number of "NiD3DShader%d" names handed out.
    static inline uint32_t ms_uiAutoNameCounter = 0;

    NiDX9Renderer* m_pkRenderer = nullptr;
    NiD3DStringMap<NiD3DShaderInterface*> m_kShaders{59, true};
    NiD3DStringMap<NiShaderLibraryBase*>::Position m_kLibraryPosition = nullptr;
    NiD3DStringMap<NiShaderLibraryBase*> m_kLibraries{37, false};
};

// Shader-system start-up, when the renderer creates its device: binds the
// shader modules to the renderer, sets up its render states, gives the
// registry the renderer and makes the program factory. 0 on return.
uint32_t InitShaderSystem(NiDX9Renderer* pkRenderer);
// Releases the registry's shaders and unbinds the modules. 0 on return.
uint32_t ShutdownShaderSystem();
// The engine library's start-up and shut-down of the shader framework:
// record pools, the registry and the program creators.
void NiD3DShaderFrameworkStartup();
void NiD3DShaderFrameworkShutdown();
