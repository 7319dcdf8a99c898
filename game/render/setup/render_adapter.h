#pragma once

#include <cstdint>

// The shader versions of the display adapter the client reported at start-up
// (the quirk bits are asked through the render hooks).
struct AdapterShaderVersions {
    int vertexMajor = 0;
    int vertexMinor = 0;
    int pixelMajor = 0;
    int pixelMinor = 0;
};

// Set by the client's start-up from its adapter report.
const AdapterShaderVersions& RenderAdapterShaderVersions();
void SetRenderAdapterShaderVersions(const AdapterShaderVersions& versions);
