/*
 * Holds a list of pixel rectangles that share one texturing property, and copies, streams and
 * compares them. The constructor that takes a texture builds the property around it, while the
 * default constructor leaves the property null for MakeCopy or loading to fill. ReadBody reads the
 * rectangles and one link, and ResolveLinks later turns that link into the property. Until then
 * the property may be null, and it stays so if the link yields nothing.
 */
#include "engine/render/screen/ni_screen_texture.h"

#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiScreenTexture, NiObject)
NI_IMPLEMENT_CREATE(NiScreenTexture)

namespace {
// Six 16-bit fields and four floats.
constexpr uint32_t kRectBytes = 12 + 16;
}

NiScreenTexture::NiScreenTexture() = default;

NiScreenTexture::NiScreenTexture(NiTexture* pkTexture) : m_spTexturing(new NiTexturingProperty)
{
    m_spTexturing->SetApplyMode(NiTexturingProperty::APPLY_REPLACE);
    m_spTexturing->SetBaseTexture(pkTexture);
    m_spTexturing->SetBaseClampMode(0);
}

// The renderer gets the object before its members are destroyed, so the rectangles and
// m_pvRendererData can still be read during the call.
NiScreenTexture::~NiScreenTexture() { NiRenderer::ReleaseScreenTexture(this); }

NiObject* NiScreenTexture::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiScreenTexture;
    CopyInto(pkCopy, kContext);
    pkCopy->m_kRects = m_kRects;
    // The property is shared, not cloned, so a change made to it through one screen texture shows
    // in the other. The rectangles are separate, and the copy's renderer data stays null.
    pkCopy->m_spTexturing = m_spTexturing;
    pkCopy->m_usChangeFlags = m_usChangeFlags;
    return pkCopy;
}

void NiScreenTexture::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    uint32_t uiCount = 0;
    // ReadCount is given the stream size of one rectangle, 28 bytes, so three rectangles take 84
    // bytes after the count. The list is resized only when it returns true.
    if (kStream.ReadCount(uiCount, kRectBytes)) {
        m_kRects.resize(uiCount);
        for (ScreenRect& kRect : m_kRects) {
            // The fields must be read in the order WriteBody writes them, top before left and the
            // colour last.
            kStream.Read(kRect.m_sPixTop);
            kStream.Read(kRect.m_sPixLeft);
            kStream.Read(kRect.m_usPixWidth);
            kStream.Read(kRect.m_usPixHeight);
            kStream.Read(kRect.m_usTexTop);
            kStream.Read(kRect.m_usTexLeft);
            kRect.m_kColor.Read(kStream);
        }
    }
    kStream.ReadLink();
}

void NiScreenTexture::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    // ReadBody read exactly one link, so exactly one is taken here; taking more or fewer would
    // shift the links of whatever is resolved next.
    m_spTexturing = kStream.NextLinkedAs<NiTexturingProperty>(
        "a screen texture's property link names an object of another class");
}

bool NiScreenTexture::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream)) {
        return false;
    }
    if (m_spTexturing) {
        m_spTexturing->EnlistLinked(kStream);
    }
    return true;
}

void NiScreenTexture::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.Write(static_cast<uint32_t>(m_kRects.size()));
    for (const ScreenRect& kRect : m_kRects) {
        kStream.Write(kRect.m_sPixTop);
        kStream.Write(kRect.m_sPixLeft);
        kStream.Write(kRect.m_usPixWidth);
        kStream.Write(kRect.m_usPixHeight);
        kStream.Write(kRect.m_usTexTop);
        kStream.Write(kRect.m_usTexLeft);
        kRect.m_kColor.Write(kStream);
    }
    kStream.WriteLink(m_spTexturing);
}

bool NiScreenTexture::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkTexture = static_cast<const NiScreenTexture*>(pkOther);
    // Rectangles are compared in list order, so the same ones added in another order do not match.
    // Change flags and renderer data take no part.
    if (m_kRects != pkTexture->m_kRects) {
        return false;
    }
    return NiObjectsMatch(m_spTexturing, pkTexture->m_spTexturing);
}
