/*
 * Appends one field per call to a byte vector and returns the same object, so a file can be
 * written as one chain in reading order. Wider integers are split down to U8, low byte first,
 * whatever the host's byte order: U16(0x1234) gives 34 12.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds NIF byte fixtures by hand, field by field, little-endian.
struct NifBytes {
    std::vector<char> m_kBytes;

    NifBytes& Raw(const std::string& kText)
    {
        for (char c : kText)
            m_kBytes.push_back(c);
        return *this;
    }
    NifBytes& U8(uint8_t v)
    {
        m_kBytes.push_back(static_cast<char>(v));
        return *this;
    }
    NifBytes& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    NifBytes& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
    NifBytes& F32(float f)
    {
        uint32_t v;
        // Copies the bits unchanged; a conversion would turn 2.5 into 2.
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    NifBytes& Str(const std::string& kText) { return U32(static_cast<uint32_t>(kText.size())).Raw(kText); }
    NifBytes& Header(uint32_t uiVersion) { return Raw("NetImmerse File Format, Version x\n").U32(uiVersion); }

    const char* Data() const { return m_kBytes.data(); }
    uint32_t Size() const { return static_cast<uint32_t>(m_kBytes.size()); }
};
