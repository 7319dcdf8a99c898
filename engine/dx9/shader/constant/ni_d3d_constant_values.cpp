/*
 * Turns the stored bytes of shader constants into 16-float buffers and combines two such buffers
 * with an operator. ReadByElementCount decides the shape from data size and stride, ReadByType
 * from the declared type. With bOperand set, ReadByType yields real floats that Operate can
 * calculate with; otherwise a slot may hold raw integer bits. The readers return false for shapes
 * they do not know, and Operate does so for type pairs it cannot combine.
 */
#include "engine/dx9/shader/constant/ni_d3d_constant_values.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map.h"
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map_entry.h"
#include "platform/d3dx9/d3dx9_math.h"

namespace {

using Entry = NiD3DShaderConstantMapEntry;
using Map = NiD3DShaderConstantMap;

enum class Category { UNSUPPORTED, SCALAR, VECTOR, MATRIX };

// BOOL, POINT2, POINT3 and MATRIX3 land in the default, so Operate refuses them although
// ReadByType can read them.
Category CategoryOf(uint32_t uiType)
{
    switch (uiType) {
    case Entry::TYPE_UINT:
    case Entry::TYPE_FLOAT:
        return Category::SCALAR;
    case Entry::TYPE_POINT4:
    case Entry::TYPE_COLOR:
        return Category::VECTOR;
    case Entry::TYPE_MATRIX4:
        return Category::MATRIX;
    default:
        return Category::UNSUPPORTED;
    }
}

uint32_t Bits(const uint8_t* pucData, uint32_t uiStride, uint32_t uiIndex)
{
    uint32_t uiBits = 0;
    // Copies at most four bytes and leaves the rest zero: with stride 12 and index 2 it reads
    // bytes 24 to 27. Going through memcpy puts no alignment demand on the data.
    std::memcpy(&uiBits, pucData + size_t(uiStride) * uiIndex, std::min<uint32_t>(uiStride, 4));
    return uiBits;
}

// The row vector transformed by the matrix.
void Transform(const float* pfVector, const float* pfMatrix, float* pfResult)
{
    for (int j = 0; j < 4; ++j) {
        float fSum = 0.0f;
        for (int i = 0; i < 4; ++i)
            fSum += pfVector[i] * pfMatrix[i * 4 + j];
        pfResult[j] = fSum;
    }
}

D3DXMATRIX MatrixOf(const float* pfValues)
{
    D3DMATRIX kMatrix;
    std::memcpy(&kMatrix, pfValues, 64);
    return D3DXMATRIX(kMatrix);
}

void FinishMatrix(uint32_t uiExtra, float* pfMatrix)
{
    // The flags share uiExtra with the operator number, so one word can ask for a product and for
    // its inverse transpose.
    D3DXMATRIX kMatrix = MatrixOf(pfMatrix);
    if (uiExtra & Map::OPERATOR_INVERT)
        D3DXMatrixInverse(&kMatrix, nullptr, &kMatrix);
    if (uiExtra & Map::OPERATOR_TRANSPOSE)
        D3DXMatrixTranspose(&kMatrix, &kMatrix);
    std::memcpy(pfMatrix, &kMatrix, 64);
}

}  // namespace

namespace {

// Reinterprets the bits instead of converting the number: 0x3F800000 would give 1.0, not
// 1065353216.0.
constexpr float FloatOf(uint32_t uiBits) { return std::bit_cast<float>(uiBits); }

}  // namespace

const float NiD3DConstantValues::TAYLOR_SIN[4] = {1.0f, FloatOf(0xBE257EB5u), FloatOf(0x3C088865u),
                                                  FloatOf(0xB9500C47u)};
const float NiD3DConstantValues::TAYLOR_COS[4] = {-0.5f, FloatOf(0xBD2AAAAAu), FloatOf(0xBAB60B61u),
                                                  FloatOf(0x37D00D01u)};

// The slot keeps the bits unchanged, so an integer 1 stays 0x00000001 rather than becoming the
// float 1.0.
void NiD3DConstantValues::SetBits(float* pfValue, int iIndex, uint32_t uiBits)
{
    std::memcpy(pfValue + iIndex, &uiBits, 4);
}

bool NiD3DConstantValues::ReadByElementCount(const NiD3DShaderConstantMapEntry& kEntry, float* pfValue)
{
    const auto* pucData = static_cast<const uint8_t*>(kEntry.GetData());
    const uint32_t uiStride = kEntry.GetDataStride();
    // Tested before the division by the stride. pfValue is untouched on this path, while an
    // unsupported count leaves it zeroed.
    if (!pucData || uiStride == 0)
        return false;
    const uint32_t uiCount = kEntry.GetDataSize() / uiStride;
    std::fill(pfValue, pfValue + 16, 0.0f);
    auto Element = [&](uint32_t i) { return Bits(pucData, uiStride, i); };
    auto Put = [&](int iSlot, uint32_t uiBits) { SetBits(pfValue, iSlot, uiBits); };
    switch (uiCount) {
    case 1:
        // A boolean is the exception to spreading a single element over four slots: it sets slot 0
        // alone, to integer 1 or 0.
        if (kEntry.GetType() == Entry::TYPE_BOOL) {
            Put(0, pucData[0] ? 1u : 0u);
        } else {
            for (int i = 0; i < 4; ++i)
                Put(i, Element(0));
        }
        return true;
    case 2:
        for (int i = 0; i < 4; ++i)
            Put(i, Element(i & 1));
        return true;
    case 3: {
        for (int i = 0; i < 3; ++i)
            Put(i, Element(i));
        const float fOne = 1.0f;
        uint32_t uiOne = 1;
        // The added fourth component has to be one in the element's own form: integer 1 for
        // TYPE_UINT, the bits of 1.0f for other types.
        if (kEntry.GetType() != Entry::TYPE_UINT)
            std::memcpy(&uiOne, &fOne, 4);
        Put(3, uiOne);
        return true;
    }
    case 4:
    case 8:
    case 12:
    case 16:
        for (uint32_t i = 0; i < uiCount; ++i)
            Put(int(i), Element(i));
        return true;
    case 9:
        // Nine packed values are spread over rows of four, so element 5 (row 1, column 2) lands in
        // slot 6; the fourth row and column stay zero.
        for (int iRow = 0; iRow < 3; ++iRow)
            for (int iColumn = 0; iColumn < 3; ++iColumn)
                Put(iRow * 4 + iColumn, Element(uint32_t(iRow * 3 + iColumn)));
        return true;
    default:
        return false;
    }
}

bool NiD3DConstantValues::ReadByType(const void* pvData, uint32_t uiSize, uint32_t, uint32_t uiType, bool bOperand,
                                     float* pfValue)
{
    // Indexed by the type number, so it must stay in step with the Type enum; 0 marks a type that
    // is refused. Longer data is accepted and the excess ignored.
    static constexpr uint32_t s_auiBytes[] = {0, 1, 0, 4, 4, 8, 12, 16, 36, 64, 16, 0};
    if (!pvData || uiType >= std::size(s_auiBytes) || s_auiBytes[uiType] == 0 || uiSize < s_auiBytes[uiType])
        return false;
    const auto* pfData = static_cast<const float*>(pvData);
    std::fill(pfValue, pfValue + 16, 0.0f);
    switch (uiType) {
    case Entry::TYPE_BOOL:
        SetBits(pfValue, 0, *static_cast<const uint8_t*>(pvData) ? 1u : 0u);
        if (bOperand)
            pfValue[0] = *static_cast<const uint8_t*>(pvData) ? 1.0f : 0.0f;
        return true;
    case Entry::TYPE_UINT: {
        uint32_t uiValue;
        std::memcpy(&uiValue, pvData, 4);
        // As an operand, 3 becomes 3.0f in all four slots; otherwise the slots hold the integer
        // bits of 3.
        for (int i = 0; i < 4; ++i) {
            if (bOperand)
                pfValue[i] = float(uiValue);
            else
                SetBits(pfValue, i, uiValue);
        }
        return true;
    }
    case Entry::TYPE_FLOAT:
        std::fill(pfValue, pfValue + 4, pfData[0]);
        return true;
    case Entry::TYPE_POINT2:
        pfValue[0] = pfData[0];
        pfValue[1] = pfData[1];
        // An operand leaves z and w at 0; otherwise the pair repeats as x, y, x, y.
        if (!bOperand) {
            pfValue[2] = pfData[0];
            pfValue[3] = pfData[1];
        }
        return true;
    case Entry::TYPE_POINT3:
        std::copy(pfData, pfData + 3, pfValue);
        if (!bOperand)
            pfValue[3] = 1.0f;
        return true;
    case Entry::TYPE_POINT4:
    case Entry::TYPE_COLOR:
        std::copy(pfData, pfData + 4, pfValue);
        return true;
    case Entry::TYPE_MATRIX3:
        for (int iRow = 0; iRow < 3; ++iRow)
            std::copy(pfData + iRow * 3, pfData + iRow * 3 + 3, pfValue + iRow * 4);
        // The corner 1 completes a 4x4 matrix, which could not be inverted with its last row and
        // column all zero.
        if (bOperand)
            pfValue[15] = 1.0f;
        return true;
    case Entry::TYPE_MATRIX4:
        std::copy(pfData, pfData + 16, pfValue);
        return true;
    default:
        return false;
    }
}

bool NiD3DConstantValues::Operate(uint32_t uiExtra, const float* pfFirst, uint32_t uiFirstType,
                                  const float* pfSecond, uint32_t uiSecondType, float* pfResult)
{
    const Category eFirst = CategoryOf(uiFirstType);
    const Category eSecond = CategoryOf(uiSecondType);
    if (eFirst == Category::UNSUPPORTED || eSecond == Category::UNSUPPORTED)
        return false;
    // A scalar stands for all four components.
    float afA[4];
    float afB[4];
    for (int i = 0; i < 4; ++i) {
        afA[i] = eFirst == Category::SCALAR ? pfFirst[0] : pfFirst[i];
        afB[i] = eSecond == Category::SCALAR ? pfSecond[0] : pfSecond[i];
    }
    // pfResult must not overlap the inputs, because the matrix cases below still read pfFirst and
    // pfSecond after this clears it. An unsupported pair found later returns false with a zeroed
    // result.
    std::fill(pfResult, pfResult + 16, 0.0f);
    const uint32_t uiOperator = uiExtra >> Map::OPERATOR_SHIFT;
    switch (uiOperator) {
    case Map::OPERATOR_MULTIPLY:
        // A scalar is accepted on the right only: (2, 4, 6, 8) times 0.5 gives (1, 2, 3, 4), while
        // scalar times vector falls through to false.
        if (eFirst == Category::VECTOR && eSecond != Category::MATRIX) {
            for (int i = 0; i < 4; ++i)
                pfResult[i] = afA[i] * afB[i];
            return true;
        }
        if (eFirst == Category::VECTOR && eSecond == Category::MATRIX) {
            Transform(pfFirst, pfSecond, pfResult);
            return true;
        }
        if (eFirst == Category::MATRIX && eSecond == Category::SCALAR) {
            for (int i = 0; i < 16; ++i)
                pfResult[i] = pfFirst[i] * pfSecond[0];
            FinishMatrix(uiExtra, pfResult);
            return true;
        }
        if (eFirst == Category::MATRIX && eSecond == Category::VECTOR) {
            // The vector is again taken as a row on the left, so matrix times vector gives the
            // same as vector times matrix.
            Transform(pfSecond, pfFirst, pfResult);
            return true;
        }
        if (eFirst == Category::MATRIX && eSecond == Category::MATRIX) {
            const D3DXMATRIX kA = MatrixOf(pfFirst);
            const D3DXMATRIX kB = MatrixOf(pfSecond);
            D3DXMATRIX kProduct;
            D3DXMatrixMultiply(&kProduct, &kA, &kB);
            std::memcpy(pfResult, &kProduct, 64);
            // The invert and transpose flags act on the finished product, not on its factors.
            FinishMatrix(uiExtra, pfResult);
            return true;
        }
        return false;
    case Map::OPERATOR_DIVIDE:
        if (eFirst == Category::VECTOR && eSecond == Category::SCALAR) {
            const float fInverse = 1.0f / pfSecond[0];
            for (int i = 0; i < 4; ++i)
                pfResult[i] = afA[i] * fInverse;
            return true;
        }
        if (eFirst == Category::VECTOR && eSecond == Category::VECTOR) {
            for (int i = 0; i < 4; ++i)
                pfResult[i] = afA[i] / afB[i];
            return true;
        }
        if (eFirst == Category::MATRIX && eSecond == Category::SCALAR) {
            const float fInverse = 1.0f / pfSecond[0];
            for (int i = 0; i < 16; ++i)
                pfResult[i] = pfFirst[i] * fInverse;
            FinishMatrix(uiExtra, pfResult);
            return true;
        }
        return false;
    case Map::OPERATOR_ADD:
    case Map::OPERATOR_SUBTRACT:
        // Scalars are allowed on either side here: 1 - (0.25, 0.5, 0, 1) gives (0.75, 0.5, 1, 0).
        if (eFirst == Category::MATRIX || eSecond == Category::MATRIX)
            return false;
        for (int i = 0; i < 4; ++i)
            pfResult[i] = uiOperator == Map::OPERATOR_ADD ? afA[i] + afB[i] : afA[i] - afB[i];
        return true;
    default:
        return false;
    }
}
