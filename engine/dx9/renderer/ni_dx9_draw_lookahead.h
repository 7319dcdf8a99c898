#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"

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
    // The bytes of each record a draw reads, from its start, taken from the
    // members read: the geometry's world transform and bound and the links
    // after them; the data's base record; the buffer data's draw part; the
    // stream record and the property set whole; the material's own members
    // after its property base; the material's Direct3D form.
    struct Span {
        uint32_t m_uiFrom;
        uint32_t m_uiTo;
    };
    // The device's vertex and index buffers are its own objects, opaque
    // here: a draw reads their heads (interface, count, description).
    static constexpr uint32_t DEVICE_BUFFER_HEAD = 128;
// offsetof of these classes (no virtual bases) is supported by every
// compiler the project builds with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static constexpr Span SPANS[Records::COUNT] = {
        {uint32_t(offsetof(NiGeometry, m_worldRotate)), uint32_t(sizeof(NiGeometry))},
        {0, uint32_t(sizeof(NiGeometryData))},
        {0, NiDX9GeometryBufferData::DrawBytes()},
        {0, uint32_t(sizeof(NiDX9StreamRecord))},
        {0, uint32_t(sizeof(NiPropertySet))},
        {uint32_t(sizeof(NiProperty)), uint32_t(sizeof(NiMaterialProperty))},
        {0, NiDX9RenderState::MaterialPlaceBytes()},
        {0, DEVICE_BUFFER_HEAD},
        {0, DEVICE_BUFFER_HEAD}};
#pragma GCC diagnostic pop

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
