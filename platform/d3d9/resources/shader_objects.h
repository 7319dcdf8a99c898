#pragma once

#include <algorithm>
#include <vector>

#include "platform/d3d9/resources/ref_counted.h"

class VertexDeclaration final : public RefCounted<IDirect3DVertexDeclaration9>, public DeviceChild {
public:
    VertexDeclaration(StateDevice* device, std::vector<D3DVERTEXELEMENT9> elements, DWORD fvf);

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerInterface(device); }
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) override;

    const std::vector<D3DVERTEXELEMENT9>& Elements() const { return elements_; }
    // The format code the declaration was made from, 0 for an explicit declaration.
    DWORD FVF() const { return fvf_; }

private:
    std::vector<D3DVERTEXELEMENT9> elements_;
    DWORD fvf_;
};

// Vertex and pixel programs hold their byte code; the backend attaches its
// translated form.
template <class Interface>
class ShaderObject final : public RefCounted<Interface>, public DeviceChild {
public:
    ShaderObject(StateDevice* device, std::vector<DWORD> code) : DeviceChild(device), code_(std::move(code)) {}

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerInterface(device); }
    HRESULT GetFunction(void* data, UINT* size) override {
        if (!size) return D3DERR_INVALIDCALL;
        const UINT bytes = static_cast<UINT>(code_.size() * sizeof(DWORD));
        if (data) {
            if (*size < bytes) return D3DERR_INVALIDCALL;
            std::copy(code_.begin(), code_.end(), static_cast<DWORD*>(data));
        }
        *size = bytes;
        return D3D_OK;
    }

    const std::vector<DWORD>& Code() const { return code_; }
    // A number the backend's program cache keys on; unique for the process.
    std::uint64_t Serial() const { return serial_; }

private:
    std::vector<DWORD> code_;
    std::uint64_t serial_ = NextSerial();
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

using VertexShader = ShaderObject<IDirect3DVertexShader9>;
using PixelShader = ShaderObject<IDirect3DPixelShader9>;
