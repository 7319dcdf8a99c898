#pragma once

#include "engine/render/camera/ni_camera.h"

class NiBackToFrontAccumulator;

// An orthographic camera for screen-space elements, with its own scene root
// and accumulator: x runs right, y down and z into the screen.
class NiScreenSpaceCamera : public NiCamera {
    NI_DECLARE_CLASS(NiScreenSpaceCamera);
    NI_DECLARE_CREATE;

public:
    NiScreenSpaceCamera();
    ~NiScreenSpaceCamera() override;

    NiBackToFrontAccumulator* GetAccumulator() const { return m_spAccumulator; }

    void Render() override;
    void ComputeWorldTransform() override;
    void DropRendererData(NiRenderer* pkRenderer) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;

private:
    ObjectRef<NiBackToFrontAccumulator> m_spAccumulator;
};
