/*
 * Guards what a material stores for its draws: mask channels exist only for indexes 0 and 1, and a
 * requested shader level is lowered to what the adapter's vertex and pixel shader versions allow
 * before it replaces the current one.
 */
#include "game/render/shaders/material/vantor_material.h"


#include "game/render/setup/render_adapter.h"

NI_IMPLEMENT_CLASS(VantorMaterial, NiTexturingProperty);

namespace {

// Shader version as major x 10 + minor (1.4 = 14).
int Version(int iMajor, int iMinor) { return iMajor * 10 + iMinor; }

}  // namespace

void VantorMaterial::SetMaskChannel(int32_t iIndex, int32_t iChannel)
{
    if (iIndex == 0 || iIndex == 1)
        m_aiMaskChannel[iIndex] = iChannel;
}

int32_t VantorMaterial::GetMaskChannel(int32_t iIndex) const
{
    return iIndex == 0 || iIndex == 1 ? m_aiMaskChannel[iIndex] : -1;
}

void VantorMaterial::SetShaderLevel(int32_t iLevel)
{
    const AdapterShaderVersions& kAdapter = RenderAdapterShaderVersions();
    const int iVS = Version(kAdapter.vertexMajor, kAdapter.vertexMinor);
    const int iPS = Version(kAdapter.pixelMajor, kAdapter.pixelMinor);
    // The highest level each pair of shader versions keeps, tightest last.
    struct Limit {
        bool bBelow;
        int32_t iLevel;
    };
    const Limit akLimits[] = {
        {iVS < 30 || iPS < 30, 3}, {iVS < 20 || iPS < 20, 2}, {iVS < 11 || iPS < 14, 1},
        {iVS < 11 || iPS < 13, 0}, {iVS < 11 || iPS < 11, -1},
    };
    // The caps apply one after another, so the last matching row decides: with vertex 2.0 and
    // pixel 1.4, level 5 becomes 3, then 2, and the remaining rows do not match.
    for (const Limit& kLimit : akLimits)
        if (kLimit.bBelow && iLevel >= kLimit.iLevel)
            iLevel = kLimit.iLevel;
    if (iLevel > MAX_SHADER_LEVEL)
        return;
    m_iPreviousShaderLevel = m_iShaderLevel;
    m_iShaderLevel = iLevel;
}
