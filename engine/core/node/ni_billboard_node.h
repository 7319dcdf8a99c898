#pragma once

#include <cstdint>

#include "engine/core/scene/ni_node.h"

// Turns its subtree towards the camera each time it is drawn.
class NiBillboardNode : public NiNode {
    NI_DECLARE_CLASS(NiBillboardNode);
    NI_DECLARE_CREATE;

public:
    enum FaceMode : uint16_t {
        ALWAYS_FACE_CAMERA = 0,
        ROTATE_ABOUT_UP = 1,
        RIGID_FACE_CAMERA = 2,
        ALWAYS_FACE_CENTER = 3,
        RIGID_FACE_CENTER = 4,
    };

    NiBillboardNode() = default;
    ~NiBillboardNode() override = default;

    FaceMode GetMode() const { return static_cast<FaceMode>(m_usBillboardFlags & 0x7); }
    void SetMode(FaceMode eMode);

    void UpdateDown(float fTime, bool bRunControllers) override;
    void UpdateDownSelective(float fTime) override;
    void UpdateDownRigid(float fTime) override;
    void ComputeWorldBound() override;
    void AppendVisible(NiCamera& kCamera) override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    // Turns the world rotation (and for the rigid camera mode the scale)
    // towards the camera.
    void FaceCamera(const NiCamera& kCamera);

    uint16_t m_usBillboardFlags = ROTATE_ABOUT_UP;
    float m_fLastTime = 0.0f;
    bool m_bLastRunControllers = true;
};
