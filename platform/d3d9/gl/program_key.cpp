/*
 * Gathers from the device state what selects a linked program.
 */
#include "platform/d3d9/gl/program_key.h"

ProgramKey MakeProgramKey(const DeviceState& state) {
    ProgramKey key;
    // Clears the padding too: keys are compared with memcmp, and stray bytes would make equal
    // states differ.
    std::memset(static_cast<void*>(&key), 0, sizeof key);
    key.fixed = MakeFixedFunctionKey(state);
    key.vertexShader = state.vertexShader ? state.vertexShader->Serial() : 0;
    key.pixelShader = state.pixelShader ? state.pixelShader->Serial() : 0;
    // Without a pixel shader this part stays zero.
    if (state.pixelShader) {
        for (unsigned i = 0; i < kMaxSamplers; ++i) key.pixel.samplerTypes[i] = SamplerTextureType(state.textures[i]);
        for (unsigned i = 0; i < kMaxTextureStages; ++i) {
            const DWORD flags = state.stageStates[i][D3DTSS_TEXTURETRANSFORMFLAGS];
            // The mask drops the projected flag, 256, and leaves the count: 0x103 gives 3.
            if (flags & D3DTTFF_PROJECTED) key.pixel.projectedCount[i] = static_cast<unsigned char>(flags & 0xFF);
        }
        key.pixel.fogEnable = key.fixed.fogEnable;
        key.pixel.fogTableMode = key.fixed.fogTableMode;
        key.pixel.alphaFunc = key.fixed.alphaFunc;
    }
    return key;
}
