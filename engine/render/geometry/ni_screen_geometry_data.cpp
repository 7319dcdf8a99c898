#include "engine/render/geometry/ni_screen_geometry_data.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_stream.h"

NI_IMPLEMENT_CLASS(NiScreenGeometryData, NiTriShapeData)
NI_IMPLEMENT_CREATE(NiScreenGeometryData)

namespace {

constexpr uint32_t kTriangleBlockVersion = NiStreamVersion(10, 0, 1, 15);

template <class T>
bool ReadRecords(NiObjectStream& kStream, std::vector<T>& kOut, uint64_t uiCount)
{
    if (!kStream.CheckCount(uiCount, sizeof(T))) {
        return false;
    }
    kOut.resize(uiCount);
    for (T& kRecord : kOut) {
        kRecord.Read(kStream);
    }
    return true;
}

template <class T>
void WriteRecords(NiObjectStream& kStream, const std::vector<T>& kRecords)
{
    kStream.Write(uint8_t(kRecords.empty() ? 0 : 1));
    for (const T& kRecord : kRecords) {
        kRecord.Write(kStream);
    }
}

}  // namespace

NiObject* NiScreenGeometryData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiScreenGeometryData;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_bPixelAccurate = m_bPixelAccurate;
    for (const auto& spElement : m_kElements) {
        pkCopy->m_kElements.push_back(spElement ? std::make_unique<Element>(*spElement) : nullptr);
    }
    return pkCopy;
}

void NiScreenGeometryData::ReadOldTriangles(NiObjectStream& kStream)
{
    uint16_t usVertices = 0;
    uint16_t usIndices = 0;
    kStream.Read(usVertices);
    kStream.Read(m_usTriangles);
    kStream.Read(usIndices);
    // The vertex arrays were read for the first count; a different count
    // would describe arrays that are not there.
    if (usVertices != m_usVertices && (m_pkVertex || m_pkNormal || m_pkColor || m_pkTexture)) {
        kStream.Fail("screen geometry names a vertex count other than its arrays'");
        return;
    }
    m_usVertices = usVertices;
    if (usIndices < 3u * m_usTriangles) {
        kStream.Fail("a triangle list is shorter than its triangle count");
        return;
    }
    m_uiTriListLength = usIndices;
    m_pusTriList = NiGeometryStream::ReadShorts(kStream, usIndices);
    if (m_pusTriList) {
        NiGeometryStream::CheckIndices(kStream, m_pusTriList, usIndices, m_usVertices,
                                       "a triangle names a vertex past the vertex count");
    }
}

void NiScreenGeometryData::ReadBody(NiObjectStream& kStream)
{
    const bool bTriangleBlock = kStream.GetFileVersion() >= kTriangleBlockVersion;
    if (bTriangleBlock) {
        NiTriShapeData::ReadBody(kStream);
    } else {
        NiGeometryData::ReadBody(kStream);
    }
    uint8_t ucAccurate = 0;
    kStream.Read(ucAccurate);
    m_bPixelAccurate = ucAccurate != 0;
    if (!bTriangleBlock) {
        ReadOldTriangles(kStream);
    }
    uint32_t uiSlots = 0;
    if (kStream.Failed() || !kStream.ReadCount(uiSlots, 2)) {
        return;
    }
    for (uint32_t i = 0; i < uiSlots && !kStream.Failed(); ++i) {
        uint16_t usVertices = 0;
        kStream.Read(usVertices);
        if (usVertices == 0) {
            m_kElements.push_back(nullptr);
            continue;
        }
        auto spElement = std::make_unique<Element>();
        spElement->m_usVertices = usVertices;
        uint8_t ucPresent = 0;
        if (kStream.Read(ucPresent) && ucPresent && !ReadRecords(kStream, spElement->m_kPositions, usVertices)) {
            return;
        }
        if (kStream.Read(ucPresent) && ucPresent && !ReadRecords(kStream, spElement->m_kColors, usVertices)) {
            return;
        }
        kStream.Read(spElement->m_usTextureSets);
        if (!ReadRecords(kStream, spElement->m_kTextures, uint64_t(usVertices) * spElement->m_usTextureSets)) {
            return;
        }
        m_kElements.push_back(std::move(spElement));
    }
}

void NiScreenGeometryData::WriteBody(NiObjectStream& kStream) const
{
    NiTriShapeData::WriteBody(kStream);
    kStream.Write(uint8_t(m_bPixelAccurate ? 1 : 0));
    kStream.Write(GetElementSlots());
    for (const auto& spElement : m_kElements) {
        kStream.Write(spElement ? spElement->m_usVertices : uint16_t(0));
        if (!spElement || spElement->m_usVertices == 0) {
            continue;
        }
        WriteRecords(kStream, spElement->m_kPositions);
        WriteRecords(kStream, spElement->m_kColors);
        kStream.Write(spElement->m_usTextureSets);
        for (const NiPoint2& kPoint : spElement->m_kTextures) {
            kPoint.Write(kStream);
        }
    }
}

bool NiScreenGeometryData::Matches(const NiObject* pkOther) const
{
    if (!NiTriShapeData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiScreenGeometryData*>(pkOther);
    if (m_bPixelAccurate != pkData->m_bPixelAccurate || m_kElements.size() != pkData->m_kElements.size()) {
        return false;
    }
    for (size_t i = 0; i < m_kElements.size(); ++i) {
        const Element* pkA = m_kElements[i].get();
        const Element* pkB = pkData->m_kElements[i].get();
        if ((!pkA || !pkB) ? (pkA || pkB) : !(*pkA == *pkB)) {
            return false;
        }
    }
    return true;
}

void NiScreenGeometryData::Describe(NiTextList& kTexts) const
{
    NiTriShapeData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiScreenGeometryData"));
    kTexts.Add(NiDescribeBool("m_bPixelAccurate", m_bPixelAccurate));
    uint32_t uiPresent = 0;
    for (const auto& spElement : m_kElements) {
        uiPresent += spElement ? 1 : 0;
    }
    kTexts.Add(NiDescribeUInt("Num Elements", uiPresent));
}
