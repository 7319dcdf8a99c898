/*
 * Implements a material's state and its link to the renderer. Construction gives each object an
 * index, colour setters raise its revision, and destruction tells the renderer to let the material
 * go. Copying, streaming and comparing deal with the colours, shininess and alpha, and leave the
 * index, revision and renderer data out.
 */
#include "engine/core/property/ni_material_property.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiMaterialProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiMaterialProperty)

uint32_t NiMaterialProperty::ms_uiNextIndex = 1;

// Takes the current counter value and then advances it, so the first material gets index 1.
NiMaterialProperty::NiMaterialProperty() : NiProperty(0), m_uiIndex(ms_uiNextIndex++) {}

NiMaterialProperty::~NiMaterialProperty()
{
    // The body runs before the members are destroyed, so the renderer can still read the index and
    // its own data pointer from this object.
    NiRenderer::ReleaseMaterial(this);
}

// The revision rises even when the new colour equals the old one; the other colour setters work
// the same way.
void NiMaterialProperty::SetAmbientColor(const NiColor& kColor)
{
    m_amb = kColor;
    ++m_uiRevID;
}

void NiMaterialProperty::SetDiffuseColor(const NiColor& kColor)
{
    m_diff = kColor;
    ++m_uiRevID;
}

void NiMaterialProperty::SetSpecularColor(const NiColor& kColor)
{
    m_spec = kColor;
    ++m_uiRevID;
}

void NiMaterialProperty::SetEmittance(const NiColor& kColor)
{
    m_emit = kColor;
    ++m_uiRevID;
}

NiObject* NiMaterialProperty::MakeCopy(NiCopyContext& kContext) const
{
    // The constructor gives the copy its own index, revision 1 and no renderer data, so it never
    // shares the source's cache entry.
    NiMaterialProperty* pkCopy = new NiMaterialProperty;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_amb = m_amb;
    pkCopy->m_diff = m_diff;
    pkCopy->m_spec = m_spec;
    pkCopy->m_emit = m_emit;
    pkCopy->m_fShine = m_fShine;
    pkCopy->m_fAlpha = m_fAlpha;
    return pkCopy;
}

// The order of the reads must stay the same as the order of the writes in WriteBody, as the fields
// carry no tags here.
void NiMaterialProperty::ReadBody(NiObjectStream& kStream)
{
    NiProperty::ReadBody(kStream);
    m_amb.Read(kStream);
    m_diff.Read(kStream);
    m_spec.Read(kStream);
    m_emit.Read(kStream);
    kStream.Read(m_fShine);
    kStream.Read(m_fAlpha);
}

void NiMaterialProperty::WriteBody(NiObjectStream& kStream) const
{
    NiProperty::WriteBody(kStream);
    m_amb.Write(kStream);
    m_diff.Write(kStream);
    m_spec.Write(kStream);
    m_emit.Write(kStream);
    kStream.Write(m_fShine);
    kStream.Write(m_fAlpha);
}

bool NiMaterialProperty::Matches(const NiObject* pkOther) const
{
    if (!NiProperty::Matches(pkOther)) {
        return false;
    }
    const auto* pkMat = static_cast<const NiMaterialProperty*>(pkOther);
    // Compares values exactly; two materials with different indices or revisions can still match.
    return m_amb == pkMat->m_amb && m_diff == pkMat->m_diff && m_spec == pkMat->m_spec &&
           m_emit == pkMat->m_emit && m_fShine == pkMat->m_fShine && m_fAlpha == pkMat->m_fAlpha;
}

void NiMaterialProperty::Describe(NiTextList& kTexts) const
{
    NiProperty::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiMaterialProperty"));
    kTexts.Add(m_amb.Describe("m_amb"));
    kTexts.Add(m_diff.Describe("m_diff"));
    kTexts.Add(m_spec.Describe("m_spec"));
    kTexts.Add(m_emit.Describe("m_emit"));
    kTexts.Add(NiDescribeFloat("m_fShine", m_fShine));
    kTexts.Add(NiDescribeFloat("m_fAlpha", m_fAlpha));
}
