#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"

// The pixel programs of the layered terrain, one set per terrain manager:
// for one to six layers a program for each of four pass kinds, and one
// program per blend-map channel for the passes that add a single layer.
class TerrainProgramSet {
public:
    enum Mode : int32_t { MODE_FIXED_FUNCTION = 0, MODE_PS_1_1 = 1, MODE_PS_2_0 = 2 };
    enum PassKind : uint32_t { PASS_FIRST, PASS_SECOND, PASS_THIRD, PASS_FOURTH, PASS_KINDS };
    static constexpr uint32_t MAX_LAYERS = 6;
    static constexpr uint32_t CHANNELS = 3;

    void SetMode(int32_t iMode) { m_iMode = iMode; }
    int32_t GetMode() const { return m_iMode; }

    // Null when the program was not made.
    NiD3DPixelShader* GetLayerProgram(uint32_t uiLayers, uint32_t uiPassKind) const;
    // 0 red, 1 green, 2 blue.
    NiD3DPixelShader* GetChannelProgram(uint32_t uiChannel) const
    {
        return uiChannel < CHANNELS ? m_aspChannelPrograms[uiChannel].Get() : nullptr;
    }

    ObjectRef<NiD3DPixelShader> m_aspLayerPrograms[MAX_LAYERS * PASS_KINDS];
    ObjectRef<NiD3DPixelShader> m_aspChannelPrograms[CHANNELS];
    int32_t m_iMode = MODE_PS_1_1;
};

// Makes the programs of the set's mode (none for the fixed-function mode);
// false at the first program that cannot be made.
bool CreateTerrainPrograms(TerrainProgramSet& kSet);
