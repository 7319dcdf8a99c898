/*
 * Keeps a table of colour entries with an alpha flag and a revision number, and saves and loads
 * it. The filling constructors and ReadBody store the entries first and then offer the palette to
 * the current renderer, if there is one. SetEntries replaces the content of a living palette and
 * drops the renderer's data instead.
 */
#include "engine/render/image/ni_palette.h"

#include <cstring>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiPalette, NiObject)
NI_IMPLEMENT_CREATE(NiPalette)

static_assert(sizeof(NiPalette::Entry) == 4);

NiPalette::NiPalette() = default;

NiPalette::NiPalette(bool bAlpha, uint32_t uiEntries, const Entry* pkEntries)
{
    Assign(bAlpha, uiEntries, pkEntries);
    AnnounceToRenderer();
}

NiPalette::NiPalette(const NiPalette& kOther) : NiObject()
{
    Assign(kOther.m_bAlpha, kOther.m_uiEntries, kOther.m_pkEntries.get());
    AnnounceToRenderer();
}

NiPalette::~NiPalette() = default;

void NiPalette::Assign(bool bAlpha, uint32_t uiEntries, const Entry* pkEntries)
{
    m_bAlpha = bAlpha;
    m_uiRevID = 1;
    // With an unchanged count the block is reused, so pointers from GetEntries stay valid; another
    // count replaces it with zeroed entries.
    if (uiEntries != m_uiEntries || !m_pkEntries) {
        m_pkEntries.reset(uiEntries ? new Entry[uiEntries]() : nullptr);
        m_uiEntries = uiEntries;
    }
    if (uiEntries && pkEntries)
        std::memcpy(m_pkEntries.get(), pkEntries, uiEntries * sizeof(Entry));
}

void NiPalette::AnnounceToRenderer()
{
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer())
        pkRenderer->CreatePaletteData(this);
}

void NiPalette::SetEntries(const NiPalette& kOther)
{
    // Copying from itself would hand memcpy overlapping memory and drop the renderer data for
    // nothing.
    if (&kOther == this)
        return;
    m_pkRendererData.reset();
    Assign(kOther.m_bAlpha, kOther.m_uiEntries, kOther.m_pkEntries.get());
}

void NiPalette::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    uint8_t ucAlpha = 0;
    kStream.Read(ucAlpha);
    uint32_t uiEntries = 0;
    kStream.ReadCount(uiEntries, sizeof(Entry));
    m_bAlpha = ucAlpha != 0;
    m_uiEntries = uiEntries;
    m_pkEntries.reset(uiEntries ? new Entry[uiEntries]() : nullptr);
    if (uiEntries)
        kStream.ReadBytes(m_pkEntries.get(), uiEntries * static_cast<uint32_t>(sizeof(Entry)));
    // Comes last because the renderer is given this palette and must find the entries already
    // read.
    AnnounceToRenderer();
}

void NiPalette::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.Write(static_cast<uint8_t>(m_bAlpha ? 1 : 0));
    kStream.Write(m_uiEntries);
    if (m_uiEntries)
        kStream.WriteBytes(m_pkEntries.get(), m_uiEntries * static_cast<uint32_t>(sizeof(Entry)));
}

bool NiPalette::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    // The cast holds only if the base check has refused null and objects of other classes.
    const auto* pkPalette = static_cast<const NiPalette*>(pkOther);
    if (m_bAlpha != pkPalette->m_bAlpha || m_uiEntries != pkPalette->m_uiEntries)
        return false;
    // An empty palette has a null block, so the count is tested before memcmp. Revision and
    // renderer data take no part.
    return m_uiEntries == 0 ||
           std::memcmp(m_pkEntries.get(), pkPalette->m_pkEntries.get(), m_uiEntries * sizeof(Entry)) == 0;
}

void NiPalette::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiPalette"));
}
