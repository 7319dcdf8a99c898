/*
 * Widens version ranges and streams the requirements after the description texts they build on.
 * Load must read in the order Save writes: six range words, the flags, then two extra words, 36
 * bytes in total.
 */
#include "engine/render/shader/ni_shader_requirements.h"

// iRange is the index of a minimum (0, 2 or 4), with its maximum one place later. The tests are
// independent because the first version must set both ends: adding 5 gives 5 to 5, and adding 3
// then gives 3 to 5.
void NiShaderRequirements::Widen(int iRange, uint32_t uiVersion)
{
    if (uiVersion < m_auiRanges[iRange]) {
        m_auiRanges[iRange] = uiVersion;
    }
    if (uiVersion > m_auiRanges[iRange + 1]) {
        m_auiRanges[iRange + 1] = uiVersion;
    }
}

bool NiShaderRequirements::Save(NiByteStream& kStream) const
{
    if (!NiShaderDescription::Save(kStream)) {
        return false;
    }
    for (uint32_t uiWord : m_auiRanges) {
        if (!WriteWord(kStream, uiWord)) {
            return false;
        }
    }
    return WriteWord(kStream, m_uiFlags) && WriteWord(kStream, m_auiExtra[0]) && WriteWord(kStream, m_auiExtra[1]);
}

bool NiShaderRequirements::Load(NiByteStream& kStream)
{
    if (!NiShaderDescription::Load(kStream)) {
        return false;
    }
    for (uint32_t& uiWord : m_auiRanges) {
        if (!ReadWord(kStream, uiWord)) {
            return false;
        }
    }
    return ReadWord(kStream, m_uiFlags) && ReadWord(kStream, m_auiExtra[0]) && ReadWord(kStream, m_auiExtra[1]);
}
