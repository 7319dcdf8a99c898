#pragma once

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class NiCamera;
class NiRenderedTexture;
class ScreenImage;

// An engine camera's view in the interface: drawn straight into the
// control's part of the screen (mode 0) or into a texture of its own that is
// shown as an image (mode 1).
class RenderArea : public UIControl {
public:
    enum Mode : int { MODE_SCREEN = 0, MODE_TEXTURE = 1 };
    static constexpr int kPassMode = 2;

    RenderArea(UIPoint kPosition, int iControlId, uint32_t uiAlignment, UISize kSize, UIWindowBase* pkWindow,
               int iUseRenderToTexture, int iUpdateManually, const NiRGBA& kBackground, UISize kResolution);
    ~RenderArea() override;

    void SetMode(int iMode);
    void CreateTarget();
    void RenderToTexture();
    // The camera looks along the direction with its local rotation built from
    // the direction and the second vector.
    void SetupCamera(const NiVec3& kDirection, const NiVec3& kPosition, const NiVec3& kSecond);
    void SetFrustum(float fWidth, float fNear, float fFar);

    void Draw(UIOverlay* pkOverlay) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_RENDER_AREA; }

    NiCamera* GetCamera() const { return m_spCamera; }
    NiRenderedTexture* GetTarget() const { return m_spTarget; }
    ScreenImage* GetImage() const { return m_spImage; }
    int GetMode() const { return m_iMode; }
    int GetRenderCount() const { return m_iRenderCount; }

private:
    void Place(UIPoint kOrigin, UIPoint kPosition, UISize kSize);

    ObjectRef<NiCamera> m_spCamera;
    int m_iMode = MODE_SCREEN;
    int m_iUpdateManually;
    ObjectRef<NiRenderedTexture> m_spTarget;
    ObjectRef<ScreenImage> m_spImage;
    NiRGBA m_kBackground;
    UISize m_kResolution;
    float m_fNear = 1.0f;
    float m_fFar = 1000.0f;
    float m_fFrustumWidth = 0.6f;
    int m_iRenderCount = 0;
};
