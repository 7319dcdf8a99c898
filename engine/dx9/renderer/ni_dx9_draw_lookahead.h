#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A draw reads an object's records along chains of pointers (geometry, data,
// buffer data, device buffers; property set, material), each of them cold in
// a large scene, and every link waits for the one before. A scene is drawn in
// much the same order frame after frame, so the renderer remembers where
// each draw of the last frame found its records and, a few draws ahead, asks
// for the records the draw at that place read last frame. Their fetches then
// overlap with the draws between. Only addresses are kept, never followed:
// a record freed or moved since costs a wasted fetch, nothing more.
class NiDX9DrawLookahead {
public:
    // How many draws ahead the records are asked for: far enough that they
    // arrive before the draw, near enough that they are still held then.
    static constexpr uint32_t DISTANCE = 2;
    // The records of one draw, by the places it read them.
    struct Records {
        enum : uint32_t {
            GEOMETRY,
            DATA,
            BUFFERS,
            STREAM,
            PROPERTIES,
            MATERIAL,
            MATERIAL_RECORD,
            VERTICES,
            INDICES,
            COUNT
        };
        const void* m_apvRecord[COUNT] = {};
    };

    // Starts a frame: the draws count from the first again.
    void BeginFrame() { m_uiDraw = 0; }
    // Asks for the records of the draw DISTANCE after the next one, as the
    // last frame drew it.
    void PrefetchAhead() const
    {
        const size_t uiAhead = size_t(m_uiDraw) + DISTANCE;
        if (uiAhead < m_kDraws.size())
            Prefetch(m_kDraws[uiAhead]);
    }
    // Keeps the next draw's records and moves on to the draw after it.
    void Remember(const Records& kRecords)
    {
        if (m_uiDraw < m_kDraws.size())
            m_kDraws[m_uiDraw] = kRecords;
        else
            m_kDraws.push_back(kRecords);
        ++m_uiDraw;
    }
    // The records the draw at uiDraw read, as far as they are known.
    const Records* Recorded(uint32_t uiDraw) const { return uiDraw < m_kDraws.size() ? &m_kDraws[uiDraw] : nullptr; }

private:
    static constexpr uintptr_t LINE = 64;
    // The bytes of each record a draw reads, from its start: the geometry's
    // are its world transform and bound and the links after them.
    struct Span {
        uint32_t m_uiFrom;
        uint32_t m_uiTo;
    };
    static constexpr Span SPANS[Records::COUNT] = {{112, 288}, {0, 104}, {0, 64},  {0, 32}, {0, 112},
                                                   {64, 144},  {0, 64},  {0, 128}, {0, 128}};

    static void Prefetch(const Records& kRecords)
    {
        for (uint32_t i = 0; i < Records::COUNT; ++i) {
            const auto uiStart = reinterpret_cast<uintptr_t>(kRecords.m_apvRecord[i]);
            if (!uiStart)
                continue;
            for (uintptr_t uiLine = (uiStart + SPANS[i].m_uiFrom) & ~(LINE - 1); uiLine < uiStart + SPANS[i].m_uiTo;
                 uiLine += LINE)
                __builtin_prefetch(reinterpret_cast<const void*>(uiLine));
        }
    }

    std::vector<Records> m_kDraws;
    uint32_t m_uiDraw = 0;
};
