#pragma once

#include <cstdint>

#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/dx9/shader/ni_d3d_shader_args.h"
#include "engine/render/shader/ni_shader.h"
#include "platform/d3d9/d3d9.h"

class NiDX9GeometryBufferData;
class NiDX9Renderer;
class NiDX9RenderState;
class NiDX9VertexLayout;
class NiGeometry;

// The contract between the Direct3D 9 renderer and a shader: the operations
// the renderer calls, in a fixed order, for every draw. Every operation does
// nothing here; NiD3DShader gives the working pipeline.
class NiD3DShaderInterface : public NiShader {
public:
    static const NiClassInfo ms_kClassInfo;

    NiD3DShaderInterface() = default;
    // Leaves the registry and the renderer's shader list, which hold no
    // reference, and releases the device.
    ~NiD3DShaderInterface() override;

    const NiClassInfo* GetClassInfo() const override;

    virtual bool SetupGeometry(NiGeometry* pkGeometry);
    bool IsInitialized() override { return m_bInitialized; }
    // Binds the shader to the renderer and marks it initialised.
    virtual bool Initialize(NiDX9Renderer* pkRenderer);
    // Non-zero: the geometry is not drawn.
    virtual int PreparePipeline(const NiD3DShaderArgs& kArgs);
    virtual int UpdatePipeline(const NiD3DShaderArgs& kArgs);
    virtual int SetupPass(const NiD3DShaderArgs& kArgs);
    virtual int SetupTransforms(const NiD3DShaderArgs& kArgs);
    virtual int SetupShaderPrograms(const NiD3DShaderArgs& kArgs);
    // The buffers the pass draws from; null abandons the geometry.
    virtual NiDX9GeometryBufferData* PackGeometryBuffers(const NiD3DShaderArgs& kArgs);
    virtual int FinishPipeline(const NiD3DShaderArgs& kArgs);
    // The number of passes; 0 means nothing to draw.
    virtual uint32_t FirstPass();
    // The passes left after advancing; 0 after the last.
    virtual uint32_t NextPass();
    virtual NiDX9VertexLayout* GetVertexLayout() const;
    virtual void SetVertexLayout(NiDX9VertexLayout* pkLayout);
    virtual void NotifyDeviceLost();
    virtual void NotifyDeviceReset();
    virtual void HandleDeviceLost();
    virtual void HandleDeviceReset();
    virtual bool GetAnyImplementationFlag() const { return m_bIsAnyImplementation; }
    virtual void SetAnyImplementationFlag(bool bAny) { m_bIsAnyImplementation = bAny; }

    // Takes the renderer's device (releasing the previous one), renderer and
    // render-state manager; null unbinds.
    void BindToRenderer(NiDX9Renderer* pkRenderer);
    NiDX9Renderer* GetD3DRenderer() const { return m_pkD3DRenderer; }
    IDirect3DDevice9* GetD3DDevice() const { return m_spD3DDevice.Get(); }

protected:
    NiD3DRef<IDirect3DDevice9> m_spD3DDevice;
    NiDX9Renderer* m_pkD3DRenderer = nullptr;
    NiDX9RenderState* m_pkRenderState = nullptr;
    bool m_bInitialized = false;
    bool m_bIsAnyImplementation = false;
};
