#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/ni_counted_object.h"
#include "platform/d3d9/d3d9_interfaces.h"

// System-memory copies of the vertex- and pixel-shader constant registers.
// Writers mark a dirty range per kind; Commit sends each dirty range to the
// device once and empties it.
class NiDX9ShaderConstantCache : public NiCountedObject {
public:
    enum Kind : uint32_t {
        VERTEX_FLOAT,
        PIXEL_FLOAT,
        VERTEX_BOOL,
        PIXEL_BOOL,
        VERTEX_INT,
        PIXEL_INT,
        KIND_COUNT
    };

    // Register counts from the device caps (shader versions, constant limits).
    explicit NiDX9ShaderConstantCache(const D3DCAPS9& kCaps);

    uint32_t GetCount(Kind eKind) const { return m_akKinds[eKind].m_uiCount; }
    // Bytes of one register: 16 for float and integer, 4 for boolean.
    static uint32_t RegisterSize(Kind eKind);

    // Copies uiCount registers from pvData starting at uiStart and widens the
    // dirty range; false (nothing written) when they do not fit.
    bool Write(Kind eKind, uint32_t uiStart, const void* pvData, uint32_t uiCount);
    // The stored registers of a kind (null when the kind has none).
    const void* GetRegisters(Kind eKind, uint32_t uiStart = 0) const;
    // Dirty range [low, high); empty when low >= high.
    uint32_t GetDirtyLow(Kind eKind) const { return m_akKinds[eKind].m_uiLow; }
    uint32_t GetDirtyHigh(Kind eKind) const { return m_akKinds[eKind].m_uiHigh; }

    // Sends the dirty ranges: vertex float, pixel float, vertex bool, pixel
    // bool, vertex int, pixel int; then every range is empty. Every draw
    // commits, most with nothing written since the last.
    void Commit(IDirect3DDevice9* pkDevice)
    {
        if (m_bWritten)
            SendDirtyRanges(pkDevice);
    }

private:
    void SendDirtyRanges(IDirect3DDevice9* pkDevice);

    struct Registers {
        uint32_t m_uiCount = 0;
        std::vector<uint8_t> m_aucData;
        uint32_t m_uiLow = 0;
        uint32_t m_uiHigh = 0;
    };
    Registers m_akKinds[KIND_COUNT];
    // Whether any range may be dirty: a write since the last commit.
    bool m_bWritten = false;
};
