/*
 * Holds an image for blitting that comes either from an external file or from linked pixel data,
 * and loads, saves and compares it. In a stream the file name takes precedence: a source with a
 * name stores only that, otherwise it stores a flag and perhaps a link. Loading takes two steps,
 * ReadBody for the raw values and ResolveLinks for the pixel data, after which the current
 * renderer is told of the source.
 */
#include "engine/render/screen/ni_blt_source.h"

#include "engine/core/object/ni_describe.h"
#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_path_resolver.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/texture/ni_external_file.h"

NI_IMPLEMENT_CLASS(NiBltSource, NiObject)
NI_IMPLEMENT_CREATE(NiBltSource)

uint32_t NiBltSource::GetWidth() const
{
    // The renderer's data decides the size once it exists; without it and without pixels the size
    // is 0.
    if (m_pkRendererData) {
        return m_pkRendererData->GetWidth();
    }
    return m_spPixelData ? m_spPixelData->GetWidth() : 0;
}

uint32_t NiBltSource::GetHeight() const
{
    if (m_pkRendererData) {
        return m_pkRendererData->GetHeight();
    }
    return m_spPixelData ? m_spPixelData->GetHeight() : 0;
}

void NiBltSource::SetFileName(const char* pcFileName)
{
    m_pcFileName.reset(NiCopyText(pcFileName));
    m_pcPlatformFileName.reset(pcFileName ? NiImageLoader::GetPlatformFileName(pcFileName) : nullptr);
}

void NiBltSource::ResolveExternalFile(NiObjectStream& kStream)
{
    NiPathResolver* pkResolver = kStream.GetPathResolver();
    if (!pkResolver || !m_pcPlatformFileName) {
        return;
    }
    char acFound[NiPathResolver::kMaxPath];
    if (NiFindExternalFile(*pkResolver, m_pcPlatformFileName.get(), acFound)) {
        // Only the platform name changes. The name as given stays for WriteBody and Matches, so
        // saving does not store a path found on this machine.
        m_pcPlatformFileName.reset(NiCopyText(acFound));
    }
}

void NiBltSource::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    uint8_t ucExternal = 0;
    kStream.Read(ucExternal);
    m_bReadPixelLink = false;
    if (ucExternal) {
        char* pcName = nullptr;
        kStream.ReadString(pcName);
        // Takes ownership before the failure check, so the early return frees the string too.
        std::unique_ptr<char[]> pcOwned(pcName);
        if (kStream.Failed()) {
            return;
        }
        SetFileName(pcOwned.get());
        ResolveExternalFile(kStream);
        return;
    }
    uint8_t ucHasPixels = 0;
    kStream.Read(ucHasPixels);
    if (ucHasPixels) {
        kStream.ReadLink();
        // Remembered for ResolveLinks, which must take exactly as many links as were read here.
        m_bReadPixelLink = true;
    }
}

void NiBltSource::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    if (m_bReadPixelLink) {
        m_spPixelData = kStream.NextLinkedAs<NiPixelData>("a blit source's pixel link names an object of another class");
        if (kStream.Failed()) {
            return;
        }
    }
    // Runs after the link is resolved, so the renderer finds the pixel data in place.
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->CreateBltSourceData(this);
    }
}

bool NiBltSource::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream)) {
        return false;
    }
    // The same condition under which WriteBody writes a link; the two must stay in step.
    if (m_spPixelData && !m_pcFileName) {
        m_spPixelData->EnlistLinked(kStream);
    }
    return true;
}

void NiBltSource::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    if (m_pcFileName) {
        // The leading bytes are 1 and the name, 0 1 and a link, or 0 0 for an empty source.
        // ReadBody expects this order.
        kStream.Write(static_cast<uint8_t>(1));
        kStream.WriteString(m_pcFileName.get());
        return;
    }
    kStream.Write(static_cast<uint8_t>(0));
    kStream.Write(static_cast<uint8_t>(m_spPixelData ? 1 : 0));
    if (m_spPixelData) {
        kStream.WriteLink(m_spPixelData);
    }
}

bool NiBltSource::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkSource = static_cast<const NiBltSource*>(pkOther);
    if (!NiSameText(m_pcFileName.get(), pkSource->m_pcFileName.get())) {
        return false;
    }
    // Equal file names settle it; pixel data is compared only when neither source has a name.
    if (m_pcFileName) {
        return true;
    }
    return NiObjectsMatch(m_spPixelData, pkSource->m_spPixelData);
}

void NiBltSource::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiBltSource"));
}
