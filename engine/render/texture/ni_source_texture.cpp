/*
 * Manages a texture whose pixels come from an image file, from memory or from a stream. Pixels are
 * held by reference and can be dropped and loaded again through the file name, while size queries
 * prefer the renderer's data. On streaming, ReadBody reads names and preferences and looks for a
 * texture to share, ResolveLinks attaches linked pixels, and AfterLinks makes the renderer data.
 * ReadBody and ResolveLinks share m_bReadPixelLink, which tells whether a link has to be
 * collected.
 */
#include "engine/render/texture/ni_source_texture.h"

#include <mutex>
#include <strings.h>

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_path_resolver.h"
#include "engine/core/stream/ni_stream_lock.h"
#include "engine/core/stream/ni_stream_version.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/texture/ni_external_file.h"
#include "engine/render/texture/ni_texture_thumbnail.h"

NI_IMPLEMENT_CLASS(NiSourceTexture, NiTexture)
NI_IMPLEMENT_CREATE(NiSourceTexture)

bool NiSourceTexture::ms_bPrecache = true;
bool NiSourceTexture::ms_bMipmapByDefault = false;
const NiTexturePrefs NiSourceTexture::ms_kDefaultPrefs{};

namespace {

// Makes a new texture's renderer data when precaching is on; a texture the
// renderer refuses is deleted and null returned.
NiSourceTexture* Precached(NiSourceTexture* pkTexture)
{
    if (NiSourceTexture::GetPrecache() && !pkTexture->MakeRendererData()) {
        delete pkTexture;
        return nullptr;
    }
    return pkTexture;
}

}  // namespace

NiSourceTexture::NiSourceTexture() = default;

NiSourceTexture::~NiSourceTexture()
{
    delete[] m_pcFileName;
    delete[] m_pcPlatformFileName;
}

// Preferences and both names are set before Precached, because the renderer may be handed the
// texture there.
NiSourceTexture* NiSourceTexture::CreateFromFile(const char* pcFileName, const NiTexturePrefs& kPrefs)
{
    auto* pkTexture = new NiSourceTexture;
    pkTexture->m_kPrefs = kPrefs;
    pkTexture->SetFileName(pcFileName);
    pkTexture->m_pcPlatformFileName = NiImageLoader::GetPlatformFileName(pcFileName);
    return Precached(pkTexture);
}

// Such a texture has no file name, so LoadPixels cannot bring its pixels back after DropPixels.
NiSourceTexture* NiSourceTexture::CreateFromPixels(NiPixelData* pkPixelData, const NiTexturePrefs& kPrefs)
{
    auto* pkTexture = new NiSourceTexture;
    pkTexture->m_kPrefs = kPrefs;
    pkTexture->m_spPixelData = pkPixelData;
    return Precached(pkTexture);
}

// Ignores case. A null name matches nothing, not even another null, so unnamed textures are not
// taken for each other.
bool NiSourceTexture::NamesMatch(const char* pcA, const char* pcB)
{
    return pcA && pcB && strcasecmp(pcA, pcB) == 0;
}

// Walks the live list under its lock and returns the oldest match. It compares file names, not
// platform names; pkSkip lets a texture search for others like itself.
NiTexture* NiSourceTexture::FindLiveTexture(const char* pcFileName, const NiTexture* pkSkip)
{
    std::lock_guard<std::recursive_mutex> kGuard(ListLock());
    for (NiTexture* pkTexture = GetListHead(); pkTexture; pkTexture = pkTexture->GetListNext()) {
        auto* pkSource = NiDynamicCast<NiSourceTexture>(pkTexture);
        if (pkSource && pkSource != pkSkip && NamesMatch(pkSource->m_pcFileName, pcFileName))
            return pkSource;
    }
    return nullptr;
}

void NiSourceTexture::SetFileName(const char* pcFileName) { NiReplaceText(m_pcFileName, pcFileName); }

void NiSourceTexture::SetPlatformFileName(const char* pcFileName) { NiReplaceText(m_pcPlatformFileName, pcFileName); }

void NiSourceTexture::SetSourcePixelData(NiPixelData* pkPixelData) { m_spPixelData = pkPixelData; }

// Pixels already present are kept. The file name decides whether there is anything to load, but
// the platform name is the one opened.
void NiSourceTexture::LoadPixels()
{
    if (!m_pcFileName || m_spPixelData)
        return;
    if (NiImageLoader* pkLoader = NiImageLoader::Current())
        m_spPixelData = pkLoader->ReadImageFile(m_pcPlatformFileName, nullptr);
}

void NiSourceTexture::DropPixels() { m_spPixelData = nullptr; }

bool NiSourceTexture::MakeRendererData()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    return !pkRenderer || pkRenderer->PrecacheTexture(this);
}

// Renderer data comes first because the pixels may have been dropped; with neither, the size is 0.
uint32_t NiSourceTexture::GetWidth() const
{
    if (m_pkRendererData)
        return m_pkRendererData->GetWidth();
    return m_spPixelData ? m_spPixelData->GetWidth() : 0;
}

uint32_t NiSourceTexture::GetHeight() const
{
    if (m_pkRendererData)
        return m_pkRendererData->GetHeight();
    return m_spPixelData ? m_spPixelData->GetHeight() : 0;
}

// Leaves memory use as it found it where possible: pixels loaded just for the thumbnail are
// dropped again if the texture is static and the renderer has its data. Pixels that were already
// there stay. If none can be loaded, the result is null and the old thumbnail is kept.
NiTextureThumbnail* NiSourceTexture::RefreshThumbnail()
{
    bool bDrop = false;
    if (!m_spPixelData) {
        LoadPixels();
        if (!m_spPixelData)
            return nullptr;
        if (m_pkRendererData)
            bDrop = true;
        else if (NiRenderer* pkRenderer = NiRenderer::GetRenderer())
            bDrop = pkRenderer->PrecacheTexture(this);
    }
    ObjectRef<NiTextureThumbnail> spThumbnail = new NiTextureThumbnail(m_spPixelData);
    if (bDrop && m_bStatic)
        DropPixels();
    m_spThumbnail = spThumbnail;
    return m_spThumbnail;
}

// Tries all candidate paths against textures the stream knows before checking the disk, so a
// shared texture wins even over an existing file earlier in the list. With no match at all, the
// name stays as read.
void NiSourceTexture::ResolveExternalFile(NiObjectStream& kStream)
{
    NiPathResolver* pkResolver = kStream.GetPathResolver();
    if (!pkResolver || !m_pcPlatformFileName)
        return;
    char acCandidate[NiPathResolver::kMaxPath];
    pkResolver->SetName(m_pcPlatformFileName);
    pkResolver->Reset();
    while (pkResolver->Next(acCandidate)) {
        if (NiTexture* pkFound = kStream.FindTexture(acCandidate, this)) {
            SetPlatformFileName(acCandidate);
            // This texture's own links are still resolved by it; the found
            // texture takes its place everywhere else.
            kStream.SubstituteCurrent(pkFound, true, false);
            return;
        }
    }
    if (NiFindExternalFile(*pkResolver, m_pcPlatformFileName, acCandidate)) {
        SetPlatformFileName(acCandidate);
        // Registered under the path found, so that later textures resolving to it can share this
        // one.
        kStream.StoreTexture(acCandidate, this);
    }
}

void NiSourceTexture::ReadBody(NiObjectStream& kStream)
{
    NiTexture::ReadBody(kStream);
    uint32_t uiVersion = kStream.GetFileVersion();
    uint8_t ucExternal = 0;
    kStream.Read(ucExternal);
    char* pcName = nullptr;
    m_bReadPixelLink = false;
    if (uiVersion >= NiStreamVersion(10, 0, 1, 4)) {
        kStream.ReadString(pcName);
        kStream.ReadLink();
        m_bReadPixelLink = true;
    } else if (ucExternal) {
        kStream.ReadString(pcName);
    } else {
        uint8_t ucHasPixels = 0;
        kStream.Read(ucHasPixels);
        if (ucHasPixels) {
            kStream.ReadLink();
            m_bReadPixelLink = true;
        }
    }
    int32_t aiChoices[3] = {};
    for (int32_t& iChoice : aiChoices)
        kStream.Read(iChoice);
    uint8_t ucStatic = 1;
    kStream.Read(ucStatic);
    m_bStatic = ucStatic != 0;

    if (uiVersion < NiStreamVersion(3, 3, 0, 12) && aiChoices[0] == NiTexturePrefs::PREF_BUMPMAP)
        aiChoices[0] = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    else if (uiVersion >= NiStreamVersion(3, 3, 0, 12) && uiVersion < NiStreamVersion(5, 0, 0, 1) &&
             aiChoices[0] == NiTexturePrefs::PREF_PAL4)
        aiChoices[0] = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    m_kPrefs = {aiChoices[0], aiChoices[1], aiChoices[2]};
    if (uiVersion < NiStreamVersion(10, 0, 1, 4) && ucExternal)
        m_spPixelData = nullptr;

    // The name read is taken over before the Failed check, so the destructor frees it even after a
    // broken read.
    delete[] m_pcFileName;
    m_pcFileName = pcName;
    if (m_pcFileName) {
        delete[] m_pcPlatformFileName;
        m_pcPlatformFileName = NiImageLoader::GetPlatformFileName(m_pcFileName);
    }
    if (kStream.Failed())
        return;
    if (ucExternal)
        ResolveExternalFile(kStream);
    else if (m_pcPlatformFileName && !kStream.FindTexture(m_pcPlatformFileName, this))
        kStream.StoreTexture(m_pcPlatformFileName, this);
}

void NiSourceTexture::ResolveLinks(NiObjectStream& kStream)
{
    NiTexture::ResolveLinks(kStream);
    // Collects a link exactly when ReadBody read one, which keeps the stream's links in step. A
    // null link leaves the pixels as they are.
    if (m_bReadPixelLink) {
        NiObject* pkLinked = kStream.NextLinkedObject();
        if (pkLinked)
            m_spPixelData = NiDynamicCast<NiPixelData>(pkLinked);
    }
}

bool NiSourceTexture::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTexture::EnlistLinked(kStream))
        return false;
    if (m_spPixelData)
        m_spPixelData->EnlistLinked(kStream);
    return true;
}

void NiSourceTexture::WriteBody(NiObjectStream& kStream) const
{
    NiTexture::WriteBody(kStream);
    kStream.Write(static_cast<uint8_t>(m_spPixelData ? 0 : 1));
    kStream.WriteString(m_pcFileName);
    kStream.WriteLink(m_spPixelData);
    kStream.Write(m_kPrefs.m_ePixelLayout);
    kStream.Write(m_kPrefs.m_eMipMapped);
    kStream.Write(m_kPrefs.m_eAlphaFormat);
    kStream.Write(static_cast<uint8_t>(m_bStatic ? 1 : 0));
}

bool NiSourceTexture::Matches(const NiObject* pkOther) const
{
    if (!NiTexture::Matches(pkOther))
        return false;
    // The cast is valid only if NiTexture::Matches has turned down objects of other classes.
    const auto* pkTexture = static_cast<const NiSourceTexture*>(pkOther);
    if (!NiSameText(m_pcFileName, pkTexture->m_pcFileName))
        return false;
    if (!NiObjectsMatch(m_spPixelData, pkTexture->m_spPixelData))
        return false;
    return m_kPrefs == pkTexture->m_kPrefs && m_bStatic == pkTexture->m_bStatic;
}

void NiSourceTexture::Describe(NiTextList& kTexts) const
{
    NiTexture::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiSourceTexture"));
}

// Precaching waits until here because linked pixels are attached in ResolveLinks. Unlike in
// Precached, a refusal by the renderer is ignored and the texture lives on.
void NiSourceTexture::AfterLinks(NiObjectStream& kStream)
{
    NiTexture::AfterLinks(kStream);
    if (ms_bPrecache) {
        std::lock_guard<std::recursive_mutex> kGuard(NiStreamLock());
        MakeRendererData();
    }
}
