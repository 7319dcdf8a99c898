// Renders a NIF file headless to a PNG image, or first writes a demo scene
// (a textured quad, a lit quad, a skinned quad and a particle cloud) with the
// engine's own writer and renders that. The camera frames the scene's bound;
// a scene without lights of its own gets an ambient and a directional light.
// Texture files are found relative to the current folder.
// Usage: render_nif <scene.nif> <out.png> [width height]
//        render_nif --demo <scene.nif> <out.png> [width height]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/start/ni_engine_start.h"

namespace {

// A quad in the z = 0 plane centred on (x, y), facing +z (the camera).
NiTriShape* MakeQuad(float fX, float fY, float fHalf, bool bNormals, bool bTextures, const NiRGBA* pkColor)
{
    auto* pkPositions = new NiVec3[4]{{fX - fHalf, fY - fHalf, 0}, {fX + fHalf, fY - fHalf, 0},
                                      {fX + fHalf, fY + fHalf, 0}, {fX - fHalf, fY + fHalf, 0}};
    NiVec3* pkNormals = bNormals ? new NiVec3[4]{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}} : nullptr;
    NiRGBA* pkColors = pkColor ? new NiRGBA[4]{*pkColor, *pkColor, *pkColor, *pkColor} : nullptr;
    NiPoint2* pkUV = bTextures ? new NiPoint2[4]{{0, 1}, {1, 1}, {1, 0}, {0, 0}} : nullptr;
    return new NiTriShape(4, pkPositions, pkNormals, pkColors, pkUV, bTextures ? 1 : 0, 0, 2,
                          new uint16_t[6]{0, 1, 2, 0, 2, 3});
}

// An 8x8 checkerboard of orange and blue texels.
NiSourceTexture* MakeChecker()
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(8, 8, NiPixelLayout::RGBA32);
    uint8_t* pucPixels = spPixels->GetPixels();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool bOrange = ((x / 2) + (y / 2)) % 2 == 0;
            const uint8_t aucTexel[4] = {uint8_t(bOrange ? 240 : 40), uint8_t(bOrange ? 140 : 80),
                                         uint8_t(bOrange ? 20 : 220), 255};
            std::memcpy(pucPixels + (y * 8 + x) * 4, aucTexel, 4);
        }
    return NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{});
}

NiNode* MakeDemoScene()
{
    auto* pkRoot = new NiNode;
    pkRoot->SetName("demo");

    NiTriShape* pkTextured = MakeQuad(-1.5f, 1.0f, 0.8f, false, true, nullptr);
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_REPLACE);
    pkTexturing->SetBaseMap(new NiTextureSlot(MakeChecker(), 0, NiTextureSlot::WRAP_S_WRAP_T,
                                              NiTextureSlot::FILTER_NEAREST));
    pkTextured->AddProperty(pkTexturing);
    pkRoot->AddChild(pkTextured);

    // Lit by a white directional light shining along -z onto its front.
    NiTriShape* pkLit = MakeQuad(1.5f, 1.0f, 0.8f, true, false, nullptr);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor(NiColor{0.2f, 0.9f, 0.3f});
    pkMaterial->SetAmbientColor(NiColor{0.0f, 0.0f, 0.0f});
    pkLit->AddProperty(pkMaterial);
    pkRoot->AddChild(pkLit);
    auto* pkLight = new NiDirectionalLight;
    pkLight->SetDiffuseColor(NiColor{1.0f, 1.0f, 1.0f});
    // The light shines along its model x axis: turned onto -z.
    pkLight->m_localRotate = NiMat3x3(0, 0, 1, 0, 1, 0, -1, 0, 0);
    pkRoot->AddChild(pkLight);
    pkRoot->AddEffect(pkLight);

    // Two bones, the right one raised: the quad's right half follows it.
    const NiRGBA kPurple{0.6f, 0.2f, 0.8f, 1.0f};
    NiTriShape* pkSkinned = MakeQuad(-1.5f, -1.0f, 0.8f, false, false, &kPurple);
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    pkSkinned->AddProperty(pkVertexColor);
    auto* pkBoneLeft = new NiNode;
    auto* pkBoneRight = new NiNode;
    pkBoneRight->SetTranslation(0.0f, 0.4f, 0.0f);
    pkRoot->AddChild(pkBoneLeft);
    pkRoot->AddChild(pkBoneRight);
    auto* pkBones = new NiSkinData::BoneData[2];
    pkBones[0].m_pkBoneVertData = new NiSkinData::BoneVertData[2]{{0, 1.0f}, {3, 1.0f}};
    pkBones[0].m_usVerts = 2;
    pkBones[1].m_pkBoneVertData = new NiSkinData::BoneVertData[2]{{1, 1.0f}, {2, 1.0f}};
    pkBones[1].m_usVerts = 2;
    auto* pkSkinData = new NiSkinData(2, pkBones, NiXform(), pkSkinned->GetModelData()->GetVertices());
    NiAVObject* apkBones[2] = {pkBoneLeft, pkBoneRight};
    pkSkinned->SetSkinInstance(new NiSkinInstance(pkSkinData, pkRoot, apkBones));
    pkRoot->AddChild(pkSkinned);

    // A cloud of yellow particles.
    const int iParticles = 24;
    auto* pkPositions = new NiVec3[iParticles];
    auto* pkColors = new NiRGBA[iParticles];
    for (int i = 0; i < iParticles; ++i) {
        const float fAngle = 6.2831853f * float(i) / iParticles;
        pkPositions[i] = NiVec3(1.5f + 0.6f * std::cos(fAngle), -1.0f + 0.6f * std::sin(fAngle), 0.0f);
        pkColors[i] = NiRGBA{1.0f, 0.9f, 0.1f, 1.0f};
    }
    auto* pkParticleData = new NiParticlesData(uint16_t(iParticles), pkPositions, nullptr, pkColors, nullptr);
    auto* pkRadii = new float[iParticles];
    for (int i = 0; i < iParticles; ++i)
        pkRadii[i] = 0.08f;
    pkParticleData->ReplaceRadii(pkRadii);
    auto* pkParticles = new NiParticles(pkParticleData);
    auto* pkParticleColor = new NiVertexColorProperty;
    pkParticleColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    pkParticleColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    pkParticles->AddProperty(pkParticleColor);
    pkRoot->AddChild(pkParticles);
    return pkRoot;
}

void PutBigEndian(std::vector<uint8_t>& kOut, uint32_t uiValue)
{
    for (int iShift = 24; iShift >= 0; iShift -= 8)
        kOut.push_back(uint8_t(uiValue >> iShift));
}

void PutChunk(std::vector<uint8_t>& kOut, const char* pcType, const std::vector<uint8_t>& kData)
{
    PutBigEndian(kOut, uint32_t(kData.size()));
    const size_t uiStart = kOut.size();
    kOut.insert(kOut.end(), pcType, pcType + 4);
    kOut.insert(kOut.end(), kData.begin(), kData.end());
    PutBigEndian(kOut, uint32_t(crc32(0, kOut.data() + uiStart, uInt(kOut.size() - uiStart))));
}

// An 8-bit RGB PNG of the pixels (rows top first, 0xAARRGGBB in memory
// order B, G, R, A).
bool WritePng(const char* pcPath, const NiPixelData& kPixels)
{
    const uint32_t uiWidth = kPixels.GetWidth();
    const uint32_t uiHeight = kPixels.GetHeight();
    const uint32_t uiBytes = kPixels.GetPixelLayout().GetBitsPerPixel() / 8;
    std::vector<uint8_t> kRaw;
    for (uint32_t y = 0; y < uiHeight; ++y) {
        kRaw.push_back(0);
        for (uint32_t x = 0; x < uiWidth; ++x) {
            const uint8_t* pucPixel = kPixels.GetPixels() + (size_t(y) * uiWidth + x) * uiBytes;
            kRaw.insert(kRaw.end(), {pucPixel[2], pucPixel[1], pucPixel[0]});
        }
    }
    uLongf uiPacked = compressBound(uLong(kRaw.size()));
    std::vector<uint8_t> kPacked(uiPacked);
    if (compress(kPacked.data(), &uiPacked, kRaw.data(), uLong(kRaw.size())) != Z_OK)
        return false;
    kPacked.resize(uiPacked);
    std::vector<uint8_t> kFile = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> kHeader;
    PutBigEndian(kHeader, uiWidth);
    PutBigEndian(kHeader, uiHeight);
    kHeader.insert(kHeader.end(), {8, 2, 0, 0, 0});
    PutChunk(kFile, "IHDR", kHeader);
    PutChunk(kFile, "IDAT", kPacked);
    PutChunk(kFile, "IEND", {});
    std::FILE* pkFile = std::fopen(pcPath, "wb");
    if (!pkFile)
        return false;
    const bool bWritten = std::fwrite(kFile.data(), 1, kFile.size(), pkFile) == kFile.size();
    return std::fclose(pkFile) == 0 && bWritten;
}

bool HasLight(NiAVObject* pkObject)
{
    if (NiDynamicCast<NiLight>(pkObject))
        return true;
    auto* pkNode = NiDynamicCast<NiNode>(pkObject);
    for (uint32_t i = 0; pkNode && i < pkNode->GetArrayCount(); ++i)
        if (NiAVObject* pkChild = pkNode->GetChildAt(i); pkChild && HasLight(pkChild))
            return true;
    return false;
}

// A scene that brings no light of its own is shown as the game would light
// it outdoors: a grey ambient light and a white light from behind the viewer,
// above and to the left.
ObjectRef<NiAVObject> LightScene(NiAVObject* pkScene, const NiVec3& kViewDirection)
{
    if (HasLight(pkScene))
        return pkScene;
    auto* pkRoot = new NiNode;
    pkRoot->AddChild(pkScene);
    auto* pkAmbient = new NiAmbientLight;
    pkAmbient->SetAmbientColor(NiColor{0.5f, 0.5f, 0.5f});
    pkAmbient->SetDiffuseColor(NiColor{0.0f, 0.0f, 0.0f});
    auto* pkSun = new NiDirectionalLight;
    pkSun->SetDiffuseColor(NiColor{0.8f, 0.8f, 0.8f});
    pkSun->SetAmbientColor(NiColor{0.0f, 0.0f, 0.0f});
    // The light shines along its model x axis: turned to shine along the view, tilted down.
    NiVec3 kAlong = -kViewDirection + NiVec3(0.3f, 0.0f, -0.4f);
    kAlong = kAlong * (1.0f / std::sqrt(kAlong.Dot(kAlong)));
    NiVec3 kSide = kAlong.Cross(std::fabs(kAlong.z) < 0.9f ? NiVec3(0, 0, 1) : NiVec3(0, 1, 0));
    kSide = kSide * (1.0f / std::sqrt(kSide.Dot(kSide)));
    const NiVec3 kUp = kSide.Cross(kAlong);
    pkSun->m_localRotate = NiMat3x3(kAlong.x, kSide.x, kUp.x, kAlong.y, kSide.y, kUp.y, kAlong.z, kSide.z, kUp.z);
    for (NiLight* pkLight : {static_cast<NiLight*>(pkAmbient), static_cast<NiLight*>(pkSun)}) {
        pkRoot->AddChild(pkLight);
        pkRoot->AddEffect(pkLight);
    }
    return pkRoot;
}

// Renders the scene seen along the view direction (from the camera towards
// the scene), the whole of its bound in view.
int Render(const char* pcScene, const char* pcImage, uint32_t uiWidth, uint32_t uiHeight, const NiVec3& kFrom,
           const NiVec3& kUp)
{
    ObjectRef<NiAVObject> spScene;
    {
        NiObjectStream kStream;
        if (kStream.LoadFile(pcScene) && kStream.GetTopCount() > 0)
            spScene = NiDynamicCast<NiAVObject>(kStream.GetTopObject(0));
    }
    if (!spScene) {
        std::fprintf(stderr, "render_nif: cannot read a scene from %s\n", pcScene);
        return 1;
    }
    NiDX9Renderer::CreateParams kParams;
    kParams.m_uiWidth = uiWidth;
    kParams.m_uiHeight = uiHeight;
    kParams.m_uiFramebufferMode = NiDX9Renderer::FBMODE_LOCKABLE;
    ObjectRef<NiDX9Renderer> spRenderer = NiDX9Renderer::Create(kParams);
    if (!spRenderer) {
        std::fprintf(stderr, "render_nif: %s\n", NiDX9Renderer::GetLastError());
        return 1;
    }
    spScene = LightScene(spScene, kFrom);
    spScene->RunUpdate(0.0f, true);
    spScene->RefreshPropertyState();
    spScene->RefreshEffectState();

    // The frustum's half height is half the distance: the bound fits when the
    // camera is radius / sin(atan(0.5)) away from its centre.
    const NiSphere kBound = spScene->m_kWorldBound;
    const float fRadius = kBound.m_fRadius > 0.0f ? kBound.m_fRadius : 1.0f;
    const float fDistance = fRadius * 2.25f;
    ObjectRef<NiCamera> spCamera = new NiCamera;
    const NiVec3 kEye = kBound.m_kCenter + kFrom * fDistance;
    spCamera->SetTranslation(kEye.x, kEye.y, kEye.z);
    spCamera->RunUpdate(0.0f, false);
    spCamera->LookAt(kBound.m_kCenter, kUp);
    const float fAspect = float(uiWidth) / float(uiHeight);
    const float fNear = std::max(fDistance - fRadius * 1.5f, fDistance * 0.01f);
    spCamera->SetViewFrustum(
        NiViewVolume(-0.5f * fAspect, 0.5f * fAspect, 0.5f, -0.5f, fNear, fDistance + fRadius * 1.5f, false));
    spCamera->RunUpdate(0.0f, false);
    spCamera->SetScene(spScene);
    spCamera->SetRenderer(spRenderer);
    spRenderer->SetBackgroundColor(0.1f, 0.1f, 0.15f);
    spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    spCamera->Render();
    ObjectRef<NiPixelData> spPixels = spRenderer->ReadPixels(nullptr);
    // The scene's renderer data goes while its renderer still exists.
    spCamera = nullptr;
    spScene = nullptr;
    if (!spPixels || !WritePng(pcImage, *spPixels)) {
        std::fprintf(stderr, "render_nif: cannot write %s\n", pcImage);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool bDemo = argc > 1 && std::strcmp(argv[1], "--demo") == 0;
    const int iFirst = bDemo ? 2 : 1;
    if (argc < iFirst + 2) {
        std::fprintf(stderr, "usage: render_nif [--demo] <scene.nif> <out.png> [width height]\n");
        return 2;
    }
    const char* pcScene = argv[iFirst];
    const char* pcImage = argv[iFirst + 1];
    const uint32_t uiWidth = argc > iFirst + 3 ? uint32_t(std::atoi(argv[iFirst + 2])) : 320;
    const uint32_t uiHeight = argc > iFirst + 3 ? uint32_t(std::atoi(argv[iFirst + 3])) : 240;
    if (uiWidth == 0 || uiHeight == 0 || uiWidth > 4096 || uiHeight > 4096) {
        std::fprintf(stderr, "render_nif: the image size must be 1 to 4096 pixels a side\n");
        return 2;
    }
    NiStartEngine();
    // Image files are read and converted to the device's formats by the full converter.
    NiImageLoader::SetCurrent(new NiImageConverter);
    int iResult = 0;
    if (bDemo) {
        ObjectRef<NiNode> spScene = MakeDemoScene();
        NiObjectStream kStream;
        kStream.InsertTopObject(spScene);
        if (!kStream.SaveFile(pcScene)) {
            std::fprintf(stderr, "render_nif: cannot write %s\n", pcScene);
            iResult = 1;
        }
    }
    // The demo lies in the z = 0 plane facing +z; models of the game stand on
    // the x-y ground with z up and are seen from the front (-y), a little above.
    const NiVec3 kFrom = bDemo ? NiVec3(0.0f, 0.0f, 1.0f) : NiVec3(0.0f, -0.894427f, 0.447214f);
    const NiVec3 kUp = bDemo ? NiVec3(0.0f, 1.0f, 0.0f) : NiVec3(0.0f, 0.0f, 1.0f);
    if (iResult == 0)
        iResult = Render(pcScene, pcImage, uiWidth, uiHeight, kFrom, kUp);
    NiStopEngine();
    return iResult;
}
