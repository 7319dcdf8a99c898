/*
 * Keeps one connect byte per vertex beside the base vertex arrays and carries it through copying,
 * streaming and comparison. The base part goes first in reading and writing, since the flag array
 * has no count of its own and takes its length from m_usVertices.
 */
#include "engine/render/geometry/ni_lines_data.h"

#include <algorithm>

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiLinesData, NiGeometryData)
NI_IMPLEMENT_CREATE(NiLinesData)

NiLinesData::NiLinesData(uint16_t usVertices, NiVec3* pkVertex, NiRGBA* pkColor, NiPoint2* pkTexture,
                         uint16_t usNumTextureSets, uint16_t usNBTFlags, uint8_t* pucFlags)
    : NiGeometryData(usVertices, pkVertex, nullptr, pkColor, pkTexture, usNumTextureSets, usNBTFlags),
      m_pkFlags(pucFlags)
{
    if (!m_pkFlags && usVertices) {
        m_pkFlags = new uint8_t[usVertices];
        for (uint16_t i = 0; i < usVertices; ++i) {
            // Even vertices connect to the next and odd ones end a segment: four vertices get 1,
            // 0, 1, 0, which draws 0-1 and 2-3.
            m_pkFlags[i] = (i % 2 == 0) ? 1 : 0;
        }
    }
}

NiLinesData::~NiLinesData() { delete[] m_pkFlags; }

NiObject* NiLinesData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiLinesData;
    CopyMembers(pkCopy, kContext);
    if (m_pkFlags) {
        pkCopy->m_pkFlags = new uint8_t[m_usVertices];
        std::copy_n(m_pkFlags, m_usVertices, pkCopy->m_pkFlags);
    }
    return pkCopy;
}

void NiLinesData::ReadBody(NiObjectStream& kStream)
{
    NiGeometryData::ReadBody(kStream);
    // The flags follow without a presence mark, one byte per vertex. With no vertices, or when the
    // bytes cannot follow, the array stays null.
    if (m_usVertices == 0 || !kStream.CheckCount(m_usVertices, 1)) {
        return;
    }
    m_pkFlags = new uint8_t[m_usVertices];
    kStream.ReadBytes(m_pkFlags, m_usVertices);
}

void NiLinesData::WriteBody(NiObjectStream& kStream) const
{
    NiGeometryData::WriteBody(kStream);
    if (m_pkFlags) {
        kStream.WriteBytes(m_pkFlags, m_usVertices);
    } else {
        // The reader expects a byte for each vertex, so absent flags are written as zeros: six
        // vertices still take six bytes.
        for (uint16_t i = 0; i < m_usVertices; ++i) {
            kStream.Write(uint8_t(0));
        }
    }
}

bool NiLinesData::Matches(const NiObject* pkOther) const
{
    if (!NiGeometryData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiLinesData*>(pkOther);
    // An absent array equals only another absent one, not an array of zeros.
    if (!m_pkFlags || !pkData->m_pkFlags) {
        return !m_pkFlags && !pkData->m_pkFlags;
    }
    return std::equal(m_pkFlags, m_pkFlags + m_usVertices, pkData->m_pkFlags);
}

void NiLinesData::Describe(NiTextList& kTexts) const
{
    NiGeometryData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiLinesData"));
    kTexts.Add(NiDescribePointer("m_pkFlags", m_pkFlags));
}
