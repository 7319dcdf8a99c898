/*
 * Loads, streams and compares a texture made of six separately named images. LoadPixels puts the
 * current face's image both in its face slot and in the inherited m_spPixelData. The streaming and
 * matching methods call NiTexture's versions and pass over NiSourceTexture's, because six names
 * and six links replace its single ones. ReadBody may load external files, and ResolveLinks later
 * fills in linked images.
 */
#include "engine/render/texture/ni_source_cube_map.h"

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_path_resolver.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/texture/ni_external_file.h"

NI_IMPLEMENT_CLASS(NiSourceCubeMap, NiSourceTexture)
NI_IMPLEMENT_CREATE(NiSourceCubeMap)

namespace {

// Takes ownership of pcText, which must come from new[] and must not be the text already in the
// slot.
void Replace(char*& pcSlot, char* pcText)
{
    delete[] pcSlot;
    pcSlot = pcText;
}

}  // namespace

NiSourceCubeMap::~NiSourceCubeMap()
{
    for (uint32_t i = 0; i < kFaces; ++i) {
        delete[] m_apcFaceNames[i];
        delete[] m_apcFacePlatformNames[i];
    }
}

NiSourceCubeMap* NiSourceCubeMap::Create() { return new NiSourceCubeMap; }

void NiSourceCubeMap::SetFaceFileName(uint32_t uiFace, const char* pcFileName)
{
    if (uiFace >= kFaces)
        return;
    NiReplaceText(m_apcFaceNames[uiFace], pcFileName);
    Replace(m_apcFacePlatformNames[uiFace], NiImageLoader::GetPlatformFileName(pcFileName));
}

void NiSourceCubeMap::SetFacePixelData(uint32_t uiFace, NiPixelData* pkPixelData)
{
    if (uiFace < kFaces)
        m_aspFaces[uiFace] = pkPixelData;
}

// Reads the image even when the face already has one, and a null result clears both references.
// Without a face name or a loader nothing changes.
void NiSourceCubeMap::LoadPixels()
{
    uint32_t uiFace = m_uiCurrentFace;
    NiImageLoader* pkLoader = NiImageLoader::Current();
    if (!m_apcFaceNames[uiFace] || !pkLoader)
        return;
    ObjectRef<NiPixelData> spImage = pkLoader->ReadImageFile(m_apcFacePlatformNames[uiFace], m_aspFaces[uiFace]);
    m_aspFaces[uiFace] = spImage;
    m_spPixelData = spImage;
}

void NiSourceCubeMap::DropPixels()
{
    m_spPixelData = nullptr;
    m_aspFaces[m_uiCurrentFace] = nullptr;
}

// Having no renderer counts as success, so a cube map can be made and streamed without one.
bool NiSourceCubeMap::MakeRendererData()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    return !pkRenderer || pkRenderer->CreateSourceCubeMapData(this);
}

void NiSourceCubeMap::ReadBody(NiObjectStream& kStream)
{
    NiTexture::ReadBody(kStream);
    uint8_t ucExternal = 0;
    kStream.Read(ucExternal);
    for (uint32_t i = 0; i < kFaces; ++i) {
        kStream.ReadStringReplacing(m_apcFaceNames[i]);
        Replace(m_apcFacePlatformNames[i], NiImageLoader::GetPlatformFileName(m_apcFaceNames[i]));
    }
    // Six links are read whether or not they are null, and ResolveLinks takes six back; unequal
    // counts would shift the links of whatever follows.
    for (uint32_t i = 0; i < kFaces; ++i)
        kStream.ReadLink();
    int32_t aiChoices[3] = {};
    for (int32_t& iChoice : aiChoices)
        kStream.Read(iChoice);
    m_kPrefs = {aiChoices[0], aiChoices[1], aiChoices[2]};
    uint8_t ucStatic = 1;
    kStream.Read(ucStatic);
    m_bStatic = ucStatic != 0;
    // Face 0's name doubles as the texture's own, which is the name FindLiveTexture compares.
    if (m_apcFaceNames[0]) {
        SetFileName(m_apcFaceNames[0]);
        SetPlatformFileName(m_apcFaceNames[0]);
    }
    NiPathResolver* pkResolver = kStream.GetPathResolver();
    if (!ucExternal || kStream.Failed() || !pkResolver)
        return;
    char acCandidate[NiPathResolver::kMaxPath];
    for (uint32_t i = 0; i < kFaces; ++i) {
        if (m_apcFacePlatformNames[i] && NiFindExternalFile(*pkResolver, m_apcFacePlatformNames[i], acCandidate)) {
            Replace(m_apcFacePlatformNames[i], NiImageLoader::GetPlatformFileName(acCandidate));
            // The face is made current first because LoadPixels works on the current one.
            m_uiCurrentFace = i;
            LoadPixels();
        }
    }
}

void NiSourceCubeMap::ResolveLinks(NiObjectStream& kStream)
{
    NiTexture::ResolveLinks(kStream);
    for (uint32_t i = 0; i < kFaces; ++i) {
        NiObject* pkLinked = kStream.NextLinkedObject();
        // A null link keeps the image that ReadBody may have loaded from a file.
        if (pkLinked)
            m_aspFaces[i] = NiDynamicCast<NiPixelData>(pkLinked);
    }
}

bool NiSourceCubeMap::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTexture::EnlistLinked(kStream))
        return false;
    for (const ObjectRef<NiPixelData>& spFace : m_aspFaces)
        if (spFace)
            spFace->EnlistLinked(kStream);
    return true;
}

void NiSourceCubeMap::WriteBody(NiObjectStream& kStream) const
{
    NiTexture::WriteBody(kStream);
    // Face 0 alone decides the external flag for all six: 1 when it has no pixels, which makes
    // ReadBody look for files. The order of the writes must match the reads there.
    kStream.Write(static_cast<uint8_t>(m_aspFaces[0] ? 0 : 1));
    for (const char* pcName : m_apcFaceNames)
        kStream.WriteString(pcName);
    for (const ObjectRef<NiPixelData>& spFace : m_aspFaces)
        kStream.WriteLink(spFace);
    kStream.Write(m_kPrefs.m_ePixelLayout);
    kStream.Write(m_kPrefs.m_eMipMapped);
    kStream.Write(m_kPrefs.m_eAlphaFormat);
    kStream.Write(static_cast<uint8_t>(m_bStatic ? 1 : 0));
}

bool NiSourceCubeMap::Matches(const NiObject* pkOther) const
{
    if (!NiTexture::Matches(pkOther))
        return false;
    const auto* pkCube = static_cast<const NiSourceCubeMap*>(pkOther);
    for (uint32_t i = 0; i < kFaces; ++i) {
        if (!NiSameText(m_apcFaceNames[i], pkCube->m_apcFaceNames[i]))
            return false;
        if (!NiObjectsMatch(m_aspFaces[i], pkCube->m_aspFaces[i]))
            return false;
    }
    return m_kPrefs == pkCube->m_kPrefs && m_bStatic == pkCube->m_bStatic;
}

void NiSourceCubeMap::Describe(NiTextList& kTexts) const
{
    NiSourceTexture::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiSourceCubeMap"));
}
