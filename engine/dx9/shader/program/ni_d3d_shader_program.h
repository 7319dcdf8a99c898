#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/ni_counted_object.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "platform/d3d9/d3d9.h"

class NiD3DShaderConstantMapEntry;
class NiDX9Renderer;
class NiDX9RenderState;

// A vertex or pixel program: one Direct3D shader with the byte code it was
// made from, so that it can be dropped on device loss and made again, and the
// knowledge of how a constant-map entry reaches its constant registers.
class NiD3DShaderProgram : public NiCountedObject {
public:
    NiD3DShaderProgram();
    ~NiD3DShaderProgram() override;

    const char* GetName() const { return m_pcName; }
    // Null or empty frees the name.
    void SetName(const char* pcName);
    const char* GetFileName() const { return m_pcFileName; }
    void SetFileName(const char* pcFileName);
    uint32_t GetCodeSize() const { return m_uiCodeSize; }
    const void* GetCode() const { return m_pvCode.get(); }
    void SetCode(uint32_t uiSize, std::unique_ptr<uint8_t[]> pvCode);

    // Data null means the entry's own data; a register count of 0 means the
    // entry's count, and 1 when that is 0 too. False in the base.
    virtual bool SetVertexConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                                   uint32_t uiRegisterCount = 0);
    // Element i comes from data + element size x index[i] x 16 bytes (matrix
    // entries only). False in the base.
    virtual bool SetVertexConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                        uint32_t uiElements, uint32_t uiElementSize, const uint16_t* puiIndices);
    virtual bool SetPixelConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                                  uint32_t uiRegisterCount = 0);
    virtual bool SetPixelConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                       uint32_t uiElements, uint32_t uiElementSize, const uint16_t* puiIndices);

    IDirect3DDevice9* GetD3DDevice() const { return m_kD3DDevice.Get(); }
    NiDX9Renderer* GetD3DRenderer() const { return m_pkD3DRenderer; }
    NiDX9RenderState* GetRenderState() const { return m_pkRenderState; }

protected:
    // Register files a register-file write goes to.
    enum class RegisterSet { VERTEX, PIXEL };
    // The shared rule of the vertex and pixel programs' plain constant writes.
    bool WriteConstant(RegisterSet eSet, NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                       uint32_t uiRegisterCount) const;
    bool WriteConstantArray(RegisterSet eSet, NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                            uint32_t uiElements, uint32_t uiElementSize, const uint16_t* puiIndices) const;

private:
    char* m_pcName = nullptr;
    char* m_pcFileName = nullptr;
    uint32_t m_uiCodeSize = 0;
    std::unique_ptr<uint8_t[]> m_pvCode;
    NiD3DRef<IDirect3DDevice9> m_kD3DDevice;
    NiDX9Renderer* m_pkD3DRenderer = nullptr;
    NiDX9RenderState* m_pkRenderState = nullptr;
};

class NiD3DPixelShader : public NiD3DShaderProgram {
public:
    ~NiD3DPixelShader() override;

    bool SetPixelConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                          uint32_t uiRegisterCount = 0) override;
    bool SetPixelConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData, uint32_t uiElements,
                               uint32_t uiElementSize, const uint16_t* puiIndices) override;

    IDirect3DPixelShader9* GetPixelShader() const { return m_pkPixelShader; }
    // Takes over the caller's reference.
    void SetPixelShader(IDirect3DPixelShader9* pkShader) { m_pkPixelShader = pkShader; }
    // Device loss: the renderer clears the shader from the device and releases it.
    virtual void DestroyRendererData();
    // After a reset: made again from the stored code through the factory.
    virtual bool RecreateRendererData();

private:
    IDirect3DPixelShader9* m_pkPixelShader = nullptr;
};

class NiD3DVertexShader : public NiD3DShaderProgram {
public:
    ~NiD3DVertexShader() override;

    bool SetVertexConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                           uint32_t uiRegisterCount = 0) override;
    bool SetVertexConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData, uint32_t uiElements,
                                uint32_t uiElementSize, const uint16_t* puiIndices) override;

    uint32_t GetUsage() const { return m_uiUsage; }
    void SetUsage(uint32_t uiUsage) { m_uiUsage = uiUsage; }
    IDirect3DVertexShader9* GetVertexShader() const { return m_pkVertexShader; }
    // Takes over the caller's reference.
    void SetVertexShader(IDirect3DVertexShader9* pkShader) { m_pkVertexShader = pkShader; }
    IDirect3DVertexDeclaration9* GetDeclaration() const { return m_kDeclaration.Get(); }
    void SetDeclaration(IDirect3DVertexDeclaration9* pkDeclaration) { m_kDeclaration = pkDeclaration; }
    bool GetSoftwareVP() const { return m_bSoftwareVP; }
    void SetSoftwareVP(bool bSoftware) { m_bSoftwareVP = bSoftware; }
    virtual void DestroyRendererData();
    virtual bool RecreateRendererData();

private:
    bool m_bSoftwareVP = false;
    uint32_t m_uiUsage = 0;
    IDirect3DVertexShader9* m_pkVertexShader = nullptr;
    NiD3DRef<IDirect3DVertexDeclaration9> m_kDeclaration;
};
