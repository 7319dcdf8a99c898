/*
 * Keeps a small scene of one camera, two lights and a slot for a model, and draws it into an
 * offscreen texture. The constructor builds the scene and picks the framing by mode. Each Render
 * hangs the model in its slot, refreshes the scene, places the camera in proportion to the
 * distance, draws, and takes the model out again. Clear uses the same drawing helper but skips the
 * scene.
 */
#include "game/render/preview/model_preview.h"

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "game/render/setup/render_setup.h"
#include "game/render/setup/render_texture.h"

namespace {

constexpr int kFigureMode = 1;
constexpr float kQuarterTurn = -1.5707964f;

struct ModeSettings {
    NiVec3 offsets;
    NiViewVolume frustum;
};

ModeSettings SettingsOf(int mode) {
    if (mode == kFigureMode) return {NiVec3(9.5f, 0.15f, 0.1f), NiViewVolume(-0.1f, 0.1f, 0.1f, -0.1f, 2.0f, 2000.0f, false)};
    // The view is taller (0.282) than wide (0.19), so the square texture holds a picture squeezed
    // in height; a portrait image such as the cloak's 112 by 160 stretches it back to about its
    // true shape.
    return {NiVec3(3.7f, 0.0f, 0.45f), NiViewVolume(-0.095f, 0.095f, 0.141f, -0.141f, 1.0f, 1000.0f, false)};
}

void DrawInto(NiCamera* camera, NiRenderedTexture* texture, bool drawScene) {
    NiRenderer* renderer = camera->GetRenderer();
    if (renderer == nullptr) return;
    renderer->SetBackgroundColor(0.0f, 0.0f, 0.0f, 0.0f);
    SetRenderTexture(renderer, texture);
    camera->ClearViewport(NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    if (drawScene) camera->Render();
    // Ends drawing into the texture; otherwise whatever is drawn next would land in it too.
    SetRenderTexture(renderer, nullptr);
}

}  // namespace

// Any mode but 1 is stored as 0, so later code need only test for the figure mode.
ModelPreview::ModelPreview(int mode) : mode_(mode == kFigureMode ? kFigureMode : 0) {
    NiTexturePrefs prefs;
    prefs.m_ePixelLayout = NiTexturePrefs::PREF_TRUECOLOR32;
    prefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
    prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_SMOOTH;
    texture_ = NiRenderedTexture::Create(kSize, kSize, Rendering().renderer, prefs);
    rotation_.SetRotationX(kQuarterTurn);
    const ModeSettings settings = SettingsOf(mode_);
    offsets_ = settings.offsets;

    scene_ = new NiNode;
    camera_ = new NiCamera;
    camera_->SetViewFrustum(settings.frustum);
    camera_->SetViewPort(NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
    camera_->SetScene(scene_);
    camera_->SetRenderer(Rendering().renderer);
    scene_->ReplaceChildAt(kCameraSlot, camera_);
    camera_->RunUpdate(0.0f, true);

    // Ambient light gives half white everywhere and the directional light adds up to another half,
    // so a white surface facing it reaches 0.5 + 0.5 = 1.
    auto* ambient = new NiAmbientLight;
    ambient->SetAmbientColor(NiColor{1.0f, 1.0f, 1.0f});
    ambient->SetDiffuseColor(NiColor{0.0f, 0.0f, 0.0f});
    ambient->SetDimmer(0.5f);
    ambient->AddAffectedNode(scene_);
    scene_->ReplaceChildAt(kAmbientSlot, ambient);
    auto* directional = new NiDirectionalLight;
    directional->SetAmbientColor(NiColor{0.0f, 0.0f, 0.0f});
    directional->SetDiffuseColor(NiColor{1.0f, 1.0f, 1.0f});
    directional->SetDimmer(0.5f);
    directional->AddAffectedNode(scene_);
    scene_->ReplaceChildAt(kDirectionalSlot, directional);
    scene_->RunUpdate(0.0f, true);
    scene_->RefreshPropertyState();
    scene_->RefreshEffectState();
}

ModelPreview::~ModelPreview() {
    // Covers slots 0 to 3. Slot 1 is not filled by this class, and Render has already emptied the
    // model's slot 4.
    for (std::uint32_t slot = kCameraSlot; slot < kModelSlot; ++slot) {
        if (slot < scene_->GetArrayCount()) scene_->RemoveChildAt(slot);
    }
}

void ModelPreview::Render(NiAVObject* model, float distance) {
    scene_->ReplaceChildAt(kModelSlot, model);
    scene_->RunUpdate(0.0f, true);
    // The model has just joined the tree, so it must pick up the properties and lights it inherits
    // before it is drawn.
    scene_->RefreshPropertyState();
    scene_->RefreshEffectState();
    camera_->m_localRotate = rotation_;
    NiVec3& position = camera_->m_localTranslate;
    // The camera backs off along negative x: in mode 0 a distance of 75 gives x = -75 * 3.7 =
    // -277.5 and z = 75 * 0.45 = 33.75.
    position.x = -distance * offsets_.x;
    if (mode_ == kFigureMode) position.y = -distance * offsets_.y;
    position.z = distance * offsets_.z;
    camera_->RunUpdate(0.0f, true);
    DrawInto(camera_, texture_, true);
    // The model is lent (a figure template's, which may outlive the
    // renderer): its geometry buffers are given back at once.
    if (NiRenderer* renderer = camera_->GetRenderer(); renderer != nullptr && model != nullptr)
        model->DropRendererData(renderer);
    scene_->RemoveChildAt(kModelSlot);
}

void ModelPreview::Clear() { DrawInto(camera_, texture_, false); }
