/*
 * Holds the pixel-program side of the constant map: it recognises the predefined names and
 * produces their values for a draw. Validation turns an entry's key into a number once, when the
 * entry is added, and later calls work from that number. Values then go to the program that the
 * base class's SetShaderConstants stored, or back to an operator entry as an operand.
 */
#include "engine/dx9/shader/constant/ni_d3d_global_constant_table.h"

#include <strings.h>

#include "engine/dx9/shader/constant/ni_d3d_constant_values.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"

namespace {

using Entry = NiD3DShaderConstantMapEntry;
using Table = NiD3DGlobalConstantTable;

// Indexed by the Predefined numbers, so the order must match that enum: "cos_time" sits at 5,
// which is TIME + 2.
constexpr const char* s_apcNames[Table::PREDEFINED_COUNT] = {
    "Invalid",  "TaylorSin",        "TaylorCos",       "time",            "sin_time",
    "cos_time", "tan_time",         "time_sin_cos_tan", "MaterialDiffuse", "MaterialAmbient",
    "MaterialSpecular", "MaterialEmissive", "MaterialPower",
};

}  // namespace

uint32_t NiD3DGlobalConstantTable::LookUpPredefined(const char* pcKey)
{
    if (!pcKey)
        return INVALID_CONSTANT;
    for (uint32_t i = 1; i < PREDEFINED_COUNT; ++i)
        if (strcasecmp(s_apcNames[i], pcKey) == 0)
            return i;
    return INVALID_CONSTANT;
}

uint32_t NiD3DGlobalConstantTable::ValidatePredefinedEntry(NiD3DShaderConstantMapEntry* pkEntry)
{
    const uint32_t uiNumber = LookUpPredefined(pkEntry->GetKey());
    if (uiNumber == INVALID_CONSTANT)
        return INVALID;
    pkEntry->SetPredefined(uiNumber);
    // The entry points at the shared coefficients without copying them, which works because those
    // arrays live as long as the program.
    if (uiNumber == TAYLOR_SIN)
        pkEntry->SetData(16, 16, NiD3DConstantValues::TAYLOR_SIN, false);
    else if (uiNumber == TAYLOR_COS)
        pkEntry->SetData(16, 16, NiD3DConstantValues::TAYLOR_COS, false);
    return SUCCESS;
}

bool NiD3DGlobalConstantTable::ComputePredefinedOperand(NiD3DShaderConstantMapEntry* pkEntry,
                                                        const NiD3DShaderArgs& kArgs, float* pfValue,
                                                        uint32_t& uiType)
{
    const uint32_t uiNumber = pkEntry->GetPredefined();
    uiType = Entry::TYPE_POINT4;
    float fTime;
    // A time constant without an update time falls through to the material test, whose range
    // excludes it, and so yields false.
    if (uiNumber >= TIME && uiNumber <= TIME_SIN_COS_TAN && GetUpdateTime(kArgs, fTime)) {
        TimeValue(fTime, uiNumber - TIME, pfValue);
        return true;
    }
    return uiNumber >= MATERIAL_DIFFUSE && uiNumber <= MATERIAL_POWER &&
           MaterialValue(kArgs, uiNumber - MATERIAL_DIFFUSE, pfValue);
}

uint32_t NiD3DGlobalConstantTable::SetPredefinedConstant(NiD3DShaderConstantMapEntry* pkEntry,
                                                         const NiD3DShaderArgs& kArgs)
{
    const uint32_t uiNumber = pkEntry->GetPredefined();
    float afValue[16] = {};
    // Coefficients go straight from the entry's data, so they need neither geometry nor material.
    if (uiNumber == TAYLOR_SIN || uiNumber == TAYLOR_COS) {
        SendConstant(pkEntry, pkEntry->GetData(), 0);
        return SUCCESS;
    }
    if (uiNumber >= TIME && uiNumber <= TIME_SIN_COS_TAN) {
        float fTime;
        if (!GetUpdateTime(kArgs, fTime))
            return NOT_FOUND;
        TimeValue(fTime, uiNumber - TIME, afValue);
    } else if (uiNumber >= MATERIAL_DIFFUSE && uiNumber <= MATERIAL_POWER) {
        // Without a material nothing is sent, yet the result is SUCCESS; a missing time gives
        // NOT_FOUND.
        if (!MaterialValue(kArgs, uiNumber - MATERIAL_DIFFUSE, afValue))
            return SUCCESS;
    } else {
        return INVALID;
    }
    SendConstant(pkEntry, afValue, 0);
    return SUCCESS;
}

bool NiD3DGlobalConstantTable::SendConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvValue,
                                            uint32_t uiRegisters)
{
    return m_pkProgram && m_pkProgram->SetPixelConstant(pkEntry, pvValue, uiRegisters);
}
