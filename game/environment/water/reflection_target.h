#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/texture/ni_rendered_texture.h"

// The reflection texture of the water shaders and its render: a square
// render target, a private camera looking at the world from the mirrored
// eye (or, in interval mode, straight up at the sky), the lists of roots
// drawn into it, a clip plane at the water height and a translucent tint
// over the sky view. Objects named "waterproxy..." are hidden while the
// mirrored scene is drawn.
class ReflectionTarget {
public:
    ReflectionTarget() = default;
    virtual ~ReflectionTarget();
    ReflectionTarget(const ReflectionTarget&) = delete;
    ReflectionTarget& operator=(const ReflectionTarget&) = delete;

    // 0; failure when no target of 64 pixels or more could be made; out of
    // memory when the camera or the tint polygon could not be made.
    std::int32_t Initialize(NiRenderer* renderer);

    // 64, 128, 256, 512, 1024 or 2048; others are ignored.
    virtual void SetTextureSize(std::uint32_t size);
    virtual void SetIntervalMode(bool on) { intervalMode_ = on; }
    virtual void SetClipEnabled(bool on) { clipEnabled_ = on; }
    virtual void SetViewCamera(NiCamera* camera) { viewCamera_ = camera; }
    // Each angle setter keeps |old - new| as the angle's change.
    virtual void SetAngleY(float angle);
    virtual void SetAngleZ(float angle);
    virtual void SetAngleX(float angle);
    virtual void SetSkyRoot(NiNode* node) { skyRoot_ = node; }
    virtual void SetExtraRoot(NiNode* node) { extraRoot_ = node; }
    // Stored as -|height|.
    virtual void SetPlaneHeight(float height);
    virtual void SetCameraOnPlane(bool on) { cameraOnPlane_ = on; }
    virtual void SetDrawObjects(bool on) { drawObjects_ = on; }
    // Null and roots already listed are ignored.
    virtual void AddClippedRoot(NiAVObject* root);
    virtual void RemoveClippedRoot(NiAVObject* root);
    virtual void RemoveClippedRootAt(std::size_t index);
    virtual void ClearRoots();
    virtual void AddUnclippedRoot(NiAVObject* root);
    virtual void RemoveUnclippedRoot(NiAVObject* root);
    virtual void SetTintColour(const float colour[4]);
    virtual void SetIntervalLength(int length) { intervalLength_ = length; }
    virtual void SetMoveThreshold(float distance) { moveThreshold_ = distance; }
    virtual void SetEyePosition(const NiVec3& position) { eyePosition_ = position; }
    // Keeps the distance from the previous ground position.
    virtual void SetGroundPosition(const NiVec3& position);
    virtual void Update();

    NiRenderedTexture* RenderTexture() const { return renderTexture_; }
    std::uint32_t TextureSize() const { return textureSize_; }
    int IntervalLength() const { return intervalLength_; }
    bool IntervalMode() const { return intervalMode_; }
    NiNode* SkyRoot() const { return skyRoot_; }
    bool Rendered() const { return rendered_; }
    int UpdateCounter() const { return updateCounter_; }
    float PlaneHeight() const { return planeHeight_; }
    const float* TintColour() const { return tint_; }
    NiCamera* OwnCamera() const { return ownCamera_; }
    NiScreenPolygon* TintPolygon() const { return tintPolygon_; }
    const std::vector<ObjectRef<NiAVObject>>& ClippedRoots() const { return clippedRoots_; }
    const std::vector<ObjectRef<NiAVObject>>& UnclippedRoots() const { return unclippedRoots_; }
    std::uint32_t Visited() const { return visited_; }
    std::uint32_t Drawn() const { return drawn_; }
    std::uint32_t Skipped() const { return skipped_; }
    int Passes() const { return passes_; }

    // Where the mirror camera stands for the view camera at eye: d = eye z -
    // plane height, at most -5, and z = eye z - 2 d, or the plane height with
    // the camera on the plane; never above 0.
    NiVec3 MirroredEye(const NiVec3& eye) const;
    // The mirror camera's rotation: RotX(x) RotY(y) RotZ(z).
    NiMat3x3 MirrorRotation() const;
    // The user clip plane (a, b, c, d) through (0, 0, plane height) with the
    // normal (0, 0, -1).
    void ClipPlane(float plane[4]) const;

    // Hides or shows the "waterproxy..." objects of a subtree: the root
    // itself when its name matches, else every matching child, searching
    // inside other nodes.
    static void SetWaterProxiesHidden(NiAVObject* root, bool hidden);

private:
    ObjectRef<NiRenderedTexture> MakeTexture(std::uint32_t size) const;
    void SkyView();
    void MirrorView();
    void ObjectPass(NiCamera& camera);
    void DrawSubtree(NiCamera& camera, NiNode& node);
    void DrawObject(NiCamera& camera, NiAVObject* object);
    void DrawRoot(NiCamera& camera, NiAVObject* root);
    static bool OutsideFrustum(const NiCamera& camera, const NiAVObject& object);

    ObjectRef<NiRenderer> renderer_;
    std::uint32_t textureSize_ = 512;
    int updateCounter_ = 0;
    int intervalCounter_ = -1;
    int intervalLength_ = 2;
    bool intervalMode_ = true;
    bool drawObjects_ = true;
    bool rendered_ = false;
    bool clipEnabled_ = true;
    bool cameraOnPlane_ = false;
    float planeHeight_ = 0.0f;
    float angleY_ = 0.0f, angleZ_ = 0.0f, angleX_ = 0.0f;
    float changeY_ = 0.0f, changeZ_ = 0.0f, changeX_ = 0.0f;
    float tint_[4] = {225.0f / 255.0f, 226.0f / 255.0f, 146.0f / 255.0f, 100.0f / 255.0f};
    NiVec3 eyePosition_;
    NiVec3 groundPosition_;
    float groundMoved_ = 0.0f;
    float moveThreshold_ = 3.0f;
    ObjectRef<NiRenderedTexture> renderTexture_;
    ObjectRef<NiCamera> viewCamera_;
    ObjectRef<NiCamera> ownCamera_;
    ObjectRef<NiScreenPolygon> tintPolygon_;
    ObjectRef<NiNode> skyRoot_;
    ObjectRef<NiNode> extraRoot_;
    std::vector<ObjectRef<NiAVObject>> clippedRoots_;
    std::vector<ObjectRef<NiAVObject>> unclippedRoots_;
    std::uint32_t visited_ = 0, drawn_ = 0, skipped_ = 0;
    int passes_ = 0;
};
