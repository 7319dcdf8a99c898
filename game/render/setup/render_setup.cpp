/*
 * Builds, re-creates and tears down the renderer and the scene-wide objects, all reached through
 * the one RenderSetup that Rendering() returns. InitRender runs the start-up in order: settings,
 * renderer, scene root, primary camera. Creating the renderer also installs the accumulator and
 * the shaders, which RecreateRenderer partly renews around a change of size. DestroySceneRoot and
 * DestroyRenderer undo the two halves, and both leave the references they release null.
 */
#include "game/render/setup/render_setup.h"

#include <new>
#include <string>

#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_shade_property.h"
#include "engine/core/property/ni_specular_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/render/shaders/material/material_shaders.h"
#include "game/render/sorting/brenmor_accumulator.h"
#include "game/render/textures/archive_image_loader.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/log_hooks.h"
#include "platform/window/message_box.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

RenderSetup g_setup;
RendererSettings g_settings;

// The half-width of the world's view at unit distance.
constexpr float kDefaultViewExtent = 0.7f;

// Adapter quirk bits whose W-buffer is not used.
constexpr int kNoWBufferQuirks[] = {3, 4, 5};

// One reported quirk bit of the list is enough to refuse. Without a quirk hook no bit is reported
// and the W-buffer is allowed.
bool WBufferAllowed() {
    for (int bit : kNoWBufferQuirks) {
        if (RenderTestAdapterQuirk(bit)) return false;
    }
    return true;
}

// Takes the property off the scene root before dropping the reference held here. The root must
// still exist for the removal, so callers release the scene afterwards; an empty reference is
// simply left null.
template <class Property>
void Detach(ObjectRef<Property>& property) {
    if (Rendering().scene && property) Rendering().scene->RemoveProperty(property);
    property = nullptr;
}

}  // namespace

RenderSetup& Rendering() { return g_setup; }

const RendererSettings& ReadRendererSettings() { return g_settings; }

void ReplaceAccumulator() {
    // The renderer lets go of the old accumulator before the assignment below releases it.
    if (Rendering().renderer) Rendering().renderer->SetAccumulator(nullptr);
    Rendering().accumulator = new (std::nothrow) BrenmorAccumulator;
    if (!Rendering().accumulator) WorldDebugLog("Could not create the BrenmorAccumulator!\n");
    // After a failed allocation this passes null, which leaves the renderer without a sorter.
    if (Rendering().renderer) Rendering().renderer->SetAccumulator(Rendering().accumulator);
}

int InitRender(int width, int height, int) {
    const std::string settings = UserSettingsPath();
    // Starts from the defaults again, so a repeated call keeps nothing from an earlier read.
    g_settings = RendererSettings{};
    IniGetInt(settings.c_str(), "main", "monitor", &g_settings.monitor, 0, false);
    IniGetInt(settings.c_str(), "main", "zbuffer", &g_settings.zbuffer, 32, false);
    IniGetInt(settings.c_str(), "main", "pure", &g_settings.pure, 1, false);
    const RenderHooks& hooks = GetRenderHooks();
    // Without the hook the value is 0, which CreateRenderer takes as fullscreen.
    const int windowed = hooks.windowedMode != nullptr ? hooks.windowedMode() : 0;
    // The scene and the camera are not built when this fails, so a 0 from InitRender leaves both
    // unmade.
    if (!CreateRenderer(width, height, windowed, 1)) return 0;
    CreateSceneRoot();
    CreatePrimaryCamera();
    return 1;
}

int CreateRenderer(int width, int height, int windowed, int pure) {
    // An existing renderer counts as success and the arguments are ignored; a change of size goes
    // through RecreateRenderer.
    if (Rendering().renderer) return 1;
    const HWND window = RenderMainWindow();
    NiDX9Renderer::CreateParams params;
    // The size is narrowed to 16 bits, so each side must lie between 0 and 65535.
    params.m_uiWidth = static_cast<std::uint16_t>(width);
    params.m_uiHeight = static_cast<std::uint16_t>(height);
    params.m_uiFlags = windowed == 0 ? static_cast<std::uint32_t>(NiDX9Renderer::USE_FULLSCREEN) : 0u;
    params.m_hDeviceWindow = window;
    params.m_hFocusWindow = window;
    params.m_uiAdapter = 0;
    params.m_uiDeviceType = pure != 0 ? NiDX9Renderer::DEVICE_HAL_PURE : NiDX9Renderer::DEVICE_HAL_HWVP;
    params.m_uiPresentationInterval = NiDX9Renderer::PRESENT_INTERVAL_IMMEDIATE;
    params.m_uiSwapEffect = NiDX9Renderer::SWAPEFFECT_DEFAULT;
    params.m_uiFramebufferMode = NiDX9Renderer::FBMODE_LOCKABLE;
    params.m_uiBackBufferCount = 1;
    Rendering().renderer = NiDX9Renderer::Create(params);
    if (!Rendering().renderer) {
        MessageBox(window, "Renderer Creation Failed!", "Error", MB_OK);
        return 0;
    }
    WorldDebugLog("Got new NiD3DRender: %x\n", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(Rendering().renderer.Get())));
    ReplaceAccumulator();
    // Must run before WBufferAllowed below, because the hook sets the quirk bits that function
    // asks for.
    if (GetRenderHooks().detectSystemAndAdapter != nullptr) GetRenderHooks().detectSystemAndAdapter();
    Rendering().renderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
    Rendering().renderer->SetAccumulator(Rendering().accumulator);
    Rendering().renderer->SetUseWBuffer(WBufferAllowed());
    // Clearing and presenting once puts a black picture in the window before the shader loading
    // that follows.
    Rendering().renderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER);
    Rendering().renderer->PresentFrame();
    // The shader set-up comes last because the device has to exist by then.
    CreateMaterialShaders();
    LoadShaderLibraries(0, "Shaders");
    CreateGameShaders();
    return 1;
}

// Drops an earlier root first, then makes a new one with its default properties and installs the
// image loader. The loader may fail to allocate, in which case the engine's current loader stays
// as it was.
void CreateSceneRoot() {
    Rendering().scene = nullptr;
    Rendering().scene = new NiNode;
    CreateSceneProperties();
    Rendering().imageLoader = new (std::nothrow) ArchiveImageLoader;
    if (Rendering().imageLoader) {
        NiImageLoader::SetCurrent(Rendering().imageLoader);
        Rendering().imageLoader->SetSearchFolder("zones//nifs");
    }
    NiSourceTexture::SetMipmapByDefault(true);
    Rendering().scene->RunUpdate(0.0f, true);
    // Runs after the properties are attached, so that the root's property state takes them in.
    Rendering().scene->RefreshPropertyState();
}

// Attaches the default render state to the root, which must already exist. All but the depth
// property are also kept in the set-up, so that other code can change them and DestroySceneRoot
// can detach them.
void CreateSceneProperties() {
    // No reference is kept in the set-up, so this property goes when the root lets go of it.
    auto* depth = new NiZBufferProperty;
    depth->SetZBufferTest(true);
    depth->SetZBufferWrite(true);
    Rendering().scene->AddProperty(depth);

    Rendering().specularProperty = new NiSpecularProperty;
    Rendering().specularProperty->SetSwitch(false);
    Rendering().scene->AddProperty(Rendering().specularProperty);

    Rendering().vertexColorProperty = new NiVertexColorProperty;
    // Vertex colours feed the emissive term, while ambient and diffuse still come from the
    // material.
    Rendering().vertexColorProperty->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    Rendering().vertexColorProperty->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    Rendering().scene->AddProperty(Rendering().vertexColorProperty);

    Rendering().wireframeProperty = new NiWireframeProperty;
    Rendering().wireframeProperty->SetSwitch(false);
    Rendering().scene->AddProperty(Rendering().wireframeProperty);

    // The one property here allocated without throwing, so its reference can be null and users
    // such as UpdateShaderLightConstants test it.
    Rendering().fogProperty = new (std::nothrow) NiFogProperty;
    if (Rendering().fogProperty) Rendering().scene->AddProperty(Rendering().fogProperty);

    Rendering().shadeProperty = new NiShadeProperty;
    Rendering().shadeProperty->SetSwitch(true);
    Rendering().scene->AddProperty(Rendering().shadeProperty);

    Rendering().materialProperty = new NiMaterialProperty;
    Rendering().materialProperty->SetAmbientColor(NiColor{1.0f, 1.0f, 1.0f});
    Rendering().materialProperty->SetDiffuseColor(NiColor{1.0f, 1.0f, 1.0f});
    Rendering().materialProperty->SetSpecularColor(NiColor{0.0f, 0.0f, 0.0f});
    Rendering().materialProperty->SetEmittance(NiColor{0.0625f, 0.0625f, 0.0625f});
    Rendering().scene->AddProperty(Rendering().materialProperty);
}

// The camera modes have to exist before the primary camera is fetched. The set-up holds counted
// references to the camera and its node, while activeCamera is a plain pointer to the same camera.
void CreatePrimaryCamera() {
    CreateCameraModes(kDefaultViewExtent);
    SetCameraModeExtent(kCameraEye, kDefaultViewExtent);
    Rendering().activeCamera = PrimaryCamera();
    Rendering().camera = PrimaryCamera();
    Rendering().cameraNode = PrimaryCameraRig();
}

// The material shaders are released before the device is re-created and made again if it is usable
// afterwards. False therefore covers a missing renderer, a failed device and a device restored at
// its old size; in the last case the shaders are back and drawing can go on. The accumulator is
// replaced in every case.
bool RecreateRenderer(int width, int height) {
    ReplaceAccumulator();
    ReleaseMaterialShaders();
    if (!Rendering().renderer) return false;
    // 2: re-created at the new size; 1: the device is back at its old size;
    // 0: the device is unusable.
    const std::uint32_t result =
        Rendering().renderer->Recreate(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    if (result != 0) CreateMaterialShaders();
    return result == 2;
}

// The properties go first, while the root they hang on still exists.
void DestroySceneRoot() {
    Detach(Rendering().vertexColorProperty);
    Detach(Rendering().specularProperty);
    Detach(Rendering().wireframeProperty);
    Detach(Rendering().fogProperty);
    Detach(Rendering().shadeProperty);
    Detach(Rendering().materialProperty);
    Rendering().scene = nullptr;
    if (GetRenderHooks().destroyDebugText != nullptr) GetRenderHooks().destroyDebugText();
    DestroyPrimaryCamera();
    Rendering().cameraNode = nullptr;
    // The reference held here keeps the camera alive past DestroyPrimaryCamera, so it can still be
    // told to forget the renderer.
    if (Rendering().camera) Rendering().camera->SetRenderer(nullptr);
    Rendering().camera = nullptr;
    Rendering().activeCamera = nullptr;
}

// Everything made on the device goes before the renderer reference, which is dropped last.
void DestroyRenderer() {
    ReleaseMaterialShaders();
    MaterialShader::ReleaseDefaultTextures();
    ReleaseGameShaders();
    Rendering().accumulator = nullptr;
    Rendering().renderer = nullptr;
}
