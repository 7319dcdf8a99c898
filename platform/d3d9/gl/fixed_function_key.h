#pragma once

#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/d3d9/state_device.h"

// The device state a generated fixed-function program depends on. Values that
// only feed uniforms (matrices, colours, fog distances) are not part of it.
struct FixedFunctionStage {
    std::uint8_t colorOp, colorArg0, colorArg1, colorArg2;
    std::uint8_t alphaOp, alphaArg0, alphaArg1, alphaArg2;
    std::uint8_t resultTemp;
    std::uint8_t texSet;       // coordinate set read
    std::uint8_t texGen;       // 0 pass-through, 1 normal, 2 position, 3 reflection, 4 sphere map
    std::uint8_t ttffCount;    // 0 no texture transform, else components of the result
    std::uint8_t projected;
    std::uint8_t textureType;  // 0 none, 2 two-dimensional, 3 cube
    std::uint8_t unitTexels;   // the bound texture's texels lie within 0..1 (no float or signed format)
};

struct FixedFunctionKey {
    std::uint8_t positionT;           // screen-space vertices (XYZRHW)
    std::uint8_t hasNormal, hasColor0, hasColor1;
    std::uint8_t blendMatrices;       // 1 without blending, 2-4 with VERTEXBLEND
    std::uint8_t lighting, normalize, localViewer, specular, colorVertex;
    std::uint8_t diffuseSource, ambientSource, specularSource, emissiveSource;
    std::uint8_t lightTypes[kMaxLights];  // 0 for an unused slot
    std::uint8_t fogEnable, fogTableMode, fogVertexMode, rangeFog;
    std::uint8_t texCoordDims[8];     // components of each input coordinate set, 0 when absent
    std::uint8_t alphaFunc;           // D3DCMP_ALWAYS when the test is off
    std::uint8_t vertexProgram;       // the vertex stage comes from a vertex shader
    std::uint8_t pixelProgram;        // the pixel stage comes from a pixel shader
    std::uint8_t clipPlanes;          // bit i: user clip plane i on (transformed vertices: none)
    FixedFunctionStage stages[kMaxTextureStages];

    bool operator==(const FixedFunctionKey& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

// FNV-1a over a key's bytes; keys are zeroed whole before they are filled, so
// their padding hashes alike.
template <class Key>
struct BytewiseHash {
    size_t operator()(const Key& key) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&key);
        size_t hash = 1469598103934665603ull;
        for (size_t i = 0; i < sizeof key; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        return hash;
    }
};

// The type of the texture bound to a sampler as programs see it: 0 none, 2 two-dimensional, 3 cube.
inline std::uint8_t SamplerTextureType(const BaseTexture* texture) {
    return !texture ? 0 : texture->ResourceType() == D3DRTYPE_CUBETEXTURE ? 3 : 2;
}

// The key of the current state. The declaration gives the vertex inputs, the
// bound textures their types; lights are the enabled ones in index order.
FixedFunctionKey MakeFixedFunctionKey(const DeviceState& state);
