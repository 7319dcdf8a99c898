/*
 * Offers the D3DX shader calls on top of the assembler and the constant table builder. The file
 * variant of assembly reads the text and passes it to D3DXAssembleShader, which returns the byte
 * code or the messages in a new buffer. High-level compilation fails with a message in every case.
 * Output pointers are set to null before the work starts, so a failed call leaves no stale pointer
 * behind.
 */
#include "platform/d3dx9/d3dx9_shader.h"

#include <cstdio>
#include <vector>

#include "platform/d3dx9/constant_table.h"
#include "platform/d3dx9/d3dx9_buffer.h"
#include "platform/d3dx9/shader_assembler.h"
#include "platform/file/file_system.h"

namespace {

constexpr const char* kNoCompiler =
    "high-level shader compilation is not available on this platform; write the program in shader assembly";

// Output pointers may be null where the caller does not want the result.
void Clear(LPD3DXBUFFER* buffer) {
    if (buffer) *buffer = nullptr;
}

// The whole file of a data name; false when it cannot be opened.
bool ReadWholeFile(const char* name, std::string* text) {
    // The content is appended in binary mode, so text should come in empty and line ends arrive
    // unchanged.
    std::FILE* file = PathOpen(name, "rb");
    if (!file) return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, got);
    std::fclose(file);
    return true;
}

}  // namespace

HRESULT D3DXAssembleShader(const char* source, UINT length, const D3DXMACRO* defines, LPD3DXINCLUDE include,
                           DWORD, LPD3DXBUFFER* code, LPD3DXBUFFER* errors) {
    Clear(code);
    Clear(errors);
    if (!source || !code) return D3DERR_INVALIDCALL;
    // A define list ends with an entry whose Name is null, so a list holding just that entry
    // counts as no defines and is let through.
    if ((defines && defines[0].Name) || include) {
        if (errors) *errors = MakeTextBuffer("shader: error: defines and include handlers are not supported\n");
        return E_NOTIMPL;
    }
    std::vector<DWORD> tokens;
    std::string messages;
    // The length bounds the text, so source needs no terminating zero. The unnamed flags argument
    // has no effect.
    if (!AssembleShaderText(std::string(source, length), &tokens, &messages)) {
        if (errors) *errors = MakeTextBuffer(messages);
        return D3DXERR_INVALIDDATA;
    }
    *code = MakeBuffer(tokens.data(), tokens.size() * sizeof(DWORD));
    return D3D_OK;
}

HRESULT D3DXAssembleShaderFromFileA(const char* file, const D3DXMACRO* defines, LPD3DXINCLUDE include, DWORD flags,
                                    LPD3DXBUFFER* code, LPD3DXBUFFER* errors) {
    Clear(code);
    Clear(errors);
    if (!file) return D3DERR_INVALIDCALL;
    std::string source;
    if (!ReadWholeFile(file, &source)) {
        // The message names the file, as there is no line to point at.
        if (errors) *errors = MakeTextBuffer(std::string(file) + ": error: cannot open the file\n");
        return D3DERR_NOTFOUND;
    }
    return D3DXAssembleShader(source.c_str(), static_cast<UINT>(source.size()), defines, include, flags, code, errors);
}

HRESULT D3DXCompileShader(const char*, UINT, const D3DXMACRO*, LPD3DXINCLUDE, const char*, const char*, DWORD,
                          LPD3DXBUFFER* code, LPD3DXBUFFER* errors, LPD3DXCONSTANTTABLE* constantTable) {
    // errors needs no clearing, as it is assigned below whenever it is given.
    Clear(code);
    if (constantTable) *constantTable = nullptr;
    if (errors) *errors = MakeTextBuffer(kNoCompiler);
    return E_NOTIMPL;
}

HRESULT D3DXCompileShaderFromFileA(const char* file, const D3DXMACRO* defines, LPD3DXINCLUDE include,
                                   const char* function, const char* profile, DWORD flags, LPD3DXBUFFER* code,
                                   LPD3DXBUFFER* errors, LPD3DXCONSTANTTABLE* constantTable) {
    // The file name stands in for the source and the file is not opened; D3DXCompileShader reads
    // neither.
    return D3DXCompileShader(file, 0, defines, include, function, profile, flags, code, errors, constantTable);
}

HRESULT D3DXGetShaderConstantTable(const DWORD* function, LPD3DXCONSTANTTABLE* constantTable) {
    // A null function and byte code that does not parse end the same way, with a null table and
    // D3DXERR_INVALIDDATA.
    if (!constantTable) return D3DERR_INVALIDCALL;
    *constantTable = function ? BuildConstantTable(function) : nullptr;
    return *constantTable ? D3D_OK : D3DXERR_INVALIDDATA;
}

const char* D3DXGetVertexShaderProfile(IDirect3DDevice9* device) {
    D3DCAPS9 caps;
    if (!device || FAILED(device->GetDeviceCaps(&caps))) return nullptr;
    const DWORD v = caps.VertexShaderVersion;
    // Higher versions are capped, so a device with version 3.0 also gets "vs_2_0", the highest
    // vertex version the assembler accepts. The names are string literals, so callers must not
    // free them.
    if (D3DSHADER_VERSION_MAJOR(v) >= 2) return "vs_2_0";
    if (D3DSHADER_VERSION_MAJOR(v) == 1 && D3DSHADER_VERSION_MINOR(v) >= 1) return "vs_1_1";
    return nullptr;
}

const char* D3DXGetPixelShaderProfile(IDirect3DDevice9* device) {
    D3DCAPS9 caps;
    if (!device || FAILED(device->GetDeviceCaps(&caps))) return nullptr;
    const DWORD v = caps.PixelShaderVersion;
    if (D3DSHADER_VERSION_MAJOR(v) >= 2) return "ps_2_0";
    if (D3DSHADER_VERSION_MAJOR(v) != 1) return nullptr;
    // Version 1 devices get exactly their own minor version; 1.0 or an unknown minor gives null.
    switch (D3DSHADER_VERSION_MINOR(v)) {
        case 4: return "ps_1_4";
        case 3: return "ps_1_3";
        case 2: return "ps_1_2";
        case 1: return "ps_1_1";
        default: return nullptr;
    }
}
