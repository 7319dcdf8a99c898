#pragma once

#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map.h"

// The constant map of vertex programs, with 54 predefined constants: the
// transforms and their inverses and transposes, skinning matrices, material,
// Taylor coefficients and time.
class NiD3DConstantTable : public NiD3DShaderConstantMap {
public:
    enum Predefined : uint32_t {
        INVALID_CONSTANT = 0,
        PROJECTION = 1,
        INV_WORLD_VIEW_PROJ_TRANSPOSE = 24,
        SKIN_WORLD_VIEW = 25,
        INV_SKIN_WORLD_VIEW_PROJ_TRANSPOSE = 32,
        BONE_MATRIX3 = 33,
        BONE_MATRIX4 = 34,
        SKIN_BONE_MATRIX3 = 35,
        SKIN_BONE_MATRIX4 = 36,
        LIGHT_POS_WS = 37,
        LIGHT_DIR_OS = 40,
        MATERIAL_DIFFUSE = 41,
        MATERIAL_POWER = 45,
        EYE_POS = 46,
        EYE_DIR = 47,
        TAYLOR_SIN = 48,
        TAYLOR_COS = 49,
        TIME = 50,
        TIME_SIN_COS_TAN = 54,
        PREDEFINED_COUNT = 55,
    };

    // The number of a predefined name (without regard to case) and the
    // register count its "_N" suffix asks for (4 without one); 0 when the
    // name is not one of them.
    static uint32_t LookUpPredefined(const char* pcKey, uint32_t& uiSuffix);
    static const char* GetPredefinedName(uint32_t uiNumber);

protected:
    uint32_t ValidatePredefinedEntry(NiD3DShaderConstantMapEntry* pkEntry) override;
    uint32_t SetPredefinedConstant(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs) override;
    bool SendConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvValue, uint32_t uiRegisters) override;
    bool ComputePredefinedOperand(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs,
                                  float* pfValue, uint32_t& uiType) override;

private:
    // Transform constants 1 to 32 into a 4x4 matrix; false without the skin
    // instance the skin forms need.
    bool ComputeTransform(uint32_t uiNumber, const NiD3DShaderArgs& kArgs, float* pfMatrix) const;
};
