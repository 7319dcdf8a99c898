/*
 * Joins the Direct3D pixel and vertex program classes with shared data for high-level shaders.
 * Each class overrides its stage's constant setters to go through the constant table, and its
 * clean-up to drop the table along with the shader.
 */
#pragma once

#include "engine/dx9/shader/program/ni_d3d_shader_program.h"
#include "platform/d3dx9/d3dx9_types.h"

// What the high-level programs add to their bases: the entry point, the
// profile and the constant table of the compiled code, through which their
// constants are set by name.
class NiD3DHLSLProgramData {
public:
    ~NiD3DHLSLProgramData();

    const char* GetEntryPoint() const { return m_pcEntryPoint; }
    void SetEntryPoint(const char* pcEntryPoint);
    const char* GetShaderTarget() const { return m_pcShaderTarget; }
    void SetShaderTarget(const char* pcShaderTarget);
    // Null until a table is set and again after ReleaseConstantTable.
    ID3DXConstantTable* GetConstantTable() const { return m_kConstantTable.Get(); }
    // Takes over the caller's reference.
    void SetConstantTable(ID3DXConstantTable* pkTable) { m_kConstantTable.Adopt(pkTable); }

protected:
    // Null pvData means the entry's own data. Returns true without writing when the table lacks
    // the constant.
    bool SetTableConstant(IDirect3DDevice9* pkDevice, NiD3DShaderConstantMapEntry* pkEntry,
                          const void* pvData) const;
    // Takes matrix entries only, and needs pvData. puiIndices may be null; otherwise it must hold
    // uiElements indices into the source matrices.
    bool SetTableConstantArray(IDirect3DDevice9* pkDevice, NiD3DShaderConstantMapEntry* pkEntry,
                               const void* pvData, uint32_t uiElements, uint32_t uiElementSize,
                               const uint16_t* puiIndices) const;
    void ReleaseConstantTable() { m_kConstantTable.Reset(); }

private:
    // Both texts are owned here and freed with delete[] in the destructor.
    char* m_pcEntryPoint = nullptr;
    char* m_pcShaderTarget = nullptr;
    NiD3DRef<ID3DXConstantTable> m_kConstantTable;
};

class NiD3DHLSLPixelShader : public NiD3DPixelShader, public NiD3DHLSLProgramData {
public:
    // uiRegisterCount is accepted to match the base signature and has no effect here.
    bool SetPixelConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                          uint32_t uiRegisterCount = 0) override;
    bool SetPixelConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData, uint32_t uiElements,
                               uint32_t uiElementSize, const uint16_t* puiIndices) override;
    void DestroyRendererData() override;
};

class NiD3DHLSLVertexShader : public NiD3DVertexShader, public NiD3DHLSLProgramData {
public:
    bool SetVertexConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                           uint32_t uiRegisterCount = 0) override;
    bool SetVertexConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData, uint32_t uiElements,
                                uint32_t uiElementSize, const uint16_t* puiIndices) override;
    void DestroyRendererData() override;
};
