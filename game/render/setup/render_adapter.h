#pragma once

#include <cstdint>

// What the client learnt about the display adapter at start-up: the quirk
// bits of its vendor and device and its shader versions.
struct AdapterShaderVersions {
    int vertexMajor = 0;
    int vertexMinor = 0;
    int pixelMajor = 0;
    int pixelMinor = 0;
};

// provisional: the full version asks the client's adapter report through the render hooks
bool RenderTestAdapterQuirk(int bit);
void SetRenderAdapterQuirks(std::uint32_t bits);
// provisional: the full version reads the shader versions of the client's adapter report
const AdapterShaderVersions& RenderAdapterShaderVersions();
void SetRenderAdapterShaderVersions(const AdapterShaderVersions& versions);
