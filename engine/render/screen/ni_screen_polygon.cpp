/*
 * Draws a polygon kept as parallel position, texture and colour arrays under a property set of its
 * own, and copies, streams and compares it. One vertex count gives the length of all three arrays,
 * and the texture and colour arrays may be null. The constructor clones what it is given and the
 * destructor frees the members, so two polygons do not share arrays. Loading takes two steps:
 * ReadBody fills the arrays and reads the link list, then ResolveLinks puts the linked properties
 * into the set that both constructors have already created.
 */
#include "engine/render/screen/ni_screen_polygon.h"

#include "engine/core/property/ni_property_set.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_stream.h"
#include "engine/render/geometry/ni_owned_arrays.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiScreenPolygon, NiObject)
NI_IMPLEMENT_CREATE(NiScreenPolygon)

NiScreenPolygon::NiScreenPolygon() : m_spProperties(new NiPropertySet) {}

// An array passed here must hold at least usVertices elements, since that one count drives all
// three clones.
NiScreenPolygon::NiScreenPolygon(uint16_t usVertices, const NiVec3* pkVertex, const NiPoint2* pkTexture,
                                 const NiRGBA* pkColor)
    : m_spProperties(new NiPropertySet), m_usVertices(usVertices),
      m_pkVertex(NiCloneArray(pkVertex, usVertices)), m_pkTexture(NiCloneArray(pkTexture, usVertices)),
      m_pkColor(NiCloneArray(pkColor, usVertices))
{
}

NiScreenPolygon::~NiScreenPolygon()
{
    // The renderer is told first, while the arrays and m_pvRendererData are still in place.
    NiRenderer::ReleaseScreenPolygon(this);
    delete[] m_pkVertex;
    delete[] m_pkTexture;
    delete[] m_pkColor;
}

void NiScreenPolygon::Draw(NiRenderer* pkRenderer)
{
    // Both states must be current before the draw call. The null effect state keeps effects set
    // for an earlier draw off this polygon.
    pkRenderer->SetCurrentPropertyState(m_spProperties);
    pkRenderer->SetCurrentEffectState(nullptr);
    pkRenderer->DrawScreenPolygon(this);
}

NiObject* NiScreenPolygon::MakeCopy(NiCopyContext& kContext) const
{
    // The cloning constructor gives the copy its own arrays, so the two destructors do not free
    // the same memory. The copy's m_pvRendererData stays null, as that data belongs to this
    // polygon.
    auto* pkCopy = new NiScreenPolygon(m_usVertices, m_pkVertex, m_pkTexture, m_pkColor);
    CopyInto(pkCopy, kContext);
    // This replaces the empty set from the constructor with a copy, so the two polygons do not
    // share one set object.
    pkCopy->m_spProperties = new NiPropertySet(*m_spProperties);
    pkCopy->m_usFlags = m_usFlags;
    return pkCopy;
}

void NiScreenPolygon::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    // The count comes first in the stream because the array reads below need it for their length.
    kStream.Read(m_usVertices);
    m_pkVertex = NiGeometryStream::ReadVectors(kStream, m_usVertices);
    if (NiGeometryStream::ReadPresence(kStream)) {
        m_pkTexture = NiGeometryStream::ReadPoints(kStream, m_usVertices);
    }
    if (NiGeometryStream::ReadPresence(kStream)) {
        m_pkColor = NiGeometryStream::ReadColors(kStream, m_usVertices);
    }
    kStream.ReadLinkList();
}

void NiScreenPolygon::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    const uint32_t uiCount = kStream.NextLinkCount();
    for (uint32_t i = 0; i < uiCount; ++i) {
        // WriteBody writes a link for empty property slots too, so a null result is normal here
        // and is skipped.
        if (auto* pkProperty = kStream.NextLinkedAs<NiProperty>(
                "a screen polygon's property link names an object of another class")) {
            m_spProperties->SetProperty(pkProperty);
        }
    }
}

bool NiScreenPolygon::EnlistLinked(NiObjectStream& kStream)
{
    // A false from the base stops the walk before the properties are visited.
    if (!NiObject::EnlistLinked(kStream)) {
        return false;
    }
    for (uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        if (NiProperty* pkProperty = m_spProperties->GetProperty(i)) {
            pkProperty->EnlistLinked(kStream);
        }
    }
    return true;
}

void NiScreenPolygon::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.Write(m_usVertices);
    NiGeometryStream::WriteVectors(kStream, m_pkVertex, m_pkVertex ? m_usVertices : 0);
    kStream.Write(uint8_t(m_pkTexture ? 1 : 0));
    if (m_pkTexture) {
        NiGeometryStream::WritePoints(kStream, m_pkTexture, m_usVertices);
    }
    kStream.Write(uint8_t(m_pkColor ? 1 : 0));
    if (m_pkColor) {
        NiGeometryStream::WriteColors(kStream, m_pkColor, m_usVertices);
    }
    // The number of links is fixed at MAX_TYPES, with empty slots written as null links, so the
    // count always agrees with the loop below.
    kStream.Write(uint32_t(NiProperty::MAX_TYPES));
    for (uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        kStream.WriteLink(m_spProperties->GetProperty(i));
    }
}

bool NiScreenPolygon::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther)) {
        return false;
    }
    // The cast makes no check of its own and relies on the base comparison having turned away
    // objects of another class.
    const auto* pkPolygon = static_cast<const NiScreenPolygon*>(pkOther);
    if (m_usVertices != pkPolygon->m_usVertices || !NiSameArray(m_pkVertex, pkPolygon->m_pkVertex, m_usVertices) ||
        !NiSameArray(m_pkTexture, pkPolygon->m_pkTexture, m_usVertices) ||
        !NiSameArray(m_pkColor, pkPolygon->m_pkColor, m_usVertices)) {
        return false;
    }
    for (uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        if (!NiObjectsMatch(m_spProperties->GetProperty(i), pkPolygon->m_spProperties->GetProperty(i))) {
            return false;
        }
    }
    return true;
}

void NiScreenPolygon::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiScreenPolygon"));
    kTexts.Add(NiDescribeUShort("m_usVertices", m_usVertices));
    kTexts.Add(NiDescribePointer("m_pkVertex", m_pkVertex));
    kTexts.Add(NiDescribePointer("m_pkTexture", m_pkTexture));
    kTexts.Add(NiDescribePointer("m_pkColor", m_pkColor));
    for (uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        if (const NiProperty* pkProperty = m_spProperties->GetProperty(i)) {
            kTexts.Add(NiDescribePointer(pkProperty->GetClassName(), pkProperty));
        }
    }
}
