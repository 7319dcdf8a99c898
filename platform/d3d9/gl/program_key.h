#pragma once

#include <cstdint>
#include <cstring>

#include "platform/d3d9/gl/fixed_function_key.h"
#include "platform/d3d9/shader/shader_translator.h"

// What selects a linked program: the fixed-function state, the programs bound
// (by their serial numbers) and what a pixel program depends on.
struct ProgramKey {
    FixedFunctionKey fixed;
    std::uint64_t vertexShader;
    std::uint64_t pixelShader;
    PixelProgramContext pixel;

    bool operator==(const ProgramKey& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

using ProgramKeyHash = BytewiseHash<ProgramKey>;

ProgramKey MakeProgramKey(const DeviceState& state);
