/*
 * Runs bulk operations over vector arrays. NiUnitizeVectors trades accuracy for speed by looking
 * up square roots in a 256-entry table, built on first use and shared afterwards. The other two
 * functions combine two equally long arrays in place.
 */
#include "engine/core/math/ni_vector_arrays.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t kMantissaMask = 0x7FFFFF;

// Mantissas of the square roots of 1 to 2 (entries 0-127) and 2 to 4
// (entries 128-255), indexed by the top seven mantissa bits.
const std::array<std::uint32_t, 256>& SquareRootTable()
{
    static const std::array<std::uint32_t, 256> s_kTable = [] {
        std::array<std::uint32_t, 256> kTable{};
        for (std::uint32_t i = 0; i < 128; ++i) {
            const float fLow = std::bit_cast<float>((i | 0x3F80u) << 16);
            const float fHigh = std::bit_cast<float>((i | 0x4000u) << 16);
            kTable[i] = std::bit_cast<std::uint32_t>(std::sqrt(fLow)) & kMantissaMask;
            kTable[i + 128] = std::bit_cast<std::uint32_t>(std::sqrt(fHigh)) & kMantissaMask;
        }
        return kTable;
    }();
    return s_kTable;
}

float TableSquareRoot(std::uint32_t uiBits)
{
    const std::int32_t iBiased = static_cast<std::int32_t>((uiBits >> 23) & 0xFF);
    const std::int32_t iExponent = iBiased - 127;
    std::uint32_t uiIndex = uiBits & kMantissaMask;
    // An even biased exponent means an odd true one, which can't be halved exactly, so the spare
    // factor of 2 moves into the upper half of the table. For 2.0 the index is 128 and the root
    // exponent 0, giving 1.414; for 4.0 the index is 0 and the exponent 1, giving 2.
    if ((iBiased & 1) == 0) {
        uiIndex += 0x800000;
    }
    // Dropping the low 16 bits rounds the root down, so unitized vectors can come out up to about
    // 0.4% too long.
    uiIndex /= 65536;
    const std::uint32_t uiRootExponent = static_cast<std::uint32_t>((iExponent >> 1) + 127);
    return std::bit_cast<float>((uiRootExponent << 23) | SquareRootTable()[uiIndex]);
}

}  // namespace

void NiUnitizeVectors(NiVec3* pkVectors, unsigned int uiCount, unsigned int uiStride)
{
    auto* pcBase = reinterpret_cast<unsigned char*>(pkVectors);
    for (unsigned int i = 0; i < uiCount; ++i) {
        // The stride counts bytes, so vectors can sit inside larger vertex records; memcpy avoids
        // any alignment demand.
        unsigned char* pcBytes = pcBase + static_cast<std::size_t>(i) * uiStride;
        NiVec3 kVec;
        std::memcpy(&kVec, pcBytes, sizeof(kVec));
        const float fSqrLength = kVec.x * kVec.x + kVec.y * kVec.y + kVec.z * kVec.z;
        const std::uint32_t uiBits = std::bit_cast<std::uint32_t>(fSqrLength);
        // Zero must be caught here, since the table would return a small nonzero root for it.
        if (uiBits == 0) {
            kVec = NiVec3::ZERO;
        } else {
            kVec = kVec * (1.0f / TableSquareRoot(uiBits));
        }
        std::memcpy(pcBytes, &kVec, sizeof(kVec));
    }
}

void NiAddScaledVectors(NiVec3* pkDest, float fScale, const NiVec3* pkSrc, unsigned int uiCount)
{
    for (unsigned int i = 0; i < uiCount; ++i) {
        pkDest[i] = pkDest[i] + pkSrc[i] * fScale;
    }
}

void NiBlendVectors(NiVec3* pkDest, float fScale, const NiVec3* pkSrc, unsigned int uiCount)
{
    const float fOther = 1.0f - fScale;
    for (unsigned int i = 0; i < uiCount; ++i) {
        // fScale weights the destination: at 0.25, a destination of 8 and a source of 4 give 5.
        pkDest[i] = pkDest[i] * fScale + pkSrc[i] * fOther;
    }
}
