/*
 * Keeps three version ranges and a flag word on top of a shader's name and description. Versions
 * are added one at a time and can only widen a range, while Load overwrites the ranges with the
 * stored values. The flags can be changed by mask or through setters for the lowest three bits.
 */
#pragma once

#include <cstdint>

#include "engine/render/shader/ni_shader_description.h"

// What a shader needs: three version ranges (the game keeps pixel-shader
// versions in the first and vertex-shader versions in the second) and flags.
class NiShaderRequirements : public NiShaderDescription {
public:
    NiShaderRequirements() = default;
    ~NiShaderRequirements() override = default;

    // Before a version is added, a range's minimum is 0xFFFFFFFF and its maximum 0, so a minimum
    // above the maximum marks an empty range.
    virtual uint32_t GetMinFirstVersion() const { return m_auiRanges[0]; }
    virtual uint32_t GetMaxFirstVersion() const { return m_auiRanges[1]; }
    virtual uint32_t GetMinSecondVersion() const { return m_auiRanges[2]; }
    virtual uint32_t GetMaxSecondVersion() const { return m_auiRanges[3]; }
    virtual uint32_t GetMinThirdVersion() const { return m_auiRanges[4]; }
    virtual uint32_t GetMaxThirdVersion() const { return m_auiRanges[5]; }
    virtual uint32_t GetFlags() const { return m_uiFlags; }
    virtual bool GetFlagBit0() const { return (m_uiFlags & 1) != 0; }
    virtual bool GetFlagBit1() const { return (m_uiFlags & 2) != 0; }
    virtual bool GetFlagBit2() const { return (m_uiFlags & 4) != 0; }
    // Each widens its range to hold the version.
    virtual void AddFirstVersion(uint32_t uiVersion) { Widen(0, uiVersion); }
    virtual void AddSecondVersion(uint32_t uiVersion) { Widen(2, uiVersion); }
    virtual void AddThirdVersion(uint32_t uiVersion) { Widen(4, uiVersion); }
    // Adds bits and leaves the others set: with flags at 1, SetFlags(4) gives 5, and ClearFlags(1)
    // then gives 4.
    virtual void SetFlags(uint32_t uiBits) { m_uiFlags |= uiBits; }
    virtual void ClearFlags(uint32_t uiBits) { m_uiFlags &= ~uiBits; }
    virtual void SetFlagBit0(bool bOn) { SetBit(1, bOn); }
    virtual void SetFlagBit1(bool bOn) { SetBit(2, bOn); }
    virtual void SetFlagBit2(bool bOn) { SetBit(4, bOn); }

    bool Save(NiByteStream& kStream) const override;
    bool Load(NiByteStream& kStream) override;

protected:
    // Protected so that a derived record can give these words accessors, while Save and Load here
    // stream them.
    uint32_t m_auiExtra[2] = {0, 0};

private:
    void Widen(int iRange, uint32_t uiVersion);
    // uiBit is a mask, not a bit number, which is why SetFlagBit2 passes 4.
    void SetBit(uint32_t uiBit, bool bOn) { m_uiFlags = bOn ? (m_uiFlags | uiBit) : (m_uiFlags & ~uiBit); }

    // Minimum and maximum of each range.
    uint32_t m_auiRanges[6] = {0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0};
    uint32_t m_uiFlags = 0;
};
