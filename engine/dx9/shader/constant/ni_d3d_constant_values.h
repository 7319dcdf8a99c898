#pragma once

#include <cstdint>

class NiD3DShaderConstantMapEntry;

// How constant maps turn an entry's data into the 4 to 16 values a register
// write takes, and the arithmetic of operator entries. Values are 16 floats;
// boolean and unsigned-int values hold their bits.
namespace NiD3DConstantValues {

// The Taylor-series coefficients of the "TaylorSin" and "TaylorCos"
// constants, shared by every entry that names them.
extern const float TAYLOR_SIN[4];
extern const float TAYLOR_COS[4];

void SetBits(float* pfValue, int iIndex, uint32_t uiBits);

// The entry's own data read by its element count (data size / stride):
// 1, 2, 3, 4, 8, 9, 12 or 16 elements; false for other counts or no data.
bool ReadByElementCount(const NiD3DShaderConstantMapEntry& kEntry, float* pfValue);

// Data read by value type. bOperand gives the form operator entries use:
// point2 (x, y), point3 (x, y, z), matrix3 padded to 4x4 with 1 in the last
// element, unsigned ints as floats. False when the data is too short or the
// type has no value.
bool ReadByType(const void* pvData, uint32_t uiSize, uint32_t uiStride, uint32_t uiType, bool bOperand,
                float* pfValue);

// The operator entry's result from two operand values; false for a
// combination that has no result.
bool Operate(uint32_t uiExtra, const float* pfFirst, uint32_t uiFirstType, const float* pfSecond,
             uint32_t uiSecondType, float* pfResult);

}  // namespace NiD3DConstantValues
