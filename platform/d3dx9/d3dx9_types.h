/*
 * Declares the data and interfaces shared by the matrix helpers, the shader calls and the constant
 * table. A constant table is itself a buffer, so it can be passed wherever an ID3DXBuffer is
 * expected. Constants are addressed through D3DXHANDLE, a plain character pointer that owns
 * nothing. Descriptions, vectors and matrices start out with defined values.
 */
#pragma once

#include "platform/d3d9/d3d9.h"

// Types of the D3DX helper library the layer offers: buffers, shader
// constant tables and the flags of the shader calls.

using D3DXHANDLE = const char*;

// Returned for assembly text or byte code that does not parse. The top bit marks a failure, so
// FAILED sees it.
constexpr HRESULT D3DXERR_INVALIDDATA = MakeResult(0x88760B59u);

// Separate bits that can be combined. D3DXAssembleShader and D3DXCompileShader accept them without
// reading them.
constexpr DWORD D3DXSHADER_DEBUG = 0x0001;
constexpr DWORD D3DXSHADER_SKIPVALIDATION = 0x0002;
constexpr DWORD D3DXSHADER_SKIPOPTIMIZATION = 0x0004;
constexpr DWORD D3DXSHADER_PACKMATRIX_ROWMAJOR = 0x0008;
constexpr DWORD D3DXSHADER_PACKMATRIX_COLUMNMAJOR = 0x0010;

enum D3DXREGISTER_SET : DWORD { D3DXRS_BOOL = 0, D3DXRS_INT4 = 1, D3DXRS_FLOAT4 = 2, D3DXRS_SAMPLER = 3 };

enum D3DXPARAMETER_CLASS : DWORD {
    D3DXPC_SCALAR = 0,
    D3DXPC_VECTOR = 1,
    D3DXPC_MATRIX_ROWS = 2,
    D3DXPC_MATRIX_COLUMNS = 3,
    D3DXPC_OBJECT = 4,
    D3DXPC_STRUCT = 5,
};

// The numbers are those of the D3DX library, so the gaps must stay.
enum D3DXPARAMETER_TYPE : DWORD {
    D3DXPT_VOID = 0,
    D3DXPT_BOOL = 1,
    D3DXPT_INT = 2,
    D3DXPT_FLOAT = 3,
    D3DXPT_SAMPLER2D = 12,
    D3DXPT_SAMPLERCUBE = 14,
};

// One entry of a list that ends with a null Name.
struct D3DXMACRO {
    const char* Name;
    const char* Definition;
};

// Include handlers are not supported; callers pass null.
struct ID3DXInclude;

struct D3DXCONSTANTTABLE_DESC {
    const char* Creator = nullptr;
    DWORD Version = 0;
    UINT Constants = 0;
};

// The defaults describe a float vector without registers. Name and DefaultValue are borrowed
// pointers, so a copy of the description does not keep what they point to alive.
struct D3DXCONSTANT_DESC {
    const char* Name = nullptr;
    D3DXREGISTER_SET RegisterSet = D3DXRS_FLOAT4;
    UINT RegisterIndex = 0;
    UINT RegisterCount = 0;
    D3DXPARAMETER_CLASS Class = D3DXPC_VECTOR;
    D3DXPARAMETER_TYPE Type = D3DXPT_FLOAT;
    UINT Rows = 0;
    UINT Columns = 0;
    UINT Elements = 0;
    UINT StructMembers = 0;
    UINT Bytes = 0;
    const void* DefaultValue = nullptr;
};

struct D3DXVECTOR3 {
    float x = 0, y = 0, z = 0;
};

struct D3DXVECTOR4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Adds no data to D3DMATRIX, so the layout stays the same. The math helpers rely on D3DXMATRIX{}
// being all zero and then set just the elements that differ.
struct D3DXMATRIX : D3DMATRIX {
    D3DXMATRIX() : D3DMATRIX{} {}
    // Not explicit on purpose of use: a D3DMATRIX converts by itself where a D3DXMATRIX is
    // expected by value or const reference.
    D3DXMATRIX(const D3DMATRIX& m) : D3DMATRIX(m) {}
    float& operator()(unsigned row, unsigned column) { return m[row][column]; }
    float operator()(unsigned row, unsigned column) const { return m[row][column]; }
};

// The pointer belongs to the buffer and must not be used after the last reference is released.
struct ID3DXBuffer : IUnknown {
    virtual void* GetBufferPointer() = 0;
    virtual DWORD GetBufferSize() = 0;
};

// Handles come from the Get calls and go back into the Set calls, which also take the device to
// write to.
struct ID3DXConstantTable : ID3DXBuffer {
    virtual HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* desc) = 0;
    virtual HRESULT GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* desc, UINT* count) = 0;
    virtual UINT GetSamplerIndex(D3DXHANDLE sampler) = 0;
    // A handle of a top-level constant by index under a null parent; null when out of range.
    virtual D3DXHANDLE GetConstant(D3DXHANDLE parent, UINT index) = 0;
    virtual D3DXHANDLE GetConstantByName(D3DXHANDLE parent, const char* name) = 0;
    // A handle of one element of an array constant; null when out of range.
    virtual D3DXHANDLE GetConstantElement(D3DXHANDLE constant, UINT index) = 0;
    virtual HRESULT SetDefaults(IDirect3DDevice9* device) = 0;
    virtual HRESULT SetBool(IDirect3DDevice9* device, D3DXHANDLE constant, BOOL value) = 0;
    virtual HRESULT SetInt(IDirect3DDevice9* device, D3DXHANDLE constant, INT value) = 0;
    virtual HRESULT SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, FLOAT value) = 0;
    virtual HRESULT SetVector(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* vector) = 0;
    virtual HRESULT SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const FLOAT* values, UINT count) = 0;
    virtual HRESULT SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix) = 0;
    virtual HRESULT SetMatrixArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrices,
                                   UINT count) = 0;
    virtual HRESULT SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix) = 0;
};

using LPD3DXBUFFER = ID3DXBuffer*;
using LPD3DXCONSTANTTABLE = ID3DXConstantTable*;
using LPD3DXINCLUDE = ID3DXInclude*;
