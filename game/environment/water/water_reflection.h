#pragma once

#include <vector>

#include "engine/core/math/ni_vec3.h"

class NiAVObject;
class NiCamera;
class NiFogProperty;
class NiNode;
class NiTexture;

// The mirror image of the scene on the water surfaces, rendered into a
// texture every interval-th frame.
// provisional: the full reflection renders its lists from the mirrored camera into its render texture
class WaterReflection {
public:
    void SetCamera(NiCamera* camera) { camera_ = camera; }
    void SetTextureSize(int size) { textureSize_ = size; }
    int TextureSize() const { return textureSize_; }
    void SetInterval(int frames) { interval_ = frames; }
    int Interval() const { return interval_; }
    void SetIntervalOn(bool on) { intervalOn_ = on; }
    bool IntervalOn() const { return intervalOn_; }
    void SetSceneRoot(NiNode* root) { sceneRoot_ = root; }
    // None until the renderer gives it a target.
    NiTexture* RenderTexture() const { return nullptr; }
    void SetFog(NiFogProperty* fog) { fog_ = fog; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    void SetUnderwater(bool on) { underwater_ = on; }
    // Stores -|height|.
    void SetMirrorHeight(float height);
    float MirrorHeight() const { return mirrorHeight_; }
    void SetCameraPosition(const NiVec3& position) { cameraPosition_ = position; }
    void SetReflectionPoint(const NiVec3& point) { point_ = point; }
    const NiVec3& ReflectionPoint() const { return point_; }
    void ClearRenderLists();
    void SetSkyNode(NiNode* sky) { sky_ = sky; }
    NiNode* SkyNode() const { return sky_; }
    // Each object once.
    void AddMain(NiAVObject* object);
    void AddSecondary(NiAVObject* object);
    const std::vector<NiAVObject*>& MainList() const { return main_; }
    const std::vector<NiAVObject*>& SecondaryList() const { return secondary_; }
    void SetAngles(float yaw, float pitch, float roll);
    // Counts the frames; renders every interval-th one while the interval is on.
    void Render();
    int RenderedFrames() const { return rendered_; }
    void ReleaseRenderTarget() {}

private:
    NiCamera* camera_ = nullptr;
    int textureSize_ = 256;
    int interval_ = 2;
    bool intervalOn_ = true;
    NiNode* sceneRoot_ = nullptr;
    NiFogProperty* fog_ = nullptr;
    bool enabled_ = false;
    bool underwater_ = false;
    float mirrorHeight_ = 0.0f;
    NiVec3 cameraPosition_;
    NiVec3 point_;
    NiNode* sky_ = nullptr;
    std::vector<NiAVObject*> main_;
    std::vector<NiAVObject*> secondary_;
    float yaw_ = 0.0f, pitch_ = 0.0f, roll_ = 0.0f;
    int calls_ = 0;
    int rendered_ = 0;
};
