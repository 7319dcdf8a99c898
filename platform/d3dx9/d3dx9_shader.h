#pragma once

#include "platform/d3dx9/d3dx9_types.h"

// Shader assembly and compilation entry points of the D3DX library.

// Assembles shader assembly text. On success code holds the byte code; on
// failure errors (when given) holds "shader(<line>): error: ..." lines.
// Defines and include handlers are not supported and must be null.
HRESULT D3DXAssembleShader(const char* source, UINT length, const D3DXMACRO* defines, LPD3DXINCLUDE include,
                           DWORD flags, LPD3DXBUFFER* code, LPD3DXBUFFER* errors);
// The same for a file named as a data name (either separator, any case).
HRESULT D3DXAssembleShaderFromFileA(const char* file, const D3DXMACRO* defines, LPD3DXINCLUDE include, DWORD flags,
                                    LPD3DXBUFFER* code, LPD3DXBUFFER* errors);

// High-level shader compilation is not available on this platform: these
// calls fail with E_NOTIMPL and an error buffer saying so.
HRESULT D3DXCompileShader(const char* source, UINT length, const D3DXMACRO* defines, LPD3DXINCLUDE include,
                          const char* function, const char* profile, DWORD flags, LPD3DXBUFFER* code,
                          LPD3DXBUFFER* errors, LPD3DXCONSTANTTABLE* constantTable);
HRESULT D3DXCompileShaderFromFileA(const char* file, const D3DXMACRO* defines, LPD3DXINCLUDE include,
                                   const char* function, const char* profile, DWORD flags, LPD3DXBUFFER* code,
                                   LPD3DXBUFFER* errors, LPD3DXCONSTANTTABLE* constantTable);

// The constant table of byte code (read up to its end token).
HRESULT D3DXGetShaderConstantTable(const DWORD* function, LPD3DXCONSTANTTABLE* constantTable);

// The highest profile names the device's caps allow ("vs_2_0", "ps_1_4", ...), null without programs.
const char* D3DXGetVertexShaderProfile(IDirect3DDevice9* device);
const char* D3DXGetPixelShaderProfile(IDirect3DDevice9* device);
