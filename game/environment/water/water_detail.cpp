/*
 * Keeps one master water simulation and a list of patches that blend the master's texture into
 * simulations of their own. Setters pass a value to the master, to the patches' shaders or to all
 * controllers, and some also store it here. Textures, rain state and interval set before
 * Initialize are stored and applied there, while settings that go to the master alone need it to
 * exist. In each update the patches follow their targets, the master advances, its current texture
 * is drawn into the patches, and the patches are then prepared for display.
 */
#include "game/environment/water/water_detail.h"

#include <algorithm>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/accumulator/ni_accumulator.h"
#include "game/environment/water/tint_polygon.h"
#include "game/render/shaders/water/blender_shader.h"
#include "game/render/shaders/water/reflection_shader.h"

namespace {

constexpr float kDropChance = 0.9f;
constexpr float kEdgeWidth = 0.05f;
constexpr int kPatchTextureSize = 256;

// The screen-covering quad in red emission over the stencil of the detail
// meshes.
ObjectRef<NiScreenPolygon> MakeTintPolygon() {
    ObjectRef<NiScreenPolygon> polygon = MakeRedTintPolygon(0.0f);
    NiPropertySet* properties = polygon->GetProperties();
    auto* stencil = new NiStencilProperty;
    stencil->m_bEnable = true;
    // Only the lowest stencil bit is compared: a stored 3 passes and a stored 2 does not. All
    // three actions keep the stencil, so drawing the quad does not alter the marks it tests.
    stencil->m_eTest = NiStencilProperty::TEST_EQUAL;
    stencil->m_uiRef = 1;
    stencil->m_uiMask = 1;
    stencil->m_eFailAct = NiStencilProperty::ACTION_KEEP;
    stencil->m_eZFailAct = NiStencilProperty::ACTION_KEEP;
    stencil->m_ePassAct = NiStencilProperty::ACTION_KEEP;
    properties->SetProperty(stencil);
    return polygon;
}

}  // namespace

WaterDetail::~WaterDetail() = default;

// Visits the master first, then the patches in list order. Patches whose meshes could not be built
// have no controller and are passed over, as is the master before Initialize.
template <typename Visit> void WaterDetail::ForEachController(Visit visit) {
    if (master_) visit(*master_);
    for (const std::unique_ptr<WaterDetailPatch>& patch : patches_) {
        if (patch->controller) visit(*patch->controller);
    }
}

std::int32_t WaterDetail::Initialize(NiDX9Renderer* renderer) {
    if (renderer == nullptr) return static_cast<std::int32_t>(0x80004005u);
    renderer_ = renderer;
    master_ = std::make_unique<WaterController>(renderer);
    // The simulation takes its size from the values held at this moment, so the displacement
    // texture or an explicit texture size should be set beforehand.
    master_->Initialize(textureWidth_, textureHeight_);
    master_->SetOutputMode(WaterShader::OUTPUT_DOT3X2_EMBM);
    master_->SetDropTexture(displacementTexture_);
    // Far above the controller's own default of 0.175, so most updates that run the drop set add a
    // ripple.
    master_->SetDropChance(kDropChance);
    // Has to follow the controller's Initialize, which sets an interval of its own.
    master_->SetUpdateInterval(static_cast<std::uint32_t>(updateInterval_));
    master_->SetRainTexture(rainTexture_);
    master_->SetRainEnabled(rainEnabled_);
    edgeWidth_ = kEdgeWidth;
    camera_ = MakeWaterCamera(renderer);
    return 0;
}

void WaterDetail::WarmUp() {
    if (master_) master_->WarmUp();
}

void WaterDetail::AddTintPolygon(NiCamera*) {
    if (!tintPolygon_) tintPolygon_ = MakeTintPolygon();
}

void WaterDetail::RemoveTintPolygon(NiCamera* camera) {
    if (camera != nullptr && tintPolygon_) {
        camera->RemoveScreenPolygon(tintPolygon_);
        camera->RunUpdate(0.0f, true);
    }
}

void WaterDetail::SetOutputMode(std::int32_t value) {
    // The mode is not stored here; a patch added later starts with the one AddPatch gives it.
    ForEachController([&](WaterController& controller) { controller.SetOutputMode(value); });
}

void WaterDetail::SetSize(float width, float height) {
    width_ = width;
    height_ = height;
}

void WaterDetail::SetDisplacementTexture(NiTexture* texture) {
    // A null texture is ignored, so the previous texture and its size stay in use.
    if (texture == nullptr) return;
    displacementTexture_ = texture;
    textureWidth_ = static_cast<int>(texture->GetWidth());
    textureHeight_ = static_cast<int>(texture->GetHeight());
    if (master_) master_->SetDropTexture(texture);
}

void WaterDetail::SetTextureSize(int width, int height) {
    // Changes only the stored numbers. The next Initialize uses them for the master, and
    // RenderPatches uses them for its viewport; a master already running is not resized.
    textureWidth_ = width;
    textureHeight_ = height;
}

NiTexture* WaterDetail::GetWaterTexture() const {
    return master_ && master_->Shader() != nullptr ? master_->Shader()->GetOutputTexture() : nullptr;
}

void WaterDetail::SetPatchDropTexture(NiTexture* texture) {
    // Null is stored too, so patches added later get no drop texture from here, while existing
    // controllers keep the one they have.
    patchDropTexture_ = texture;
    if (texture == nullptr) return;
    for (const std::unique_ptr<WaterDetailPatch>& patch : patches_) {
        if (patch->controller) patch->controller->SetDropTexture(texture);
    }
}

void WaterDetail::SetRainTexture(NiTexture* texture) {
    // Stored even without a master, so that Initialize can hand it over.
    rainTexture_ = texture;
    if (master_) master_->SetRainTexture(texture);
}

void WaterDetail::SetEyePosition(const NiVec3& position) {
    // The position goes to the detail shaders that exist now and is not kept in this object. The
    // same holds for the eye height offset and the reflection texture below.
    for (const std::unique_ptr<WaterDetailPatch>& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetThirdVector(position);
    }
}

void WaterDetail::SetEyeHeightOffset(float value) {
    for (const std::unique_ptr<WaterDetailPatch>& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetEyeHeightOffset(value);
    }
}

void WaterDetail::SetReflectionTexture(NiTexture* texture) {
    for (const std::unique_ptr<WaterDetailPatch>& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetReflectionTexture(texture);
    }
}

WaterDetailPatch* WaterDetail::AddPatch() {
    auto patch = std::make_unique<WaterDetailPatch>(*this);
    // The detail mesh is tried only if the blend mesh succeeds. When either fails, the patch is
    // still listed but gets no controller, which is why other methods test for one.
    if (patch->BuildBlendMesh() && patch->BuildDetailMesh()) {
        patch->controller = std::make_unique<WaterController>(renderer_);
        patch->controller->Initialize(kPatchTextureSize, kPatchTextureSize);
        patch->controller->SetOutputMode(WaterShader::OUTPUT_DOT3X2_EMBM);
        // No random ripples in a patch: with a chance of 0 the controller's roll never passes.
        // Ripples there have to be added on request.
        patch->controller->SetDropChance(0.0f);
        patch->controller->SetWrap(true);
        // Set after Initialize for the same reason as on the master.
        patch->controller->SetUpdateInterval(static_cast<std::uint32_t>(updateInterval_));
        if (patchDropTexture_) patch->controller->SetDropTexture(patchDropTexture_);
    }
    patches_.push_back(std::move(patch));
    // The list owns the patch. The pointer stays valid while the list grows, since only the owning
    // pointers move, and ends when the patch is removed.
    return patches_.back().get();
}

void WaterDetail::RemovePatch(WaterDetailPatch* patch) {
    const auto listed = std::find_if(patches_.begin(), patches_.end(),
                                     [&](const std::unique_ptr<WaterDetailPatch>& p) { return p.get() == patch; });
    // A null or unlisted pointer changes nothing. Erasing destroys the patch along with its
    // controller, so the caller's pointer must not be used afterwards.
    if (listed != patches_.end()) patches_.erase(listed);
}

void WaterDetail::RemovePatchAt(std::size_t index) {
    // Later patches move down by one: after removing index 1, the former index 2 is found at 1. An
    // index past the end is ignored.
    if (index < patches_.size()) patches_.erase(patches_.begin() + static_cast<std::ptrdiff_t>(index));
}

void WaterDetail::SetSingleStep(bool flag) {
    singleStep_ = flag;
    ForEachController([&](WaterController& controller) { controller.SetSingleStep(flag); });
}

void WaterDetail::SetRunning(bool flag) {
    running_ = flag;
    ForEachController([&](WaterController& controller) { controller.SetRunning(flag); });
}

void WaterDetail::SetPatchFlag(bool flag) {
    // RenderPatches reads the stored flag: it switches the patches' flag and tint mode off while
    // blending and restores them from this value.
    patchFlag_ = flag;
    for (const std::unique_ptr<WaterDetailPatch>& patch : patches_) {
        patch->patchActive = flag;
        if (patch->blendShader) patch->blendShader->SetTintMode(flag);
    }
}

void WaterDetail::SetRainEnabled(bool flag) {
    rainEnabled_ = flag;
    // Only the master rains; the patch controllers are never told.
    if (master_) master_->SetRainEnabled(flag);
}

void WaterDetail::SetRainChance(float value) {
    // This value and the drop and strength settings below are held by the master alone, so a call
    // before Initialize has no effect.
    if (master_) master_->SetRainChance(value);
}
void WaterDetail::SetRainStrengthMin(float value) {
    if (master_) master_->SetRainStrengthMin(value);
}
void WaterDetail::SetRainStrengthMax(float value) {
    if (master_) master_->SetRainStrengthMax(value);
}
void WaterDetail::SetDropChance(float value) {
    if (master_) master_->SetDropChance(value);
}
void WaterDetail::SetDropStrengthMin(float value) {
    if (master_) master_->SetDropStrengthMin(value);
}
void WaterDetail::SetDropStrengthMax(float value) {
    if (master_) master_->SetDropStrengthMax(value);
}

void WaterDetail::SetUpdateInterval(int milliseconds) {
    updateInterval_ = milliseconds;
    // The stored interval serves controllers made later; this call reaches those already running.
    ForEachController(
        [&](WaterController& controller) { controller.SetUpdateInterval(static_cast<std::uint32_t>(milliseconds)); });
}

void WaterDetail::SetDisplayScale(float value) {
    displayScale_ = value;
    for (const auto& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetDisplayScale(value);
    }
}

void WaterDetail::SetOffsetScale(float value) {
    offsetScale_ = value;
    for (const auto& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetOffsetScale(value);
    }
}

void WaterDetail::SetSkyColour(const NiVec3& colour) {
    skyColour_ = colour;
    for (const auto& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetFirstVector(colour);
    }
}

void WaterDetail::SetFogColour(const NiVec3& colour) {
    fogColour_ = colour;
    for (const auto& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetSecondVector(colour);
    }
}

void WaterDetail::SetFogStart(float value) {
    fogStart_ = value;
    for (const auto& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetFogStart(value);
    }
}

void WaterDetail::SetFogEnd(float value) {
    fogEnd_ = value;
    for (const auto& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetFogEnd(value);
    }
}

void WaterDetail::SetClampedFactor(float value) {
    // Clamped before it is stored, so this object and the shaders hold the same value: 1.5 becomes
    // 1 in both.
    clampedFactor_ = std::clamp(value, 0.0f, 1.0f);
    for (const auto& patch : patches_) {
        if (patch->detailShader) patch->detailShader->SetClampedFactor(clampedFactor_);
    }
}

void WaterDetail::SetNeighbourSpread(float value) {
    // Spread and damping go to the master only, whereas the drift below goes to the patch
    // controllers as well.
    if (master_) master_->SetNeighbourSpread(value);
}
void WaterDetail::SetDamping(float value) {
    if (master_) master_->SetDamping(value);
}
void WaterDetail::SetDriftU(float value) {
    ForEachController([&](WaterController& controller) { controller.SetDriftU(value); });
}
void WaterDetail::SetDriftV(float value) {
    ForEachController([&](WaterController& controller) { controller.SetDriftV(value); });
}

void WaterDetail::Update() {
    for (const auto& patch : patches_) patch->FollowTarget();
    if (master_) master_->Update();
    WaterShader* shader = master_ ? master_->Shader() : nullptr;
    // Read after the master's update, so the patches blend the texture as that update left it.
    // Without a master or shader they are handed null.
    RenderPatches(shader != nullptr ? shader->GetCurrentTexture() : nullptr);
    for (const auto& patch : patches_) patch->PreparePatch();
}

void WaterDetail::RequestReset() {
    ForEachController([](WaterController& controller) { controller.RequestReset(); });
}

void WaterDetail::DropRipple(WaterDetailPatch* patch) {
    // Null selects the first patch in the list; with an empty list nothing happens.
    if (patch == nullptr && !patches_.empty()) patch = patches_.front().get();
    if (patch != nullptr) patch->DropRipple();
}

void WaterDetail::RenderPatches(NiTexture* waterTexture) {
    for (const auto& patch : patches_) {
        if (patch->blendShader) {
            // Tint mode and the patch's active flag are off for the duration of the blend and set
            // again at the end of the loop body, whether or not anything was drawn.
            patch->blendShader->SetTintMode(false);
            // The step is added only while the patch flag is off. An offset of 0.25 with a step of
            // 0.01 is passed as 0.26, or as 0.25 with the flag on. The stored offset itself is not
            // advanced here.
            const float dx = patchFlag_ ? 0.0f : patch->stepX;
            const float dy = patchFlag_ ? 0.0f : patch->stepY;
            patch->blendShader->SetTextureOffset(patch->textureOffset[0] + dx, patch->textureOffset[1] + dy, 0.0f,
                                                 0.0f);
            patch->blendShader->SetTexture(waterTexture);
        }
        patch->patchActive = false;
        IDirect3DDevice9* device = renderer_ ? renderer_->GetD3DDevice() : nullptr;
        // A patch without a controller or blend mesh still has its shader values set above but is
        // not drawn.
        if (device != nullptr && patch->controller && patch->blendMesh) {
            // The draw into the patch's simulation has to stay between this call and
            // EndExternalDraw, which is reached even when BeginFrame fails.
            patch->controller->BeginExternalDraw();
            // Held here while the renderer has none, as in the controller's own draw, and restored
            // before the external draw ends.
            ObjectRef<NiAccumulator> accumulator = renderer_->GetAccumulator();
            renderer_->SetAccumulator(nullptr);
            // Covers the stored texture size from the top left corner, with the full depth range
            // of 0 to 1.
            const D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(textureWidth_), static_cast<DWORD>(textureHeight_),
                                        0.0f, 1.0f};
            device->SetViewport(&viewport);
            if (renderer_->BeginFrame()) {
                if (camera_) camera_->RunUpdate(0.0f, true);
                renderer_->DrawTriShape(patch->blendMesh);
                renderer_->EndFrame();
            }
            renderer_->SetAccumulator(accumulator);
            patch->controller->EndExternalDraw();
        }
        if (patch->blendShader) patch->blendShader->SetTintMode(patchFlag_);
        patch->patchActive = patchFlag_;
    }
}
