/*
 * Copies bytes or text into new counted buffers, so the caller's memory need not outlive the call.
 */
#include "platform/d3dx9/d3dx9_buffer.h"

#include <cstring>

ID3DXBuffer* MakeBuffer(const void* data, size_t size) {
    std::vector<BYTE> bytes(size);
    if (size) std::memcpy(bytes.data(), data, size);
    return new D3DXBufferObject(std::move(bytes));
}

ID3DXBuffer* MakeTextBuffer(const std::string& text) { return MakeBuffer(text.c_str(), text.size() + 1); }
