/*
 * Holds radii, sizes and rotations in arrays parallel to the base vertex arrays, with an active
 * count that never exceeds the vertex count. Particles up to the active count are live; removal
 * fills the gap from the end, so their order is not stable. Arrays are allocated, copied, compared
 * and stored at the full vertex count, whatever the active count. Construction from arrays and
 * loading both end in FillDefaults, which gives missing radii and sizes the value 1.
 */
#include "engine/render/geometry/ni_particles_data.h"

#include <algorithm>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_stream.h"

NI_IMPLEMENT_CLASS(NiParticlesData, NiGeometryData)
NI_IMPLEMENT_CREATE(NiParticlesData)

NiParticlesData::NiParticlesData() { SetConsistency(VOLATILE); }

NiParticlesData::NiParticlesData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                                 NiQuat* pkRotations)
    : NiGeometryData(usVertices, pkVertex, pkNormal, pkColor, nullptr, 0, 0),
      m_usActive(usVertices), m_pkRotations(pkRotations)
{
    SetConsistency(VOLATILE);
    FillDefaults();
}

NiParticlesData::~NiParticlesData()
{
    delete[] m_pfRadii;
    delete[] m_pfSizes;
    delete[] m_pkRotations;
}

NiObject* NiParticlesData::CreateRotatingObject()
{
    auto* pkData = new NiParticlesData;
    // The flag has to be set before ReadBody runs, because it decides how the rotation part is
    // read.
    pkData->m_bRotatingKind = true;
    return pkData;
}

void NiParticlesData::FillDefaults()
{
    // Arrays that are already there are kept, so this may run after any mix of supplied and
    // missing ones. Rotations get no default here.
    if (!m_pfRadii && m_usVertices) {
        m_pfRadii = new float[m_usVertices];
        std::fill_n(m_pfRadii, m_usVertices, 1.0f);
    }
    if (!m_pfSizes && m_usVertices) {
        m_pfSizes = new float[m_usVertices];
        std::fill_n(m_pfSizes, m_usVertices, 1.0f);
    }
}

// Larger requests are cut to the allocated length: 50 on 20 vertices gives 20.
void NiParticlesData::SetActiveVertexCount(uint16_t usCount) { m_usActive = std::min(usCount, m_usVertices); }

void NiParticlesData::RemoveParticle(uint16_t usParticle)
{
    if (m_usActive == 0 || usParticle >= m_usActive) {
        return;
    }
    // The last live particle overwrites the removed one: with 8 active, removing 2 copies entry 7
    // to slot 2 and leaves 7 active. Removing the last one only lowers the count.
    const uint16_t usLast = static_cast<uint16_t>(m_usActive - 1);
    if (usParticle != usLast) {
        auto Move = [&](auto* pkArray) {
            if (pkArray) {
                pkArray[usParticle] = pkArray[usLast];
            }
        };
        Move(m_pkVertex);
        Move(m_pkColor);
        Move(m_pkNormal);
        Move(m_pfRadii);
        Move(m_pfSizes);
        Move(m_pkRotations);
    }
    m_usActive = usLast;
}

void NiParticlesData::ReplaceRadii(float* pfRadii)
{
    // Passing the current array again must not free it. The object owns the new array, which needs
    // m_usVertices entries because copying and writing go through that many.
    if (m_pfRadii != pfRadii) {
        delete[] m_pfRadii;
    }
    m_pfRadii = pfRadii;
}

void NiParticlesData::ReplaceSizes(float* pfSizes)
{
    if (m_pfSizes != pfSizes) {
        delete[] m_pfSizes;
    }
    m_pfSizes = pfSizes;
}

void NiParticlesData::CopyMembers(NiParticlesData* pkCopy, NiCopyContext& kContext) const
{
    NiGeometryData::CopyMembers(pkCopy, kContext);
    auto Clone = [this](const auto* pkArray) {
        using T = std::remove_const_t<std::remove_pointer_t<decltype(pkArray)>>;
        T* pkNew = nullptr;
        // The full vertex count is copied, so entries beyond the active count survive and the copy
        // can raise its count again.
        if (pkArray && m_usVertices) {
            pkNew = new T[m_usVertices];
            std::copy_n(pkArray, m_usVertices, pkNew);
        }
        return pkNew;
    };
    pkCopy->m_bRotatingKind = m_bRotatingKind;
    pkCopy->m_pfRadii = Clone(m_pfRadii);
    pkCopy->m_usActive = m_usActive;
    pkCopy->m_pfSizes = Clone(m_pfSizes);
    pkCopy->m_pkRotations = Clone(m_pkRotations);
}

NiObject* NiParticlesData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticlesData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiParticlesData::ReadBody(NiObjectStream& kStream)
{
    NiGeometryData::ReadBody(kStream);
    const uint32_t uiVersion = kStream.GetFileVersion();
    // Older streams hold a 16-bit value here that is not used, but it must be read to keep the
    // following fields aligned.
    if (uiVersion < NiStreamVersion(4, 1, 0, 7)) {
        uint16_t usIgnored = 0;
        kStream.Read(usIgnored);
    }
    if (uiVersion >= NiStreamVersion(10, 0, 1, 13)) {
        uint8_t ucHasRadii = 0;
        kStream.Read(ucHasRadii);
        if (ucHasRadii) {
            m_pfRadii = NiGeometryStream::ReadFloats(kStream, m_usVertices);
        }
    } else {
        float fRadius = 1.0f;
        kStream.Read(fRadius);
        if (m_usVertices) {
            m_pfRadii = new float[m_usVertices];
            std::fill_n(m_pfRadii, m_usVertices, fRadius);
        }
    }
    kStream.Read(m_usActive);
    // The stored count is limited to the vertices really read, since loops over live particles
    // index the arrays with it.
    m_usActive = std::min(m_usActive, m_usVertices);
    bool bHasSizes = false;
    if (uiVersion >= NiStreamVersion(4, 1, 0, 7)) {
        uint8_t ucHasSizes = 0;
        kStream.Read(ucHasSizes);
        bHasSizes = ucHasSizes != 0;
    } else {
        uint32_t uiHasSizes = 0;
        kStream.Read(uiHasSizes);
        bHasSizes = uiHasSizes != 0;
    }
    if (bHasSizes) {
        m_pfSizes = NiGeometryStream::ReadFloats(kStream, m_usVertices);
    }
    bool bHasRotations = false;
    if (m_bRotatingKind) {
        bHasRotations = NiGeometryStream::ReadPresence(kStream);
    } else if (uiVersion >= NiStreamVersion(5, 0, 0, 8)) {
        uint8_t ucHasRotations = 0;
        kStream.Read(ucHasRotations);
        bHasRotations = ucHasRotations != 0;
    }
    // Each quaternion takes 16 bytes, so the whole array is checked before it is allocated.
    if (bHasRotations && m_usVertices && kStream.CheckCount(m_usVertices, 16)) {
        m_pkRotations = new NiQuat[m_usVertices];
        for (uint16_t i = 0; i < m_usVertices; ++i) {
            m_pkRotations[i].Read(kStream);
        }
    } else if (m_bRotatingKind && m_usVertices) {
        // The rotating kind ends up with rotations whenever it has vertices, identity ones when
        // none could be read.
        m_pkRotations = new NiQuat[m_usVertices];
        std::fill_n(m_pkRotations, m_usVertices, NiQuat::IDENTITY);
    }
    // Set after the base has read its part, so that volatile holds whatever that left in the
    // flags.
    SetConsistency(VOLATILE);
    FillDefaults();
}

void NiParticlesData::WriteBody(NiObjectStream& kStream) const
{
    NiGeometryData::WriteBody(kStream);
    kStream.Write(uint8_t(m_pfRadii ? 1 : 0));
    if (m_pfRadii) {
        NiGeometryStream::WriteFloats(kStream, m_pfRadii, m_usVertices);
    }
    kStream.Write(m_usActive);
    kStream.Write(uint8_t(m_pfSizes ? 1 : 0));
    if (m_pfSizes) {
        NiGeometryStream::WriteFloats(kStream, m_pfSizes, m_usVertices);
    }
    kStream.Write(uint8_t(m_pkRotations ? 1 : 0));
    // The null test in the loop condition skips the records when the flag just written is 0.
    for (uint16_t i = 0; m_pkRotations && i < m_usVertices; ++i) {
        m_pkRotations[i].Write(kStream);
    }
}

bool NiParticlesData::Matches(const NiObject* pkOther) const
{
    if (!NiGeometryData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiParticlesData*>(pkOther);
    auto Same = [this](const auto* pkA, const auto* pkB) {
        // Two absent arrays are equal, while an absent one differs from any present one, even one
        // filled with defaults.
        if (!pkA || !pkB) {
            return !pkA && !pkB;
        }
        return std::equal(pkA, pkA + m_usVertices, pkB);
    };
    // The active count must agree too, but the arrays are compared over all vertices, so a
    // difference in an inactive particle also counts.
    return m_usActive == pkData->m_usActive && Same(m_pfRadii, pkData->m_pfRadii) &&
           Same(m_pfSizes, pkData->m_pfSizes) && Same(m_pkRotations, pkData->m_pkRotations);
}

void NiParticlesData::Describe(NiTextList& kTexts) const
{
    NiGeometryData::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiParticlesData"));
    kTexts.Add(NiDescribePointer("m_pfRadii", m_pfRadii));
    kTexts.Add(NiDescribeUShort("m_usActive", m_usActive));
    kTexts.Add(NiDescribePointer("m_pfSizes", m_pfSizes));
}
