/*
 * Implements the texture slot and its two extensions, one adding bump values and one adding an id.
 * A texture is stored in the stream as a link, so loading has two stages: Read records the link
 * and ResolveTexture later fetches the object. The derived slots call the base version first when
 * reading and writing, which puts the common block ahead of their own values. MakeCopy and Matches
 * are virtual, so a holder of base pointers can copy and compare slots of differing types.
 */
#include "engine/core/property/ni_texture_slot.h"

#include "engine/core/property/ni_property_describe.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_version.h"
#include "engine/render/texture/ni_texture.h"

NiTextureSlot::NiTextureSlot() = default;

// The slot becomes the owner of pkTransform and deletes it, so it must come from new and have no
// other owner. Null means no transform.
NiTextureSlot::NiTextureSlot(NiTexture* pkTexture, uint32_t uiTexCoord, uint32_t eClamp, uint32_t eFilter,
                             NiTextureTransform* pkTransform)
    : m_eClamp(eClamp), m_eFilter(eFilter), m_uiTexCoord(uiTexCoord), m_pkTransform(pkTransform),
      m_spTexture(pkTexture)
{
}

// The texture is shared with the source, while the transform is duplicated because a unique_ptr
// cannot be copied. The new transform is built from its parts and so computes its own matrix. The
// derived slots' defaulted copy constructors also pass through here.
NiTextureSlot::NiTextureSlot(const NiTextureSlot& kOther)
    : m_eClamp(kOther.m_eClamp), m_eFilter(kOther.m_eFilter), m_uiTexCoord(kOther.m_uiTexCoord),
      m_sL(kOther.m_sL), m_sK(kOther.m_sK), m_spTexture(kOther.m_spTexture)
{
    if (const NiTextureTransform* pkOther = kOther.m_pkTransform.get())
        m_pkTransform = std::make_unique<NiTextureTransform>(pkOther->GetTranslate(), pkOther->GetRotate(),
                                                             pkOther->GetScale(), pkOther->GetCenter(),
                                                             pkOther->GetMethod());
}

NiTextureSlot::~NiTextureSlot() = default;

// Returns a new object that the caller must own. Each derived slot overrides this, so the copy
// keeps its full type.
NiTextureSlot* NiTextureSlot::MakeCopy() const { return new NiTextureSlot(*this); }

NiTexture* NiTextureSlot::GetTexture() const { return m_spTexture; }

void NiTextureSlot::SetTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }

// Takes the next linked object from the stream, so slots must be resolved in the same order in
// which their Read calls recorded links. Until then the slot still holds its earlier texture.
void NiTextureSlot::ResolveTexture(NiObjectStream& kStream)
{
    m_spTexture = NiDynamicCast<NiTexture>(kStream.NextLinkedObject());
}

void NiTextureSlot::Read(NiObjectStream& kStream)
{
    kStream.ReadLink();
    kStream.Read(m_eClamp);
    kStream.Read(m_eFilter);
    kStream.Read(m_uiTexCoord);
    kStream.Read(m_sL);
    kStream.Read(m_sK);
    uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion < NiStreamVersion(4, 1, 0, 16)) {
        uint16_t usIgnored = 0;
        kStream.Read(usIgnored);
    }
    if (uiVersion >= NiStreamVersion(10, 0, 1, 10)) {
        uint8_t ucHasTransform = 0;
        kStream.Read(ucHasTransform);
        m_pkTransform.reset();
        if (ucHasTransform == 1) {
            m_pkTransform = std::make_unique<NiTextureTransform>();
            m_pkTransform->Read(kStream);
        }
    }
}

void NiTextureSlot::Write(NiObjectStream& kStream) const
{
    kStream.WriteLink(m_spTexture);
    kStream.Write(m_eClamp);
    kStream.Write(m_eFilter);
    kStream.Write(m_uiTexCoord);
    kStream.Write(m_sL);
    kStream.Write(m_sK);
    kStream.Write(static_cast<uint8_t>(m_pkTransform ? 1 : 0));
    if (m_pkTransform)
        m_pkTransform->Write(kStream);
}

bool NiTextureSlot::Matches(const NiTextureSlot& kOther) const
{
    if (!NiObjectsMatch(m_spTexture, kOther.GetTexture()))
        return false;
    if (m_eClamp != kOther.m_eClamp || m_eFilter != kOther.m_eFilter || m_uiTexCoord != kOther.m_uiTexCoord ||
        m_sL != kOther.m_sL || m_sK != kOther.m_sK)
        return false;
    // At least one transform is missing here, so the slots match only if both are. Past this point
    // both pointers can be dereferenced.
    if (!m_pkTransform || !kOther.m_pkTransform)
        return !m_pkTransform && !kOther.m_pkTransform;
    return m_pkTransform->Matches(*kOther.m_pkTransform);
}

void NiTextureSlot::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribePointer("m_spTexture ", m_spTexture.Get()));
    kTexts.Add(NiDescribeEnum("m_eClamp ", m_eClamp, ms_apcClampNames, 4));
    kTexts.Add(NiDescribeEnum("m_eFilter ", m_eFilter, ms_apcFilterNames, 6));
    kTexts.Add(NiDescribeUInt("m_uiTexCoord ", m_uiTexCoord));
    kTexts.Add(NiDescribeShort("m_sL", m_sL));
    kTexts.Add(NiDescribeShort("m_sK", m_sK));
}

NiTextureSlot* NiBumpMapSlot::MakeCopy() const { return new NiBumpMapSlot(*this); }

void NiBumpMapSlot::Read(NiObjectStream& kStream)
{
    NiTextureSlot::Read(kStream);
    // The order of this list is the stream order and must equal the one in Write.
    for (float* pfValue : {&m_fLumaScale, &m_fLumaOffset, &m_fBumpMat00, &m_fBumpMat01, &m_fBumpMat10, &m_fBumpMat11})
        kStream.Read(*pfValue);
}

void NiBumpMapSlot::Write(NiObjectStream& kStream) const
{
    NiTextureSlot::Write(kStream);
    for (float fValue : {m_fLumaScale, m_fLumaOffset, m_fBumpMat00, m_fBumpMat01, m_fBumpMat10, m_fBumpMat11})
        kStream.Write(fValue);
}

bool NiBumpMapSlot::Matches(const NiTextureSlot& kOther) const
{
    // A slot of another type gives a null cast and therefore no match. The floats are compared
    // exactly, without a tolerance.
    const auto* pkBump = dynamic_cast<const NiBumpMapSlot*>(&kOther);
    return pkBump && NiTextureSlot::Matches(kOther) && m_fLumaScale == pkBump->m_fLumaScale &&
           m_fLumaOffset == pkBump->m_fLumaOffset && m_fBumpMat00 == pkBump->m_fBumpMat00 &&
           m_fBumpMat01 == pkBump->m_fBumpMat01 && m_fBumpMat10 == pkBump->m_fBumpMat10 &&
           m_fBumpMat11 == pkBump->m_fBumpMat11;
}

void NiBumpMapSlot::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeFloat("m_fLumaScale", m_fLumaScale));
    kTexts.Add(NiDescribeFloat("m_fLumaOffset", m_fLumaOffset));
    kTexts.Add(NiDescribeFloat("m_fBumpMat00", m_fBumpMat00));
    kTexts.Add(NiDescribeFloat("m_fBumpMat01", m_fBumpMat01));
    kTexts.Add(NiDescribeFloat("m_fBumpMat10", m_fBumpMat10));
    kTexts.Add(NiDescribeFloat("m_fBumpMat11", m_fBumpMat11));
    NiTextureSlot::Describe(kTexts);
}

NiTextureSlot* NiShaderMapSlot::MakeCopy() const { return new NiShaderMapSlot(*this); }

// The id follows the complete common block, including any transform, so the base call cannot be
// moved below it.
void NiShaderMapSlot::Read(NiObjectStream& kStream)
{
    NiTextureSlot::Read(kStream);
    kStream.Read(m_uiID);
}

void NiShaderMapSlot::Write(NiObjectStream& kStream) const
{
    NiTextureSlot::Write(kStream);
    kStream.Write(m_uiID);
}

bool NiShaderMapSlot::Matches(const NiTextureSlot& kOther) const
{
    const auto* pkShader = dynamic_cast<const NiShaderMapSlot*>(&kOther);
    return pkShader && NiTextureSlot::Matches(kOther) && m_uiID == pkShader->m_uiID;
}

void NiShaderMapSlot::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeUInt("m_uiID", m_uiID));
    NiTextureSlot::Describe(kTexts);
}
