/*
 * Keeps a fixed number of bits in 32-bit words, with Locate turning a bit number into a word and
 * mask for setting, clearing and testing.
 */
#include "game/render/shaders/trees/bit_flag_set.h"

#include <algorithm>

// Zero bits still get one word; 33 bits get (33 + 31) / 32 = 2.
BitFlagSet::BitFlagSet(uint32_t uiBits, int32_t iSetBit)
    : m_uiBits(uiBits), m_kWords(uiBits <= 32 ? 1 : (uiBits + 31) / 32, 0u)
{
    if (iSetBit >= 0 && uint32_t(iSetBit) < uiBits)
        Set(uint32_t(iSetBit));
}

// In a 40-bit set, bit 35 is word 1, mask 1 << 3. Bit 64 would need word 2, so Locate returns
// false: Set and Clear then do nothing and Test gives false.
bool BitFlagSet::Locate(uint32_t uiBit, uint32_t& uiWord, uint32_t& uiMask) const
{
    uiWord = m_kWords.size() == 1 ? 0 : uiBit / 32;
    uiMask = 1u << (uiBit % 32);
    return uiWord < m_kWords.size();
}

void BitFlagSet::Set(uint32_t uiBit)
{
    uint32_t uiWord = 0, uiMask = 0;
    if (Locate(uiBit, uiWord, uiMask))
        m_kWords[uiWord] |= uiMask;
}

void BitFlagSet::Clear(uint32_t uiBit)
{
    uint32_t uiWord = 0, uiMask = 0;
    if (Locate(uiBit, uiWord, uiMask))
        m_kWords[uiWord] &= ~uiMask;
}

bool BitFlagSet::Test(uint32_t uiBit) const
{
    uint32_t uiWord = 0, uiMask = 0;
    return Locate(uiBit, uiWord, uiMask) && (m_kWords[uiWord] & uiMask) != 0;
}

void BitFlagSet::ClearAll() { std::fill(m_kWords.begin(), m_kWords.end(), 0u); }

BitFlagSet BitFlagSet::Union(const BitFlagSet& kA, const BitFlagSet& kB)
{
    BitFlagSet kResult = kA;
    // Words that only kB has are dropped.
    const size_t uiWords = std::min(kResult.m_kWords.size(), kB.m_kWords.size());
    for (size_t i = 0; i < uiWords; ++i)
        kResult.m_kWords[i] |= kB.m_kWords[i];
    return kResult;
}
