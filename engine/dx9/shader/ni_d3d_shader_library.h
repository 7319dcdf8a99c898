#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/render/shader/ni_shader_library_base.h"

class NiD3DShaderInterface;
class NiDX9Renderer;

// The base of the game's shader libraries for this renderer: it makes
// shaders by name and implementation for a renderer.
class NiD3DShaderLibrary : public NiShaderLibraryBase {
public:
    explicit NiD3DShaderLibrary(const char* pcName) : NiShaderLibraryBase(pcName) {}
    ~NiD3DShaderLibrary() override = default;

    // None in the base.
    virtual NiD3DShaderInterface* CreateShader(NiDX9Renderer* pkRenderer, const char* pcName,
                                               uint32_t uiImplementation);
    NiObject* GetAssociatedObject() const { return m_spAssociatedObject; }
    void SetAssociatedObject(NiObject* pkObject) { m_spAssociatedObject = pkObject; }
    virtual void SetRenderer(NiDX9Renderer* pkRenderer) { m_pkRenderer = pkRenderer; }
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    // The module the library was loaded from; none when it is linked in.
    void* GetModule() const { return m_pvModule; }
    void SetModule(void* pvModule) { m_pvModule = pvModule; }

    NiShader* GetShader(NiRenderer* pkRenderer, const char* pcName, uint32_t uiImplementation) override;
    NiShaderLibraryInfo* GetLibraryInfo() override { return nullptr; }
    void SetLibraryInfo(NiShaderLibraryInfo*) override {}

private:
    NiDX9Renderer* m_pkRenderer = nullptr;
    void* m_pvModule = nullptr;
    ObjectRef<NiObject> m_spAssociatedObject;
};
