/*
 * Forwards engine calls to the shader registry singleton, which is looked up anew on each call, so
 * a registry that is created, replaced or removed takes effect at once. The two callbacks are
 * stored in the registry itself and are lost with it. A class-create callback must be set before
 * LoadAndRegisterShaderLibrary can work, and its failure message goes out through ReportError,
 * which needs the error callback.
 */
#include "engine/render/shader/ni_d3d_shader_registry.h"

#include <cstdarg>
#include <cstdio>

#include "engine/render/renderer/ni_renderer.h"

// False can mean no registry, a null geometry or a refusal by the registry. The name is passed on
// unchecked.
bool NiD3DShaderRegistry::AttachNamedShader(NiGeometry* pkGeometry, const char* pcName,
                                            uint32_t uiImplementation)
{
    NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry();
    return pkRegistry && pkGeometry && pkRegistry->AttachShader(pkGeometry, pcName, uiImplementation);
}

bool NiD3DShaderRegistry::AttachShaderObject(NiGeometry* pkGeometry, NiShader* pkShader)
{
    NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry();
    return pkRegistry && pkGeometry && pkShader && pkRegistry->AttachShaderObject(pkGeometry, pkShader);
}

bool NiD3DShaderRegistry::DetachShader(NiGeometry* pkGeometry)
{
    NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry();
    return pkRegistry && pkGeometry && pkRegistry->DetachShader(pkGeometry);
}

void NiD3DShaderRegistry::ReleaseAllShaders()
{
    if (NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry()) {
        pkRegistry->ReleaseAllShaders();
    }
}

void NiD3DShaderRegistry::UnloadLibraries()
{
    if (NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry()) {
        pkRegistry->UnloadLibraries();
    }
}

// True means that the callback was stored, not that it is usable: a null one is accepted too and
// makes later library loads fail.
bool NiD3DShaderRegistry::SetClassCreate(NiShaderRegistryBase::ClassCreateCallback pfnCallback)
{
    NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry();
    if (!pkRegistry) {
        return false;
    }
    pkRegistry->SetClassCreate(pfnCallback);
    return true;
}

bool NiD3DShaderRegistry::SetErrorCallback(NiShaderRegistryBase::ErrorCallback pfnCallback)
{
    NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry();
    if (!pkRegistry) {
        return false;
    }
    pkRegistry->SetErrorCallback(pfnCallback);
    return true;
}

void NiD3DShaderRegistry::SetProgramDirectory(const char* pcPath)
{
    if (NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry()) {
        pkRegistry->SetProgramDirectory(pcPath);
    }
}

int NiD3DShaderRegistry::ReportError(uint32_t uiCode, bool bFlag, const char* pcFormat, ...)
{
    NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry();
    // Testing for a callback first avoids formatting a message that nobody would receive.
    if (!pkRegistry || !pkRegistry->GetErrorCallback()) {
        return 0;
    }
    char acMessage[2048];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    std::vsnprintf(acMessage, sizeof(acMessage), pcFormat, kArgs);
    va_end(kArgs);
    // The message lives in this function's stack buffer, so a callback that wants to keep the text
    // must copy it before returning.
    return pkRegistry->GetErrorCallback()(acMessage, uiCode, bFlag);
}

bool LoadAndRegisterShaderLibrary(const char* pcLibraryName, int iDirectoryCount,
                                  char* apcDirectories[], bool bFlag)
{
    NiShaderRegistryBase* pkRegistry = NiShaderRegistryBase::GetRegistry();
    // Without a registry the report below goes nowhere and only the false result tells the caller.
    // The message can be heard when a registry exists but has no class-create callback.
    if (!pkRegistry || !pkRegistry->GetClassCreate()) {
        NiD3DShaderRegistry::ReportError(1, false, "LoadAndRegisterShaderLibrary: No valid ClassCreate call\n");
        return false;
    }
    // The callback fills this by reference. Starting from null makes it possible to tell when it
    // reports success without handing over a library; the result is then still true, but nothing
    // is registered.
    NiShaderLibraryBase* pkLibrary = nullptr;
    const bool bCreated = pkRegistry->GetClassCreate()(pcLibraryName, NiRenderer::GetRenderer(),
                                                       iDirectoryCount, apcDirectories, bFlag, pkLibrary);
    if (bCreated && pkLibrary) {
        pkRegistry->RegisterLibrary(pkLibrary);
    }
    return bCreated;
}
