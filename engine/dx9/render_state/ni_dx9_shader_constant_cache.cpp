/*
 * Sizes one system-memory register array per constant kind from the device caps and gathers shader
 * constants there until they are committed. Write copies registers in and widens that kind's
 * single dirty range; the inline Commit reaches SendDirtyRanges only when m_bWritten says
 * something was written. The sending loop reads the data back through GetRegisters, then leaves
 * the ranges empty for the next round of writes.
 */
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"

#include <algorithm>
#include <cstring>

namespace {

// The major version sits in bits 8 to 15, so a caps value of 0xFFFE0300 gives 3.
uint32_t Major(uint32_t uiVersion) { return (uiVersion >> 8) & 0xFF; }

}  // namespace

NiDX9ShaderConstantCache::NiDX9ShaderConstantCache(const D3DCAPS9& kCaps)
{
    uint32_t uiVS = Major(kCaps.VertexShaderVersion);
    uint32_t uiPS = Major(kCaps.PixelShaderVersion);
    uint32_t auiCounts[KIND_COUNT] = {};
    // A major version outside 1 to 3 leaves these counts at zero, and Write then refuses the kind.
    if (uiVS >= 1 && uiVS <= 3) {
        auiCounts[VERTEX_FLOAT] = kCaps.MaxVertexShaderConst;
        auiCounts[VERTEX_INT] = uiVS >= 2 ? 16 : 0;
        if (uiVS == 3 || (uiVS == 2 && kCaps.VS20Caps.DynamicFlowControlDepth != 0))
            auiCounts[VERTEX_BOOL] = 16;
    }
    if (uiPS >= 1 && uiPS <= 3) {
        // Indexed by major version; entry 0 is not read, since the test above excludes it.
        static const uint32_t s_auiPixelFloats[4] = {0, 8, 32, 224};
        auiCounts[PIXEL_FLOAT] = s_auiPixelFloats[uiPS];
        auiCounts[PIXEL_INT] = uiPS >= 2 ? 16 : 0;
        if (uiPS == 3 || (uiPS == 2 && kCaps.PS20Caps.Caps != 0))
            auiCounts[PIXEL_BOOL] = 16;
    }
    for (uint32_t i = 0; i < KIND_COUNT; ++i) {
        Registers& kRegisters = m_akKinds[i];
        kRegisters.m_uiCount = auiCounts[i];
        kRegisters.m_aucData.assign(size_t(auiCounts[i]) * RegisterSize(static_cast<Kind>(i)), 0);
        // Low at the count and high at 0 form an empty range, which the min and max in Write
        // replace with the first write's own bounds.
        kRegisters.m_uiLow = kRegisters.m_uiCount;
        kRegisters.m_uiHigh = 0;
    }
}

uint32_t NiDX9ShaderConstantCache::RegisterSize(Kind eKind)
{
    return eKind == VERTEX_BOOL || eKind == PIXEL_BOOL ? 4 : 16;
}

bool NiDX9ShaderConstantCache::Write(Kind eKind, uint32_t uiStart, const void* pvData, uint32_t uiCount)
{
    Registers& kRegisters = m_akKinds[eKind];
    // The subtraction cannot wrap because uiStart is already known to be below the count, whereas
    // uiStart + uiCount could. With 32 registers, writing 3 from register 30 fails, as 3 > 2.
    if (!pvData || uiCount == 0 || uiStart >= kRegisters.m_uiCount || uiCount > kRegisters.m_uiCount - uiStart)
        return false;
    uint32_t uiSize = RegisterSize(eKind);
    std::memcpy(kRegisters.m_aucData.data() + size_t(uiStart) * uiSize, pvData, size_t(uiCount) * uiSize);
    // One range spans all writes: [4, 8) followed by [20, 21) gives [4, 21), so registers 8 to 19
    // are sent too, with their stored values.
    kRegisters.m_uiLow = std::min(kRegisters.m_uiLow, uiStart);
    kRegisters.m_uiHigh = std::max(kRegisters.m_uiHigh, uiStart + uiCount);
    m_bWritten = true;
    return true;
}

const void* NiDX9ShaderConstantCache::GetRegisters(Kind eKind, uint32_t uiStart) const
{
    const Registers& kRegisters = m_akKinds[eKind];
    if (uiStart >= kRegisters.m_uiCount)
        return nullptr;
    return kRegisters.m_aucData.data() + size_t(uiStart) * RegisterSize(eKind);
}

void NiDX9ShaderConstantCache::SendDirtyRanges(IDirect3DDevice9* pkDevice)
{
    for (uint32_t i = 0; i < KIND_COUNT; ++i) {
        Registers& kRegisters = m_akKinds[i];
        if (kRegisters.m_uiLow < kRegisters.m_uiHigh && pkDevice) {
            uint32_t uiStart = kRegisters.m_uiLow;
            uint32_t uiCount = kRegisters.m_uiHigh - uiStart;
            const void* pvData = GetRegisters(static_cast<Kind>(i), uiStart);
            switch (i) {
            case VERTEX_FLOAT:
                pkDevice->SetVertexShaderConstantF(uiStart, static_cast<const float*>(pvData), uiCount);
                break;
            case PIXEL_FLOAT:
                pkDevice->SetPixelShaderConstantF(uiStart, static_cast<const float*>(pvData), uiCount);
                break;
            case VERTEX_BOOL:
                pkDevice->SetVertexShaderConstantB(uiStart, static_cast<const BOOL*>(pvData), uiCount);
                break;
            case PIXEL_BOOL:
                pkDevice->SetPixelShaderConstantB(uiStart, static_cast<const BOOL*>(pvData), uiCount);
                break;
            case VERTEX_INT:
                pkDevice->SetVertexShaderConstantI(uiStart, static_cast<const int*>(pvData), uiCount);
                break;
            case PIXEL_INT:
                pkDevice->SetPixelShaderConstantI(uiStart, static_cast<const int*>(pvData), uiCount);
                break;
            }
        }
        kRegisters.m_uiLow = kRegisters.m_uiCount;
        kRegisters.m_uiHigh = 0;
    }
    m_bWritten = false;
}
