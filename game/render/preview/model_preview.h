#pragma once

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"

class NiAVObject;
class NiCamera;
class NiNode;
class NiRenderedTexture;

// One model drawn into a 256 by 256 texture with its own camera and two
// lights, for the figure views of the interface and the emblem picker. The
// model is a child of the preview's scene only while it is drawn, so the
// caller keeps it.
class ModelPreview {
public:
    // Mode 1 frames a whole figure from afar; any other mode a closer view.
    explicit ModelPreview(int mode);
    ~ModelPreview();
    ModelPreview(const ModelPreview&) = delete;
    ModelPreview& operator=(const ModelPreview&) = delete;

    // Draws the model seen from the distance into the texture (transparent
    // black behind it).
    void Render(NiAVObject* model, float distance);
    // Clears the texture to transparent black.
    void Clear();

    NiRenderedTexture* GetTexture() const { return texture_; }
    NiCamera* GetCamera() const { return camera_; }
    NiNode* GetScene() const { return scene_; }

    static constexpr unsigned kSize = 256;

private:
    enum Slot { kCameraSlot = 0, kAmbientSlot = 2, kDirectionalSlot = 3, kModelSlot = 4 };

    ObjectRef<NiCamera> camera_;
    ObjectRef<NiNode> scene_;
    ObjectRef<NiRenderedTexture> texture_;
    NiMat3x3 rotation_;
    NiVec3 offsets_;
    int mode_;
};
