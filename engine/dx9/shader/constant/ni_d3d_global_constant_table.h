#pragma once

#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map.h"

// The constant map of pixel programs, with 12 predefined constants: Taylor
// coefficients, time and material.
class NiD3DGlobalConstantTable : public NiD3DShaderConstantMap {
public:
    enum Predefined : uint32_t {
        INVALID_CONSTANT = 0,
        TAYLOR_SIN = 1,
        TAYLOR_COS = 2,
        TIME = 3,
        TIME_SIN_COS_TAN = 7,
        MATERIAL_DIFFUSE = 8,
        MATERIAL_POWER = 12,
        PREDEFINED_COUNT = 13,
    };

    // The number of a predefined name (whole, without regard to case); 0
    // when it is not one of them.
    static uint32_t LookUpPredefined(const char* pcKey);

protected:
    uint32_t ValidatePredefinedEntry(NiD3DShaderConstantMapEntry* pkEntry) override;
    uint32_t SetPredefinedConstant(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs) override;
    bool SendConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvValue, uint32_t uiRegisters) override;
    bool ComputePredefinedOperand(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs,
                                  float* pfValue, uint32_t& uiType) override;
};
