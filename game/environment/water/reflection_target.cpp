/*
 * Draws the surroundings of a flat water surface into a texture. Initialize has to succeed first,
 * because Update draws nothing without the texture, the private camera and the renderer. The
 * setters store angles and positions together with how far they changed; Update uses those changes
 * to decide whether to draw, then runs SkyView in interval mode and MirrorView otherwise. Both
 * views aim the private camera, draw the optional sky and leave the rest to ObjectPass, which
 * walks the clipped and unclipped root lists down to single geometries. The lists hold references,
 * so a listed object stays alive until it is removed or the target is destroyed.
 */
#include "game/environment/water/reflection_target.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/node/ni_screen_lod_data.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/accumulator/ni_accumulator.h"
#include "engine/render/geometry/ni_geometry.h"
#include "game/render/lights/idle_sleep.h"
#include "game/render/setup/render_texture.h"

namespace {

constexpr std::uint32_t kSmallestTexture = 64;
constexpr int kForcedPassUpdates = 30;
constexpr float kMinimumDepth = -5.0f;
constexpr float kLodAdjust = 10.0f;
constexpr const char* kProxyPrefix = "waterproxy";
// Has to equal the length of the prefix above, since it limits the comparison.
constexpr std::size_t kProxyPrefixLength = 10;

bool IsAllowedSize(std::uint32_t size) {
    return size == 64 || size == 128 || size == 256 || size == 512 || size == 1024 || size == 2048;
}

bool IsWaterProxy(const NiAVObject* object) {
    const char* name = object->GetName();
    // A prefix match that ignores case: "WaterProxy01" counts, an unnamed object does not.
    return name != nullptr && strncasecmp(name, kProxyPrefix, kProxyPrefixLength) == 0;
}

// Clears an object's hidden flag for the length of a draw.
class ShownForDraw {
public:
    // The old flag is read before it is cleared, and the destructor puts it back on each way out
    // of the scope. The guard holds a plain pointer, so the object must outlive it.
    explicit ShownForDraw(NiAVObject* object) : object_(object), hidden_(object->GetAppCulled()) {
        object_->SetAppCulled(false);
    }
    ~ShownForDraw() { object_->SetAppCulled(hidden_); }
    // A copy would write the saved flag back a second time, possibly after a later change.
    ShownForDraw(const ShownForDraw&) = delete;
    ShownForDraw& operator=(const ShownForDraw&) = delete;

private:
    NiAVObject* object_;
    bool hidden_;
};

}  // namespace

ReflectionTarget::~ReflectionTarget() { ClearRoots(); }

ObjectRef<NiRenderedTexture> ReflectionTarget::MakeTexture(std::uint32_t size) const {
    NiTexturePrefs prefs;
    prefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    prefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
    prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_SMOOTH;
    return NiRenderedTexture::Create(size, size, renderer_, prefs);
}

std::int32_t ReflectionTarget::Initialize(NiRenderer* renderer) {
    renderer_ = renderer;
    // Halves the size until a texture can be created: a request for 256 tries 256, 128 and 64.
    // textureSize_ keeps the requested value even when a smaller texture was made.
    for (std::uint32_t size = textureSize_; size >= kSmallestTexture && !renderTexture_; size /= 2) {
        renderTexture_ = MakeTexture(size);
    }
    // The cast makes this result negative, while success returns 0. After a failed first call the
    // camera is still null, so Update keeps returning early.
    if (!renderTexture_) return static_cast<std::int32_t>(0x80004005u);
    ownCamera_ = new NiCamera;
    ownCamera_->SetRenderer(renderer);
    // A unit square in screen coordinates, so the tint covers the whole target.
    const NiVec3 corners[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const NiRGBA colour{tint_[0], tint_[1], tint_[2], tint_[3]};
    const NiRGBA colours[4] = {colour, colour, colour, colour};
    tintPolygon_ = new NiScreenPolygon(4, corners, nullptr, colours);
    NiPropertySet* properties = tintPolygon_->GetProperties();
    auto* vertexColour = new NiVertexColorProperty;
    vertexColour->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    vertexColour->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    properties->SetProperty(vertexColour);
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    // Blends the tint over what is already drawn: with a tint alpha of 0.25, a quarter of the tint
    // is mixed with three quarters of the picture.
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    properties->SetProperty(alpha);
    auto* depth = new NiZBufferProperty;
    // Depth is neither tested nor written, so the polygon covers the picture whatever depth the
    // scene left behind.
    depth->SetZBufferTest(false);
    depth->SetZBufferWrite(false);
    properties->SetProperty(depth);
    ownCamera_->SetLODAdjust(kLodAdjust);
    return 0;
}

void ReflectionTarget::SetTextureSize(std::uint32_t size) {
    // A size that is not a power of two from 64 to 2048 is ignored, and the previous one stays.
    if (!IsAllowedSize(size)) return;
    textureSize_ = size;
    // Before Initialize the size is just remembered for it to use.
    if (!renderer_) return;
    // A failed creation keeps the old texture, so there is still something to draw into.
    if (ObjectRef<NiRenderedTexture> texture = MakeTexture(size)) renderTexture_ = texture;
}

void ReflectionTarget::SetAngleY(float angle) {
    // The change is measured against the previous call and not cleared by Update. Setting the same
    // angle again brings it back to 0, which is what lets Update skip a pass; the other two angles
    // work the same way.
    changeY_ = std::fabs(angleY_ - angle);
    angleY_ = angle;
}

void ReflectionTarget::SetAngleZ(float angle) {
    changeZ_ = std::fabs(angleZ_ - angle);
    angleZ_ = angle;
}

void ReflectionTarget::SetAngleX(float angle) {
    changeX_ = std::fabs(angleX_ - angle);
    angleX_ = angle;
}

// The stored height is never positive: 30 and -30 both become -30. A height of 0 turns off
// clipping and the camera-on-plane case.
void ReflectionTarget::SetPlaneHeight(float height) { planeHeight_ = -std::fabs(height); }

void ReflectionTarget::AddClippedRoot(NiAVObject* root) {
    if (root == nullptr) return;
    // A second add of the same object is ignored, so one removal is enough.
    const bool listed = std::any_of(clippedRoots_.begin(), clippedRoots_.end(),
                                    [&](const ObjectRef<NiAVObject>& r) { return r.Get() == root; });
    if (!listed) clippedRoots_.emplace_back(root);
}

void ReflectionTarget::RemoveClippedRoot(NiAVObject* root) {
    const auto found = std::find_if(clippedRoots_.begin(), clippedRoots_.end(),
                                    [&](const ObjectRef<NiAVObject>& r) { return r.Get() == root; });
    if (found != clippedRoots_.end()) clippedRoots_.erase(found);
}

void ReflectionTarget::RemoveClippedRootAt(std::size_t index) {
    // An index past the end is ignored; later roots move down by one, so indices kept by a caller
    // become stale.
    if (index < clippedRoots_.size()) clippedRoots_.erase(clippedRoots_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ReflectionTarget::ClearRoots() {
    clippedRoots_.clear();
    unclippedRoots_.clear();
}

void ReflectionTarget::AddUnclippedRoot(NiAVObject* root) {
    // No check for duplicates here: an object added twice is drawn twice and needs two removals.
    if (root != nullptr) unclippedRoots_.emplace_back(root);
}

void ReflectionTarget::RemoveUnclippedRoot(NiAVObject* root) {
    const auto found = std::find_if(unclippedRoots_.begin(), unclippedRoots_.end(),
                                    [&](const ObjectRef<NiAVObject>& r) { return r.Get() == root; });
    if (found != unclippedRoots_.end()) unclippedRoots_.erase(found);
}

void ReflectionTarget::SetTintColour(const float colour[4]) {
    // Stored even before the polygon exists, because Initialize builds the polygon's colours from
    // tint_.
    std::copy_n(colour, 4, tint_);
    if (!tintPolygon_) return;
    // The colours are changed inside the existing polygon, so it has to be marked as changed
    // afterwards for the new values to be picked up.
    NiRGBA* colours = const_cast<NiRGBA*>(tintPolygon_->GetColors());
    for (std::uint16_t i = 0; colours != nullptr && i < tintPolygon_->GetVertexCount(); ++i) {
        colours[i] = NiRGBA{colour[0], colour[1], colour[2], colour[3]};
    }
    tintPolygon_->MarkAsChanged();
}

void ReflectionTarget::SetGroundPosition(const NiVec3& position) {
    // The distance has to be taken before the old position is overwritten; Update compares it with
    // moveThreshold_.
    groundMoved_ = (position - groundPosition_).Length();
    groundPosition_ = position;
}

void ReflectionTarget::Update() {
    ++updateCounter_;
    if (intervalMode_) {
        // A counter of -1 lets the call through at once. Otherwise intervalLength_ calls are
        // passed over between due ones: with a length of 3 the counter goes 1, 2, 3 over three
        // calls, and the fourth sets it to 0 and goes on.
        if (intervalCounter_ != -1 && intervalCounter_ < intervalLength_) {
            ++intervalCounter_;
            return;
        }
        intervalCounter_ = 0;
    }
    if (!renderTexture_ || !ownCamera_ || !renderer_) return;
    // A due call in interval mode is still skipped when no angle changed and the ground moved less
    // than the threshold. updateCounter_ also counts the calls passed over above, so once 30 have
    // gone by since the last pass, the next due call draws even if nothing moved.
    if (intervalMode_ && changeY_ == 0.0f && changeZ_ == 0.0f && changeX_ == 0.0f && groundMoved_ < moveThreshold_ &&
        updateCounter_ < kForcedPassUpdates) {
        return;
    }
    rendered_ = true;
    updateCounter_ = 0;
    ++passes_;
    if (intervalMode_) {
        SkyView();
    } else {
        MirrorView();
    }
}

NiVec3 ReflectionTarget::MirroredEye(const NiVec3& eye) const {
    // The depth is capped at -5, so the mirrored eye lies at least 10 units above the real one
    // before the corrections below. An eye at -50 with the plane at -30 has depth -20 and is
    // mirrored to -50 + 40 = -10.
    const float depth = std::min(eye.z - planeHeight_, kMinimumDepth);
    NiVec3 mirrored = eye;
    mirrored.z = eye.z - 2.0f * depth;
    if (cameraOnPlane_ && planeHeight_ != 0.0f) mirrored.z = planeHeight_;
    // Keeps the result at or below 0: an eye at -50 with the plane at -10 is mirrored to 30 and
    // then flipped to -30.
    if (mirrored.z > 0.0f) mirrored.z = -mirrored.z;
    return mirrored;
}

NiMat3x3 ReflectionTarget::MirrorRotation() const {
    NiMat3x3 rotation;
    rotation.FromEulerAnglesXYZ(angleX_, angleY_, angleZ_);
    return rotation;
}

void ReflectionTarget::ClipPlane(float plane[4]) const {
    plane[0] = 0.0f;
    plane[1] = 0.0f;
    // Direct3D keeps points whose plane equation is not negative, here -z + height >= 0, so what
    // lies at or below the plane height stays. At height -30, z = -40 gives 10 and is kept, while
    // z = -20 gives -10 and is cut.
    plane[2] = -1.0f;
    plane[3] = planeHeight_;
}

void ReflectionTarget::SkyView() {
    NiCamera& camera = *ownCamera_;
    camera.m_localTranslate = eyePosition_;
    // Columns (0, 0, -1), (0, 1, 0), (1, 0, 0): the view runs along -z.
    camera.m_localRotate = NiMat3x3(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f);
    const bool ortho = camera.GetViewFrustum().m_bOrtho;
    camera.SetViewFrustum(NiViewVolume(-10.0f, 10.0f, 10.0f, -10.0f, 1.0f, 10000.0f, ortho));
    // If the target cannot be set, the function leaves before the cull order is reversed, so
    // nothing needs undoing.
    if (!SetRenderTexture(renderer_, renderTexture_)) return;
    renderer_->SetReverseCullOrder(true);
    camera.RunUpdate(0.0f, true);
    if (skyRoot_) {
        // With a sky the old colours are left for the sky to draw over; without one the colour
        // buffer is cleared too, or the previous picture would show through.
        camera.ClearViewport(NiRenderer::CLEAR_ZBUFFER);
        ShownForDraw shown(skyRoot_);
        camera.SetScene(skyRoot_);
        camera.Render();
        // Detaches the sky, so the camera does not keep it as its scene between passes.
        camera.SetScene(nullptr);
    } else {
        camera.ClearViewport(NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    }
    if (drawObjects_) {
        // The objects are seen from the ground position with a wider frustum than the sky. The
        // camera must be updated again before ObjectPass, which reads its world transform.
        camera.m_localTranslate = groundPosition_;
        camera.SetViewFrustum(NiViewVolume(-28.0f, 28.0f, 28.0f, -28.0f, 1.0f, 10000.0f, ortho));
        camera.RunUpdate(0.0f, true);
        ObjectPass(camera);
    }
    // The tint is drawn last so that it lies over sky and objects; MirrorView draws no tint. A
    // frame that did not begin is not ended either.
    if (renderer_->BeginFrame()) {
        renderer_->DrawScreenPolygon(tintPolygon_);
        renderer_->EndFrame();
    }
    SetRenderTexture(renderer_, nullptr);
    renderer_->SetReverseCullOrder(false);
}

void ReflectionTarget::MirrorView() {
    if (!viewCamera_) return;
    NiCamera& camera = *ownCamera_;
    const NiVec3 eye = viewCamera_->m_worldTranslate;
    const NiVec3 mirrored = MirroredEye(eye);
    // Scene, renderer, frustum and viewport are copied from the view camera on each pass, so
    // changes to it carry over; position and rotation are worked out here.
    camera.SetScene(viewCamera_->GetScene());
    camera.m_localTranslate = mirrored;
    camera.SetRenderer(viewCamera_->GetRenderer() != nullptr ? viewCamera_->GetRenderer() : renderer_.Get());
    camera.m_localRotate = MirrorRotation();
    camera.SetViewFrustum(viewCamera_->GetViewFrustum());
    camera.SetViewPort(viewCamera_->GetViewPort());
    if (!SetRenderTexture(renderer_, renderTexture_)) return;
    if (skyRoot_) {
        camera.ClearViewport(NiRenderer::CLEAR_ZBUFFER);
        // The sky is drawn from the real eye with the mirrored rotation; the mirrored position is
        // set further down, for the objects alone.
        camera.m_localTranslate = eye;
        camera.RunUpdate(0.0f, true);
        ShownForDraw shown(skyRoot_);
        // The reference keeps the camera's own scene alive while the sky takes its place.
        ObjectRef<NiAVObject> scene = camera.GetScene();
        camera.SetScene(skyRoot_);
        camera.Render();
        camera.SetScene(scene);
    } else {
        camera.ClearViewport(NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    }
    // Water surfaces under the clipped roots are hidden during the object pass, so the water is
    // not drawn into its own reflection. The matching call below must run on each path from here,
    // and no return lies between them.
    for (const ObjectRef<NiAVObject>& root : clippedRoots_) SetWaterProxiesHidden(root, true);
    if (drawObjects_) {
        camera.m_localTranslate = mirrored;
        camera.RunUpdate(0.0f, true);
        ObjectPass(camera);
    }
    for (const ObjectRef<NiAVObject>& root : clippedRoots_) SetWaterProxiesHidden(root, false);
    SetRenderTexture(renderer_, nullptr);
}

void ReflectionTarget::ObjectPass(NiCamera& camera) {
    visited_ = drawn_ = skipped_ = 0;
    // An idle client skips the whole pass, with the counters left at 0.
    if (ClientSleepIfIdle()) return;
    // With another kind of renderer the device is null, and the roots are drawn without a clip
    // plane.
    auto* direct = dynamic_cast<NiDX9Renderer*>(renderer_.Get());
    IDirect3DDevice9* device = direct != nullptr ? direct->GetD3DDevice() : nullptr;
    const bool clip = clipEnabled_ && planeHeight_ != 0.0f && device != nullptr;
    if (clip) {
        float plane[4];
        ClipPlane(plane);
        device->SetClipPlane(0, plane);
        // The value is a bit mask, so 1 enables plane 0, the one set just above.
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
    }
    // Holds the accumulator for the length of the pass. If its BeginPass fails it is detached, so
    // the geometry is drawn without it and EndPass is not called; the last line puts it back
    // either way.
    ObjectRef<NiAccumulator> held = renderer_->GetAccumulator();
    // The roots are drawn one by one rather than through the camera's Render, so the renderer has
    // to be given the view here.
    renderer_->SetCameraData(camera.m_worldTranslate, camera.GetWorldDirection(), camera.GetWorldUpVector(),
                             camera.GetWorldRightVector(), camera.GetViewFrustum(), camera.GetViewPort());
    if (held && !held->BeginPass(&camera)) renderer_->SetAccumulator(nullptr);
    renderer_->BeginFrame();
    for (const ObjectRef<NiAVObject>& root : clippedRoots_) {
        ++visited_;
        // Lets a hidden root be drawn, as DrawSubtree would otherwise stop at its flag. Hidden
        // objects further down stay hidden.
        ShownForDraw shown(root);
        DrawRoot(camera, root);
    }
    // Switched off before the second list, whose roots are drawn on both sides of the plane.
    if (clip) device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    for (const ObjectRef<NiAVObject>& root : unclippedRoots_) {
        ShownForDraw shown(root);
        DrawRoot(camera, root);
    }
    if (NiAccumulator* accumulator = renderer_->GetAccumulator()) accumulator->EndPass();
    renderer_->EndFrame();
    renderer_->SetAccumulator(held);
}

bool ReflectionTarget::OutsideFrustum(const NiCamera& camera, const NiAVObject& object) {
    const NiSphere& sphere = object.m_kWorldBound;
    for (std::uint32_t plane = 0; plane < NiCamera::MAX_PLANES; ++plane) {
        if ((camera.GetActivePlanes() & (1u << plane)) == 0) continue;
        const NiPlaneEq& equation = camera.GetFrustumPlane(plane);
        const float side = equation.m_kNormal.Dot(sphere.m_kCenter) - equation.m_fConstant;
        // side is the centre's signed distance from the plane, negative outside. With radius 5, a
        // distance of -6 puts the whole sphere outside, while -4 still reaches in. One such plane
        // is enough to reject the object.
        if (side <= -sphere.m_fRadius) return true;
    }
    return false;
}

void ReflectionTarget::DrawSubtree(NiCamera& camera, NiNode& node) {
    // A hidden node ends the walk here, so nothing below it is visited and it counts as one
    // skipped object.
    if (node.GetAppCulled()) {
        ++skipped_;
        return;
    }
    if (auto* lod = NiDynamicCast<NiLODNode>(&node)) {
        // One child of a detail node is drawn, whatever the distance: the range that begins
        // farthest away, or the last child for screen-size data. Near values of 0, 50 and 200
        // choose child 2; with other data, or near values that are all 0, child 0 is used.
        std::uint32_t chosen = 0;
        if (auto* ranges = NiDynamicCast<NiRangeLODData>(lod->GetLODData())) {
            float farthest = 0.0f;
            for (std::uint32_t i = 0; i < ranges->GetRangeCount(); ++i) {
                if (ranges->GetRange(i).m_fNear > farthest) {
                    farthest = ranges->GetRange(i).m_fNear;
                    chosen = i;
                }
            }
        } else if (NiDynamicCast<NiScreenLODData>(lod->GetLODData()) != nullptr && node.GetArrayCount() > 0) {
            chosen = node.GetArrayCount() - 1;
        }
        // The ranges may outnumber the children, so the index is checked before use.
        if (chosen < node.GetArrayCount()) DrawObject(camera, node.GetChildAt(chosen));
        return;
    }
    for (std::uint32_t i = 0; i < node.GetArrayCount(); ++i) DrawObject(camera, node.GetChildAt(i));
}

// A listed root is drawn as its subtree; the pass counts the clipped ones.
void ReflectionTarget::DrawRoot(NiCamera& camera, NiAVObject* root) {
    if (auto* node = NiDynamicCast<NiNode>(root)) {
        DrawSubtree(camera, *node);
    } else {
        DrawObject(camera, root);
    }
}

void ReflectionTarget::DrawObject(NiCamera& camera, NiAVObject* object) {
    if (object == nullptr) return;
    ++visited_;
    // Nodes go back to DrawSubtree without a bound test; the frustum check applies to the single
    // objects at the ends of the tree.
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        DrawSubtree(camera, *node);
        return;
    }
    if (object->GetAppCulled() || OutsideFrustum(camera, *object)) {
        ++skipped_;
        return;
    }
    // An object that is neither node nor geometry adds to visited_, but to neither drawn_ nor
    // skipped_.
    if (auto* geometry = NiDynamicCast<NiGeometry>(object)) {
        ++drawn_;
        geometry->DrawNow(renderer_);
    }
}

void ReflectionTarget::SetWaterProxiesHidden(NiAVObject* root, bool hidden) {
    if (root == nullptr) return;
    // The search stops at a proxy: its own flag also hides what hangs below it, as DrawSubtree
    // does not enter a hidden node.
    if (IsWaterProxy(root)) {
        root->SetAppCulled(hidden);
        return;
    }
    auto* node = NiDynamicCast<NiNode>(root);
    // A root that is no node has no children to search, and empty child slots are passed over.
    for (std::uint32_t i = 0; node != nullptr && i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetChildAt(i);
        if (child == nullptr) continue;
        if (IsWaterProxy(child)) {
            child->SetAppCulled(hidden);
        } else if (NiDynamicCast<NiNode>(child) != nullptr) {
            SetWaterProxiesHidden(child, hidden);
        }
    }
}
