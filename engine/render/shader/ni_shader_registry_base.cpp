#include "engine/render/shader/ni_shader_registry_base.h"

NiShaderRegistryBase* NiShaderRegistryBase::ms_pkRegistry = nullptr;

NiShaderRegistryBase::~NiShaderRegistryBase()
{
    // Both are virtual, but the derived part is gone by now: the base's own
    // versions run, as the derived registry releases its shaders itself.
    NiShaderRegistryBase::ReleaseAllShaders();
    NiShaderRegistryBase::UnloadLibraries();
    if (ms_pkRegistry == this) {
        ms_pkRegistry = nullptr;
    }
}

bool NiShaderRegistryBase::AttachShaderObject(NiGeometry*, NiShader*) { return true; }

bool NiShaderRegistryBase::DetachShader(NiGeometry*) { return true; }

NiShader* NiShaderRegistryBase::RetrieveShader(const char*, uint32_t, bool) { return nullptr; }

void NiShaderRegistryBase::InsertShader(NiShader*, uint32_t) {}

void NiShaderRegistryBase::ReleaseAllShaders() {}

void NiShaderRegistryBase::RegisterLibrary(NiShaderLibraryBase*) {}

void NiShaderRegistryBase::UnloadLibraries() {}
