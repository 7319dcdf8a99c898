#pragma once

#include <cstdint>
#include <cstring>

#include "platform/d3d9/d3d9.h"

// Values and conversions the OpenGL device's facets share.
namespace gl_device_values {

inline float AsFloat(DWORD bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void ColorToFloats(D3DCOLOR c, float* out) {
    out[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(c & 0xFF) / 255.0f;
    out[3] = static_cast<float>((c >> 24) & 0xFF) / 255.0f;
}

inline constexpr std::uint64_t kUnknownBinding = ~std::uint64_t{0};
// The scratch buffers of user-pointer draws have no resource serial.
inline constexpr std::uint64_t kScratchSerial = kUnknownBinding - 1;

}  // namespace gl_device_values
