#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"

class NiGeometry;
class NiRenderer;
class NiShader;
class NiShaderLibraryBase;

// The base of the renderer's shader registry, which turns shader names into
// working shaders. The renderer creates the one registry and makes it the
// singleton; the engine reaches it only through NiD3DShaderRegistry.
class NiShaderRegistryBase : public NiCountedObject {
public:
    using ClassCreateCallback = bool (*)(const char* pcLibraryName, NiRenderer* pkRenderer,
                                         int iDirectoryCount, char* apcDirectories[], bool bFlag,
                                         NiShaderLibraryBase*& pkLibrary);
    using ErrorCallback = int (*)(const char* pcMessage, uint32_t uiCode, bool bFlag);

    NiShaderRegistryBase() = default;
    ~NiShaderRegistryBase() override;

    virtual bool AttachShaderObject(NiGeometry* pkGeometry, NiShader* pkShader);
    virtual bool AttachShader(NiGeometry* pkGeometry, const char* pcName, uint32_t uiImplementation) = 0;
    virtual bool DetachShader(NiGeometry* pkGeometry);
    virtual NiShader* RetrieveShader(const char* pcName, uint32_t uiImplementation, bool bFlag);
    virtual void InsertShader(NiShader* pkShader, uint32_t uiImplementation);
    virtual void ReleaseAllShaders();
    virtual void RegisterLibrary(NiShaderLibraryBase* pkLibrary);
    virtual void UnloadLibraries();
    virtual void SetProgramDirectory(const char* pcPath) = 0;

    ClassCreateCallback GetClassCreate() const { return m_pfnClassCreate; }
    void SetClassCreate(ClassCreateCallback pfnCallback) { m_pfnClassCreate = pfnCallback; }
    ErrorCallback GetErrorCallback() const { return m_pfnError; }
    void SetErrorCallback(ErrorCallback pfnCallback) { m_pfnError = pfnCallback; }

    // The singleton, or null; the renderer sets it when it creates the
    // registry and clears it when the registry goes.
    static NiShaderRegistryBase* GetRegistry() { return ms_pkRegistry; }
    static void SetRegistry(NiShaderRegistryBase* pkRegistry) { ms_pkRegistry = pkRegistry; }

private:
    static NiShaderRegistryBase* ms_pkRegistry;

    ClassCreateCallback m_pfnClassCreate = nullptr;
    ErrorCallback m_pfnError = nullptr;
};
