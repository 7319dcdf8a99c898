#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"

class NiRenderer;
class NiShader;
class NiShaderLibraryInfo;

// The base of shader libraries, collections of shaders created by the
// game's class-create callback and registered with the shader registry.
class NiShaderLibraryBase : public NiCountedObject {
public:
    explicit NiShaderLibraryBase(const char* pcName);
    ~NiShaderLibraryBase() override;

    const char* GetName() const { return m_pcName; }

    // None in the base.
    virtual NiShader* GetShader(NiRenderer* pkRenderer, const char* pcName, uint32_t uiImplementation);
    virtual NiShaderLibraryInfo* GetLibraryInfo() = 0;
    virtual void SetLibraryInfo(NiShaderLibraryInfo* pkInfo) = 0;

private:
    char* m_pcName = nullptr;
};
