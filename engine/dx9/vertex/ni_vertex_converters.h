#pragma once

#include <cstdint>

// Source kinds a converter reads: four per family, the kind within a family
// being the component count 1 to 4.
enum NiVertexSourceKind : uint32_t {
    KIND_NONE = 0,
    KIND_FLOAT1 = 1,
    KIND_INT32_SNORM1 = 5,
    KIND_INT32_UNORM1 = 9,
    KIND_INT16_SNORM1 = 13,
    KIND_INT16_UNORM1 = 17,
    KIND_BYTE_SNORM1 = 21,
    KIND_BYTE_UNSIGNED1 = 25,
    KIND_FLOAT_COLOR1 = 29,
    KIND_COUNT = 33,
};

// One element's conversion: destination type, source kind, count, optional
// index list into the source, pointers and strides.
struct NiVertexConversion {
    uint32_t m_uiDestType = 0;
    uint32_t m_uiSourceKind = 0;
    uint16_t m_usVertexCount = 0;
    const uint16_t* m_pusIndices = nullptr;
    const void* m_pvSource = nullptr;
    uint32_t m_uiSourceElementSize = 0;
    uint32_t m_uiSourceStride = 0;
    uint32_t m_uiDestElementSize = 0;
    uint32_t m_uiDestStride = 0;
    void* m_pvDest = nullptr;
};

// Returns the bytes written (vertex count times the destination element size),
// 0 when it writes nothing.
using NiVertexConverter = uint32_t (*)(const NiVertexConversion& kCall);

// The process-wide table of converters by destination declaration type 0 to 17
// and source kind 0 to 32; unsupported pairs hold the converter that writes
// nothing. Created empty at library start, filled once by the first layout.
class NiVertexConverterTable {
public:
    enum : uint32_t { ROW_COUNT = 18 };

    static void Create();
    static void Destroy();
    // Fills the rows when the table exists and is not complete.
    static void Fill();
    static bool IsComplete();
    // Null when the table or the row does not exist.
    static NiVertexConverter Get(uint32_t uiDestType, uint32_t uiSourceKind);
};

// Bytes of a Direct3D declaration type (0 for UNUSED and unknown types).
uint32_t NiDeclTypeSize(uint32_t uiType);
