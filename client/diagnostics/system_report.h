#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d9/d3d9_caps.h"
#include "platform/d3d9/d3d9_structs.h"

// The system and adapter report of debug.log, the adapter's quirk bits,
// feature tests and the performance decisions of a world session.

// What the renderer tells of its adapters.
struct AdapterReport {
    D3DADAPTER_IDENTIFIER9 identifier;
    std::vector<D3DDISPLAYMODE> modes;
};
struct AdapterSource {
    // Fills the adapter list; false when there is none.
    bool (*enumerateAdapters)(std::vector<AdapterReport>& adapters) = nullptr;
    // The device capabilities of the created renderer; nullptr before it exists.
    const D3DCAPS9* (*deviceCaps)() = nullptr;
};
// Replaces where the report reads its adapters and device capabilities (by
// default the Direct3D 9 renderer's enumeration and the current renderer's
// device); a null member restores that default.
void SetAdapterSource(const AdapterSource& source);

// The report; completes once per process, until then it is tried again at
// each call.
void DetectSystemAndAdapter();
bool IsSystemReportDone();

// 0 terrain, 2 water 1, 3 shadows: pixel shaders present; 1 water 2: also
// quirk bit 4 clear; 4 hardware figures: also more than 3 textures at once.
bool IsFeatureSupported(int kind);

// The operating system: "<kernel name> <release> (<distribution>)".
void GetOsVersionText(int size, char* text);
// The PRETTY_NAME of an os-release text (quotes removed), "" when missing.
void ParseOsReleaseName(const char* osRelease, char* out, int outSize);

bool IsOldRiverMode();
bool IsOldShadowMode();
bool IsOldTerrainMode();
int SelectFigureMode();
// The old river flag of the current world session.
extern std::int32_t SessionOldRiverFlag;

// The adapter's description (at most 255 characters), the shader versions
// and the vertex shader constant count of the device.
struct AdapterFacts {
    char adapterName[256] = {};
    std::uint32_t vertexShaderMajor = 0;
    std::uint32_t vertexShaderMinor = 0;
    std::uint32_t pixelShaderMajor = 0;
    std::uint32_t pixelShaderMinor = 0;
    std::uint32_t vertexShaderConstants = 0;
    std::uint32_t simultaneousTextures = 0;
};
const AdapterFacts& Adapter();
