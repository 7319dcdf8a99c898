#pragma once

#include <cstdint>

#include "engine/render/shader/ni_shader_registry_base.h"

// Engine-side access to the shader registry singleton: each function does
// nothing (answers false or 0) while no registry exists.
class NiD3DShaderRegistry {
public:
    static bool AttachNamedShader(NiGeometry* pkGeometry, const char* pcName, uint32_t uiImplementation);
    static bool AttachShaderObject(NiGeometry* pkGeometry, NiShader* pkShader);
    static bool DetachShader(NiGeometry* pkGeometry);
    static void ReleaseAllShaders();
    static void UnloadLibraries();
    static bool SetClassCreate(NiShaderRegistryBase::ClassCreateCallback pfnCallback);
    static bool SetErrorCallback(NiShaderRegistryBase::ErrorCallback pfnCallback);
    static void SetProgramDirectory(const char* pcPath);
    // printf-style message (cut at 2047 characters) to the error callback;
    // the callback's answer, or 0 without registry or callback.
    static int ReportError(uint32_t uiCode, bool bFlag, const char* pcFormat, ...)
        __attribute__((format(printf, 3, 4)));
};

// Creates a shader library through the class-create callback and registers
// it with the registry; the callback's answer.
bool LoadAndRegisterShaderLibrary(const char* pcLibraryName, int iDirectoryCount,
                                  char* apcDirectories[], bool bFlag);
