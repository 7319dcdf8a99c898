#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/water/water_controller.h"

class BlenderShader;
class ReflectionShader;
class WaterDetail;

// A small square of high-detail water that follows a moving point: its own
// water controller, a "detail" grid mesh drawn with a reflection shader and
// a "Blender NiTriShape" edge mask drawn with a blender shader.
class WaterDetailPatch {
public:
    explicit WaterDetailPatch(WaterDetail& owner);
    virtual ~WaterDetailPatch();
    WaterDetailPatch(const WaterDetailPatch&) = delete;
    WaterDetailPatch& operator=(const WaterDetailPatch&) = delete;

    virtual bool BuildBlendMesh();
    virtual bool BuildDetailMesh();

    // The target point; the follow point is pulled within 0.075 of it.
    void SetTarget(float x, float y, float height);
    void FollowTarget();
    void PreparePatch();
    void DropRipple();

    bool patchActive = false;
    WaterDetail& owner;
    std::unique_ptr<WaterController> controller;
    float targetX = 0.0f, targetY = 0.0f;
    float followX = 0.0f, followY = 0.0f;
    float previousFollowX = 0.0f, previousFollowY = 0.0f;
    ObjectRef<NiTriShape> detailMesh;
    ObjectRef<ReflectionShader> detailShader;
    ObjectRef<NiTriShape> blendMesh;
    ObjectRef<BlenderShader> blendShader;
    int textureWidth = 256;
    int textureHeight = 256;
    float textureOffset[3] = {};
    float lastFollowX = 0.0f, lastFollowY = 0.0f;
    float stepX = 0.0f, stepY = 0.0f;
    float height = 0.0f;
};

// The river manager's animated water surface texture: one master water
// controller whose texture becomes the normal map of the reflective water
// bodies, the settings it passes to its controllers and shaders, a tint
// polygon and the detail patches.
class WaterDetail {
public:
    WaterDetail() = default;
    virtual ~WaterDetail();
    WaterDetail(const WaterDetail&) = delete;
    WaterDetail& operator=(const WaterDetail&) = delete;

    // 0; failure for a null renderer; out of memory when the controller or
    // the camera cannot be made.
    std::int32_t Initialize(NiDX9Renderer* renderer);
    void WarmUp();
    // Builds the stencil-masked tint polygon once; it stays hidden, so it is
    // kept rather than given to the camera.
    void AddTintPolygon(NiCamera* camera);
    void RemoveTintPolygon(NiCamera* camera);
    void SetOutputMode(std::int32_t value);
    void SetSize(float width, float height);
    void SetDisplacementTexture(NiTexture* texture);
    void SetTextureSize(int width, int height);
    // The master shader's output map, or null.
    NiTexture* GetWaterTexture() const;
    void SetPatchDropTexture(NiTexture* texture);
    void SetRainTexture(NiTexture* texture);
    void SetEyePosition(const NiVec3& position);
    void SetEyeHeightOffset(float value);
    void SetReflectionTexture(NiTexture* texture);
    // The new patch (listed also when parts of it could not be made).
    WaterDetailPatch* AddPatch();
    void RemovePatch(WaterDetailPatch* patch);
    void RemovePatchAt(std::size_t index);
    void SetSingleStep(bool flag);
    void SetRunning(bool flag);
    void SetPatchFlag(bool flag);
    void SetRainEnabled(bool flag);
    void SetRainChance(float value);
    void SetRainStrengthMin(float value);
    void SetRainStrengthMax(float value);
    void SetDropChance(float value);
    void SetDropStrengthMin(float value);
    void SetDropStrengthMax(float value);
    void SetUpdateInterval(int milliseconds);
    void SetDisplayScale(float value);
    void SetOffsetScale(float value);
    void SetSkyColour(const NiVec3& colour);
    void SetFogColour(const NiVec3& colour);
    void SetFogStart(float value);
    void SetFogEnd(float value);
    // Kept within 0 to 1.
    void SetClampedFactor(float value);
    void SetNeighbourSpread(float value);
    void SetDamping(float value);
    void SetDriftU(float value);
    void SetDriftV(float value);
    void Update();
    void RequestReset();
    // On that patch, or the first; nothing without patches.
    void DropRipple(WaterDetailPatch* patch);
    void RenderPatches(NiTexture* waterTexture);

    std::size_t PatchCount() const { return patches_.size(); }
    WaterDetailPatch* Patch(std::size_t index) const { return patches_[index].get(); }
    WaterController* Master() const { return master_.get(); }
    NiDX9Renderer* Renderer() const { return renderer_; }
    NiCamera* Camera() const { return camera_; }
    NiScreenPolygon* TintPolygon() const { return tintPolygon_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    int UpdateInterval() const { return updateInterval_; }
    float DisplayScale() const { return displayScale_; }
    float OffsetScale() const { return offsetScale_; }
    float ClampedFactor() const { return clampedFactor_; }
    float FogStart() const { return fogStart_; }
    float FogEnd() const { return fogEnd_; }
    const NiVec3& SkyColour() const { return skyColour_; }
    const NiVec3& FogColour() const { return fogColour_; }
    bool PatchFlag() const { return patchFlag_; }
    NiTexture* PatchDropTexture() const { return patchDropTexture_; }
    float EdgeWidth() const { return edgeWidth_; }
    const float* OriginOffset() const { return originOffset_; }

private:
    template <typename Visit> void ForEachController(Visit visit);

    ObjectRef<NiDX9Renderer> renderer_;
    ObjectRef<NiCamera> camera_;
    bool running_ = true;
    bool singleStep_ = false;
    bool patchFlag_ = false;
    bool rainEnabled_ = false;
    ObjectRef<NiScreenPolygon> tintPolygon_;
    float width_ = 1.0f;
    float height_ = 1.0f;
    int updateInterval_ = 40;
    float displayScale_ = 0.8f;
    float offsetScale_ = 0.1f;
    float clampedFactor_ = 0.5f;
    float fogStart_ = 0.0f;
    float fogEnd_ = 10.0f;
    NiVec3 skyColour_{0.0f, 0.0f, 0.0f};
    NiVec3 fogColour_{0.5f, 0.5f, 0.5f};
    ObjectRef<NiTexture> displacementTexture_, patchDropTexture_, rainTexture_;
    int textureWidth_ = 256;
    int textureHeight_ = 256;
    std::unique_ptr<WaterController> master_;
    // The patch origin offset; nothing sets it.
    float originOffset_[3] = {};
    std::vector<std::unique_ptr<WaterDetailPatch>> patches_;
    float edgeWidth_ = 0.0f;
};
