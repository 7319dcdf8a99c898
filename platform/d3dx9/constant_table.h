#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/d3d9/resources/ref_counted.h"
#include "platform/d3dx9/d3dx9_types.h"

// The constants of an assembled program as its byte code uses them: every run
// of float registers read and not defined in the code ("c4" for c4 to c7 when
// all four are read), each integer and boolean register ("i0", "b2") and each
// sampler ("s0"). Runs of two or more registers are matrices of that many rows.
class ShaderConstantTable final : public RefCounted<ID3DXConstantTable> {
public:
    struct Entry {
        std::string name;
        D3DXCONSTANT_DESC desc;
    };

    ShaderConstantTable(std::vector<Entry> entries, DWORD version, std::vector<BYTE> bytes);

    void* GetBufferPointer() override { return bytes_.data(); }
    DWORD GetBufferSize() override { return static_cast<DWORD>(bytes_.size()); }
    HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* desc) override;
    HRESULT GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* desc, UINT* count) override;
    UINT GetSamplerIndex(D3DXHANDLE sampler) override;
    D3DXHANDLE GetConstant(D3DXHANDLE parent, UINT index) override;
    D3DXHANDLE GetConstantByName(D3DXHANDLE parent, const char* name) override;
    D3DXHANDLE GetConstantElement(D3DXHANDLE constant, UINT index) override;
    HRESULT SetDefaults(IDirect3DDevice9* device) override;
    HRESULT SetBool(IDirect3DDevice9* device, D3DXHANDLE constant, BOOL value) override;
    HRESULT SetInt(IDirect3DDevice9* device, D3DXHANDLE constant, INT value) override;
    HRESULT SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, FLOAT value) override;
    HRESULT SetVector(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* vector) override;
    HRESULT SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const FLOAT* values, UINT count) override;
    HRESULT SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix) override;
    HRESULT SetMatrixArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrices,
                           UINT count) override;
    HRESULT SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix) override;

private:
    const Entry* Find(D3DXHANDLE handle) const;
    HRESULT WriteFloats(IDirect3DDevice9* device, const Entry& entry, const float* values, UINT registers);

    std::deque<Entry> entries_;  // handles point into the names, so entries never move
    DWORD version_;
    std::vector<BYTE> bytes_;
};

// The constant table of byte code; null for code that does not parse.
ShaderConstantTable* BuildConstantTable(const DWORD* code);
