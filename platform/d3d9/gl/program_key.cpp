#include "platform/d3d9/gl/program_key.h"

size_t ProgramKeyHash::operator()(const ProgramKey& key) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&key);
    size_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof key; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

ProgramKey MakeProgramKey(const DeviceState& state) {
    ProgramKey key;
    std::memset(static_cast<void*>(&key), 0, sizeof key);
    key.fixed = MakeFixedFunctionKey(state);
    key.vertexShader = state.vertexShader ? state.vertexShader->Serial() : 0;
    key.pixelShader = state.pixelShader ? state.pixelShader->Serial() : 0;
    if (state.pixelShader) {
        for (unsigned i = 0; i < kMaxSamplers; ++i) {
            const BaseTexture* texture = state.textures[i];
            key.pixel.samplerTypes[i] = !texture ? 0 : texture->ResourceType() == D3DRTYPE_CUBETEXTURE ? 3 : 2;
        }
        for (unsigned i = 0; i < kMaxTextureStages; ++i) {
            const DWORD flags = state.stageStates[i][D3DTSS_TEXTURETRANSFORMFLAGS];
            if (flags & D3DTTFF_PROJECTED) key.pixel.projectedCount[i] = static_cast<unsigned char>(flags & 0xFF);
        }
        key.pixel.fogEnable = key.fixed.fogEnable;
        key.pixel.fogTableMode = key.fixed.fogTableMode;
        key.pixel.alphaFunc = key.fixed.alphaFunc;
    }
    return key;
}
