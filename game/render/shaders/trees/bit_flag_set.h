#pragma once

#include <cstdint>
#include <vector>

// A set of bits of a fixed size: one 32-bit word up to 32 bits, an array of
// words above.
class BitFlagSet {
public:
    // With a bit given (below the size) that bit starts set.
    explicit BitFlagSet(uint32_t uiBits, int32_t iSetBit = -1);

    void Set(uint32_t uiBit);
    void Clear(uint32_t uiBit);
    bool Test(uint32_t uiBit) const;
    void ClearAll();
    uint32_t GetBitCount() const { return m_uiBits; }

    // A set of the first operand's size holding the bits of both.
    static BitFlagSet Union(const BitFlagSet& kA, const BitFlagSet& kB);

private:
    // The word and mask of a bit; the one-word form wraps bit numbers at 32.
    bool Locate(uint32_t uiBit, uint32_t& uiWord, uint32_t& uiMask) const;

    uint32_t m_uiBits;
    std::vector<uint32_t> m_kWords;
};
