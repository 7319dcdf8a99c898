#pragma once

#include <string>
#include <vector>

#include "platform/d3d9/resources/ref_counted.h"
#include "platform/d3dx9/d3dx9_types.h"

// A counted block of bytes handed out by the D3DX calls.
class D3DXBufferObject final : public RefCounted<ID3DXBuffer> {
public:
    explicit D3DXBufferObject(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}
    void* GetBufferPointer() override { return bytes_.data(); }
    DWORD GetBufferSize() override { return static_cast<DWORD>(bytes_.size()); }

private:
    std::vector<BYTE> bytes_;
};

ID3DXBuffer* MakeBuffer(const void* data, size_t size);
// A buffer holding the text and its terminating zero, as error buffers do.
ID3DXBuffer* MakeTextBuffer(const std::string& text);
