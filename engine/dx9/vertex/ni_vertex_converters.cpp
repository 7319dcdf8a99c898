/*
 * Converts arrays of vertex elements from source formats to Direct3D declaration types. Convert is
 * a template over destination type and source kind; it splits the kind at compile time into a
 * storage family and a component count, which select how Read, ToFloat and ToInteger treat the
 * bytes. Create makes an empty process-wide table, Fill stores the function pointers, and Get
 * looks them up, returning null until Fill has run. Pairs without a rule hold ConvertNothing, so
 * in a filled table a lookup within range gives a callable function.
 */
#include "engine/dx9/vertex/ni_vertex_converters.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/d3d9/d3d9_enums.h"

namespace {

// The order must follow NiVertexSourceKind, because FamilyOf gets here by division. Kind 14 gives
// 13 / 4 = 3, INT16_SNORM, and 13 % 4 + 1 = 2 components.
enum Family : uint32_t { FLOAT, INT32_SNORM, INT32_UNORM, INT16_SNORM, INT16_UNORM, BYTE_SNORM, BYTE_UNSIGNED, FLOAT_COLOR };

constexpr Family FamilyOf(uint32_t uiKind) { return static_cast<Family>((uiKind - 1) / 4); }
constexpr uint32_t ComponentsOf(uint32_t uiKind) { return (uiKind - 1) % 4 + 1; }
constexpr bool IsFloatFamily(Family eFamily) { return eFamily == FLOAT || eFamily == FLOAT_COLOR; }
constexpr bool IsByteFamily(Family eFamily) { return eFamily == BYTE_SNORM || eFamily == BYTE_UNSIGNED; }
constexpr bool Is32BitFamily(Family eFamily) { return eFamily == INT32_SNORM || eFamily == INT32_UNORM; }
constexpr bool Is16BitFamily(Family eFamily) { return eFamily == INT16_SNORM || eFamily == INT16_UNORM; }

// Reads component c of a source element as the family's storage type.
template <Family F>
auto Read(const uint8_t* pucElement, uint32_t c)
{
    // Copying with memcpy avoids any alignment demand on the source. Signed families come back as
    // unsigned raw values too; ToFloat applies their offset.
    if constexpr (IsFloatFamily(F)) {
        float fValue;
        std::memcpy(&fValue, pucElement + 4 * c, 4);
        return fValue;
    } else if constexpr (Is32BitFamily(F)) {
        uint32_t uiValue;
        std::memcpy(&uiValue, pucElement + 4 * c, 4);
        return uiValue;
    } else if constexpr (Is16BitFamily(F)) {
        uint16_t usValue;
        std::memcpy(&usValue, pucElement + 2 * c, 2);
        return usValue;
    } else {
        return pucElement[c];
    }
}

// A source component as a float of the destination's FLOATn types.
template <Family F>
float ToFloat(const uint8_t* pucElement, uint32_t c)
{
    auto kValue = Read<F>(pucElement, c);
    // SNORM values are stored with an offset, not as two's complement: 16-bit 0 becomes -1 and
    // 65535 becomes 1. The 32-bit cases compute in double, because a float cannot hold 32
    // significant bits.
    if constexpr (IsFloatFamily(F))
        return kValue;
    else if constexpr (F == INT32_SNORM)
        return static_cast<float>(static_cast<double>(kValue) * 0x1p-31 - 1.0);
    else if constexpr (F == INT32_UNORM)
        return static_cast<float>(static_cast<double>(kValue) * 0x1p-32);
    else if constexpr (F == INT16_SNORM)
        return static_cast<float>(kValue) * (2.0f / 65535.0f) - 1.0f;
    else if constexpr (F == INT16_UNORM)
        return static_cast<float>(kValue) / 65535.0f;
    else if constexpr (F == BYTE_SNORM)
        return static_cast<float>(kValue) * (2.0f / 254.0f) - 1.0f;
    else
        return static_cast<float>(kValue) * 0.003921569f;
}

// Float to integer rounding toward zero; NaN and out-of-range values saturate
// instead of being undefined.
int64_t Truncate(float fValue)
{
    // Only NaN differs from itself.
    if (!(fValue == fValue))
        return 0;
    // 9.2e18 lies just inside the int64_t limit of about 9.22e18, so the final cast stays defined.
    if (fValue >= 9.2e18f)
        return INT64_MAX;
    if (fValue <= -9.2e18f)
        return INT64_MIN;
    return static_cast<int64_t>(fValue);
}

// Integer sources keep their raw stored value, without the scaling ToFloat does.
template <Family F>
int64_t ToInteger(const uint8_t* pucElement, uint32_t c)
{
    if constexpr (IsFloatFamily(F))
        return Truncate(Read<F>(pucElement, c));
    else
        return static_cast<int64_t>(Read<F>(pucElement, c));
}

// Expects 0 to 1. With the default rounding mode 0.5 gives 127.5 and then 128. The mask keeps the
// result from spilling into neighbouring channels, but values outside the range wrap: 2.0 gives
// 510, then 254.
uint32_t ColorByte(float fValue)
{
    return static_cast<uint32_t>(Truncate(std::rint(fValue * 255.0f))) & 0xFF;
}

// Whether a destination type and source kind have a rule; pairs without one
// hold the converter that writes nothing.
constexpr bool Supported(uint32_t uiType, uint32_t uiKind)
{
    if (uiKind == 0 || uiKind >= KIND_COUNT)
        return false;
    Family eFamily = FamilyOf(uiKind);
    uint32_t k = ComponentsOf(uiKind);
    switch (uiType) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_FLOAT3:
    case D3DDECLTYPE_FLOAT4:
        return true;
    case D3DDECLTYPE_D3DCOLOR:
        // Plain floats need at least three components to form a color, FLOAT_COLOR is taken with
        // any count, and a single 32-bit value counts as an already packed color.
        return (IsFloatFamily(eFamily) && (k >= 3 || eFamily == FLOAT_COLOR)) || (Is32BitFamily(eFamily) && k == 1) ||
               IsByteFamily(eFamily);
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_SHORT4:
        return true;
    default:
        return false;
    }
}

template <uint32_t TYPE, uint32_t KIND>
uint32_t Convert(const NiVertexConversion& kCall)
{
    constexpr Family F = FamilyOf(KIND);
    constexpr uint32_t k = ComponentsOf(KIND);
    const auto* pucSource = static_cast<const uint8_t*>(kCall.m_pvSource);
    auto* pucDest = static_cast<uint8_t*>(kCall.m_pvDest);
    for (uint32_t i = 0; i < kCall.m_usVertexCount; ++i) {
        const uint8_t* pucElement = nullptr;
        // Indexed reads step by element size, so an indexed source must be packed without gaps.
        // Four-bone weights, 12 bytes read every 16, work because PackBuffer passes them without
        // indices.
        if (pucSource)
            pucElement = kCall.m_pusIndices ? pucSource + size_t(kCall.m_pusIndices[i]) * kCall.m_uiSourceElementSize
                                            : pucSource + size_t(i) * kCall.m_uiSourceStride;
        uint8_t* pucOut = pucDest + size_t(i) * kCall.m_uiDestStride;
        if constexpr (TYPE <= D3DDECLTYPE_FLOAT4) {
            // FLOAT1 to FLOAT4 are types 0 to 3. Components the source lacks become zero, so a
            // two-float source written as FLOAT4 gives (x, y, 0, 0).
            constexpr uint32_t D = TYPE + 1;
            float afOut[4] = {};
            if (pucElement)
                for (uint32_t c = 0; c < std::min(k, D); ++c)
                    afOut[c] = ToFloat<F>(pucElement, c);
            std::memcpy(pucOut, afOut, 4 * D);
        } else if constexpr (TYPE == D3DDECLTYPE_D3DCOLOR) {
            // A null source gives opaque white, where the other destination types get zeros.
            uint32_t uiColor = 0xFFFFFFFF;
            if (pucElement) {
                if constexpr (IsFloatFamily(F)) {
                    float afRgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
                    for (uint32_t c = 0; c < k; ++c)
                        afRgba[c] = Read<F>(pucElement, c);
                    uint32_t uiAlpha = k == 4 ? ColorByte(afRgba[3]) : 255;
                    // Packs as alpha, red, green, blue from the top byte down: three floats (1,
                    // 0.5, 0) give 0xFFFF8000.
                    uiColor = uiAlpha << 24 | ColorByte(afRgba[0]) << 16 | ColorByte(afRgba[1]) << 8 |
                              ColorByte(afRgba[2]);
                } else if constexpr (Is32BitFamily(F)) {
                    uiColor = Read<F>(pucElement, 0);
                } else {
                    uint8_t aucBytes[4] = {};
                    std::memcpy(aucBytes, pucElement, std::min(k, 4u));
                    std::memcpy(&uiColor, aucBytes, 4);
                }
            }
            std::memcpy(pucOut, &uiColor, 4);
        } else if constexpr (TYPE == D3DDECLTYPE_UBYTE4) {
            uint8_t aucOut[4] = {};
            if (pucElement)
                for (uint32_t c = 0; c < std::min(k, 4u); ++c)
                    aucOut[c] = static_cast<uint8_t>(ToInteger<F>(pucElement, c));
            std::memcpy(pucOut, aucOut, 4);
        } else {
            constexpr uint32_t n = TYPE == D3DDECLTYPE_SHORT2 ? 2 : 4;
            uint16_t ausOut[4] = {};
            if (pucElement)
                for (uint32_t c = 0; c < std::min(k, n); ++c)
                    ausOut[c] = static_cast<uint16_t>(ToInteger<F>(pucElement, c));
            std::memcpy(pucOut, ausOut, 2 * n);
        }
    }
    // Relies on the caller's element size; the bytes between elements in the destination stride
    // are neither written nor counted.
    return kCall.m_usVertexCount * kCall.m_uiDestElementSize;
}

uint32_t ConvertNothing(const NiVertexConversion&) { return 0; }

using Row = std::array<NiVertexConverter, KIND_COUNT>;

template <uint32_t TYPE, size_t... KINDS>
Row MakeRow(std::index_sequence<KINDS...>)
{
    // Both sides of the conditional are instantiated even when unsupported. Kind 0 has no family
    // or component count, so kind 1 stands in for it in the template argument.
    return Row{{(Supported(TYPE, KINDS) ? &Convert<TYPE, (KINDS ? KINDS : 1)> : &ConvertNothing)...}};
}

template <size_t... TYPES>
std::array<Row, NiVertexConverterTable::ROW_COUNT> MakeTable(std::index_sequence<TYPES...>)
{
    return {{MakeRow<TYPES>(std::make_index_sequence<KIND_COUNT>())...}};
}

struct Table {
    std::array<Row, NiVertexConverterTable::ROW_COUNT> m_akRows{};
    uint32_t m_uiRows = 0;
};

std::unique_ptr<Table>& TheTable()
{
    // A local static is constructed on first use, so callers do not depend on initialization order
    // between source files.
    static std::unique_ptr<Table> s_pkTable;
    return s_pkTable;
}

}  // namespace

void NiVertexConverterTable::Create()
{
    if (!TheTable())
        TheTable() = std::make_unique<Table>();
}

void NiVertexConverterTable::Destroy()
{
    // Converters fetched earlier remain callable, being plain functions, but new lookups return
    // null until Create and Fill have run again.
    TheTable().reset();
}

void NiVertexConverterTable::Fill()
{
    Table* pkTable = TheTable().get();
    if (!pkTable || pkTable->m_uiRows == ROW_COUNT)
        return;
    pkTable->m_akRows = MakeTable(std::make_index_sequence<ROW_COUNT>());
    pkTable->m_uiRows = ROW_COUNT;
}

bool NiVertexConverterTable::IsComplete()
{
    return TheTable() && TheTable()->m_uiRows == ROW_COUNT;
}

NiVertexConverter NiVertexConverterTable::Get(uint32_t uiDestType, uint32_t uiSourceKind)
{
    Table* pkTable = TheTable().get();
    // m_uiRows is 0 until Fill has run, so this one comparison rejects both an unfilled table and
    // an unknown type.
    if (!pkTable || uiDestType >= pkTable->m_uiRows || uiSourceKind >= KIND_COUNT)
        return nullptr;
    return pkTable->m_akRows[uiDestType][uiSourceKind];
}

uint32_t NiDeclTypeSize(uint32_t uiType)
{
    // Indexed by declaration type, starting with FLOAT1 to FLOAT4. Types 8 to 16 have a size here
    // but no rule in Supported.
    static constexpr uint32_t s_auiSizes[17] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8};
    return uiType < 17 ? s_auiSizes[uiType] : 0;
}
